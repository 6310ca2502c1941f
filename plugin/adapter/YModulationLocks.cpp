#include "plugin/adapter/YModulationLocks.h"

YLock& ModulatorTargetListLock() noexcept
{
    static YLock lock;
    return lock;
}

YLock& MultiParameterLock() noexcept
{
    static YLock lock;
    return lock;
}
