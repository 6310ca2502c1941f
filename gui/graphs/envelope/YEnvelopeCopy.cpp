#include "gui/graphs/envelope/YEnvelopeCopy.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/platform/LockGuard.h"

YEnvelopeCopy::YEnvelopeCopy()
{
    copy_.points.SetSpareRecords(&spare_);
}

bool YEnvelopeCopy::Fits(int32_t count) noexcept
{
    const int32_t records = spare_.Count() + copy_.points.Count();
    return records >= count && spare_.Capacity() >= records && copy_.points.Records().Capacity() >= count;
}

void YEnvelopeCopy::MakeRoom(int32_t count)
{
    const int32_t records = std::max(count, spare_.Count() + copy_.points.Count());
    spare_.ReserveCount(records);
    copy_.points.RemoveAll();
    while (spare_.Count() < records)
        spare_.Add(std::make_unique<YEnvelopePoint>());
    copy_.points.Records().ReserveCount(records);
}

void YEnvelopeCopy::Take(const YEnvelope& live, YSynchronizer* lock)
{
    for (;;)
    {
        int32_t count = 0;
        {
            LockGuardOptional guard(lock);
            count = live.points.Count();
            if (Fits(count))
            {
                copy_ = live;
                return;
            }
        }
        MakeRoom(count);
    }
}

void YEnvelopeCopy::Publish(YEnvelope& live, YSynchronizer* lock)
{
    // The copy's records go live and the copy takes the live's old ones,
    // whose points are then refreshed. The settings go over while neither
    // envelope holds points, so the assignment copies no point.
    {
        LockGuardOptional guard(lock);
        std::swap(live.points.Records(), parked_[0]);
        std::swap(copy_.points.Records(), parked_[1]);
        live = copy_;
        std::swap(live.points.Records(), parked_[1]);
        std::swap(copy_.points.Records(), parked_[0]);
    }
    Take(live, lock);
}
