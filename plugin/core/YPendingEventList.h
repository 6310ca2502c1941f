#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "plugin/core/YPendingEvent.h"

// The events waiting for the coming block, in arrival order. The storage is
// allocated once, at construction, for the most records the list can hold:
// a list that holds more than kDropThreshold records when one more arrives is
// emptied first (the events of blocks that were never processed are dropped),
// so it never holds more than kCapacity and never allocates afterwards.
// The storage is left unwritten until records arrive, so the pages a list
// never fills take no memory of the process.
// Audio thread only (the scheduling calls and the block that delivers them).
class YPendingEventList
{
public:
    static constexpr int32_t kDropThreshold = 1024;
    static constexpr int32_t kCapacity = kDropThreshold + 1;

    YPendingEventList();
    YPendingEventList(const YPendingEventList&) = delete;
    YPendingEventList& operator=(const YPendingEventList&) = delete;

    void Append(const YPendingEvent& event) noexcept;
    void Clear() noexcept { count_ = 0; }
    // Orders the records by offset; records with equal offsets keep their
    // arrival order.
    void SortByOffset() noexcept;
    // Removes the records first .. last (inclusive); nothing for a range
    // outside the records.
    void Remove(int32_t first, int32_t last) noexcept;
    // Converts every offset to samples of a rate factor times higher (or
    // lower): for blocks processed oversampled.
    void MultiplyOffsets(int32_t factor) noexcept;
    void DivideOffsets(int32_t factor) noexcept;

    int32_t Count() const noexcept { return count_; }
    bool IsEmpty() const noexcept { return count_ == 0; }
    YPendingEvent& operator[](int32_t index) noexcept { return records_[index]; }
    const YPendingEvent& operator[](int32_t index) const noexcept { return records_[index]; }
    YPendingEvent* begin() noexcept { return records_; }
    YPendingEvent* end() noexcept { return records_ + count_; }
    const YPendingEvent* begin() const noexcept { return records_; }
    const YPendingEvent* end() const noexcept { return records_ + count_; }

private:
    // Records come to life in the raw storage as they are written (plain
    // data: nothing to construct or destroy).
    static_assert(std::is_trivially_copyable_v<YPendingEvent> && std::is_trivially_destructible_v<YPendingEvent>);

    std::unique_ptr<std::byte[]> storage_;
    YPendingEvent* records_; // the storage's records; not owned
    int32_t count_ = 0;
};
