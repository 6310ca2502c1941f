/*
 * Makes the two locks as function-local statics, each built once, thread-safely, on first call.
 */
#include "plugin/modulation/YModulationLocks.h"

YLock& GetModulatorLock() noexcept
{
    static YLock lock;
    return lock;
}

YLock& GetMultiParameterLock() noexcept
{
    static YLock lock;
    return lock;
}
