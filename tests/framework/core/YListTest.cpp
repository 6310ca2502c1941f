// Lists, arrays and sorted lists.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YSampleArray.h"
#include "framework/core/YSortedList.h"
#include "tests/support/Tracked.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YList, GrowthRule)
{
    // Each size is the next power of two that holds the count, and zero stays zero: 3 gives 4, 5
    // gives 8, 1025 gives 2048.
    const int32_t counts[] = {0, 1, 2, 3, 4, 5, 1000, 1025};
    const int32_t sizes[] = {0, 1, 2, 4, 4, 8, 1024, 2048};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(YListGrowthSize(counts[i]), sizes[i]) << counts[i];

    YArray<int> array;
    array.Add(1);
    array.Add(2);
    EXPECT_EQ(array.Capacity(), 2);
    array.Add(3);
    EXPECT_EQ(array.Capacity(), 4);
    // Three items sit in room for four, so the next one must fit without moving the block.
    const int* block = array.Items();
    array.Add(4);
    EXPECT_EQ(array.Items(), block);
}

TEST(YList, RemoveWithCompactShrinks)
{
    YArray<int> array;
    for (int i = 0; i < 5; ++i)
        array.Add(i);
    // The second argument asks for the storage to shrink too: five items had room for 8, and the
    // four left need only 4.
    array.RemoveAt(0, true);
    EXPECT_EQ(array.Count(), 4);
    EXPECT_EQ(array.Capacity(), 4);
    array.RemoveAt(0, true);
    // Three items would still need room for 4; only this removal, down to two, brings the capacity
    // to 2.
    array.RemoveAt(0, true);
    EXPECT_EQ(array.Capacity(), 2);
    EXPECT_EQ(array[0], 3);
    EXPECT_EQ(array[1], 4);
}

TEST(YList, OutOfRangeRemovalThrowsAndChangesNothing)
{
    YList<Tracked> list;
    list.Add(std::make_unique<Tracked>(1));
    list.Add(std::make_unique<Tracked>(2));
    // The two indexes just outside the valid range of 0 to 1.
    for (int32_t index : {-1, 2})
    {
        SCOPED_TRACE(index);
        ExpectYException([&] { list.RemoveAt(index); }, "Index out of range.");
    }
    EXPECT_EQ(list.Count(), 2);
    // The count of living objects shows that the failed removals deleted nothing either.
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_THROW(list.GetAt(2), YException);
}

TEST(YList, InsertAtClampsItsIndex)
{
    YArray<int> array;
    array.Add(1);
    // The index 6 becomes the count, 1, which appends; below, -3 becomes 0, which puts the item in
    // front. The result is 7, 1, 9.
    EXPECT_EQ(array.InsertAt(array.Count() + 5, 9), 1);
    EXPECT_EQ(array.InsertAt(-3, 7), 0);
    EXPECT_EQ(array[0], 7);
    EXPECT_EQ(array[1], 1);
    EXPECT_EQ(array[2], 9);
}

TEST(YList, OwnedObjectsAreDeletedUnlessTaken)
{
    {
        YList<Tracked> list;
        for (int i = 0; i < 4; ++i)
            list.Add(std::make_unique<Tracked>(i));
        list.RemoveAt(0);
        EXPECT_EQ(Tracked::alive, 3);

        Tracked* first = list[0];
        // Take hands the object to the caller instead of deleting it, so the living count stays at
        // 3, unlike after RemoveAt.
        std::unique_ptr<Tracked> kept = list.Take(0);
        EXPECT_EQ(kept.get(), first);
        EXPECT_EQ(Tracked::alive, 3);
        kept.reset();

        const int32_t capacity = list.Capacity();
        std::unique_ptr<Tracked> a = list.Take(0);
        std::unique_ptr<Tracked> b = list.Take(0);
        EXPECT_EQ(list.Count(), 0);
        // Taking the last object empties the list but keeps its storage, in contrast to Clear
        // further down.
        EXPECT_EQ(list.Capacity(), capacity);
        EXPECT_EQ(Tracked::alive, 2);
        a.reset();
        b.reset();

        for (int i = 0; i < 5; ++i)
            list.Add(std::make_unique<Tracked>(i));
        // A count above the current one changes nothing. Below, 2 deletes the last three objects
        // and -1 is treated as zero.
        list.Truncate(9);
        EXPECT_EQ(list.Count(), 5);
        list.Truncate(2);
        EXPECT_EQ(Tracked::alive, 2);
        list.Truncate(-1);
        EXPECT_EQ(list.Count(), 0);
        list.Add(std::make_unique<Tracked>(8));
        list.Clear();
        EXPECT_EQ(Tracked::alive, 0);
        EXPECT_EQ(list.Capacity(), 0);
        // Left in the list on purpose, so that the destructor has an object to delete.
        list.Add(std::make_unique<Tracked>(9));
    }
    EXPECT_EQ(Tracked::alive, 0); // the destructor clears
}

