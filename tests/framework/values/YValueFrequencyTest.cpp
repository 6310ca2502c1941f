/*
 * Checks frequency values, whose position between 0 and 1 follows the logarithm of the frequency
 * in the plain and log variants and runs evenly in the linear one. The log variant stores the
 * base-10 logarithm but shows and accepts hertz. Further tests cover step sizes derived from the
 * range, bounds replaced by an XML definition, and the range in hertz that a value reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueFrequency.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YValueFrequency, StepsFollowTheRange)
{
    YValueFrequency audible(YValueLink<double>::Initial(1000), 20, 20000);
    EXPECT_EQ(audible.GetInc(), 1);
    EXPECT_EQ(audible.GetMaxInc(), 100);
    // For this narrow range the step is a hundredth of the width, 80 / 100 = 0.8, and the largest
    // step is ten times that.
    YValueFrequency low(YValueLink<double>::Initial(50), 20, 100);
    EXPECT_DOUBLE_EQ(low.GetInc(), 0.8);
    EXPECT_DOUBLE_EQ(low.GetMaxInc(), 8);
    EXPECT_TRUE(low.StepAccelerated(1, 0));
    EXPECT_DOUBLE_EQ(low.GetValue(), 50.8);
}

TEST(YValueFrequency, NormalisedScaleIsLogarithmic)
{
    YValueFrequency value(YValueLink<double>::Initial(1000), 20, 20000);
    EXPECT_TRUE(value.SetNormalized(0.5));
    EXPECT_NEAR(value.GetValue(), std::sqrt(20.0 * 20000.0), 1e-9);
    EXPECT_NEAR(value.GetNormalized(), 0.5, 1e-12);
    // The range spans a factor of 1000, so a third of the way multiplies the minimum by 10: 20
    // becomes 200.
    EXPECT_EQ(value.GetContentAt(1.0 / 3.0).GetText(), "200 Hz");
    EXPECT_EQ(value.GetText(), "632 Hz");

    value.SetNormalized(0.0);
    // A plain step adds 0.001 to the position, not a fixed number of hertz.
    EXPECT_TRUE(value.Step(1));
    EXPECT_NEAR(value.GetNormalized(), 0.001, 1e-12);

    YValueFrequency empty(YValueLink<double>::Initial(50), 50, 50);
    // A range without width has no logarithmic scale to divide by, and its position is defined as
    // 1.
    EXPECT_EQ(empty.GetNormalized(), 1.0);
}

TEST(YValueFrequency, DefinitionMovesTheLogarithmicBounds)
{
    YValueFrequency value(YValueLink<double>::Initial(1000), 20, 20000);
    YXMLItem element("value");
    element.SetAttribute("min", "10");
    element.SetAttribute("max", "1000");
    element.SetAttribute("value", "100");
    // On the new bounds 100 lies midway between 10 and 1000. A scale still based on 20 to 20000
    // would put it near 0.23.
    value.LoadDefinition(element);
    EXPECT_NEAR(value.GetNormalized(), 0.5, 1e-12);
}

TEST(YValueFrequency, TypedTextIsHertz)
{
    YValueFrequency value(YValueLink<double>::Initial(1000), 20, 20000);
    EXPECT_TRUE(value.ParseText("440 Hz"));
    EXPECT_EQ(value.GetValue(), 440);

    YValueFrequencyLog logarithmic(YValueLink<double>::Initial(2), std::log10(20.0), std::log10(20000.0));
    EXPECT_EQ(logarithmic.GetText(), "100 Hz");
    // Zero and negative numbers have no logarithm, so they are refused and the stored 2 is kept.
    EXPECT_FALSE(logarithmic.ParseText("0"));
    EXPECT_FALSE(logarithmic.ParseText("-5"));
    EXPECT_EQ(logarithmic.GetValue(), 2);
    EXPECT_TRUE(logarithmic.ParseText("1000"));
    EXPECT_DOUBLE_EQ(logarithmic.GetValue(), 3);

    YValueFrequencyLinear linear(YValueLink<double>::Initial(1000), 20, 1000);
    EXPECT_EQ(linear.GetText(), "1000 Hz");
    // The content at a position lacks the unit that GetText adds: halfway from 20 to 1000 is 510,
    // shown with four decimals.
    EXPECT_EQ(linear.GetContentAt(0.5).GetText(), "510.0000");
}

TEST(YValueFrequency, TheHertzRangeReachesTheAudibleBandOrNot)
{
    struct Case
    {
        std::optional<YHertzRange> range;
        std::optional<YHertzRange> expected;
        // Merely starting at 20000 does not count as reaching the band, while 20 to 21 does. The
        // log variant converts its bounds first, so 1 to 3 becomes 10 to 1000 Hz.
        bool audible;
    } cases[] = {
        {YValueFrequency(YValueLink<double>::Initial(12), 10, 15).GetHertzRange(), YHertzRange{10, 15}, false},
        {YValueFrequency(YValueLink<double>::Initial(20000), 20000, 30000).GetHertzRange(), YHertzRange{20000, 30000},
         false},
        {YValueFrequency(YValueLink<double>::Initial(12), 10, 30).GetHertzRange(), YHertzRange{10, 30}, true},
        {YValueFrequencyLinear(YValueLink<double>::Initial(100), 20, 21).GetHertzRange(), YHertzRange{20, 21}, true},
        {YValueFrequencyLog(YValueLink<double>::Initial(2), 1, 3).GetHertzRange(), YHertzRange{10, 1000}, true},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.range.has_value());
        EXPECT_EQ(*c.range, *c.expected);
        EXPECT_EQ(c.range->ReachesAudibleBand(), c.audible) << c.range->min << " " << c.range->max;
    }
    EXPECT_FALSE(YValueDouble(YValueLink<double>::Initial(100), 20, 20000).GetHertzRange()) << "no frequency";
}
} // namespace
