#pragma once

#include <cstdint>

#include "framework/platform/YSemaphore.h"

// An event flag over a semaphore. Set signals it once; Wait takes the signal.
// An auto-reset event is clear again after one successful wait; a manual-reset
// one re-signals itself after each wait and so stays set. Any thread.
class YSemaphoreEvent
{
public:
    YSemaphoreEvent(int32_t maximum, int32_t initial, bool autoReset) noexcept;
    YSemaphoreEvent(const YSemaphoreEvent&) = delete;
    YSemaphoreEvent& operator=(const YSemaphoreEvent&) = delete;

    void Set();
    // True when the event was set within the time-out (milliseconds).
    bool Wait(int32_t timeout);

private:
    YSemaphore semaphore_;
    const bool autoReset_;
};
