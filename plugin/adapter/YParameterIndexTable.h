#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ParameterBase;

// The adapter's table from an effect parameter's index to its parameter
// object: eight buckets (index modulo 8), each kept sorted by index. The
// objects are not owned. Built on the main thread while no block runs; looked
// up on any thread afterwards.
class YParameterIndexTable
{
public:
    static constexpr int32_t kBucketCount = 8;

    struct Entry
    {
        int32_t index;
        ParameterBase* object;
    };

    // Enters the object before the first entry of its bucket whose index is
    // not smaller; returns its position in the bucket.
    int32_t Register(int32_t index, ParameterBase* object);
    // The object of that index; null when there is none.
    ParameterBase* Find(int32_t index) const noexcept;
    // Forgets every entry and frees the buckets' storage.
    void Clear() noexcept;

    int32_t GetTotalCount() const noexcept { return total_; }
    const std::vector<Entry>& GetBucket(int32_t bucket) const { return buckets_.at(std::size_t(bucket)); }

private:
    static std::size_t BucketOf(int32_t index) noexcept { return std::size_t(uint32_t(index) % kBucketCount); }

    std::array<std::vector<Entry>, kBucketCount> buckets_;
    int32_t total_ = 0;
};
