/*
 * Builds the adapter's meters block in a plain container, without a plug-in or a processing lock,
 * and looks at the curves its views get. One test checks which views have curves and that colour
 * and visibility set on a view reach them. The other feeds a constant signal and shows that a
 * source runs when its curve is on show or hidden graphs are to be processed.
 */
#include <gtest/gtest.h>

#include "gui/widgets/YPanel.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/YStringPrinting.h"

// The views' time graphs as the adapter's meters block attaches them.
namespace
{
TEST(TimeGraphViews, CommonViewsHaveABarAndACurve)
{
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, 48000.0);
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::GainReduction);
    selection.Show(YMeterKind::LevelDetector);
    YContainer host(nullptr, "Host");
    meters.BuildPanel(host, nullptr, selection);
    YMeters& block = meters.GetBlock();
    // Mid, side, width, gain reduction, level detector.
    EXPECT_EQ(block.GetTimeGraphCount(), 5);
    // One fewer than the curves: the level detector has a curve but no bar.
    EXPECT_EQ(block.GetMeterCount(), 4);
    auto* reduction = meters.View<YMeterKind::GainReduction>().GetTimeGraph();
    ASSERT_NE(reduction, nullptr);
    EXPECT_EQ(reduction->GetName(), YString("Gain reduction"));
    EXPECT_EQ(reduction->GetDrawingStyle().Bits(), 17);
    EXPECT_EQ(meters.View<YMeterKind::StereoWidth>().GetTimeGraph()->GetDrawingStyle().Bits(), 18);
    EXPECT_EQ(meters.View<YMeterKind::MidSide>().second.GetTimeGraph()->GetName(), YString("Output Side"));

    // Set on the pair, the colour reaches the curve of its first half; the halves are reached as
    // first and second.
    meters.View<YMeterKind::MidSide>().SetTimeGraphColor(YColor(0, 0, 255, 255));
    EXPECT_EQ(meters.View<YMeterKind::MidSide>().first.GetTimeGraph()->GetColor(), YColor(0, 0, 255, 255));
    meters.View<YMeterKind::StereoWidth>().SetVisible(false);
    EXPECT_FALSE(meters.View<YMeterKind::StereoWidth>().GetTimeGraph()->IsViewVisible());
    meters.DestroyPanel();
    // Views outlive the panel but lose their parts, so a pointer taken from a view must not be
    // kept past DestroyPanel.
    EXPECT_EQ(meters.View<YMeterKind::StereoWidth>().GetTimeGraph(), nullptr);
}

TEST(TimeGraphViews, TheTimeGraphViewFeedsCurvesNotBars)
{
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, 48000.0);
    YContainer host(nullptr, "Host");
    meters.BuildPanel(host, nullptr, YAdapterMetersBlock::Selection{});
    YMeters& block = meters.GetBlock();
    auto& view = meters.View<YMeterKind::StereoWidth>();
    // Opposite channels have a width of 1, so a maximum that stays at 0 proves that the block was
    // not fed.
    StereoBlock input(2000, 0.5f, -0.5f);

    block.SetMode(YMeters::Mode::TimeGraphView);
    // In this mode the bar is off, so hiding the curve leaves the view nothing on show to feed.
    view.GetTimeGraph()->SetShown(false);
    meters.GetView(YMeterView::StereoWidth)->Feed(input.Channels(), input.Count(), 2);
    EXPECT_EQ(view.GetSource()->GetMaximum(), 0.0); // bar not on show, curve hidden

    block.SetProcessHiddenGraphs(true);
    meters.GetView(YMeterView::StereoWidth)->Feed(input.Channels(), input.Count(), 2);
    EXPECT_NEAR(view.GetSource()->GetMaximum(), 1.0, 1e-6);
    meters.DestroyPanel();
}
} // namespace
