// The recursive system mutex.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/platform/YMutex.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Tries the lock once on a new thread and returns the result. The mutex is recursive, so the
// thread that holds it could never see it as busy. A lock that succeeds is released on the same
// thread, which owns it, and the join ends the use of the captured references before the return.
int LockFromOtherThread(YMutex& mutex, int32_t timeout, Clock::duration* elapsed = nullptr)
{
    int result = -1;
    std::thread(
        [&]
        {
            const Clock::time_point start = Clock::now();
            result = mutex.Lock(timeout);
            if (elapsed)
                *elapsed = Clock::now() - start;
            if (result == YSynchronizer::kAcquired)
                mutex.Unlock();
        })
        .join();
    return result;
}

TEST(YMutex, RecursiveWithPolledTimeOuts)
{
    YMutex mutex;
    // Two locks by one thread need two unlocks: after the first Unlock below, another thread still
    // times out.
    EXPECT_EQ(mutex.Lock(0), YSynchronizer::kAcquired);
    EXPECT_EQ(mutex.Lock(YSynchronizer::kWaitForever), YSynchronizer::kAcquired);

    EXPECT_EQ(LockFromOtherThread(mutex, 0), YSynchronizer::kTimedOut);
    // A negative timeout like this one gives up; it does not wait forever.
    EXPECT_EQ(LockFromOtherThread(mutex, -5), YSynchronizer::kTimedOut);
    Clock::duration elapsed{};
    EXPECT_EQ(LockFromOtherThread(mutex, 3, &elapsed), YSynchronizer::kTimedOut);
    EXPECT_GE(elapsed, std::chrono::milliseconds(3)); // three 1 ms sleeps
    EXPECT_LT(elapsed, std::chrono::seconds(5));

    mutex.Unlock();
    EXPECT_EQ(LockFromOtherThread(mutex, 0), YSynchronizer::kTimedOut);
    mutex.Unlock();
    EXPECT_EQ(LockFromOtherThread(mutex, 0), YSynchronizer::kAcquired);
}

TEST(YMutex, TimedWaitSucceedsOnceReleased)
{
    YMutex mutex;
    mutex.Lock(0);
    int result = -1;
    std::thread waiter(
        [&]
        {
            result = mutex.Lock(10000);
            if (result == YSynchronizer::kAcquired)
                mutex.Unlock();
        });
    // Gives the waiter time to block first. If it starts later, it finds the mutex free and the
    // test still passes. The result is read after the join, so there is no race on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mutex.Unlock();
    waiter.join();
    EXPECT_EQ(result, YSynchronizer::kAcquired);
}
} // namespace
