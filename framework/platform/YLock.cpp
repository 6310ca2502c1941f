#include "framework/platform/YLock.h"

#include "framework/platform/YCurrentThread.h"

int YLock::Lock(int32_t timeout)
{
    const uint32_t me = CurrentThreadIdentity();
    YLockWatcher* watcher = GetLockWatcher();
    // The holder re-enters without an exchange: blocks re-enter the locks
    // they hold piece by piece.
    if (owner_.load(std::memory_order_relaxed) == me)
    {
        ++count_;
        if (watcher)
            watcher->Acquired(this, rank_);
        return kAcquired;
    }
    // Unwatched, a free word is taken by one exchange first; a taken word
    // goes the general way below.
    if (!watcher && timeout >= 0 && word_.TryTake())
    {
        owner_.store(me, std::memory_order_relaxed);
        count_ = 1;
        return kAcquired;
    }
    if (watcher)
        watcher->Attempting(this, rank_, timeout > 0);
    if (!TakeWord(timeout))
        return kTimedOut;
    owner_.store(me, std::memory_order_relaxed);
    count_ = 1;
    if (watcher)
        watcher->Acquired(this, rank_);
    return kAcquired;
}

void YLock::Unlock() noexcept
{
    if (YLockWatcher* watcher = GetLockWatcher())
        watcher->Released(this, rank_);
    if (--count_ == 0)
    {
        owner_.store(0, std::memory_order_relaxed);
        word_.Release();
    }
}

bool YLock::TakeWord(int32_t timeout) noexcept
{
    if (timeout == 0)
        return word_.TryTake();
    if (timeout == kWaitForever)
    {
        word_.Take();
        return true;
    }
    if (timeout < 0)
        return false;
    return word_.TakeWithin(timeout);
}
