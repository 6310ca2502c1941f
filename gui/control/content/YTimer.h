#pragma once

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/control/content/YMainLoop.h"

// A periodic tick on the GUI thread for the object that derives from it or
// holds it: the first tick one interval after Start, then one per interval,
// through the library's main loop (YMainLoop). The default tick calls the
// handlers of the notify event at once; subclasses override OnTimer.
// GUI thread only.
class YTimer
{
public:
    YTimer() = default;
    YTimer(const YTimer&) = delete;
    YTimer& operator=(const YTimer&) = delete;
    // Stops the timer, then the event goes.
    virtual ~YTimer();

    // (Re)starts the ticks: a running timer loses its phase. An interval of
    // 0 ticks once. A timer that cannot be installed (a negative interval,
    // no memory) is reported to the diagnostic log and stays stopped.
    void Start(int32_t intervalMs) noexcept;
    // Harmless when stopped.
    void Stop() noexcept;
    // Whether a tick is still to come.
    bool IsRunning() const noexcept;

    virtual void OnTimer();

    // Its parameters carry the timer in their value word.
    YEvent<YOnNotifyParams> tickEvent;

private:
    YMainLoop::TimerId id_ = YMainLoop::kNoTimer;
};
