// Identity, yielding and sleeping of the calling thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/platform/YCurrentThread.h"

namespace
{
// The join makes the other thread's result readable here. This thread stays alive meanwhile, so
// its identity cannot have been reused for the new one.
TEST(CurrentThreadIdentity, NonzeroStableAndDistinctPerThread)
{
    const uint32_t mine = CurrentThreadIdentity();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(CurrentThreadIdentity(), mine);
    uint32_t other = 0;
    std::thread([&] { other = CurrentThreadIdentity(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
}

TEST(SleepMilliseconds, SleepsAtLeastTheTime)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // A negative time must return promptly like zero; taken as unsigned, -5 milliseconds would
    // last about 49 days.
    SleepMilliseconds(-5);
    SleepMilliseconds(0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    SleepMilliseconds(15);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(15));
}
} // namespace
