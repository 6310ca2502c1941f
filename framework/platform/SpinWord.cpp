/*
 * Waits for the word in two ways: Take tries without limit and backs off further the longer it
 * waits, while TakeWithin gives up after a bounded number of tries.
 */
#include "framework/platform/SpinWord.h"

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

void BackOff(uint32_t round) noexcept
{
    constexpr uint32_t kPauseRounds = 64;
    constexpr uint32_t kYieldRounds = 1024;
    // Rounds 0 to 63 pause, 64 to 1023 yield, and later ones sleep 50 microseconds each.
    if (round < kPauseRounds)
        Pause();
    else if (round < kYieldRounds)
        YieldToOtherThreads();
    else
        usleep(50);
}
} // namespace

void SpinWord::Take() noexcept
{
    uint32_t round = 0;
    while (!TryTake())
    {
        // Waits on plain reads so the cache line is not written while busy.
        do
            BackOff(round++);
        while (word_.load(std::memory_order_relaxed) != 0);
    }
}

bool SpinWord::TakeWithin(int32_t attempts) noexcept
{
    // With attempts 0 there is still one try; a negative value makes none.
    for (int32_t attempt = 0; attempt <= attempts; ++attempt)
    {
        if (TryTake())
            return true;
        usleep(1000);
    }
    return false;
}
