/*
 * Checks how a harmonics bar graph paints its bars and turns mouse messages into values. Painting
 * goes to a recording drawer whose calls are compared by kind, rectangle and colour, and mouse
 * input is sent as messages at chosen pixels. The graph works on the fixture's value array and
 * count through pointers, so tests change these directly between calls, and the item event tells
 * which bar was hit and in what order.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "gui/control/YControlMessage.h"
#include "gui/graphs/editors/YHarmonicsBarGraph.h"
#include "tests/gui/graphs/GraphTestSupport.h"
#include "tests/gui/graphs/RecordingDrawer.h"

namespace
{
// Records the bars the item event reports.
class BarItemRecorder : public YEventTarget
{
public:
    void OnItem(const YOnItemParams<int32_t>& params) { items.push_back(params.item); }
    std::vector<int32_t> items;
};

// A harmonics bar graph over the test's own values in a fake editor whose
// graph area starts at column 0 and spans rows 0 to 99.
class BarGraphTest : public ::testing::Test
{
protected:
    // The count is passed by address, so a later assignment to it takes effect without another
    // setter call. The own colour's alpha of 200 is not zero, which makes it win over the colour
    // index; the alphas expected below derive from it.
    BarGraphTest()
    {
        graph.SetValues(values);
        graph.SetCount(&count);
        graph.SetOwnColor(YColor(10, 20, 30, 200));
        graph.GetItemEvent().AddHandler(&recorder, &BarItemRecorder::OnItem);
        host.Attach(graph);
    }

    std::vector<RecordingDrawer::Call> Paint()
    {
        // Cleared first, so the returned list holds the calls of this paint alone.
        drawer.calls.clear();
        graph.Paint(host, drawer);
        return drawer.calls;
    }
    // The held buttons travel in the modifiers and not in the message kind, so leaving them out
    // simulates a message with no button held. The result tells whether the graph handled the
    // message.
    bool Send(YMessageKind kind, int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        YControlMessage message;
        message.kind = kind;
        message.x = x;
        message.y = y;
        message.modifiers = modifiers;
        return graph.ProcessMessage(host, message);
    }
    // The rectangle's edges are inclusive: a width of 40 means columns 0 to 39, hence the minus
    // one.
    void SetWidth(int32_t width) { host.SetArea(YRect{0, 0, width - 1, 99}); }

    float values[256] = {};
    int32_t count = 256;
    FakeGraphHost host{YRect{0, 0, 511, 99}};
    YHarmonicsBarGraph graph;
    RecordingDrawer drawer;
    BarItemRecorder recorder;
};

TEST_F(BarGraphTest, StartsAsAnEditableVisibleNamedGraphOverZeroToOne)
{
    YHarmonicsBarGraph fresh;
    EXPECT_EQ(uint32_t(fresh.GetFlags()), 19u);
    EXPECT_EQ(fresh.GetColorIndex(), YStdColor::Shape);
    EXPECT_EQ(fresh.GetMinimum(), 0.0);
    EXPECT_EQ(fresh.GetMaximum(), 1.0);
    EXPECT_EQ(fresh.GetBase(), 0.0);
    EXPECT_EQ(fresh.GetQuantization(), 1);
    EXPECT_EQ(fresh.GetBarCount(), 0) << "no values and no count yet";
    EXPECT_EQ(fresh.GetRanges(), (YGraphRanges{0, 1, 0, 1}));
}

TEST_F(BarGraphTest, OctaveBarsGetAFullHeightColumnInTheBlueOfTheStyle)
{
    const YColor blue = host.GetHostControl().GetStyleColor(YStdColor::Blue);
    // The column keeps the blue and takes 50/256 of its alpha; an alpha of 255 would give (256 *
    // 50) >> 8 = 50.
    const YColor column = ColorWithAlpha(blue, uint8_t(((blue.a + 1) * 50) >> 8));
    std::set<int32_t> columns;
    for (const auto& call : Paint())
        if (call.kind == "rect" && call.color == column && call.rect.top == 0 && call.rect.bottom == 99)
        {
            EXPECT_EQ(call.rect.right - call.rect.left, 1) << "two pixels per bar";
            // At two pixels per bar, half the left edge is the bar's index. The expected indices
            // are those where index + 1 is a power of two.
            columns.insert(call.rect.left / 2);
        }
    EXPECT_EQ(columns, (std::set<int32_t>{0, 1, 3, 7, 15, 31, 63, 127, 255}));
    EXPECT_FALSE(IsOctaveBar(2));
    // Index -1 gives 0 after adding one, which a bare power-of-two bit test would accept, so it
    // needs its own check.
    EXPECT_FALSE(IsOctaveBar(-1));
}

TEST(BarGraphColors, EvenAndOddOctaveAndOtherBarsTakeTheirShareOfTheAlpha)
{
    struct Case
    {
        int32_t index;
        bool octave;
        uint32_t factor;
    };
    const YColor g(10, 20, 30, 200);
    // The own alpha of 200 is raised by one and scaled by factor / 256, rounded down: 201 * 180 >>
    // 8 = 141 for bar 0, then 117, 78 and 62 for the others. Even bars are stronger than odd ones,
    // and octave bars stronger than the rest.
    for (const Case& c : {Case{0, true, 180}, Case{1, true, 150}, Case{2, false, 100}, Case{5, false, 80}})
        EXPECT_EQ(BarFillColor(g, c.index, c.octave), YColor(10, 20, 30, uint8_t((201 * c.factor) >> 8))) << c.index;
}

TEST_F(BarGraphTest, BarsGrowFromTheBaseAndNarrowOnesLoseTheirOutline)
{
    struct Case
    {
        int32_t width; // of the area, for 4 bars
        bool editable;
        std::vector<std::string> kinds; // of bar 2 (no octave column)
        bool plainColor;
    };
    const Case cases[] = {
        {40, true, {"rect", "outline"}, false}, // 10 pixels per bar
        {40, false, {"rect"}, false},
        {8, true, {"rect"}, true}, // 2 pixels: filled with the graph colour itself
        {8, false, {"rect"}, false},
    };
    count = 4;
    values[2] = 0.5f;
    graph.SetBase(0.25);
    for (const Case& c : cases)
    {
        SetWidth(c.width);
        graph.SetEditable(c.editable);
        // Bar 2 of 4 starts halfway across: column 20 at width 40 and column 4 at width 8.
        // Filtering by this column picks out the calls for that one bar.
        const int32_t left = 2 * c.width / 4;
        std::vector<std::string> kinds;
        for (const auto& call : Paint())
            if (call.rect.left == left)
            {
                kinds.push_back(call.kind);
                // The bar spans from its value 0.5 at row 49 down to the base 0.25 at row 74, not
                // to the bottom of the area. At width 40 it covers columns 20 to 29.
                EXPECT_EQ(call.rect, (YRect{left, 49, left + c.width / 4 - 1, 74}));
                if (call.kind == "rect")
                {
                    EXPECT_EQ(call.color.a, c.plainColor ? 200 : (201 * 100) >> 8);
                }
            }
        EXPECT_EQ(kinds, c.kinds) << c.width << (c.editable ? " editable" : "");
    }
}

TEST_F(BarGraphTest, NothingIsDrawnOrHandledWithoutAPixelPerBar)
{
    // 200 pixels for 256 bars leaves less than one pixel each, so painting and input are both
    // refused.
    SetWidth(200); // 256 bars
    EXPECT_TRUE(Paint().empty());
    EXPECT_FALSE(Send(YMessageKind::LeftDown, 10, 10, YModifier::LeftButton));
    count = 0;
    SetWidth(512);
    EXPECT_TRUE(Paint().empty());
    EXPECT_FALSE(Send(YMessageKind::LeftDown, 10, 10, YModifier::LeftButton));
    count = 100000; // more than the graph holds: only its 256 are used
    EXPECT_FALSE(Paint().empty());
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 511, 0, YModifier::LeftButton));
    // Column 511 at two pixels per bar is bar 255. It is the sole entry, so the two refused
    // presses raised no event.
    EXPECT_EQ(recorder.items, std::vector<int32_t>{255});
}

TEST_F(BarGraphTest, AnEmptyRangeOrZoomDrawsNothingBadAndReadsTheMinimum)
{
    count = 4;
    SetWidth(40);
    // With minimum and maximum equal, a row cannot be converted by proportion. The press is still
    // handled and stores the minimum, 0.5.
    graph.SetRange(0.5, 0.5);
    Paint();
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 5, 50, YModifier::LeftButton));
    EXPECT_EQ(values[0], 0.5f);
    graph.SetRange(0.0, 1.0);
    // An empty horizontal zoom window shows no bar at all, so unlike the empty range it makes the
    // graph refuse the press.
    host.SetZoom(YGraphZoomWindow{0.5, 0.5, 0.0, 1.0});
    EXPECT_TRUE(Paint().empty());
    EXPECT_FALSE(Send(YMessageKind::LeftDown, 5, 50, YModifier::LeftButton));
}

TEST_F(BarGraphTest, TheLeftButtonDrawsTheBarUnderEachMessageAndTheRightOneResetsToTheBase)
{
    count = 8;
    SetWidth(80); // 10 pixels per bar, rows 0..99 for 1..0
    for (float& v : values)
        v = 0.5f;
    graph.SetBase(0.25);
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 5, 0, YModifier::LeftButton));
    EXPECT_EQ(values[0], 1.0f);
    // Column 45 is bar 4 and row 60 reads 1 - 60 / 100 = 0.4. Each message sets the bar below it;
    // the gap since the last message is not filled in.
    EXPECT_TRUE(Send(YMessageKind::MouseMove, 45, 60, YModifier::LeftButton)); // a fast move skips bars 1 to 3
    EXPECT_EQ(values[4], 0.4f);
    EXPECT_EQ(values[1], 0.5f);
    // The row plays no part in a reset: row 0 would read 1.0, yet the bar takes the base, 0.25.
    EXPECT_TRUE(Send(YMessageKind::RightDown, 15, 0, YModifier::RightButton));
    EXPECT_TRUE(Send(YMessageKind::MouseMove, 25, 0, YModifier::RightButton));
    EXPECT_EQ(values[1], 0.25f);
    EXPECT_EQ(values[2], 0.25f);
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 35, 0)); // a press without the held bit resets
    EXPECT_EQ(values[3], 0.25f);
    EXPECT_EQ(recorder.items, (std::vector<int32_t>{0, 4, 1, 2, 3}));

    EXPECT_FALSE(Send(YMessageKind::MouseMove, 55, 0)) << "a move without a held button";
    EXPECT_FALSE(Send(YMessageKind::LeftUp, 55, 0, YModifier::LeftButton));
    // Column 85 lies beyond the 80 pixels of bars. The press is still consumed, but no value
    // changes and no item is reported.
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 85, 0, YModifier::LeftButton)) << "right of the last bar";
    EXPECT_EQ(recorder.items.size(), 5u);
    EXPECT_EQ(values[5], 0.5f);

    host.SetZoom(YGraphZoomWindow{0.5, 1.0, 0.0, 1.0}); // the right half: 20 pixels per bar
    // Bars 4 to 7 now share the 80 pixels, so column 5 belongs to bar 4 instead of bar 0.
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 5, 0, YModifier::LeftButton));
    EXPECT_EQ(recorder.items.back(), 4);
}

TEST(BarGraphQuantization, ValuesSnapToTheNearestLevelHalvesUp)
{
    struct Case
    {
        double value, minimum, maximum;
        int32_t levels;
        double expected;
    };
    // The levels include both ends, so the step is (maximum - minimum) / (levels - 1). Five levels
    // over 0 to 1 are 0.25 apart: 0.62 is 2.48 steps and snaps to 0.5, 0.63 is 2.52 and snaps to
    // 0.75. Over -1 to 1 the step is 0.5 and 0.1 snaps to 0.
    const Case cases[] = {
        {0.62, 0, 1, 5, 0.5}, {0.63, 0, 1, 5, 0.75}, {0.625, 0, 1, 5, 0.75}, // halves go up
        {0.1, -1, 1, 5, 0.0}, {0.62, 0, 1, 1, 0.62}, {0.62, 0, 1, 0, 0.62},  // 1 or less: any value
        {0.4, 0, 1, 2, 0.0},  {0.5, 0, 1, 2, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(QuantizeBarValue(c.value, c.minimum, c.maximum, c.levels), c.expected)
            << c.value << " in " << c.levels;
}

TEST_F(BarGraphTest, TheMouseValueIsQuantizedWithinTheRange)
{
    count = 4;
    SetWidth(40);
    graph.SetQuantization(5);
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 5, 37, YModifier::LeftButton)); // 1 - 37/100 = 0.63
    EXPECT_EQ(values[0], 0.75f);
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 5, 38, YModifier::LeftButton)); // 0.62
    EXPECT_EQ(values[0], 0.5f);
    // Row 500 would read 1 - 500 / 100 = -4; the result is held at the minimum, so dragging out of
    // the area cannot leave the range.
    EXPECT_TRUE(Send(YMessageKind::LeftDown, 5, 500, YModifier::LeftButton)); // below the area
    EXPECT_EQ(values[0], 0.0f);
}
} // namespace
