#include "framework/platform/YSpinLock.h"

#include <unistd.h>

#include "framework/platform/YCurrentThread.h"

namespace
{
void Pause() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Busy-waits briefly, then yields, then sleeps, so that a long wait does not
// starve the owner on a machine with few cores.
void BackOff(uint32_t round) noexcept
{
    constexpr uint32_t kPauseRounds = 64;
    constexpr uint32_t kYieldRounds = 1024;
    if (round < kPauseRounds)
        Pause();
    else if (round < kYieldRounds)
        YieldToOtherThreads();
    else
        usleep(50);
}
} // namespace

int YSpinLock::Lock(int32_t) noexcept
{
    Acquire();
    return kAcquired;
}

void YSpinLock::Unlock() noexcept
{
    word_.store(0, std::memory_order_release);
}

bool YSpinLock::TryLock() noexcept
{
    uint32_t expected = 0;
    return word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}

void YSpinLock::Acquire() noexcept
{
    uint32_t round = 0;
    while (!TryLock())
    {
        // Waits on plain reads so the cache line is not written while busy.
        do
            BackOff(round++);
        while (word_.load(std::memory_order_relaxed) != 0);
    }
}
