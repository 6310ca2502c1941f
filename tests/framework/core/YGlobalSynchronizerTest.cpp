// The global synchronizer and its replacement by a loading module.
#include <gtest/gtest.h>

#include <thread>

#include "framework/core/YGlobalSynchronizer.h"

namespace
{
// Grants every lock at once and only counts, so the tests can see which object the global
// functions reached.
class CountingSynchronizer final : public YSynchronizer
{
public:
    int Lock(int32_t timeout) override
    {
        lastTimeout = timeout;
        ++locks;
        return kAcquired;
    }
    void Unlock() override { ++unlocks; }

    int locks = 0;
    int unlocks = 0;
    int32_t lastTimeout = 0;
};

// Probes from a new thread because a reentrant lock would always admit the thread that holds it. A
// lock it gets is released on that same thread, and the join makes the result ready to read.
int LockFromOtherThread(int32_t timeout)
{
    int result = -1;
    std::thread(
        [&]
        {
            result = GetGlobalSynchronizer().Lock(timeout);
            if (result == YSynchronizer::kAcquired)
                GetGlobalSynchronizer().Unlock();
        })
        .join();
    return result;
}

TEST(YGlobalSynchronizer, OwnLockIsReentrantAndExcludesOtherThreads)
{
    LockGlobalSynchronizer();
    LockGlobalSynchronizer();
    EXPECT_EQ(LockFromOtherThread(0), YSynchronizer::kTimedOut);
    UnlockGlobalSynchronizer();
    // Two locks need two unlocks: after the first one the lock is still held, and a timeout of 0
    // reports that without waiting.
    EXPECT_EQ(LockFromOtherThread(0), YSynchronizer::kTimedOut);
    UnlockGlobalSynchronizer();
    EXPECT_EQ(LockFromOtherThread(0), YSynchronizer::kAcquired);
}

TEST(YGlobalSynchronizer, ReplacementTakesEffectAtOnce)
{
    YSynchronizer& own = GetGlobalSynchronizer();
    CountingSynchronizer loader;
    EXPECT_EQ(SetGlobalSynchronizer(&loader), &own);

    LockGlobalSynchronizer();
    UnlockGlobalSynchronizer();
    EXPECT_EQ(loader.locks, 1);
    EXPECT_EQ(loader.unlocks, 1);
    // The plain lock function passes no limit of its own choosing to the caller; it waits forever.
    EXPECT_EQ(loader.lastTimeout, YSynchronizer::kWaitForever);

    // Null hands the lock back to this library's own.
    EXPECT_EQ(SetGlobalSynchronizer(nullptr), &loader);
    EXPECT_EQ(&GetGlobalSynchronizer(), &own);
    LockGlobalSynchronizer();
    UnlockGlobalSynchronizer();
    // Still 1 from before, so the last lock went to the library's own object.
    EXPECT_EQ(loader.locks, 1);
}

TEST(YGlobalSynchronizer, GuardReleasesTheObjectItAcquired)
{
    CountingSynchronizer first;
    CountingSynchronizer second;
    SetGlobalSynchronizer(&first);
    {
        // The guard locks the first object, and the global one is swapped before it ends. Looking
        // the object up again on release would unlock the second and leave the first locked.
        YGlobalSynchronizerGuard guard;
        SetGlobalSynchronizer(&second);
    }
    // Both objects are locals, so the global pointer must be reset before they go out of scope.
    SetGlobalSynchronizer(nullptr);
    EXPECT_EQ(first.locks, 1);
    EXPECT_EQ(first.unlocks, 1);
    EXPECT_EQ(second.locks + second.unlocks, 0);
}
} // namespace
