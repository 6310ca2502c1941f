// Scoped guards over synchronizers.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YLock.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks that scoped guards hold a lock for just their block, throw when it is busy and accept a
// null pointer where it is optional. The probe asks from a separate thread, because what matters
// is what others see; it does not wait, and it gives back what it acquired.
bool IsFreeForOtherThreads(YLock& lock)
{
    bool free = false;
    std::thread(
        [&]
        {
            free = lock.Lock(0) == YSynchronizer::kAcquired;
            if (free)
                lock.Unlock();
        })
        .join();
    return free;
}

TEST(LockGuard, HoldsForTheScope)
{
    YLock lock;
    {
        LockGuard guard(lock);
        EXPECT_FALSE(IsFreeForOtherThreads(lock));
    }
    EXPECT_TRUE(IsFreeForOtherThreads(lock));
}

TEST(LockGuard, BusyLockThrowsAndLeavesItToItsOwner)
{
    YLock lock;
    bool ownerReleased = false;
    std::thread owner;
    {
        // Another thread owns the lock until told to let go.
        YLock handshake;
        // Taken before the owner thread starts, so that thread blocks on it and keeps the tested
        // lock until told otherwise.
        handshake.Lock(0);
        std::atomic<bool> held{false};
        owner = std::thread(
            [&]
            {
                lock.Lock(0);
                held = true;
                handshake.Lock(YSynchronizer::kWaitForever);
                lock.Unlock();
                handshake.Unlock();
                ownerReleased = true;
            });
        // Without this wait the guard could get the lock before the owner does.
        while (!held)
            std::this_thread::yield();

        try
        {
            // A wait of 0 fails at once, where an endless one would deadlock with an owner waiting
            // for this thread.
            LockGuard guard(lock, 0);
            FAIL() << "the guard should not have acquired a busy lock";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), YString("Could not acquire lock."));
            EXPECT_EQ(e.GetCode(), 0);
            EXPECT_TRUE(e.GetContext().IsEmpty());
        }
        EXPECT_FALSE(IsFreeForOtherThreads(lock)); // still the owner's
        handshake.Unlock();
        // Joining inside the block keeps the handshake and flag alive while the thread uses them,
        // and makes the plain bool readable afterwards.
        owner.join();
    }
    EXPECT_TRUE(ownerReleased);
    EXPECT_TRUE(IsFreeForOtherThreads(lock));
}

TEST(LockGuardOptional, NullHoldsNothing)
{
    // The optional guard must skip both locking and unlocking for a null pointer.
    EXPECT_NO_THROW({ LockGuardOptional guard(nullptr, 0); });

    YLock lock;
    {
        LockGuardOptional guard(&lock, 0);
        EXPECT_FALSE(IsFreeForOtherThreads(lock));
    }
    EXPECT_TRUE(IsFreeForOtherThreads(lock));
}
} // namespace
