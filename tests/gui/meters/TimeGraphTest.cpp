/*
 * Checks the time graphs and scales of the meter block: a graph's stored settings, the copy of a
 * source's ring into its curve, the axis columns, and a view that has a graph but no bar. The copy
 * test needs no panel; it wires block, source and graph by hand, feeds the source and lets
 * TakeHistory fill the curve values. The axis and view tests create a panel in a host first, and
 * destroy it while host and block still exist.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/YStaticAxis.h"
#include "gui/meters/YMeterAxes.h"
#include "gui/meters/YMeterLoudnessViews.h"
#include "gui/meters/YMeterTimeGraphSingle.h"
#include "gui/meters/YMeterView.h"
#include "gui/meters/YMeters.h"
#include "gui/widgets/YPanel.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The default text tells an attribute that was not written from one written as empty or 0.
YString TimeGraphAttribute(YXMLItem& item, const char* name)
{
    return item.GetAttributeWithDefault(name, "(none)");
}

TEST(TimeGraphSingle, ANewGraphStoresOnlyItsColour)
{
    YMeters::YTimeGraphSingle graph("Output");
    YXMLItem item("T");
    graph.Store(YStoreContext{true, &item});
    // The colour is written even when untouched, as red, green, blue and alpha in two hex digits
    // each, so the alpha here is 0. Visibility and opacity are left out while they have their
    // defaults.
    EXPECT_EQ(TimeGraphAttribute(item, "Color"), YString("FFFFFF00"));
    EXPECT_EQ(TimeGraphAttribute(item, "Visible"), YString("(none)"));
    EXPECT_EQ(TimeGraphAttribute(item, "Alpha"), YString("(none)"));
}

TEST(TimeGraphSingle, LoadsVisibilityOpacityAndColour)
{
    YMeters::YTimeGraphSingle graph("Output");
    YXMLItem item("T");
    item.SetAttribute("Visible", "0");
    item.SetAttribute("Alpha", "0.5");
    // Six digits carry no alpha and load as opaque, so the colour is written back with eight, as
    // FF0000FF.
    item.SetAttribute("Color", "FF0000");
    graph.Store(YStoreContext{false, &item});
    EXPECT_FALSE(graph.IsShown());
    EXPECT_EQ(graph.GetAlpha(), 0.5f);
    EXPECT_EQ(graph.GetColor(), YColor(255, 0, 0, 255));

    YXMLItem stored("T");
    graph.Store(YStoreContext{true, &stored});
    EXPECT_EQ(TimeGraphAttribute(stored, "Visible"), YString("0"));
    EXPECT_EQ(TimeGraphAttribute(stored, "Alpha"), YString("0.500000"));
    EXPECT_EQ(TimeGraphAttribute(stored, "Color"), YString("FF0000FF"));

    // Missing attributes: visible and 0.8 again, the colour stays.
    YXMLItem empty("T");
    graph.Store(YStoreContext{false, &empty});
    EXPECT_TRUE(graph.IsShown());
    EXPECT_EQ(graph.GetAlpha(), 0.8f);
    EXPECT_EQ(graph.GetColor(), YColor(255, 0, 0, 255));
}

TEST(TimeGraphSingle, CopiesTheRingOldestFirstOrAsStoredInStaticMode)
{
    // One sample per pixel makes each sample one entry of the ring, so the six samples below
    // overrun the four entries by two.
    TestMeterBlock block(48000.0, 1);
    YMeters::YSourceTransformLog2<YMeters::YSourceSingleValueMaximize> source;
    source.SetBlock(&block);
    source.SetChannelsAndSampleRate(1, 48000.0);
    YMeters::YTimeGraphSingle graph("Level");
    graph.SetBlock(&block);
    graph.SetSource(&source);

    for (const bool staticMode : {false, true})
    {
        block.SetTimeGraphStatic(staticMode);
        graph.SetHistoryLength(4);
        // Both passes share the source and the graph, so the ring is emptied and the write
        // position set to 0 before each feed.
        graph.ClearHistory();
        source.SetStaticPosition(0);
        const float samples[] = {0.25f, 0.5f, 1.0f, 0.0f, 0.0f, 0.5f};
        const float* channels[] = {samples};
        source.ProcessInput(channels, 6, 1);
        // Setting the length it already has must keep the ring, because the values copied next are
        // the ones fed above.
        graph.SetHistoryLength(4);
        graph.TakeHistory();
        const YArray<float>& values = graph.GetCurveValues();
        ASSERT_EQ(values.Count(), 4);
        // The expected values go through the source's own mapping, so the test checks the order of
        // the entries and not the scale.
        const double half = source.ToTimeGraph(0.5);
        if (staticMode)
        {
            // Written at 0, 1, 2, 3, 0, 1: the ring as it stands, the write position at 2.
            EXPECT_EQ(block.GetStaticPosition(), 2);
            EXPECT_FLOAT_EQ(values[1], float(half));
            EXPECT_FLOAT_EQ(values[2], float(source.ToTimeGraph(1.0)));
        }
        else
        {
            // The last four samples are 1.0, 0.0, 0.0 and 0.5 from the oldest to the newest, so
            // index 2 is the second zero.
            EXPECT_FLOAT_EQ(values[2], float(source.ToTimeGraph(0.0)));
            EXPECT_FLOAT_EQ(values[3], float(half)); // the newest at the right
        }
    }

    // No ring: the curve shows the single value 0.
    graph.SetHistoryLength(0);
    graph.TakeHistory();
    ASSERT_EQ(graph.GetCurveValues().Count(), 1);
    EXPECT_EQ(graph.GetCurveValues()[0], 0.0f);
}

TEST(MeterAxes, GainAxisDivisionsDefaultToAQuarterOfTheRange)
{
    // A count of zero or less asks for the default, one division for each 4 dB: 48 / 4 = 12. A
    // positive count is taken as it is, as in the last case.
    EXPECT_EQ(YMeters::GainAxisDivisions(0, -24.0, 24.0), 12);
    EXPECT_EQ(YMeters::GainAxisDivisions(0, -10.0, 0.0), 3); // 2.5 halves up
    EXPECT_EQ(YMeters::GainAxisDivisions(-1, -10.0, 0.0), 3);
    EXPECT_EQ(YMeters::GainAxisDivisions(6, -24.0, 24.0), 6);
}

TEST(MeterAxes, ColumnsReserveTheBarsSpacesAndDrawTheirScale)
{
    YMeters block;
    // The column needs the container of a panel as its parent, so without one the call returns
    // null.
    EXPECT_EQ(YMeters::AddGainAxis(block, 0, false, false, -24.0, 24.0), nullptr); // no panel yet
    YContainer host(nullptr, "Host");
    block.CreatePanel(host, YSide::Left);

    YMeters::YAxisdBLog* gain = YMeters::AddGainAxis(block, 0, false, false, -24.0, 24.0);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetParent(), block.GetMetersContainer());
    // Zero divisions were asked for, yet the scale has labels at 12 dB steps from −24 to 24. They
    // count from the low end, so label 1 is −12.
    ASSERT_EQ(gain->GetRenderer().GetLabelCount(), 5);
    EXPECT_EQ(gain->GetRenderer().GetLabelText(1), YString("-12"));
    ASSERT_NE(gain->GetAxis(), nullptr);
    EXPECT_EQ(gain->GetAxis()->GetIdentifier(), YString("dB"));
    EXPECT_EQ(gain->GetClientControl(), gain->GetAxis());
    EXPECT_EQ(gain->GetLayoutRatio().x, 0);
    // The two spaces come before the scale, and the checks below rely on that order.
    ASSERT_EQ(gain->GetChildCount(), 3); // name space, value space, scale
    EXPECT_EQ(gain->GetChild(0)->GetMinimalClientSize().width, 30);
    EXPECT_EQ(gain->GetChild(1)->GetMinimalClientSize().height, 16);

    YMeters::YAxisStereo* stereo = YMeters::AddStereoAxis(block, false, false);
    ASSERT_NE(stereo, nullptr);
    ASSERT_EQ(stereo->GetRenderer().GetLabelCount(), 5);
    EXPECT_EQ(stereo->GetRenderer().GetLabelText(0), YString("mono"));
    // Label positions are fractions of the scale: the fourth of five evenly spaced labels sits at
    // 3 / 4.
    EXPECT_EQ(stereo->GetRenderer().GetLabelPosition(3), 0.75);
    EXPECT_EQ(stereo->GetAxis()->GetIdentifier(), YString("WAxis"));
    EXPECT_EQ(YMeters::AddLoudnessAxis(block, false, false)->GetRenderer().GetLabelCount(), 10);
    EXPECT_EQ(YMeters::AddDecibelAxis40(block, false, false)->GetRenderer().GetLabelCount(), 5);
    block.DestroyPanel();
}

TEST(MeterAxes, AHorizontalColumnWithoutValueTextHasOnlyItsNameSpace)
{
    YMeters block;
    block.SetDisplay(true, false, false);
    YContainer host(nullptr, "Host");
    block.CreatePanel(host, YSide::Left);
    YMeters::YAxisStereo* axis = YMeters::AddStereoAxis(block, false, false);
    ASSERT_NE(axis, nullptr);
    // The value space is gone, which leaves the name space and the scale. The name space is now 80
    // wide instead of 30, and the zero layout ratio is on y instead of x.
    ASSERT_EQ(axis->GetChildCount(), 2);
    EXPECT_EQ(axis->GetChild(0)->GetIdentifier(), YString("NameSpace"));
    EXPECT_EQ(axis->GetChild(0)->GetMinimalClientSize().width, 80);
    EXPECT_EQ(axis->GetLayoutRatio().y, 0);
    block.DestroyPanel();
}

// ---- Views -------------------------------------------------------------------------------

TEST(TimeGraphViews, ATimeGraphOnlyViewNamesItsGraphByTheFirstName)
{
    YMeters block;
    YContainer host(nullptr, "Host");
    block.CreatePanel(host, YSide::Left);
    YMeterViewLevelDetector view;
    // The first name ends in a space and the second is empty; the graph must take the first one
    // unchanged, with its space.
    view.CreateParts("Level detector ", YString());
    // Not attached: display and feed operations do nothing.
    view.SetShown(false);
    view.SetTimeGraphColor(YColor(1, 2, 3, 4));
    EXPECT_EQ(view.GetTimeGraph(), nullptr);
    // The graph comes into being here, which is why the colour has to be set again below.
    view.AttachToMeters(block);
    block.FinishPanel();
    ASSERT_NE(view.GetTimeGraph(), nullptr);
    EXPECT_EQ(view.GetTimeGraph()->GetName(), YString("Level detector "));
    // This view adds a time graph to the block but no bar, so the two counts differ.
    EXPECT_EQ(block.GetMeterCount(), 0);
    EXPECT_EQ(block.GetTimeGraphCount(), 1);
    view.SetTimeGraphColor(YColor(1, 2, 3, 4));
    EXPECT_EQ(view.GetTimeGraph()->GetColor(), YColor(1, 2, 3, 4));

    YXMLItem settings("Meters");
    block.Store(YStoreContext{true, &settings});
    // The item name is a T followed by the graph's name without its spaces.
    EXPECT_NE(settings.FindSubItem("TLeveldetector"), nullptr);
    // The panel goes before the view is detached, the same order as in the destructor of
    // AttachedViewFixture.
    block.DestroyPanel();
    view.Detach();
}
} // namespace
