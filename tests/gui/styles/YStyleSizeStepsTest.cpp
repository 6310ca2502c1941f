// The size steps a style's scale is shown at, and the scale of a step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gui/styles/YStyleSizeSteps.h"

namespace
{
// A scale between two steps goes up: 1.3 shows as 140% and 1.01 already as step 3. Anything below
// the first step, negative values included, takes step 0. Above 2.5, and for NaN, the result is
// step 2, which is 100%.
TEST(StyleSizeSteps, AScaleShowsAtTheFirstStepNotBelowIt)
{
    const struct
    {
        double scale;
        int32_t step;
    } cases[] = {
        {1.0, 2},
        {1.3, 4},
        {0.5, 0},
        {0.8, 0},
        {0.99, 2},
        {1.01, 3},
        {1.995, 7},
        {2.5, 8},
        {2.51, 2},
        {3.0, 2},
        {0.0, 0},
        {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 2},
        {std::numeric_limits<double>::infinity(), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleSizeStepOfScale(c.scale), c.step) << c.scale;
    EXPECT_STREQ(kStyleSizeStepTexts[StyleSizeStepOfScale(1.3)], "140%");
    EXPECT_STREQ(kStyleSizeStepTexts[StyleSizeStepOfScale(2.51)], "100%");
}

TEST(StyleSizeSteps, AStepsScaleIsItsPercentage)
{
    EXPECT_EQ(StyleSizeStepScale(4), 1.4) << "written back as \"1.4\"";
    EXPECT_EQ(StyleSizeStepScale(8), 2.5);
    EXPECT_DOUBLE_EQ(StyleSizeStepScale(9), 1.0) << "outside the table: the default";
    // Every step must survive the way to its scale and back; a scale even slightly above its step
    // would land on the next one.
    for (int32_t step = 0; step < kStyleSizeStepCount; ++step)
        EXPECT_EQ(StyleSizeStepOfScale(StyleSizeStepScale(step)), step);
}
} // namespace
