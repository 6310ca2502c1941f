/*
 * Keeps parameter objects in eight sorted buckets, so that a lookup is one modulo and a binary
 * search. Register maintains the order that Find depends on.
 */
#include "plugin/adapter/YParameterIndexTable.h"

#include <algorithm>

int32_t YParameterIndexTable::Register(int32_t index, ParameterBase* object)
{
    std::vector<Entry>& bucket = buckets_[BucketOf(index)];
    // Indices 3, 11 and 19 share bucket 3. A repeated index goes ahead of its older entry, so Find
    // returns the newer object, while the total counts both.
    const auto position =
        std::find_if(bucket.begin(), bucket.end(), [index](const Entry& entry) { return entry.index >= index; });
    const auto inserted = bucket.insert(position, Entry{index, object});
    ++total_;
    return int32_t(inserted - bucket.begin());
}

ParameterBase* YParameterIndexTable::Find(int32_t index) const noexcept
{
    const std::vector<Entry>& bucket = buckets_[BucketOf(index)];
    const auto found = std::lower_bound(bucket.begin(), bucket.end(), index,
                                        [](const Entry& entry, int32_t wanted) { return entry.index < wanted; });
    return found != bucket.end() && found->index == index ? found->object : nullptr;
}

void YParameterIndexTable::Clear() noexcept
{
    for (std::vector<Entry>& bucket : buckets_)
    {
        bucket.clear();
        bucket.shrink_to_fit();
    }
    total_ = 0;
}
