/*
 * Wraps a SpinWord as a lock and reports each step to the lock watcher, if there is one. Acquire
 * and TryLock fetch the watcher once, so one call's reports go to the same watcher.
 */
#include "framework/platform/YSpinLock.h"

#include "framework/platform/YLockWatch.h"

int YSpinLock::Lock(int32_t) noexcept
{
    Acquire();
    return kAcquired;
}

void YSpinLock::Unlock() noexcept
{
    // Reported while the word is still held, so the next holder's Acquired cannot come before this
    // Released.
    if (YLockWatcher* watcher = GetLockWatcher())
        watcher->Released(this, YLockRank::kNone);
    word_.Release();
}

bool YSpinLock::TryLock() noexcept
{
    YLockWatcher* watcher = GetLockWatcher();
    if (watcher)
        watcher->Attempting(this, YLockRank::kNone, false);
    const bool taken = word_.TryTake();
    if (taken && watcher)
        watcher->Acquired(this, YLockRank::kNone);
    return taken;
}

void YSpinLock::Acquire() noexcept
{
    YLockWatcher* watcher = GetLockWatcher();
    if (watcher)
        watcher->Attempting(this, YLockRank::kNone, true);
    word_.Take();
    if (watcher)
        watcher->Acquired(this, YLockRank::kNone);
}
