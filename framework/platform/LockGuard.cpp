/*
 * Ties holding a lock to a guard's lifetime; both guards acquire through one helper that turns any
 * result but kAcquired into an exception.
 */
#include "framework/platform/LockGuard.h"

#include "framework/core/YException.h"

namespace
{
void AcquireOrThrow(YSynchronizer& synchronizer, int32_t timeout)
{
    if (synchronizer.Lock(timeout) != YSynchronizer::kAcquired)
        YThrowUntranslated("Could not acquire lock.");
}
} // namespace

LockGuard::LockGuard(YSynchronizer& synchronizer, int32_t timeout) : synchronizer_(&synchronizer)
{
    // When this throws, the destructor does not run, so a lock that was not acquired is not
    // released.
    AcquireOrThrow(synchronizer, timeout);
}

LockGuard::~LockGuard()
{
    synchronizer_->Unlock();
}

LockGuardOptional::LockGuardOptional(YSynchronizer* synchronizer, int32_t timeout) : synchronizer_(synchronizer)
{
    if (synchronizer)
        AcquireOrThrow(*synchronizer, timeout);
}

LockGuardOptional::~LockGuardOptional()
{
    if (synchronizer_)
        synchronizer_->Unlock();
}
