#pragma once

#include "gui/graphs/YGraph.h"

class YEqualizerAreas;

// Paints an equaliser's frequency areas behind its curves: each enabled
// area is a labelled, coloured rectangle spanning its frequency range (log10
// Hz from 20 Hz to 20 kHz across the editor's visible part) and its rows.
// It only paints; the areas come from the equaliser's settings. The areas
// are borrowed from the equaliser that owns both. Paint on the GUI thread;
// it holds the areas' lock, so a load on another thread is never seen half
// done.
class YEqualizerAreasGraph final : public YGraph
{
public:
    explicit YEqualizerAreasGraph(YEqualizerAreas& areas) noexcept : areas_(areas) {}

    void Paint(YGraphHost& editor, YDrawer& drawer) override;

private:
    YEqualizerAreas& areas_;
};
