#pragma once

#include <atomic>
#include <cstdint>

// The word under the framework's spin-based locks: taken by one atomic
// exchange, released by a store. Waiting spins with back-off (pause, then
// yield, then short sleeps), so a long wait does not starve the owner on a
// machine with few cores. Unwatched: the locks built on it report to the lock
// watcher themselves. Any thread.
class SpinWord
{
public:
    bool TryTake() noexcept
    {
        uint32_t expected = 0;
        return word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void Take() noexcept;
    // Up to attempts + 1 tries with a 1 ms sleep after each failed one.
    bool TakeWithin(int32_t attempts) noexcept;
    void Release() noexcept { word_.store(0, std::memory_order_release); }

private:
    std::atomic<uint32_t> word_{0};
};
