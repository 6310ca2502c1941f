#pragma once

#include <atomic>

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
    // Tells the calling thread apart from every other live thread.
    static const void* ThreadToken() noexcept { return &depth_; }

private:
    static constinit inline thread_local int depth_ = 0;
};

// Remembers the thread that runs a plug-in's blocks, so that a host call
// arriving on it between blocks (hosts call VST 2 setParameter there) follows
// the audio thread's rules too. Any thread.
class YAudioThreadMark
{
public:
    // The audio thread, at each block's start.
    void MarkCurrent() noexcept { thread_.store(YBlockScope::ThreadToken(), std::memory_order_relaxed); }
    // Inside a block, or on the thread that ran the last one.
    bool IsCurrent() const noexcept
    {
        return YBlockScope::IsInsideBlock() || thread_.load(std::memory_order_relaxed) == YBlockScope::ThreadToken();
    }

private:
    std::atomic<const void*> thread_{nullptr};
};

// The threads that wait for (or hold) a plug-in's set-up or processing lock,
// each for the scope of a YLockInterest: a block that starts while there is
// one gives way and passes its input through, so that blocks back to back
// never starve a thread that waits. Any thread.
class YLockInterestCount
{
public:
    bool IsAwaited() const noexcept { return count_.load(std::memory_order_acquire) > 0; }

private:
    friend class YLockInterest;
    std::atomic<int32_t> count_{0};
};

class YLockInterest
{
public:
    explicit YLockInterest(YLockInterestCount& count) noexcept : count_(count)
    {
        count_.count_.fetch_add(1, std::memory_order_acq_rel);
    }
    ~YLockInterest() { count_.count_.fetch_sub(1, std::memory_order_acq_rel); }
    YLockInterest(const YLockInterest&) = delete;
    YLockInterest& operator=(const YLockInterest&) = delete;

private:
    YLockInterestCount& count_;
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