TEST(YList, RemoveWhereDeletesChosenObjectsInOnePassKeepingTheOrder)
{
    {
        YList<Tracked> list;
        for (int i = 0; i < 7; ++i)
            list.Add(std::make_unique<Tracked>(i));
        const int32_t capacity = list.Capacity();
        // Removes 0 by its index and 2 and 5 by their value. The index must be the one from before
        // the pass: if it followed the shifting, 1 would move to the front and be removed as well.
        EXPECT_EQ(list.RemoveWhere([](const Tracked* t, int32_t index) { return index == 0 || t->value % 3 == 2; }), 3);
        ASSERT_EQ(list.Count(), 4);
        EXPECT_EQ(Tracked::alive, 4);
        const int expected[] = {1, 3, 4, 6};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list[i]->value, expected[i]);
        EXPECT_EQ(list.Capacity(), capacity);
        EXPECT_EQ(list.RemoveWhere([](const Tracked*, int32_t) { return false; }), 0);
        EXPECT_EQ(list.Count(), 4);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(YList, WholeContentsMoveBetweenLists)
{
    {
        YList<Tracked> from;
        YList<Tracked> to;
        to.Add(std::make_unique<Tracked>(1));
        for (int i = 2; i <= 3; ++i)
            from.Add(std::make_unique<Tracked>(i));
        // The objects are appended after those already there, giving 1, 2, 3, and the source is
        // left empty.
        to.TakeAllFrom(from);
        EXPECT_TRUE(from.IsEmpty());
        ASSERT_EQ(to.Count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(to[i]->value, i + 1);
        to.TakeAllFrom(to); // itself: nothing moves
        EXPECT_EQ(to.Count(), 3);

        YList<Tracked> moved(std::move(to));
        EXPECT_TRUE(to.IsEmpty());
        EXPECT_EQ(moved.Count(), 3);
        YList<Tracked> replaced;
        replaced.Add(std::make_unique<Tracked>(9));
        replaced = std::move(moved); // deletes its own object first
        // The 9 is gone and the three moved objects are the same ones, neither copied nor lost.
        EXPECT_EQ(Tracked::alive, 3);
        EXPECT_EQ(replaced[0]->value, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(YList, ArraysOfTextsShareAndRelease)
{
    YArray<YString> texts;
    const YString owned = YString::CopyText("shared");
    texts.Add(owned);
    // The argument refers into the array's own block, which has room for one item and must grow
    // here, so the item has to survive the change of block.
    texts.Add(texts[0]); // an item of the array itself
    // Equal unit pointers show that copies of a text share one buffer.
    EXPECT_EQ(texts[1].OwnedUnits(), owned.OwnedUnits());
    texts.RemoveAt(0);
    YArray<YString> copy = texts;
    texts.Clear(true);
    // The copy holds its own share of the text, so clearing the original array does not take it
    // away.
    EXPECT_EQ(copy[0], "shared");
}

TEST(YSortedList, AddSortedGoesBeforeEqualKeys)
{
    YArray<YString> strings;
    EXPECT_EQ(AddSortedString(strings, "b"), 0);
    AddSortedString(strings, "a");
    AddSortedString(strings, "c");
    // "B" counts as equal to "b" because the order ignores case, and it goes in front of it: a, B,
    // b, c.
    EXPECT_EQ(AddSortedString(strings, "B"), 1);
    EXPECT_EQ(strings[1], "B");
    EXPECT_EQ(strings[2], "b");

    YArray<double> values;
    for (double v : {0.5, 1.0, 2.0})
        values.Add(v);
    EXPECT_EQ(AddSortedDouble(values, 1.0), 1);
}

TEST(YSortedList, FindSortedHalvesFromTheLowerMiddle)
{
    YArray<YString> strings;
    for (const char* s : {"a", "b", "c", "d"})
        strings.Add(s);
    int comparisons = 0;
    YString firstProbe;
    // Counts the comparisons and keeps the first item looked at, which shows where the search
    // starts.
    auto counting = [&](const YString& item, const YString& key)
    {
        if (comparisons++ == 0)
            firstProbe = item;
        return YString::Compare(item, key);
    };
    // For the range 0 to 3 the lower middle is index 1, so "b" is looked at first. "D" matches "d"
    // at index 3 because case is ignored.
    EXPECT_EQ(FindSorted(0, 3, strings, YString("D"), counting), 3);
    EXPECT_EQ(firstProbe, "b");

    comparisons = 0;
    // An end before the start is an empty range: not found, and nothing compared.
    EXPECT_EQ(FindSorted(0, -1, strings, YString("a"), counting), -1);
    EXPECT_EQ(comparisons, 0);
    EXPECT_EQ(FindSorted(0, 0, strings, YString("z"), counting), -1);
    EXPECT_EQ(comparisons, 1);
}

// A delay line's store is sized once for its longest delay: exactly that
// room, zeroed, which later sizes up to it (fitted or not) keep.
TEST(YSampleArray, ExactRoomIsKeptBySizesWithinIt)
{
    YSampleArray samples;
    // The growth rule would give room for 8192 here; the exact form allocates just 4800.
    samples.SetSizeExactly(4800);
    EXPECT_EQ(samples.Capacity(), 4800);
    ASSERT_EQ(samples.Count(), 4800);
    EXPECT_EQ(samples.Items()[0], 0.0f);
    EXPECT_EQ(samples.Items()[4799], 0.0f);
    samples.Items()[100] = 1.0f;
    samples.SetSizeExactly(10);
    EXPECT_EQ(samples.Count(), 10);
    // Growing back within the kept room zeroes the samples gained, so the 1.0 written at index 100
    // before the cut to 10 does not come back.
    samples.SetSize(4800);
    EXPECT_EQ(samples.Items()[100], 0.0f);
    // The growth rule's size for 4700 is 8192, more than the 4800 already held, so fitting leaves
    // the room alone.
    samples.SetSizeAndFit(4700);
    EXPECT_EQ(samples.Capacity(), 4800);
    EXPECT_EQ(samples.Count(), 4700);
    samples.SetSizeAndFit(1000); // well below: trimmed to the growth rule
    EXPECT_EQ(samples.Capacity(), 1024);
    // More than the current 1024, so new room is made, again exact: 3000 and not 4096.
    samples.SetSizeExactly(3000);
    EXPECT_EQ(samples.Capacity(), 3000);
    EXPECT_EQ(samples.Items()[2999], 0.0f);
}

// Ten halvings cover up to 1023 items, so a search that fails to halve its range at some step
// would exceed the limit.
TEST(YSortedList, FindsEveryItemOfAThousandInAtMostTenComparisons)
{
    YArray<int> values;
    for (int i = 0; i < 1000; ++i)
        values.Add(i * 3);
    for (int i = 0; i < 1000; ++i)
    {
        int comparisons = 0;
        auto compare = [&](int item, int key)
        {
            ++comparisons;
            return item - key;
        };
        ASSERT_EQ(FindSorted(0, values.Count() - 1, values, i * 3, compare), i);
        ASSERT_LE(comparisons, 10) << i;
    }
    // 4 lies between the stored 3 and 6, so the search narrows to nothing and returns -1.
    EXPECT_EQ(FindSorted(0, values.Count() - 1, values, 4, [](int item, int key) { return item - key; }), -1);
}
} // namespace
