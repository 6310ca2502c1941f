/*
 * Records the synchronizer only once its lock is acquired, so the destructor never unlocks one
 * that was busy or threw.
 */
#include "plugin/core/YBlockScope.h"

YBlockAwareLock::YBlockAwareLock(YSynchronizer& synchronizer) noexcept
{
    const int32_t timeout = YBlockScope::IsInsideBlock() ? 0 : YSynchronizer::kWaitForever;
    try
    {
        if (synchronizer.Lock(timeout) == YSynchronizer::kAcquired)
            synchronizer_ = &synchronizer;
    }
    catch (...)
    {
        // A synchronizer that fails counts as busy.
    }
}
