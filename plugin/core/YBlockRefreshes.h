#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class YAutomationAdapter;

// The editor refreshes a block owes. Modulators write their targets every
// piece of a block, and the editor only needs where the block leaves them:
// while a plug-in's block runs, such a write notes its adapter here instead
// of queueing a refresh of its own (a locked exchange each time), and the
// block's end queues every noted adapter once, after the block's last write.
// The notes belong to the block's thread; the open flag and the held
// adapter are read by any thread.
class YBlockRefreshes
{
public:
    // More distinct targets in one block than this queue their refreshes
    // at once, as outside a block.
    static constexpr int32_t kCapacity = 16;

    // While the plug-in's block runs (set and cleared by the block's thread).
    bool IsOpen() const noexcept { return open_.load(std::memory_order_relaxed); }
    void Open() noexcept { open_.store(true, std::memory_order_relaxed); }

    // Notes the adapter at the list position, once; false when it cannot
    // be noted (no position, no room), and its refresh must be queued now.
    bool Note(int32_t position) noexcept
    {
        for (int32_t i = 0; i < count_; ++i)
            if (positions_[size_t(i)] == position)
                return true;
        if (position < 0 || count_ == kCapacity)
            return false;
        positions_[size_t(count_++)] = position;
        return true;
    }

    // The adapter the block's thread is writing with its refresh noted:
    // the write's own request for a refresh is left out.
    bool IsHeld(const YAutomationAdapter* adapter) const noexcept
    {
        return adapter == held_.load(std::memory_order_relaxed);
    }

    // Holds the adapter while the scope lives.
    class Holding
    {
    public:
        Holding(YBlockRefreshes& refreshes, const YAutomationAdapter& adapter) noexcept : refreshes_(refreshes)
        {
            refreshes_.held_.store(&adapter, std::memory_order_relaxed);
        }
        ~Holding() { refreshes_.held_.store(nullptr, std::memory_order_relaxed); }
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        YBlockRefreshes& refreshes_;
    };

    // The block ends: hands each noted position to queue, in the order
    // noted, and forgets them.
    template <class Queue>
    void Close(Queue&& queue) noexcept
    {
        open_.store(false, std::memory_order_relaxed);
        for (int32_t i = 0; i < count_; ++i)
            queue(positions_[size_t(i)]);
        count_ = 0;
    }

private:
    std::atomic<bool> open_{false};
    std::atomic<const YAutomationAdapter*> held_{nullptr};
    int32_t count_ = 0;
    std::array<int32_t, kCapacity> positions_{};
};
