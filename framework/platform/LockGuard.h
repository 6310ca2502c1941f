#pragma once

#include <cstdint>

#include "framework/core/YSynchronizer.h"

// Holds a synchronizer for one scope: acquires on construction and releases at
// the end. When the time-out expires the constructor throws "Could not acquire
// lock." (code 0) and nothing is held. Lives on the stack of one thread.
class LockGuard
{
public:
    explicit LockGuard(YSynchronizer& synchronizer, int32_t timeout = YSynchronizer::kWaitForever);
    ~LockGuard();
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    YSynchronizer* synchronizer_;
};

// The same for a synchronizer that may be absent: null holds nothing, for
// paths that need no locking.
class LockGuardOptional
{
public:
    explicit LockGuardOptional(YSynchronizer* synchronizer, int32_t timeout = YSynchronizer::kWaitForever);
    ~LockGuardOptional();
    LockGuardOptional(const LockGuardOptional&) = delete;
    LockGuardOptional& operator=(const LockGuardOptional&) = delete;

private:
    YSynchronizer* synchronizer_;
};
