/*
 * Acquires and releases software-defined locks by polling. Acquire announces the wait once, then
 * repeatedly asks the subclass's CanAcquire under the object's internal lock, yielding in between,
 * until it agrees or time runs out; the guard class ties one such hold to a scope. The subclass
 * keeps the ownership state and changes it only inside these locked calls.
 */
#include "framework/platform/YSynchronizationObject.h"

#include <chrono>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YCurrentThread.h"

namespace
{
// The steady clock keeps time-outs unaffected by changes to the system's date and time.
int64_t NowMilliseconds() noexcept
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void YSynchronizationObject::BeginWait(uint32_t) {}

void YSynchronizationObject::Acquired(uint32_t) {}

void YSynchronizationObject::EndWait(bool, uint32_t) {}

bool YSynchronizationObject::Release(uint32_t)
{
    return false;
}

int YSynchronizationObject::Acquire(YSynchronizationObject* object, uint32_t modeWord, int32_t timeout)
{
    if (!object)
        return YSynchronizer::kAcquired;
    // Strips kNoYield, so the rules see the bare mode.
    const uint32_t mode = modeWord & kModeMask;
    {
        LockGuard guard(object->lock_);
        object->BeginWait(mode);
    }
    if (timeout == YSynchronizer::kWaitForever)
    {
        object->AcquireWithoutLimit(mode);
        return YSynchronizer::kAcquired;
    }
    return object->AcquireWithin(mode, timeout);
}

void YSynchronizationObject::AcquireWithoutLimit(uint32_t mode)
{
    for (;;)
    {
        {
            // The question and the taking share one lock hold, so two threads cannot both act on
            // the same yes. The lock is dropped before yielding, since a holder needs it to
            // release.
            LockGuard guard(lock_);
            if (CanAcquire(mode))
            {
                Acquired(mode);
                EndWait(true, mode);
                return;
            }
        }
        YieldToOtherThreads();
    }
}

int YSynchronizationObject::AcquireWithin(uint32_t mode, int32_t timeout)
{
    const int64_t start = NowMilliseconds();
    for (;;)
    {
        {
            LockGuard guard(lock_);
            if (CanAcquire(mode))
            {
                EndWait(true, mode);
                Acquired(mode);
                return YSynchronizer::kAcquired;
            }
        }
        YieldToOtherThreads();
        // Checked after a failed poll, so the real wait can exceed the limit by the length of a
        // yield.
        if (NowMilliseconds() - start >= timeout)
        {
            LockGuard guard(lock_);
            EndWait(false, mode);
            return YSynchronizer::kTimedOut;
        }
    }
}

void YSynchronizationObject::Release(YSynchronizationObject* object, uint32_t modeWord)
{
    if (!object)
        return;
    bool freed = false;
    {
        LockGuard guard(object->lock_);
        freed = object->Release(modeWord & kModeMask);
    }
    // Yields after the internal lock is dropped, so that a polling thread can get in at once.
    if (freed && (modeWord & kNoYield) == 0)
        YieldToOtherThreads();
}

YSynchronizationObjectGuard::YSynchronizationObjectGuard(YSynchronizationObject* object, uint32_t modeWord,
                                                         int32_t timeout)
    : object_(object), modeWord_(modeWord)
{
    // A throwing constructor means the destructor does not run, so a hold that was not gained is
    // not released.
    if (object && YSynchronizationObject::Acquire(object, modeWord, timeout) != YSynchronizer::kAcquired)
        YThrowUntranslated("Could not acquire emulated synchronization object.");
}

YSynchronizationObjectGuard::~YSynchronizationObjectGuard()
{
    if (object_)
        YSynchronizationObject::Release(object_, modeWord_);
}
