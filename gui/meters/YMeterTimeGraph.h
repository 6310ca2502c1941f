#pragma once

#include "gui/meters/YMeterBar.h"

// A time graph: a curve of its source's history in the block's time graph
// editor. What the block asks of one; the curves themselves stand on the
// graph editor. GUI thread; SetHistoryLength and ClearHistory run under the
// processing lock.
class YMeters::YTimeGraph : public YMeters::YMeterBase
{
public:
    using YMeterBase::YMeterBase;

    void UpdateControl() override { UpdateGraphSettings(); }
    // Visibility and look from the block and the graph's own settings.
    virtual void UpdateGraphSettings() = 0;
    // Refills the source's history with its floor.
    virtual void ClearHistory() = 0;
    // Sizes the source's history to length values and copies it for painting.
    virtual void SetHistoryLength(int32_t length) = 0;
    virtual void Update() {}
};
