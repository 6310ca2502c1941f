/*
 * Keeps one process-wide watcher pointer; what was written before SetLockWatcher is visible to
 * whoever loads that pointer.
 */
#include "framework/platform/YLockWatch.h"

#include <atomic>

namespace
{
std::atomic<YLockWatcher*> g_watcher{nullptr};
} // namespace

void SetLockWatcher(YLockWatcher* watcher) noexcept
{
    g_watcher.store(watcher, std::memory_order_release);
}

YLockWatcher* GetLockWatcher() noexcept
{
    return g_watcher.load(std::memory_order_acquire);
}
