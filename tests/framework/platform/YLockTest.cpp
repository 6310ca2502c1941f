// Spin locks, the re-entrant lock and its time-outs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "framework/platform/YLock.h"
#include "framework/platform/YLockWatch.h"
#include "framework/platform/YSpinLock.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Lock (and on success Unlock) from a fresh thread; the result and the time
// the attempt took.
struct Attempt
{
    // What Lock returned, to be compared with YSynchronizer::kAcquired or kTimedOut.
    int result;
    Clock::duration elapsed;
};
// Uses a new thread because the calling thread may own the lock and would simply re-enter it. A
// lock that was acquired is released again, so the attempt leaves it as it was.
Attempt LockFromOtherThread(YSynchronizer& lock, int32_t timeout)
{
    Attempt attempt{-1, {}};
    // The thread is joined in the same statement, so the captured references stay valid and its
    // writes to attempt are visible at the return.
    std::thread(
        [&]
        {
            const Clock::time_point start = Clock::now();
            attempt.result = lock.Lock(timeout);
            attempt.elapsed = Clock::now() - start;
            if (attempt.result == YSynchronizer::kAcquired)
                lock.Unlock();
        })
        .join();
    return attempt;
}

// Several threads increment a plain counter under the lock.
template <class Lock>
int CountUnder(Lock& lock)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // A plain int on purpose: if the lock let two threads in at once, increments could be lost and
    // the total would fall short.
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    lock.Lock(YSynchronizer::kWaitForever);
                    ++counter;
                    lock.Unlock();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // A wrong total is returned negated, so it can't equal the expected 4 * 2000 = 8000, and the
    // failure message still shows how many increments survived.
    return counter == kThreads * kRounds ? counter : -counter;
}

TEST(YSpinLock, ExcludesOtherThreads)
{
    YSpinLock lock;
    EXPECT_TRUE(lock.TryLock());
    EXPECT_FALSE(lock.TryLock()); // not re-entrant
    lock.Unlock();
    EXPECT_EQ(CountUnder(lock), 8000);
}

