#include "gui/graphs/YGraphOverlayPainter.h"

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphEditor.h"

YGraphOverlayPainter::YGraphOverlayPainter(YControl* parent, const YString& identifier, YGraphEditor& editor,
                                           YGraph& graph)
    : YControl(parent, identifier), editor_(editor), graph_(graph)
{
    SetControlType(YControlType::NoBackground);
    // Placed by the editor, never by a layout, and never in the tab ring.
    EditFlags().automaticSize = false;
    EditFlags().autoDetectMinimalSize = false;
    EditFlags().tabStop = false;
    EditFlags().acceptsMouse = false;
}

void YGraphOverlayPainter::Paint(YDrawer& drawer)
{
    // The graph paints in editor coordinates; the painter sits at the overlay rectangle.
    const YRect& at = editor_.GetOverlayRect();
    YDrawerUsingStyle<YDrawer> shifted(editor_, GetStyle(), &drawer, YPoint{-at.left, -at.top});
    graph_.Paint(editor_, shifted);
}

void PlaceOverlayPainter(YControl& painter, const YRect& rect)
{
    painter.SetRect(rect);
    painter.UpdatePosition();
}
