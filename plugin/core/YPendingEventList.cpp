/*
 * Keeps the waiting events in one raw buffer that the constructor allocates, and appends, sorts,
 * removes and rescales them in place.
 */
#include "plugin/core/YPendingEventList.h"

#include <algorithm>
#include <climits>
#include <memory>

YPendingEventList::YPendingEventList()
    : storage_(std::make_unique_for_overwrite<std::byte[]>(sizeof(YPendingEvent) * kCapacity)),
      records_(reinterpret_cast<YPendingEvent*>(storage_.get()))
{
    // The byte array is aligned only as operator new promises, which must be enough for a record.
    static_assert(alignof(YPendingEvent) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void YPendingEventList::Append(const YPendingEvent& event) noexcept
{
    // With 1024 records the new one takes the last place; with 1025 the list is emptied and the
    // new one becomes record 0.
    if (count_ > kDropThreshold)
        count_ = 0;
    std::construct_at(records_ + count_++, event);
}

void YPendingEventList::SortByOffset() noexcept
{
    // Cocktail sort: the lists are short and nearly in order, and only a
    // strictly larger offset moves a record, so the sort is stable.
    int32_t low = 0;
    int32_t high = count_ - 1;
    bool swapped = true;
    while (swapped && low < high)
    {
        swapped = false;
        for (int32_t i = low; i < high; ++i)
        {
            if (records_[i].offset > records_[i + 1].offset)
            {
                std::swap(records_[i], records_[i + 1]);
                swapped = true;
            }
        }
        // The forward pass has carried the largest offset to the end, and the backward pass brings
        // the smallest to the front, so the range shrinks at both ends.
        --high;
        for (int32_t i = high; i > low; --i)
        {
            if (records_[i - 1].offset > records_[i].offset)
            {
                std::swap(records_[i - 1], records_[i]);
                swapped = true;
            }
        }
        ++low;
    }
}

void YPendingEventList::Remove(int32_t first, int32_t last) noexcept
{
    if (first < 0 || last < first || last >= count_)
        return;
    // Removing 1 .. 2 of five records moves records 3 and 4 to places 1 and 2 and leaves three.
    std::move(records_ + last + 1, records_ + count_, records_ + first);
    count_ -= last - first + 1;
}

void YPendingEventList::MultiplyOffsets(int32_t factor) noexcept
{
    // The product is formed in 64 bits and clamped, so it cannot overflow.
    for (YPendingEvent& event : *this)
        event.offset = int32_t(std::clamp<int64_t>(int64_t(event.offset) * factor, INT32_MIN, INT32_MAX));
}

void YPendingEventList::DivideOffsets(int32_t factor) noexcept
{
    if (factor <= 0)
        return;
    for (YPendingEvent& event : *this)
        event.offset /= factor;
}
