// The reader/writer lock: upgrades, writer preference, nesting and time-outs.
#include <gtest/gtest.h>

#include <limits.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/platform/YERWLock.h"
#include "framework/platform/YThread.h"
#include "framework/platform/YThreadLocal.h"
#include "tests/framework/platform/ThreadTestSupport.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
constexpr uint32_t kRead = YERWLock::kRead;
constexpr uint32_t kWrite = YERWLock::kWrite;
constexpr int kAcquired = YSynchronizer::kAcquired;
constexpr int kTimedOut = YSynchronizer::kTimedOut;

// A timeout of 0 makes a single attempt that returns at once, which the tests use to probe the
// lock's state.
int Acquire(YERWLock& lock, uint32_t mode, int32_t timeout)
{
    return YSynchronizationObject::Acquire(&lock, mode, timeout);
}
void Release(YERWLock& lock, uint32_t mode)
{
    YSynchronizationObject::Release(&lock, mode);
}

// One attempt from a fresh thread that holds nothing (released on success).
int AcquireFromOtherThread(YERWLock& lock, uint32_t mode, int32_t timeout = 0)
{
    int result = -1;
    // The lock counts holds per thread, so a probe from the test's own thread would nest or
    // upgrade. The join makes the result readable and ensures that a successful probe has let go
    // before the function returns.
    std::thread(
        [&]
        {
            result = Acquire(lock, mode, timeout);
            if (result == kAcquired)
                Release(lock, mode);
        })
        .join();
    return result;
}

// Both reads belong to one thread, so it still counts as the only reader and may upgrade without
// waiting. Releasing the write gives back just that hold; the two reads need their own releases
// before another thread can write.
TEST(YERWLock, LoneReaderUpgradesAndKeepsItsRead)
{
    YERWLock lock;
    ASSERT_EQ(Acquire(lock, kRead, YSynchronizer::kWaitForever), kAcquired);
    ASSERT_EQ(Acquire(lock, kRead, 0), kAcquired); // nested reads
    EXPECT_EQ(Acquire(lock, kWrite, 0), kAcquired);
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kTimedOut);
    Release(lock, kWrite);

    // Still reading: others may read, nobody may write.
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kAcquired);
    EXPECT_EQ(AcquireFromOtherThread(lock, kWrite), kTimedOut);
    Release(lock, kRead);
    Release(lock, kRead);
    EXPECT_EQ(AcquireFromOtherThread(lock, kWrite), kAcquired);
}

TEST(YERWLock, UpgradeWithTheGuardsOfGuiCode)
{
    YERWLock lock;
    YSynchronizationObjectGuard read(&lock, kRead);
    {
        // The inner guards let go in reverse order at the closing brace, which ends the writing
        // and leaves only the outer read. The extra kNoYield flag is combined with the mode and
        // leaves it a write request.
        YSynchronizationObjectGuard write(&lock, kWrite);
        YSynchronizationObjectGuard readAgain(&lock, kRead);
        YSynchronizationObjectGuard writeAgain(&lock, kWrite | YSynchronizationObject::kNoYield);
        EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kTimedOut);
    }
    EXPECT_EQ(AcquireFromOtherThread(lock, kWrite), kTimedOut);
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kAcquired);
}

TEST(YERWLock, WaitingWriterHoldsOffNewReadersButNotNestedReads)
{
    YERWLock lock;
    ASSERT_EQ(Acquire(lock, kRead, 0), kAcquired); // reader A

    std::atomic<int> writerResult{-1};
    std::thread writer(
        [&]
        {
            writerResult = Acquire(lock, kWrite, YSynchronizer::kWaitForever); // writer B
            Release(lock, kWrite);
        });
    // New readers start failing once B waits.
    ASSERT_TRUE(WaitFor([&] { return AcquireFromOtherThread(lock, kRead) == kTimedOut; }));
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead, 20), kTimedOut); // reader C
    // A thread that already reads must get in despite the waiting writer. Otherwise A would wait
    // for B while B waits for A's first read, and neither could go on.
    EXPECT_EQ(Acquire(lock, kRead, 0), kAcquired);                 // A nests
    EXPECT_EQ(writerResult.load(), -1);

    // One release for the first read and one for the nested read; B can proceed only after the
    // second.
    Release(lock, kRead);
    Release(lock, kRead);
    writer.join();
    EXPECT_EQ(writerResult.load(), kAcquired);
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kAcquired);
}

// Every window has a lock: more of them than the process has thread-local
// keys live at once, each keeping its threads' counts apart, and a key is
// still left.
TEST(YERWLock, MoreLocksThanThreadLocalKeysLiveAtOnce)
{
    // If each lock took a thread-local key of its own, creating this many would exhaust the
    // process's supply.
    std::vector<std::unique_ptr<YERWLock>> locks;
    for (int i = 0; i < PTHREAD_KEYS_MAX + 100; ++i)
        locks.push_back(std::make_unique<YERWLock>());
    YERWLock& first = *locks.front();
    YERWLock& last = *locks.back();
    // The last lock was created beyond the key limit, so its counts are the ones most likely to go
    // wrong. The probe on the first lock then shows that the holds of the two are kept apart.
    ASSERT_EQ(Acquire(last, kRead, 0), kAcquired);
    EXPECT_EQ(Acquire(last, kWrite, 0), kAcquired) << "a lone reader upgrades";
    EXPECT_EQ(AcquireFromOtherThread(last, kRead), kTimedOut);
    EXPECT_EQ(AcquireFromOtherThread(first, kWrite), kAcquired) << "another lock's holds are not this one's";
    Release(last, kWrite);
    Release(last, kRead);
    EXPECT_EQ(AcquireFromOtherThread(last, kWrite), kAcquired);

    YThreadLocalKey key = 0;
    // A key can still be created while all the locks are alive, so other code is not starved of
    // them.
    CreateThreadLocalKey(key);
    EXPECT_NE(key, 0u);
    DeleteThreadLocalKey(key);
}

