#pragma once

#include "gui/control/YControl.h"

class YGraph;
class YGraphEditor;

// A child control of a graph editor that paints one graph outside the
// editor's own paint, so the graph repaints without the axes and grid under
// it (with the software drawer). It sits on the editor's overlay rectangle;
// the graph paints in the editor's coordinates. The editor's children own
// it; the graph keeps a link to it. GUI thread only.
class YGraphOverlayPainter : public YControl
{
public:
    // The parent is the editor.
    YGraphOverlayPainter(YControl* parent, const YString& identifier, YGraphEditor& editor, YGraph& graph);

    void Paint(YDrawer& drawer) override;

private:
    YGraphEditor& editor_;
    YGraph& graph_;
};

// Moves and sizes a painter to a rectangle of its editor.
void PlaceOverlayPainter(YControl& painter, const YRect& rect);
