#pragma once

#include <cstdint>

#include "framework/core/YSynchronizer.h"

class YLock;
class YPlugin;

// Holds the lock an effect's guards take (its own or the one the plug-in layer
// redirected it to) for one scope. When the time-out expires the guard holds
// nothing and the caller goes on unguarded. Lives on one thread's stack.
class AcquirePluginLock
{
public:
    explicit AcquirePluginLock(const YPlugin& plugin, int32_t timeout = YSynchronizer::kWaitForever);
    ~AcquirePluginLock();
    AcquirePluginLock(const AcquirePluginLock&) = delete;
    AcquirePluginLock& operator=(const AcquirePluginLock&) = delete;

    bool IsHeld() const noexcept { return lock_ != nullptr; }

private:
    YLock* lock_ = nullptr;
};
