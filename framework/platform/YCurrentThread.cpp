#include "framework/platform/YCurrentThread.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<uint32_t> g_nextThreadIdentity{1};
} // namespace

uint32_t YCurrentThreadDetail::NewThreadIdentity() noexcept
{
    uint32_t identity = g_nextThreadIdentity.fetch_add(1, std::memory_order_relaxed);
    // Skips 0 should the count ever wrap.
    if (identity == 0)
        identity = g_nextThreadIdentity.fetch_add(1, std::memory_order_relaxed);
    return identity;
}

void YieldToOtherThreads() noexcept
{
    sched_yield();
}

void SleepMilliseconds(int32_t milliseconds) noexcept
{
    // In steps of at most a second: usleep's argument is 32 bits wide.
    while (milliseconds > 0)
    {
        const int32_t step = std::min<int32_t>(milliseconds, 1000);
        usleep(useconds_t(step) * 1000u);
        milliseconds -= step;
    }
}
