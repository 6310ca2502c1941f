// Arrays of plain items as the drawing code uses them (set a count, then write
// the items): the one growth rule and allocation path of every list.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YGrowableArray.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
struct Edge
{
    double x[3];
};

TEST(YGrowableArray, CountsFollowTheGrowthRule)
{
    const std::pair<int32_t, int32_t> cases[] = {{-4, 0}, {0, 0},  {1, 1},       {2, 2},      {3, 4},
                                                 {5, 8},  {9, 16}, {1024, 1024}, {1025, 2048}};
    for (const auto& [count, capacity] : cases)
    {
        YGrowableArray<int64_t> array;
        array.SetCount(count);
        EXPECT_EQ(array.Count(), count < 0 ? 0 : count) << count;
        EXPECT_EQ(array.Capacity(), capacity) << count;
    }
}

TEST(YGrowableArray, StorageOnlyShrinksWhenResized)
{
    YGrowableArray<int32_t> array;
    for (int32_t i = 0; i < 9; ++i)
        array.Add(i);
    EXPECT_EQ(array.Capacity(), 16);
    array.SetCount(4);
    EXPECT_EQ(array.Capacity(), 16);
    array.Resize();
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array[3], 3);
    array.Clear();
    array.Resize();
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.Items(), nullptr);
}

TEST(YGrowableArray, MovingHandsTheBlockOver)
{
    YGrowableArray<int32_t> array;
    array.SetCount(3);
    array[2] = 7;
    const int32_t* block = array.Items();
    YGrowableArray<int32_t> moved(std::move(array));
    EXPECT_EQ(moved.Items(), block);
    EXPECT_EQ(moved.Count(), 3);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Items(), nullptr);
    array.Add(1);
    array = std::move(moved);
    EXPECT_EQ(array.Items(), block);
    EXPECT_EQ(array[2], 7);
}

// A count past the rule's 32-bit sizes, or a block past 2 GiB, is refused as
// running out of memory before the allocator is asked.
TEST(YGrowableArray, GrowthThatCannotBeHadLeavesTheArrayAsItWas)
{
    YGrowableArray<Edge> array;
    array.Add(Edge{{7, 8, 9}});
    for (const int32_t count : {INT32_MAX, (1 << 30) + 1, (1 << 26) + 1})
    {
        SCOPED_TRACE(count);
        ExpectYException([&] { array.SetCount(count); }, "Out of memory.");
        EXPECT_EQ(array.Count(), 1);
        EXPECT_EQ(array.Capacity(), 1);
        EXPECT_EQ(array[0].x[2], 9);
    }
}
} // namespace
