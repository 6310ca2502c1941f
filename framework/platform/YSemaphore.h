#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "framework/core/YSynchronizer.h"

// A counting semaphore with a maximum count: Lock takes one unit (waiting up
// to the time-out; 0 or less makes one attempt), Unlock gives one back unless
// the count is already at its maximum. Any thread.
class YSemaphore final : public YSynchronizer
{
public:
    YSemaphore(int32_t maximum, int32_t initial) noexcept;
    YSemaphore(const YSemaphore&) = delete;
    YSemaphore& operator=(const YSemaphore&) = delete;

    int Lock(int32_t timeout) override;
    void Unlock() override;

private:
    std::mutex mutex_;
    std::condition_variable available_;
    int32_t count_;
    const int32_t maximum_;
};
