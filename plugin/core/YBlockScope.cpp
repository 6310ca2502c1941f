#include "plugin/core/YBlockScope.h"

namespace
{
thread_local int t_blockDepth = 0;
} // namespace

YBlockScope::YBlockScope() noexcept
{
    ++t_blockDepth;
}

YBlockScope::~YBlockScope()
{
    --t_blockDepth;
}

bool YBlockScope::IsInsideBlock() noexcept
{
    return t_blockDepth > 0;
}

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

YBlockAwareLock::~YBlockAwareLock()
{
    if (synchronizer_)
        synchronizer_->Unlock();
}
