#pragma once

#include <atomic>
#include <cstdint>

// A watch over the framework's own spin-based locks (YLock, YSpinLock), which
// make no system call and are invisible to tools that watch the system's.
// Test programs install a watcher to count the locks a thread takes or waits
// for and to check that ranked locks are always taken in rank order; the
// product never installs one, and then each lock operation costs one relaxed
// load. Any thread; the watcher must outlive every lock operation.
class YLockWatcher
{
public:
    // An attempt on a lock the thread does not hold yet. waits: the attempt
    // may wait (anything but a single try); rank: 0 for an unranked lock.
    virtual void Attempting(const void* lock, int32_t rank, bool waits) noexcept = 0;
    // The lock is now held by the thread (re-entries included) or released
    // by it (each release of a re-entered lock included).
    virtual void Acquired(const void* lock, int32_t rank) noexcept = 0;
    virtual void Released(const void* lock, int32_t rank) noexcept = 0;

protected:
    ~YLockWatcher() = default;
};

// The ranks of the locks that must be taken in order: a thread that holds a
// ranked lock may wait only for locks of a higher rank (or re-enter one it
// holds). Single tries are exempt: they cannot deadlock.
namespace YLockRank
{
constexpr int32_t kNone = 0;
constexpr int32_t kPluginSetup = 10;
constexpr int32_t kPluginEditor = 20;
constexpr int32_t kPluginProcessing = 30;
constexpr int32_t kModulatorTargets = 40;
constexpr int32_t kMultiParameterTargets = 50;
} // namespace YLockRank

namespace YLockWatchDetail
{
// Read inline: every lock operation asks for it.
inline std::atomic<YLockWatcher*> watcher{nullptr};
} // namespace YLockWatchDetail

inline void SetLockWatcher(YLockWatcher* watcher) noexcept
{
    YLockWatchDetail::watcher.store(watcher, std::memory_order_release);
}

inline YLockWatcher* GetLockWatcher() noexcept
{
    return YLockWatchDetail::watcher.load(std::memory_order_acquire);
}
