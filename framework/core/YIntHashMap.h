#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YSortedList.h"

// A map from integer keys (parameter indices) to values, with a fixed number
// of buckets (a power of two) chosen by the key's low bits. Each bucket is
// kept sorted by key, so a look-up is a binary search in one bucket; several
// pairs may share a key, the newest first. Value is plain data or a borrowed
// pointer. One thread at a time.
template <class Value, int32_t BucketCount>
class YIntHashMap
{
    static_assert(BucketCount > 0 && (BucketCount & (BucketCount - 1)) == 0, "a power of two");

public:
    struct Pair
    {
        int32_t key = 0;
        Value value{};
    };

    // One bucket's pairs in key order.
    class Bucket
    {
    public:
        // Before the first pair whose key is not lower; the index used.
        int32_t Insert(const Pair& pair) { return AddSorted(pairs_, pair, ComparePairs); }
        // At the index clamped to 0..count; the index used.
        int32_t InsertAt(int32_t index, const Pair& pair) { return pairs_.InsertAt(index, pair); }
        // The index of a pair with the key between first and last, or -1.
        int32_t Find(int32_t first, int32_t last, int32_t key) const noexcept
        {
            return FindSorted(first, last, pairs_, key, ComparePairToKey);
        }
        int32_t Count() const noexcept { return pairs_.Count(); }
        const Pair& operator[](int32_t index) const noexcept { return pairs_[index]; }
        void Clear() noexcept { pairs_.Clear(true); }

    private:
        static int64_t ComparePairs(const Pair& a, const Pair& b) noexcept { return int64_t(a.key) - b.key; }
        static int64_t ComparePairToKey(const Pair& a, int32_t key) noexcept { return int64_t(a.key) - key; }

        YArray<Pair> pairs_;
    };

    void Add(int32_t key, const Value& value) { BucketOf(key).Insert(Pair{key, value}); }

    // The value stored for the key, or null.
    const Value* Find(int32_t key) const noexcept
    {
        const Bucket& bucket = BucketOf(key);
        const int32_t index = bucket.Find(0, bucket.Count() - 1, key);
        return index >= 0 ? &bucket[index].value : nullptr;
    }

    void Clear() noexcept
    {
        for (Bucket& bucket : buckets_)
            bucket.Clear();
    }

    Bucket& BucketOf(int32_t key) noexcept { return buckets_[uint32_t(key) & uint32_t(BucketCount - 1)]; }
    const Bucket& BucketOf(int32_t key) const noexcept { return buckets_[uint32_t(key) & uint32_t(BucketCount - 1)]; }

private:
    Bucket buckets_[BucketCount];
};
