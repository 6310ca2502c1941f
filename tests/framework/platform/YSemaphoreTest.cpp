// The counting semaphore and the event flag built on it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/platform/YSemaphore.h"
#include "framework/platform/YSemaphoreEvent.h"

namespace
{
using Clock = std::chrono::steady_clock;

TEST(YSemaphore, CountStopsAtItsMaximum)
{
    // The maximum is 2 and the starting count 1, so one lock succeeds and the next times out.
    YSemaphore semaphore(2, 1);
    EXPECT_EQ(semaphore.Lock(0), YSynchronizer::kAcquired);
    EXPECT_EQ(semaphore.Lock(0), YSynchronizer::kTimedOut);
    // Three signals raise the count from 0 to 1, then 2, where it stays. Two locks therefore
    // succeed afterwards and the third times out.
    for (int i = 0; i < 3; ++i)
        semaphore.Unlock();
    EXPECT_EQ(semaphore.Lock(0), YSynchronizer::kAcquired);
    EXPECT_EQ(semaphore.Lock(-1), YSynchronizer::kAcquired);
    EXPECT_EQ(semaphore.Lock(0), YSynchronizer::kTimedOut);
}

TEST(YSemaphore, TimedWaitExpires)
{
    YSemaphore semaphore(1, 0);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(semaphore.Lock(20), YSynchronizer::kTimedOut);
    const Clock::duration elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(20));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST(YSemaphore, WaitersWakeForEachSignal)
{
    // The count remembers signals, so both may arrive before the waiter has started and neither is
    // lost. With a maximum of 1 the second could be dropped and the timed wait would then expire.
    YSemaphore semaphore(0x7FFFFFFF, 0);
    int forever = -1;
    int timed = -1;
    std::thread waiter(
        [&]
        {
            forever = semaphore.Lock(YSynchronizer::kWaitForever);
            timed = semaphore.Lock(10000);
        });
    semaphore.Unlock();
    semaphore.Unlock();
    waiter.join();
    EXPECT_EQ(forever, YSynchronizer::kAcquired);
    EXPECT_EQ(timed, YSynchronizer::kAcquired);
}

TEST(YSemaphoreEvent, AutoResetClearsAfterOneWaitManualStaysSet)
{
    YSemaphoreEvent autoReset(0x7FFFFFFF, 0, true);
    EXPECT_FALSE(autoReset.Wait(0));
    autoReset.Set();
    // The successful wait itself clears the flag, so the next one fails without another Set.
    EXPECT_TRUE(autoReset.Wait(0));
    EXPECT_FALSE(autoReset.Wait(0));

    YSemaphoreEvent manual(0x7FFFFFFF, 0, false);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    // If the first wait had cleared the flag, this one would block forever.
    EXPECT_TRUE(manual.Wait(YSynchronizer::kWaitForever));
}
} // namespace
