#pragma once

#include "framework/platform/YLock.h"
#include "gui/control/content/YTimer.h"

// The GUI's heartbeat: every 25 ms, under the process-wide tick lock, the
// handlers of the tick event run, the framework's queued events are
// delivered and the window manager pushes its deferred invalidations and
// dirty regions to the window system. The window module owns one; a modal
// loop of a window system runs the same tick from a timer of its own. A
// tick that cannot take the lock within 10 ms is skipped. GUI thread only.
class YWindowsTick : public YTimer
{
public:
    static constexpr int32_t kIntervalMs = 25;
    static constexpr int32_t kLockTimeoutMs = 10;

    YWindowsTick();
    ~YWindowsTick() override;

    // The library's heartbeat, or null.
    static YWindowsTick* GetInstance() noexcept;
    // One tick of the heartbeat (without one: the same steps without its
    // event); false when the lock could not be taken.
    static bool RunGuiTick();

    void OnTimer() override;
    bool Tick();
};

// The lock that keeps two ticks apart; re-entrant on the GUI thread.
YLock& GetGuiTickLock() noexcept;
