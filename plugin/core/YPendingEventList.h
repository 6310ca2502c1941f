#pragma once

#include <cstdint>
#include <memory>

#include "plugin/core/YPendingEvent.h"

// The events waiting for the coming block, in arrival order. The storage is
// allocated once, at construction, for the most records the list can hold:
// a list that holds more than kDropThreshold records when one more arrives is
// emptied first (the events of blocks that were never processed are dropped),
// so it never holds more than kCapacity and never allocates afterwards.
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

    int32_t Count() const noexcept { return count_; }
    bool IsEmpty() const noexcept { return count_ == 0; }
    YPendingEvent& operator[](int32_t index) noexcept { return records_[index]; }
    const YPendingEvent& operator[](int32_t index) const noexcept { return records_[index]; }
    YPendingEvent* begin() noexcept { return records_.get(); }
    YPendingEvent* end() noexcept { return records_.get() + count_; }
    const YPendingEvent* begin() const noexcept { return records_.get(); }
    const YPendingEvent* end() const noexcept { return records_.get() + count_; }

private:
    std::unique_ptr<YPendingEvent[]> records_;
    int32_t count_ = 0;
};
