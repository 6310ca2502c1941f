/*
 * Counts units under a mutex; Lock sleeps on the condition variable until the count is positive,
 * and Unlock wakes one waiter per unit returned.
 */
#include "framework/platform/YSemaphore.h"

#include <algorithm>
#include <chrono>

// An initial 5 with maximum 3 starts at 3. count_ is initialized before maximum_, so it must use
// the parameter.
YSemaphore::YSemaphore(int32_t maximum, int32_t initial) noexcept
    : count_(std::clamp(initial, 0, std::max(maximum, 0))), maximum_(std::max(maximum, 0))
{
}

int YSemaphore::Lock(int32_t timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto hasUnit = [this] { return count_ > 0; };
    if (timeout == kWaitForever)
        available_.wait(lock, hasUnit);
    else if (timeout <= 0 ? !hasUnit() : !available_.wait_for(lock, std::chrono::milliseconds(timeout), hasUnit))
        return kTimedOut;
    --count_;
    return kAcquired;
}

void YSemaphore::Unlock()
{
    // Notifies under the lock: a woken waiter may destroy the semaphore.
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ >= maximum_)
        return;
    ++count_;
    available_.notify_one();
}
