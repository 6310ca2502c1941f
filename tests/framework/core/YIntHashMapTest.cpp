// Integer-keyed maps: buckets by the key's low bits, pairs sorted by key
// within a bucket, the newest of equal keys first.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/YIntHashMap.h"

namespace
{
using Map8 = YIntHashMap<int32_t, 8>;

// Lists the keys in index order, so a comparison checks the sorting as well as the contents.
std::vector<int32_t> BucketKeys(const Map8::Bucket& bucket)
{
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < bucket.Count(); ++i)
        keys.push_back(bucket[i].key);
    return keys;
}

TEST(YIntHashMap, ABucketKeepsItsKeysInOrderWithTheNewestOfEqualKeysFirst)
{
    Map8::Bucket bucket;
    // An end of -1 gives an empty range, which must be answered without reading any item.
    EXPECT_EQ(bucket.Find(0, -1, 5), -1) << "empty";
    EXPECT_EQ(bucket.Insert({5, 1}), 0);
    EXPECT_EQ(bucket.Insert({3, 2}), 0);
    // The second 5 goes to index 1, ahead of the older one: the values there are 3, then 1.
    EXPECT_EQ(bucket.Insert({5, 3}), 1);
    EXPECT_EQ(BucketKeys(bucket), (std::vector<int32_t>{3, 5, 5}));
    EXPECT_EQ(bucket[1].value, 3);
    EXPECT_EQ(bucket[2].value, 1);
    EXPECT_EQ(bucket.InsertAt(99, {9, 4}), 3) << "clamped to the count";
    // With both clamped inserts the keys are 1, 3, 5, 5, 9, still sorted, so the search below
    // finds 9 at index 4.
    EXPECT_EQ(bucket.InsertAt(-4, {1, 5}), 0);
    EXPECT_EQ(bucket.Find(0, bucket.Count() - 1, 9), 4);
    EXPECT_EQ(bucket.Find(0, bucket.Count() - 1, 4), -1);
}

TEST(YIntHashMap, KeysGoToTheBucketOfTheirLowBits)
{
    Map8 map;
    // With 8 buckets the low three bits decide: 3, 11, 19 and also -5 (ending in 011) share bucket
    // 3, while 4 is alone.
    for (const int32_t key : {3, 11, 19, 4, -5})
        map.Add(key, key * 10);
    EXPECT_EQ(BucketKeys(map.BucketOf(3)), (std::vector<int32_t>{-5, 3, 11, 19}));
    EXPECT_EQ(map.BucketOf(4).Count(), 1);
    for (const int32_t key : {3, 11, 19, 4, -5})
    {
        ASSERT_NE(map.Find(key), nullptr) << key;
        EXPECT_EQ(*map.Find(key), key * 10);
    }
    // 27 also falls in bucket 3, so the miss must come from comparing keys, not from an empty
    // bucket.
    EXPECT_EQ(map.Find(27), nullptr);
    map.Clear();
    EXPECT_EQ(map.Find(3), nullptr);
}
} // namespace
