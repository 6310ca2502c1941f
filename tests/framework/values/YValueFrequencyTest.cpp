#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueServices.h"
#include "tests/framework/values/FakeEditTextDialog.h"
#include "tests/support/YStringPrinting.h"

namespace
{
class YValueFrequencyEditor : public ::testing::Test
{
protected:
    void SetUp() override { SetFrequencyEditorFactory(&AddFakePiano); }
    void TearDown() override { SetFrequencyEditorFactory(nullptr); }

    YEditTextDialog dialog;
};

TEST(YValueFrequency, StepsFollowTheRange)
{
    YValueFrequency audible(YValueLink<double>::Initial(1000), 20, 20000);
    EXPECT_EQ(audible.GetInc(), 1);
    EXPECT_EQ(audible.GetMaxInc(), 100);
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
    EXPECT_EQ(value.GetContentAt(1.0 / 3.0).GetText(), "200 Hz");
    EXPECT_EQ(value.GetText(), "632 Hz");

    value.SetNormalized(0.0);
    EXPECT_TRUE(value.Step(1));
    EXPECT_NEAR(value.GetNormalized(), 0.001, 1e-12);

    YValueFrequency empty(YValueLink<double>::Initial(50), 50, 50);
    EXPECT_EQ(empty.GetNormalized(), 1.0);
}

TEST(YValueFrequency, DefinitionMovesTheLogarithmicBounds)
{
    YValueFrequency value(YValueLink<double>::Initial(1000), 20, 20000);
    YXMLItem element("value");
    element.SetAttribute("min", "10");
    element.SetAttribute("max", "1000");
    element.SetAttribute("value", "100");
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
    EXPECT_FALSE(logarithmic.ParseText("0"));
    EXPECT_FALSE(logarithmic.ParseText("-5"));
    EXPECT_EQ(logarithmic.GetValue(), 2);
    EXPECT_TRUE(logarithmic.ParseText("1000"));
    EXPECT_DOUBLE_EQ(logarithmic.GetValue(), 3);

    YValueFrequencyLinear linear(YValueLink<double>::Initial(1000), 20, 1000);
    EXPECT_EQ(linear.GetText(), "1000 Hz");
    EXPECT_EQ(linear.GetContentAt(0.5).GetText(), "510.0000");
}

TEST_F(YValueFrequencyEditor, PianoOnlyWhereTheRangeReachesTheAudibleBand)
{
    YValueFrequency(YValueLink<double>::Initial(12), 10, 15).CreateTextEditor(&dialog);
    YValueFrequency(YValueLink<double>::Initial(20000), 20000, 30000).CreateTextEditor(&dialog);
    EXPECT_TRUE(dialog.pianos.empty());

    YValueFrequency(YValueLink<double>::Initial(12), 10, 30).CreateTextEditor(&dialog);
    YValueFrequencyLinear(YValueLink<double>::Initial(100), 20, 21).CreateTextEditor(&dialog);
    YValueFrequencyLog(YValueLink<double>::Initial(2), 1, 3).CreateTextEditor(&dialog);
    const std::vector<std::pair<double, double>> expected = {{10, 30}, {20, 21}, {10, 1000}};
    EXPECT_EQ(dialog.pianos, expected);

    YValueFrequency(YValueLink<double>::Initial(100), 10, 30).CreateTextEditor(nullptr);
}

TEST(YValueFrequency, NoPianoBeforeTheWidgetsInstallIt)
{
    YEditTextDialog dialog;
    YValueFrequency(YValueLink<double>::Initial(100), 20, 20000).CreateTextEditor(&dialog);
    EXPECT_TRUE(dialog.pianos.empty());
}
} // namespace
