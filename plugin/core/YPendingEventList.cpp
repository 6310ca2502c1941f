#include "plugin/core/YPendingEventList.h"

YPendingEventList::YPendingEventList() : records_(std::make_unique<YPendingEvent[]>(kCapacity)) {}

void YPendingEventList::Append(const YPendingEvent& event) noexcept
{
    if (count_ > kDropThreshold)
        count_ = 0;
    records_[count_++] = event;
}
