#pragma once

#include <vector>

#include "gui/drawing/YPen.h"
#include "gui/graphs/editors/YBarGraph.h"
#include "gui/graphs/editors/YStepSequencerGraphBase.h"

// The bars of a step sequence; with a signal generator attached it shows
// the generator's rendered steps (values and shapes) as a filled curve
// instead. GUI thread only.
class YStepSequencerGraph : public YBarGraph<YStepSequencerGraphBase>
{
public:
    void Paint(YGraphHost& editor, YDrawer& drawer) override;

private:
    // The generator's step sequence over the graph area.
    void PaintSteps(YGraphHost& editor, YDrawer& drawer);

    std::vector<float> wave_;
    YPointFArray points_;
};