// The re-entrant lock takes a shorter path while no lock watcher is
// installed (the product never installs one; the test programs do): each
// behaviour runs both ways.
class YLockBothWays : public ::testing::TestWithParam<bool>
{
protected:
    // Remembers the installed watcher in both modes and removes it only for the unwatched run.
    void SetUp() override
    {
        installed_ = GetLockWatcher();
        if (!GetParam())
            SetLockWatcher(nullptr);
    }
    // Puts the watcher back so that an unwatched run does not affect the tests after it.
    void TearDown() override { SetLockWatcher(installed_); }

private:
    YLockWatcher* installed_ = nullptr;
};
INSTANTIATE_TEST_SUITE_P(Locks, YLockBothWays, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Watched" : "Unwatched"; });

TEST_P(YLockBothWays, OwnerReacquiresAndMustReleaseEachTime)
{
    YLock lock;
    EXPECT_EQ(lock.Lock(0), YSynchronizer::kAcquired);
    EXPECT_EQ(lock.Lock(0), YSynchronizer::kAcquired);
    // The owner holds the lock twice here; the first Unlock below still keeps other threads out,
    // and only the second frees it.
    EXPECT_EQ(LockFromOtherThread(lock, 0).result, YSynchronizer::kTimedOut);
    lock.Unlock();
    EXPECT_EQ(LockFromOtherThread(lock, 0).result, YSynchronizer::kTimedOut);
    lock.Unlock();
    EXPECT_EQ(LockFromOtherThread(lock, 0).result, YSynchronizer::kAcquired);
}

TEST_P(YLockBothWays, OwnerReentersWithAnyTimeOut)
{
    YLock lock;
    for (const int32_t first : {0, 5, YSynchronizer::kWaitForever})
    {
        EXPECT_EQ(lock.Lock(first), YSynchronizer::kAcquired);
        // Even -1 succeeds here because the thread already owns the lock.
        for (const int32_t again : {0, 5, YSynchronizer::kWaitForever, -1})
            EXPECT_EQ(lock.Lock(again), YSynchronizer::kAcquired) << first << " then " << again;
        EXPECT_TRUE(lock.IsHeldByCurrentThread());
        // One first Lock and four repeats make five holds; four releases leave one, which the next
        // check proves is still in force.
        for (int i = 0; i < 4; ++i)
            lock.Unlock();
        EXPECT_EQ(LockFromOtherThread(lock, 0).result, YSynchronizer::kTimedOut) << first;
        lock.Unlock();
        EXPECT_FALSE(lock.IsHeldByCurrentThread());
        EXPECT_EQ(LockFromOtherThread(lock, 0).result, YSynchronizer::kAcquired) << first;
    }
}

// A thread that never took a lock has no identity yet; it holds neither a
// free lock nor one another thread holds.
TEST(YLock, AThreadThatNeverLockedHoldsNothing)
{
    YLock held;
    YLock unheld;
    ASSERT_EQ(held.Lock(0), YSynchronizer::kAcquired);
    // Both start as true, so a false afterwards shows that the thread really stored its answer.
    bool answers[2] = {true, true};
    std::thread(
        [&]
        {
            answers[0] = unheld.IsHeldByCurrentThread();
            answers[1] = held.IsHeldByCurrentThread();
        })
        .join();
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(answers[1]);
    held.Unlock();
}

TEST_P(YLockBothWays, TimeOutsOfAnotherThread)
{
    YLock lock;
    lock.Lock(YSynchronizer::kWaitForever);

    // A time-out of 0 means a single attempt with no waiting.
    const Attempt once = LockFromOtherThread(lock, 0);
    EXPECT_EQ(once.result, YSynchronizer::kTimedOut);
    EXPECT_LT(once.elapsed, std::chrono::milliseconds(500)); // no sleeping at all

    // Six attempts, each followed by a 1 ms sleep.
    const Attempt timed = LockFromOtherThread(lock, 5);
    EXPECT_EQ(timed.result, YSynchronizer::kTimedOut);
    EXPECT_GE(timed.elapsed, std::chrono::milliseconds(6));
    // The upper bound is generous so that a busy machine does not fail the test.
    EXPECT_LT(timed.elapsed, std::chrono::seconds(5));

    lock.Unlock();
}

TEST_P(YLockBothWays, NegativeTimeOutSucceedsOnlyForTheOwner)
{
    YLock lock;
    EXPECT_EQ(lock.Lock(-1), YSynchronizer::kTimedOut); // even when free
    // Takes the free lock with time-out 0, as -1 could not; only then does -1 succeed, as a
    // re-entry. These are two holds, hence the two releases below.
    lock.Lock(0);
    EXPECT_EQ(lock.Lock(-1), YSynchronizer::kAcquired);
    EXPECT_EQ(LockFromOtherThread(lock, -1).result, YSynchronizer::kTimedOut);
    lock.Unlock();
    lock.Unlock();
    // The lock is free by now, yet a thread that does not own it still times out with -1.
    EXPECT_EQ(LockFromOtherThread(lock, -1).result, YSynchronizer::kTimedOut);
}

TEST_P(YLockBothWays, WaitersGetTheLockWhenReleased)
{
    YLock lock;
    lock.Lock(0);
    int forever = -1;
    int timed = -1;
    std::thread waiter(
        [&]
        {
            forever = lock.Lock(YSynchronizer::kWaitForever);
            lock.Unlock();
            timed = lock.Lock(10000);
            lock.Unlock();
        });
    // Gives the waiter time to block on the held lock. The outcome does not depend on it: a late
    // waiter finds the lock free and succeeds as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lock.Unlock();
    // The join has to come before the two results are read, because the waiter thread writes them.
    waiter.join();
    EXPECT_EQ(forever, YSynchronizer::kAcquired);
    EXPECT_EQ(timed, YSynchronizer::kAcquired);

    // The lock used above must still exclude threads properly after its contended hand-over.
    EXPECT_EQ(CountUnder(lock), 8000);
}
} // namespace
