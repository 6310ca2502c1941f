#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// A queue of a fixed number of records, allocated once at construction, that
// any number of threads fill and one thread empties, none of them ever
// waiting or allocating: the way the audio thread hands records to another
// thread (or takes them from several). A full queue refuses a record and
// counts it. In the manner of Vyukov's bounded queue: each cell's sequence
// tells whether it is free for a producer or full for the consumer.
// Push: any thread. Pop, IsEmpty, TakeDroppedCount: the consumer's thread.
template <class Record, uint32_t Capacity>
class YBoundedQueue
{
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

public:
    YBoundedQueue() : cells_(std::make_unique<Cell[]>(Capacity))
    {
        for (uint32_t i = 0; i < Capacity; ++i)
            cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
    YBoundedQueue(const YBoundedQueue&) = delete;
    YBoundedQueue& operator=(const YBoundedQueue&) = delete;

    // False (and counted) when the queue is full.
    bool Push(const Record& record) noexcept
    {
        uint32_t position = enqueue_.load(std::memory_order_relaxed);
        for (;;)
        {
            Cell& cell = cells_[position & (Capacity - 1)];
            const uint32_t sequence = cell.sequence.load(std::memory_order_acquire);
            const int32_t difference = int32_t(sequence - position);
            if (difference == 0)
            {
                if (enqueue_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
                {
                    cell.record = record;
                    cell.sequence.store(position + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (difference < 0)
            {
                dropped_.fetch_add(1, std::memory_order_relaxed);
                return false;
            }
            else
                position = enqueue_.load(std::memory_order_relaxed);
        }
    }

    // The oldest record; false when none is waiting.
    bool Pop(Record& record) noexcept
    {
        const uint32_t position = dequeue_.load(std::memory_order_relaxed);
        Cell& cell = cells_[position & (Capacity - 1)];
        if (int32_t(cell.sequence.load(std::memory_order_acquire) - (position + 1)) < 0)
            return false;
        record = cell.record;
        dequeue_.store(position + 1, std::memory_order_relaxed);
        cell.sequence.store(position + Capacity, std::memory_order_release);
        return true;
    }

    bool IsEmpty() const noexcept
    {
        const uint32_t position = dequeue_.load(std::memory_order_relaxed);
        const Cell& cell = cells_[position & (Capacity - 1)];
        return int32_t(cell.sequence.load(std::memory_order_acquire) - (position + 1)) < 0;
    }

    // Records refused because the queue was full, since the last call.
    uint32_t TakeDroppedCount() noexcept { return dropped_.exchange(0, std::memory_order_relaxed); }

private:
    struct Cell
    {
        std::atomic<uint32_t> sequence;
        Record record;
    };

    std::unique_ptr<Cell[]> cells_;
    alignas(64) std::atomic<uint32_t> enqueue_{0};
    alignas(64) std::atomic<uint32_t> dequeue_{0};
    std::atomic<uint32_t> dropped_{0};
};
