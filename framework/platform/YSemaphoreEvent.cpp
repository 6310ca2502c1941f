/*
 * Builds an event on a semaphore unit: Set adds one, and does nothing more once the count is at
 * its maximum.
 */
#include "framework/platform/YSemaphoreEvent.h"

YSemaphoreEvent::YSemaphoreEvent(int32_t maximum, int32_t initial, bool autoReset) noexcept
    : semaphore_(maximum, initial), autoReset_(autoReset)
{
}

void YSemaphoreEvent::Set()
{
    semaphore_.Unlock();
}

bool YSemaphoreEvent::Wait(int32_t timeout)
{
    if (semaphore_.Lock(timeout) != YSynchronizer::kAcquired)
        return false;
    if (!autoReset_)
        semaphore_.Unlock();
    return true;
}