// The holds are write, read, write, released from the inside out. Others stay shut out after the
// first two releases, because the outermost write is still held, and get in only after the third.
TEST(YERWLock, WriterNestsReadsAndWritesAndFreesAfterTheLastRelease)
{
    YERWLock lock;
    ASSERT_EQ(Acquire(lock, kWrite, 0), kAcquired);
    EXPECT_EQ(Acquire(lock, kRead, 0), kAcquired);
    EXPECT_EQ(Acquire(lock, kWrite, 0), kAcquired);

    Release(lock, kWrite);
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kTimedOut);
    Release(lock, kRead);
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kTimedOut);
    Release(lock, kWrite);
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kAcquired);
    EXPECT_EQ(AcquireFromOtherThread(lock, kWrite), kAcquired);
}

TEST(YERWLock, ExpiredWriteLeavesTheWaitingCountsAsBefore)
{
    YERWLock lock;
    ASSERT_EQ(Acquire(lock, kRead, 0), kAcquired); // another reader

    // Plain integers suffice for the two results, since they are read only after the join; the
    // flags passed between the running threads are atomic.
    int expired = -1;
    int upgraded = -1;
    std::atomic<bool> expiredDone{false};
    std::atomic<bool> mainReleased{false};
    std::thread upgrader(
        [&]
        {
            Acquire(lock, kRead, 0);
            // This thread's read is not the only one, so the upgrade has to wait and expires after
            // 20 milliseconds. Its own read must survive the failure, as it is the base for the
            // second attempt.
            expired = Acquire(lock, kWrite, 20); // the other read blocks it
            expiredDone = true;
            while (!mainReleased)
                std::this_thread::yield();
            // Alone now: the upgrade succeeds only if the failed wait undid its
            // waiting writer and its counted reads.
            upgraded = Acquire(lock, kWrite, 0);
            if (upgraded == kAcquired)
                Release(lock, kWrite);
            Release(lock, kRead);
        });
    ASSERT_TRUE(WaitFor([&] { return expiredDone.load(); }));
    // No writer waits any more, so a new reader gets in at once.
    EXPECT_EQ(AcquireFromOtherThread(lock, kRead), kAcquired);
    // The read is given up before the flag is set. In the other order the upgrader could make its
    // single attempt while this read still blocked it.
    Release(lock, kRead);
    mainReleased = true;
    upgrader.join();
    EXPECT_EQ(expired, kTimedOut);
    EXPECT_EQ(upgraded, kAcquired);
}

TEST(YSynchronizationObjectGuard, TimeOutThrowsAndNullHoldsNothing)
{
    // A null object is accepted as nothing to lock, so the guard neither throws nor releases
    // anything.
    EXPECT_NO_THROW({ YSynchronizationObjectGuard guard(nullptr, kWrite, 0); });

    YERWLock lock;
    std::atomic<bool> held{false};
    std::atomic<bool> letGo{false};
    std::thread writer(
        [&]
        {
            YSynchronizationObjectGuard guard(&lock, kWrite);
            held = true;
            while (!letGo)
                std::this_thread::yield();
        });
    ASSERT_TRUE(WaitFor([&] { return held.load(); }));
    // Another thread writes: the guard must not acquire the lock.
    ExpectYException([&] { YSynchronizationObjectGuard guard(&lock, kRead, 10); },
                     "Could not acquire emulated synchronization object.");
    letGo = true;
    writer.join();
    // Succeeds only if the guard that threw left no hold or waiting count behind and the writer's
    // guard has released its own.
    EXPECT_EQ(AcquireFromOtherThread(lock, kWrite), kAcquired);
}

// Four threads run 300 rounds each and upgrade in every third one, 400 times in all. The atomic
// counters record who is inside which section, and each writer checks that it is alone there.
TEST(YERWLock, ReadersShareAndWritersExclude)
{
    YERWLock lock;
    std::atomic<int> readers{0};
    std::atomic<int> writers{0};
    std::atomic<int> violations{0};
    int shared = 0; // written only under the write lock
    constexpr int kRounds = 300;

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    // This read is held to the end of the round, so the write guard below is a
                    // true upgrade and not a fresh write.
                    YSynchronizationObjectGuard read(&lock, kRead);
                    ++readers;
                    if (writers.load() != 0)
                        ++violations;
                    const int seen = shared;
                    // The thread leaves the reader count before upgrading. While it waits it still
                    // holds its read, but another upgrader may be let in first and must find the
                    // count at 0.
                    --readers;
                    if ((i + t) % 3 == 0)
                    {
                        // Upgrade from a read held by this thread alone or shared
                        // with other upgraders.
                        YSynchronizationObjectGuard write(&lock, kWrite);
                        if (++writers != 1 || readers.load() != 0)
                            ++violations;
                        // seen was read before the upgrade, and another upgrader may have written
                        // since, so increments can be lost. That is why the end of the test asks
                        // only for a value above 0 and not for 400.
                        shared = seen + 1;
                        --writers;
                    }
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(violations.load(), 0);
    EXPECT_GT(shared, 0);
}
} // namespace
