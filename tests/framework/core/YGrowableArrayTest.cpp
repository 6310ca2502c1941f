#include <gtest/gtest.h>

#include <climits>

#include "framework/core/YException.h"
#include "framework/core/YGrowableArray.h"

TEST(YGrowableArray, CapacityFollowsTheGrowthRule)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1},  {2, 2},       {3, 4},      {4, 4},
                                                 {5, 8}, {9, 16}, {1024, 1024}, {1025, 2048}};
    for (const auto& [count, capacity] : cases)
    {
        EXPECT_EQ(GrowthCapacity(count), capacity) << count;
        YGrowableArray<int64_t> array;
        array.SetCount(count);
        EXPECT_EQ(array.Capacity(), capacity) << count;
    }
}

TEST(YGrowableArray, StorageOnlyShrinksWhenFitted)
{
    YGrowableArray<int32_t> array;
    for (int32_t i = 0; i < 9; ++i)
        array.Add(i);
    EXPECT_EQ(array.Capacity(), 16);
    array.SetCount(4);
    array.Reserve(4);
    EXPECT_EQ(array.Capacity(), 16);
    array.Fit();
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array[3], 3);
    array.Clear();
    array.Fit();
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.Items(), nullptr);
}

TEST(YGrowableArray, RemovalKeepsTheOrderAndRefusesBadIndices)
{
    YGrowableArray<int32_t> array;
    for (int32_t i = 0; i < 5; ++i)
        array.Add(i * 10);
    array.RemoveAt(1);
    EXPECT_EQ(array.Count(), 4);
    EXPECT_EQ(array[1], 20);
    EXPECT_EQ(array[3], 40);
    for (const int32_t index : {-1, 4})
    {
        try
        {
            array.RemoveAt(index);
            ADD_FAILURE() << index;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), "Index out of range.");
            EXPECT_EQ(e.GetCode(), 0);
        }
        EXPECT_EQ(array.Count(), 4);
        EXPECT_EQ(array[0], 0);
    }
    array.RemoveAt(3, true);
    EXPECT_EQ(array.Capacity(), 4);
}

TEST(YGrowableArray, GrowthThatCannotBeHadLeavesTheArrayAsItWas)
{
    YGrowableArray<int64_t> array;
    array.Add(7);
    EXPECT_THROW(array.SetCount(INT32_MAX), YException);
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array.Capacity(), 1);
    EXPECT_EQ(array[0], 7);
}
