#pragma once

#include <cstdint>

#include "gui/control/content/YTimer.h"
#include "gui/widgets/YButton.h"

// A button that presses itself as soon as it goes down (by the mouse or by
// Return) and again and again while it is held, each gap 0.9 times the one
// before (truncated): 200 ms first, never below 40 ms. A repeat presses at
// the pointer, wherever it is; the release presses nothing.
//
// Threads: GUI thread only; the repeats come from the library's main loop.
class YRepeaterButton : public YButton, public YTimer
{
public:
    static constexpr int32_t kInitialDelay = 200;
    static constexpr int32_t kMinimumInterval = 40;

    YRepeaterButton(YControl* parent, const YString& identifier, const YContent& content);

    int32_t GetCurrentInterval() const noexcept { return currentInterval_; }
    // One repeated press (each timer tick), then the next gap.
    virtual void Repeat();
    void OnTimer() override { Repeat(); }

protected:
    void OnPressStart(YPoint windowPoint) override { StartRepeating(windowPoint); }
    void OnPressEnd(YPoint /*windowPoint*/) override { Stop(); }
    void OnAltPressStart(YPoint windowPoint) override { StartRepeating(windowPoint); }
    void OnAltPressEnd(YPoint /*windowPoint*/) override { Stop(); }

private:
    void StartRepeating(YPoint windowPoint);

    int32_t currentInterval_ = kInitialDelay;
    int32_t minimumInterval_ = kMinimumInterval;
    int32_t initialDelay_ = kInitialDelay;
};
