/*
 * A sliding window keeps its last values in a ring together with their running sum, and a moving
 * average derives a mean from it. The tests feed values singly, as arrays and as runs of one
 * value, then compare the sum, the write position and the stored values. Position and sum carry
 * over from call to call, so the order of the feeds matters. The window's length has to be set
 * before values are added.
 */
#include "framework/dsp/YMovingAverage.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace
{
YSlidingWindowSum WindowOf(int32_t length)
{
    YSlidingWindowSum window;
    window.window.SetSize(length);
    return window;
}

TEST(SlidingWindowSum, KeepsTheSumOfTheLastValues)
{
    YSlidingWindowSum window = WindowOf(4);
    for (float value : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
        AccumulateSlidingWindow(window, &value, 1);
    // The fifth value overwrites the 1 in slot 0, which leaves 2 + 3 + 4 + 5 = 14 and the next
    // write at slot 1.
    EXPECT_EQ(window.sum, 14.0);
    EXPECT_EQ(window.position, 1);
}

TEST(SlidingWindowSum, ABlockAsLongAsTheWindowReplacesItAndResetsThePosition)
{
    YSlidingWindowSum window = WindowOf(4);
    const float first[] = {9, 9, 9};
    AccumulateSlidingWindow(window, first, 3);
    const std::vector<float> block = {100, 200, 0.1f, 0.2f, 0.3f, 0.4f};
    // The block is longer than the window, so its last four values fill it from slot 0, and
    // neither the nines nor 100 and 200 leave rounding errors in the sum.
    AccumulateSlidingWindow(window, block.data(), 6);
    EXPECT_EQ(window.position, 0);
    EXPECT_EQ(window.sum, double(((0.1f + 0.2f) + 0.3f) + 0.4f)); // recomputed, not drifted
    EXPECT_EQ(std::vector<float>(window.window.begin(), window.window.end()),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(SlidingWindowSum, ANaNOnlyCountsWhileItIsInTheWindow)
{
    YSlidingWindowSum window = WindowOf(3);
    // The NaN is overwritten by the fifth value. Taking it off a running sum would leave NaN for
    // good, so the sum has to be formed anew from the window.
    const float values[] = {1, std::numeric_limits<float>::quiet_NaN(), 1, 1, 1, 1};
    for (const float& value : values)
        AccumulateSlidingWindow(window, &value, 1);
    EXPECT_EQ(window.sum, 3.0);
}

// A run of one value leaves the bits that the same run fed as an array leaves: sums that stay exact, sums that round
// (tiny beside large values), zeros of both signs, a NaN and an infinity passing through, and runs that wrap around the
// window's end.
TEST(SlidingWindowSum, ARunOfOneValueSumsAsTheSameRunAsAnArray)
{
    struct Run
    {
        float value;
        int32_t count;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<Run> runs = {{0.25f, 5},    {0.3f, 7},   {0.0f, 9},     {1e-9f, 4}, {0.7f, 12}, {-0.0f, 3},
                                   {0.0f, 30},    {-0.0f, 30}, {0.1f, 29},    {nan, 2},   {0.5f, 30}, {1e30f, 3},
                                   {1e-30f, 8},   {0.0f, 30},  {0.0f, 30},    {0.0f, 30}, {0.3f, 30}, {-0.6f, 17},
                                   {infinity, 1}, {0.2f, 30},  {3.0e-39f, 6}, {0.9f, 25}, {0.4f, 1},  {0.6f, 30}};
    // 31 slots are one more than the longest run, so no run replaces the whole window and old
    // values always mix with new ones.
    YSlidingWindowSum atOnce = WindowOf(31);
    YSlidingWindowSum asArray = WindowOf(31);
    for (const Run& run : runs)
    {
        AccumulateSlidingWindowConstant(atOnce, run.value, run.count);
        const std::vector<float> copies(size_t(run.count), run.value);
        AccumulateSlidingWindow(asArray, copies.data(), run.count);
        ASSERT_EQ(atOnce.position, asArray.position);
        // NaN is unequal to itself, so it is compared by kind and the exact comparison is skipped.
        ASSERT_EQ(std::isnan(atOnce.sum), std::isnan(asArray.sum)) << run.value;
        if (!std::isnan(asArray.sum))
        {
            ASSERT_EQ(atOnce.sum, asArray.sum) << run.value << " x " << run.count;
            // -0.0 == 0.0 is true, so the sign needs a check of its own.
            ASSERT_EQ(std::signbit(atOnce.sum), std::signbit(asArray.sum)) << run.value;
        }
    }
}

TEST(MovingAverage, LengthIsTheWholePartAtLeastOneAndANewLengthEmptiesTheWindow)
{
    YMovingAverage average;
    EXPECT_EQ(average.GetLength(), 1);
    average.SetLength(0.5);
    EXPECT_EQ(average.GetLength(), 1);
    average.SetLength(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(average.GetLength(), 1);

    average.SetLength(4.9);
    EXPECT_EQ(average.GetLength(), 4);
    EXPECT_EQ(average.reciprocalLength, 0.25);
    const float values[] = {2, 4, 6};
    AccumulateSlidingWindow(average, values, 3);
    // The sum 12 is divided by the length 4, not by the three values fed, so the slot still at
    // zero counts too.
    EXPECT_EQ(average.GetMean(), 3.0);

    // 4.2 has the whole part 4, so nothing is emptied, whereas 2.0 below is a new length and
    // clears the window, sum and position.
    average.SetLength(4.2); // same length: kept
    EXPECT_EQ(average.GetMean(), 3.0);
    average.SetLength(2.0);
    EXPECT_EQ(average.sum, 0.0);
    EXPECT_EQ(average.position, 0);
    EXPECT_EQ(std::vector<float>(average.window.begin(), average.window.end()), (std::vector<float>{0, 0}));
}
} // namespace
