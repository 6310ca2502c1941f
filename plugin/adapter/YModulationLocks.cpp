#include "plugin/adapter/YModulationLocks.h"

YLock& ModulatorTargetListLock() noexcept
{
    static YLock lock(YLockRank::kModulatorTargets);
    return lock;
}

YLock& MultiParameterLock() noexcept
{
    static YLock lock(YLockRank::kMultiParameterTargets);
    return lock;
}
