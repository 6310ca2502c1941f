/*
 * Checks the sorts for YArray: one that takes the caller's comparison, one for strings without
 * regard to case, and one for pointers to envelope points. Results are compared with std::sort or
 * with a plain exchange sort, and where equal items can be told apart their exact order is fixed
 * as well. The random engines start from constant seeds, so a failing input comes back in the next
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "framework/core/YSort.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The tag takes no part in the comparison; it shows where items of equal value end up.
struct Tagged
{
    int value;
    char tag;
};

int CompareTagged(const Tagged& a, const Tagged& b)
{
    // Only the sign matters to the sort. The difference cannot overflow for the small values used
    // here.
    return a.value - b.value;
}

YArray<int> MakeArray(const std::vector<int>& values)
{
    YArray<int> array;
    for (int v : values)
        array.Add(v);
    return array;
}

// Equal neighbours are accepted, as the inputs contain duplicates.
bool IsAscending(const YArray<int>& array)
{
    for (int32_t i = 1; i < array.Count(); ++i)
        if (array[i - 1] > array[i])
            return false;
    return true;
}

TEST(SortArray, SmallSortMovesTheFirstOfEqualLargestItemsLast)
{
    YArray<Tagged> items;
    const Tagged input[] = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {1, 'd'}, {2, 'e'}};
    for (const Tagged& t : input)
        items.Add(t);
    SortArray(items, CompareTagged);
    // Each pass swaps the first of the largest items with the last item of the remaining range. 3a
    // changes places with 2e, then 3c with 1d, then 2e with 1d, and finally 1d with 1b, which
    // leaves b d e c a. Equal items may thus end up reversed, as c and a do.
    const char expected[] = {'b', 'd', 'e', 'c', 'a'};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(items[i].tag, expected[i]) << i;
}

TEST(SortArray, TinyRangesNeedAtMostOneComparison)
{
    YArray<int> array = MakeArray({2, 1});
    int comparisons = 0;
    auto counting = [&](int a, int b)
    {
        ++comparisons;
        return a - b;
    };
    // Neither range holds two items, so there is nothing to compare.
    SortArray(array, 0, 0, counting);
    SortArray(array, 1, 0, counting);
    EXPECT_EQ(comparisons, 0);
    SortArray(array, counting);
    EXPECT_EQ(comparisons, 1);
    EXPECT_EQ(array[0], 1);
}

TEST(SortArray, OrdersEveryShapeAndSizeAroundTheLimits)
{
    std::mt19937 random(7);
    // The sizes lie on both sides of 8 and of 1024, with 5000 well beyond.
    for (int size : {7, 8, 9, 100, 1024, 1025, 5000})
    {
        std::vector<std::vector<int>> shapes(4, std::vector<int>(size_t(size)));
        for (int i = 0; i < size; ++i)
        {
            shapes[0][size_t(i)] = int(random() % 50); // many duplicates
            shapes[1][size_t(i)] = i;                  // ascending
            shapes[2][size_t(i)] = size - i;           // descending
            shapes[3][size_t(i)] = 4;                  // one value
        }
        for (const auto& shape : shapes)
        {
            YArray<int> array = MakeArray(shape);
            SortArray(array, [](int a, int b) { return a - b; });
            ASSERT_TRUE(IsAscending(array)) << size;
            std::vector<int> sorted(array.begin(), array.end()), expected = shape;
            std::sort(expected.begin(), expected.end());
            // The ascending check alone would pass if an item were lost or doubled, so the
            // contents are compared too.
            ASSERT_EQ(sorted, expected) << size; // every item still there once
        }
    }
}

TEST(SortArray, AThrowingComparisonLeavesEveryItemOnce)
{
    YArray<int> array;
    // 7919 and 3000 have no common factor, so the products modulo 3000 give each value from 0 to
    // 2999 exactly once, in scrambled order.
    for (int i = 0; i < 3000; ++i)
        array.Add((i * 7919) % 3000);
    int calls = 0;
    EXPECT_THROW(SortArray(array,
                           [&](int a, int b)
                           {
                               // The exception leaves the comparison while the sort is still under
                               // way, with the items only partly in order.
                               if (++calls == 5000)
                                   YThrowUntranslated("stop");
                               return a - b;
                           }),
                 YException);
    std::vector<int> items(array.begin(), array.end());
    // No order is promised after the exception, so the items are sorted first; item i then equals
    // i only if none was lost or doubled.
    std::sort(items.begin(), items.end());
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(items[size_t(i)], i);
}

TEST(SortStrings, IgnoresCase)
{
    YArray<YString> strings;
    for (const char* s : {"delta", "Alpha", "charlie", "BRAVO"})
        strings.Add(s);
    SortStrings(strings);
    EXPECT_EQ(strings[0], "Alpha");
    EXPECT_EQ(strings[1], "BRAVO");
    EXPECT_EQ(strings[3], "delta");
}

struct Point
{
    double x;
    uint8_t Flags;
};

// The exchange passes envelope points were first sorted by: the order any
// faster sort must keep.
void ExchangeSortedPoints(std::vector<Point*>& items)
{
    // Neighbours are exchanged only when the first compares greater, so ties stay where they are.
    // A pass without an exchange ends the loop.
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        for (size_t j = 1; j < items.size(); ++j)
            if (CompareEnvelopePoints(items[j - 1], items[j]) > 0)
            {
                std::swap(items[j - 1], items[j]);
                swapped = true;
            }
    }
}

TEST(SortEnvelopePoints, KeepsTheOrderOfExchangePassesForTies)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round)
    {
        // The first 150 rounds use 1 to 60 points, the later ones up to 700.
        std::vector<Point> storage(size_t(1 + random() % (round < 150 ? 60 : 700)));
        // Five positions and four flag values make ties frequent. Adding 1e-21 changes only
        // position 0; from 0.25 upwards it is lost in rounding.
        for (Point& point : storage)
            point = Point{double(random() % 5) * 0.25 + (random() % 4 == 0 ? 1e-21 : 0.0), uint8_t(random() % 4)};
        YArray<Point*> points;
        std::vector<Point*> expected;
        // Both lists hold addresses into the storage, which must not grow from here on.
        for (Point& point : storage)
        {
            points.Add(&point);
            expected.push_back(&point);
        }
        ExchangeSortedPoints(expected);
        SortEnvelopePoints(points);
        // Pointers are compared, not values, so two equal points in exchanged places fail the
        // test.
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(points[int32_t(i)], expected[i]) << "round " << round << ", item " << i;
    }
}

TEST(SortEnvelopePoints, FlaggedPointsGoFirstAtEqualPositions)
{
    Point a{0.5, 0}, b{0.25, 0}, c{0.25, 3};
    YArray<Point*> points; // borrowed: the points live on the stack
    points.Add(&a);
    points.Add(&b);
    points.Add(&c);
    SortEnvelopePoints(points);
    EXPECT_EQ(points[0], &c);
    EXPECT_EQ(points[1], &b);
    EXPECT_EQ(points[2], &a);
}
} // namespace
