/*
 * Drives the loudness and crest views through their menu commands and checks the effect on the
 * source behind each view and on the colour bands of its meter. The command ids are local to a
 * view, so the same number can act differently or be refused. The last test needs no view and sets
 * the bar values of an interval meter directly.
 */
#include <memory>

#include <gtest/gtest.h>

#include "gui/lists/YMenu.h"
#include "gui/meters/YMeterLoudnessViews.h"
#include "gui/widgets/YPanel.h"
#include "tests/gui/meters/MeterTestSupport.h"

TEST(MeterLoudnessViews, LoudnessMenuSwitchesModeAndFlags)
{
    using Mode = YMeters::YSourceLoudnessEBU::Mode;
    AttachedViewFixture<YMeterViewLoudnessEBU> fixture;
    YMeters::YSourceLoudnessEBU* source = fixture.view.GetSource();
    ASSERT_NE(source, nullptr);
    // An id the view doesn't know returns false; a handled one returns true.
    EXPECT_FALSE(fixture.view.OnMenuCommand(99));
    EXPECT_TRUE(fixture.view.OnMenuCommand(102));
    EXPECT_EQ(source->GetMode(), Mode::Integrated);
    EXPECT_TRUE(fixture.view.OnMenuCommand(101));
    EXPECT_EQ(source->GetMode(), Mode::ShortTerm);
    // Prefiltering starts switched on, so this command turns it off.
    EXPECT_TRUE(fixture.view.OnMenuCommand(110));
    EXPECT_FALSE(source->GetPrefiltering());
    EXPECT_TRUE(fixture.view.OnMenuCommand(111));
    EXPECT_TRUE(source->GetDetectMaximum());

    YMenu menu;
    fixture.view.AddMenuItems(menu);
    ASSERT_EQ(menu.GetCount(), 6); // five rows and a separator

    // The bar marks −1 LU to +1 LU with three colours.
    const YMeters::YMeterClassic* meter = fixture.view.GetMeter();
    EXPECT_FALSE(meter->twoColorRanges);
    EXPECT_TRUE(meter->threeColorRanges);
    // On the scale from −36 to +18 LU, −1 LU lies at (−1 + 36) / 54 and +1 LU at 37 / 54.
    EXPECT_DOUBLE_EQ(meter->bandBound1, 35.0 / 54.0);
    EXPECT_DOUBLE_EQ(meter->bandBound2, 37.0 / 54.0);
}

TEST(MeterLoudnessViews, CrestMenuSetsTheWindowUnderTheLock)
{
    AttachedViewFixture<YMeterViewCrest> fixture;
    YMeters::YSourceCrest* source = fixture.view.GetSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(fixture.view.OnMenuCommand(103));
    EXPECT_DOUBLE_EQ(source->GetRMSLength(), 1.0);
    EXPECT_TRUE(fixture.view.OnMenuCommand(110));
    EXPECT_TRUE(source->GetPrefiltering());
    // The loudness view accepts 111 for detecting the maximum; the crest view has no such command.
    EXPECT_FALSE(fixture.view.OnMenuCommand(111));
    EXPECT_DOUBLE_EQ(fixture.view.GetMeter()->bandBound1, 0.75);
    EXPECT_DOUBLE_EQ(fixture.view.GetMeter()->bandBound2, 0.85);
}

TEST(MeterLoudnessViews, IntervalBarSpansBothBounds)
{
    YMeters::YMeterInterval meter("LRA");
    meter.threeColorRanges = true;
    meter.SetBarValues(0, 0.25, 0.75);
    // Both range kinds receive the bounds, whichever of them the colour flag selects for display.
    EXPECT_DOUBLE_EQ(meter.GetBarRange2(0).GetFromValue(), 0.25);
    EXPECT_DOUBLE_EQ(meter.GetBarRange2(0).GetToValue(), 0.75);
    EXPECT_DOUBLE_EQ(meter.GetBarRange3(0).GetFromValue(), 0.25);
    EXPECT_DOUBLE_EQ(meter.GetBarRange3(0).GetToValue(), 0.75);
    EXPECT_DOUBLE_EQ(meter.GetHoldRange3(0).GetFromValue(), 0.0); // no hold mark
}
