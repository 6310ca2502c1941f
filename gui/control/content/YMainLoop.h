#pragma once

#include <cstdint>
#include <vector>

#include "gui/control/content/YMainLoopClock.h"

class YTimer;

// The GUI's timer queue: the timers of every YTimer, ordered by due time over
// a replaceable clock. It has no loop of its own, so it can be driven from
// anywhere that runs on the GUI thread: a host's timer callback (VST 3's run
// loop timer, VST 2's idle call), the X11 event loop (which waits for the
// connection with TimeUntilNextDue as its time-out), a modal loop, or a test
// that advances virtual time. One queue per loaded library (GetMainLoop).
//
// A timer is never entered again while its own tick runs (a modal loop
// started by a tick runs the other timers, not that one). A tick may start,
// stop or destroy any timer, its own included. GUI thread only.
class YMainLoop
{
public:
    using TimerId = uint64_t;
    static constexpr TimerId kNoTimer = 0;

    YMainLoop();
    YMainLoop(const YMainLoop&) = delete;
    YMainLoop& operator=(const YMainLoop&) = delete;

    // The clock in use; SetClock(nullptr) returns to the real one. Installed
    // timers are due at once on a new clock, in the order they were
    // installed, whatever time they had left on the old one.
    const YMainLoopClock& GetClock() const noexcept { return *clock_; }
    void SetClock(const YMainLoopClock* clock) noexcept;
    int64_t Now() const noexcept { return clock_->NowMilliseconds(); }

    // A timer that ticks the target every interval, the first tick one
    // interval from now; an interval of 0 ticks once. Throws on a negative
    // interval and when memory runs out.
    TimerId Install(YTimer& target, int32_t intervalMs);
    void Remove(TimerId id) noexcept;
    bool IsInstalled(TimerId id) const noexcept { return Find(id) != nullptr; }
    int32_t GetTimerCount() const noexcept { return int32_t(timers_.size()); }

    // Ticks every timer that is due now, earliest first, each at most once
    // per call; returns how many ticked. A tick that falls behind is not
    // caught up: the next one is due one interval after the late tick.
    int32_t RunDue();
    // Milliseconds until the next tick (0 when one is due), -1 without timers
    // that may tick.
    int64_t TimeUntilNextDue() const noexcept;

    // Virtual time only: moves the clock forward by the given milliseconds,
    // stopping at each due time to run the ticks due then.
    void AdvanceVirtualTime(YVirtualClock& clock, int64_t milliseconds);

private:
    struct Entry
    {
        TimerId id;
        YTimer* target;
        int32_t interval;
        int64_t due;
        uint64_t lastPass; // the RunDue call that ran it last
        bool ticking;
    };

    Entry* Find(TimerId id) noexcept;
    const Entry* Find(TimerId id) const noexcept;
    // The earliest entry due at or before the time that this pass has not run.
    Entry* NextDue(int64_t now, uint64_t pass) noexcept;
    void Tick(TimerId id, int64_t now);

    YSteadyClock steadyClock_;
    const YMainLoopClock* clock_;
    std::vector<Entry> timers_;
    TimerId nextId_ = 1;
    uint64_t pass_ = 0;
};

// The library's main loop.
YMainLoop& GetMainLoop() noexcept;
