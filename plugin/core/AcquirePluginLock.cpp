/*
 * Takes the plug-in's lock and remembers it only when acquired, so the destructor never unlocks
 * after a time-out.
 */
#include "plugin/core/AcquirePluginLock.h"

#include "framework/platform/YLock.h"
#include "plugin/core/YPlugin.h"

AcquirePluginLock::AcquirePluginLock(const YPlugin& plugin, int32_t timeout)
{
    YLock& lock = plugin.GetLock();
    if (lock.Lock(timeout) == YSynchronizer::kAcquired)
        lock_ = &lock;
}

AcquirePluginLock::~AcquirePluginLock()
{
    if (lock_)
        lock_->Unlock();
}
