#pragma once

#include "gui/meters/YMeterBar.h"

class YGraphEditor;

// A time graph: a curve of its source's history in the block's time graph
// editor. GUI thread; SetHistoryLength and ClearHistory run under the
// processing lock, so they touch only the source's ring and a copy of it.
class YMeters::YTimeGraph : public YMeters::YMeterBase
{
public:
    using YMeterBase::YMeterBase;

    void UpdateControl() override { UpdateGraphSettings(); }
    // Visibility and look from the block and the graph's own settings.
    virtual void UpdateGraphSettings() = 0;
    // Refills the source's history with its floor.
    virtual void ClearHistory() = 0;
    // Sizes the source's history to length values and copies it (processing
    // lock held); TakeHistory then hands the copy to the curve without it.
    virtual void SetHistoryLength(int32_t length) = 0;
    virtual void TakeHistory() {}
    // Lists the curve in the editor (once, when the panel is finished).
    virtual void AttachToEditor(YGraphEditor& editor) = 0;
    virtual void Update() {}
};
