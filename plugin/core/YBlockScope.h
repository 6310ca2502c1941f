#pragma once

#include "framework/core/YSynchronizer.h"

// Marks the calling thread as running a plug-in block while the scope lives
// (the processing entry opens one), so that code the audio thread shares with
// the other threads knows where it runs: inside a block it never waits.
// Scopes nest; each lives on one thread's stack.
class YBlockScope
{
public:
    YBlockScope() noexcept { ++depth_; }
    ~YBlockScope() { --depth_; }
    YBlockScope(const YBlockScope&) = delete;
    YBlockScope& operator=(const YBlockScope&) = delete;

    // Inline: the audio thread asks several times per processing piece.
    static bool IsInsideBlock() noexcept { return depth_ > 0; }

private:
    static constinit inline thread_local int depth_ = 0;
};

// Holds a lock for one scope: inside a block by a single try (IsHeld tells
// whether it got it, and the caller then keeps what it has), on any other
// thread waiting for it without limit.
class YBlockAwareLock
{
public:
    explicit YBlockAwareLock(YSynchronizer& synchronizer) noexcept;
    ~YBlockAwareLock()
    {
        if (synchronizer_)
            synchronizer_->Unlock();
    }
    YBlockAwareLock(const YBlockAwareLock&) = delete;
    YBlockAwareLock& operator=(const YBlockAwareLock&) = delete;

    bool IsHeld() const noexcept { return synchronizer_ != nullptr; }

private:
    YSynchronizer* synchronizer_ = nullptr;
};
