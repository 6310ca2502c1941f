/*
 * Covers an array graph from copying its source rings to the drawing calls it makes. The copy
 * tests unroll a ring from a start position into the graph's own value lists. The paint tests fill
 * those lists directly, paint through a fake host into a recording drawer and compare kinds,
 * colours and points. The last test reads the style bits that select line, fill and markers.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "GraphTestSupport.h"
#include "RecordingDrawer.h"
#include "gui/graphs/YArrayGraphT.h"

namespace
{

YArray<float> Ring(std::initializer_list<float> values)
{
    YArray<float> ring;
    for (float v : values)
        ring.Add(v);
    return ring;
}

std::vector<float> ValuesOf(const YArray<float>& values)
{
    return {values.begin(), values.end()};
}

TEST(YArrayGraphCopyTest, CopiesTheRingOldestFirst)
{
    // start is the index of the oldest value. With start 3 the copy takes indices 3, 4, 0, 1, 2;
    // start 8 wraps to 8 - 5 = 3 and gives the same list.
    struct Case
    {
        int32_t start;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {3, {4, 5, 1, 2, 3}},                                              // a..e from d on: d, e, a, b, c
        {0, {1, 2, 3, 4, 5}},  {4, {5, 1, 2, 3, 4}}, {8, {4, 5, 1, 2, 3}}, // a position past the end has wrapped
        {-2, {1, 2, 3, 4, 5}},                                             // no position: as written
    };
    const YArray<float> ring = Ring({1, 2, 3, 4, 5});
    for (const Case& c : cases)
    {
        YArrayGraph graph;
        graph.SetSource(&ring, c.start);
        graph.CopyFromSources();
        EXPECT_EQ(ValuesOf(graph.Values()), c.expected) << "start " << c.start;
    }
}

TEST(YArrayGraphCopyTest, AnEmptyRingGivesOneZeroAndLeavesTheOtherListAlone)
{
    const YArray<float> empty;
    const YArray<float> lower = Ring({7, 8});
    YArrayGraph graph;
    // A value put in by hand shows whether the copy touches a list that has no source.
    graph.LowerValues().Add(9);
    graph.SetSource(&empty, 3);
    graph.CopyFromSources();
    EXPECT_EQ(ValuesOf(graph.Values()), std::vector<float>{0});
    EXPECT_EQ(ValuesOf(graph.LowerValues()), std::vector<float>{9}) << "no lower source: kept";

    graph.SetLowerSource(&lower, 1);
    graph.CopyFromSources();
    // Start 1 in a ring of two takes index 1 and then index 0, giving 8, 7.
    EXPECT_EQ(ValuesOf(graph.LowerValues()), (std::vector<float>{8, 7}));
    graph.SetLowerSource(&empty);
    graph.CopyFromSources();
    EXPECT_EQ(ValuesOf(graph.LowerValues()), std::vector<float>{0});
}

// An array graph in a 10-column area from x 5 to 14 and y 0 to 100, values 0..1.
class YArrayGraphPaintTest : public ::testing::Test
{
protected:
    YArrayGraphPaintTest()
    {
        // The alpha of 200 is deliberately not full, so the tests can see how it combines with the
        // fill's own strength.
        graph.SetOwnColor(YColor(10, 20, 30, 200));
        host.Attach(graph);
    }

    // Writes straight into the graph's list, so no ring or copy step takes part.
    void SetValues(std::initializer_list<float> values)
    {
        graph.Values().Clear();
        for (float v : values)
            graph.Values().Add(v);
    }
    // Clears the recorded calls but not clipChanges, which keeps growing over several paints in
    // one test.
    std::vector<RecordingDrawer::Call> Paint()
    {
        drawer.calls.clear();
        graph.Paint(host, drawer);
        return drawer.calls;
    }

    // With these edges the value at index i falls on column 5 + i and a value v on row 100 - 100 *
    // v. The host comes first so that it outlives the graph attached to it.
    FakeGraphHost host{YRect{5, 0, 14, 100}};
    YArrayGraph graph;
    RecordingDrawer drawer;
};

TEST_F(YArrayGraphPaintTest, DefaultStyleFillsToTheBaselineThenDrawsATwoPixelLine)
{
    SetValues({0.5f, 1.0f});
    const auto calls = Paint();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "fill");
    EXPECT_EQ(calls[0].value, 100) << "baseline of value 0";
    // The fill weakens the graph's own alpha of 200: (201 * 100) >> 8 = 78.
    EXPECT_EQ(calls[0].color, YColor(10, 20, 30, (201 * 100) >> 8));
    EXPECT_EQ(calls[1].kind, "polyline");
    EXPECT_EQ(calls[1].value, 2);
    EXPECT_EQ(calls[1].color, YColor(10, 20, 30, 200));
    ASSERT_EQ(calls[1].points.size(), 2u);
    EXPECT_EQ(calls[1].points[0], (YPointF{5, 50}));
    EXPECT_EQ(calls[1].points[1], (YPointF{6, 0}));
}

TEST_F(YArrayGraphPaintTest, DrawsOneValuePerColumnUpToTheAreasWidth)
{
    graph.SetGraphStyle(YGraphStyleFlag::LineWidth1);
    for (int32_t i = 0; i < 25; ++i)
        graph.Values().Add(float(i) / 25.0f);
    auto calls = Paint();
    ASSERT_EQ(calls.size(), 1u);
    // Edges are inclusive, so columns 5 to 14 hold ten values. The last one drawn is index 9, 9 /
    // 25 = 0.36, at row 64.
    ASSERT_EQ(calls[0].points.size(), 10u) << "only the oldest values that fit";
    EXPECT_EQ(calls[0].points.back().x, 14.0);
    EXPECT_DOUBLE_EQ(calls[0].points.back().y, 100.0 - 100.0 * double(9.0f / 25.0f));

    host.SetZoom(YGraphZoomWindow{0.5, 1.0, 0.0, 1.0});
    // The zoom reaches the graph through UpdateRanges; setting it on the host alone is not enough
    // for this check.
    graph.UpdateRanges(host);
    calls = Paint();
    EXPECT_EQ(calls[0].points.front().x, 5.0) << "the X zoom does not move an array graph";
}

TEST_F(YArrayGraphPaintTest, ValuesOutsideTheDataRectangleStayOnItsEdges)
{
    graph.SetGraphStyle(YGraphStyleFlag::LineWidth1);
    // 2 is held at the top row and -1 at the bottom. NaN compares false with everything, so it
    // needs its own expectation: it goes to the bottom as well.
    SetValues({2.0f, -1.0f, std::nanf("")});
    const auto calls = Paint();
    ASSERT_EQ(calls[0].points.size(), 3u);
    EXPECT_EQ(calls[0].points[0].y, 0.0);
    EXPECT_EQ(calls[0].points[1].y, 100.0);
    EXPECT_EQ(calls[0].points[2].y, 100.0);
}

TEST_F(YArrayGraphPaintTest, StyleZeroDrawsNothingButSetsAndRestoresTheClip)
{
    graph.SetGraphStyle(YGraphStyle(0));
    SetValues({0.5f});
    EXPECT_TRUE(Paint().empty());
    // The first change narrows the clip to the graph area and the second puts the drawer's old
    // clip back, even though nothing was painted between them.
    ASSERT_EQ(drawer.clipChanges.size(), 2u);
    EXPECT_EQ(drawer.clipChanges[0], (YRect{5, 0, 14, 100}));
    EXPECT_EQ(drawer.clipChanges[1], (YRect{0, 0, 999, 999}));
}

TEST_F(YArrayGraphPaintTest, AnAreaOutsideTheClipPaintsNothing)
{
    SetValues({0.5f});
    // The drawer's clip ends at column 999, so the intersection is empty and paint must return
    // before it touches the clip.
    host.SetArea(YRect{2000, 0, 2010, 100});
    EXPECT_TRUE(Paint().empty());
    EXPECT_TRUE(drawer.clipChanges.empty());
}

TEST_F(YArrayGraphPaintTest, MarkersSkipPointsOnTheBaseline)
{
    graph.SetGraphStyle(YGraphStyleFlag::Markers4);
    SetValues({0.0f, 0.25f, 0.0f});
    const auto calls = Paint();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "circle");
    EXPECT_EQ(calls[0].value, 4);
    // The middle value is drawn at column 6 and row 100 - 25 = 75; the two zeros sit on the
    // baseline and get no circle.
    EXPECT_EQ(calls[0].points[0], (YPointF{6, 75}));
}

TEST_F(YArrayGraphPaintTest, IntervalModeFillsTheBandAndDrawsBothEdges)
{
    graph.SetIntervalMode(true);
    graph.SetGraphStyle(YGraphStyleFlag::LineWidth3 | YGraphStyleFlag::FillSolid);
    SetValues({0.8f, 0.9f, 1.0f});
    graph.LowerValues().Add(0.1f);
    graph.LowerValues().Add(0.2f); // shorter: only the common length is drawn
    const auto calls = Paint();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, "band");
    // (201 * 255) >> 8 = 200, so a solid fill keeps the graph's own alpha.
    EXPECT_EQ(calls[0].color.a, (201 * 255) >> 8);
    ASSERT_EQ(calls[0].points.size(), 2u);
    ASSERT_EQ(calls[0].lower.size(), 2u);
    // 0.1 maps to row 90 and is raised to 88. The lower line reuses these shifted points, as the
    // last check of this test shows.
    EXPECT_DOUBLE_EQ(calls[0].lower[0].y, 100.0 - 100.0 * double(0.1f) - 2.0) << "two pixels above the edge";
    EXPECT_EQ(calls[1].kind, "polyline");
    EXPECT_EQ(calls[1].value, 3);
    EXPECT_EQ(calls[2].points, calls[0].lower);
}

TEST_F(YArrayGraphPaintTest, AfterCopyingAnEmptyRingOneZeroIsDrawnAtTheLeftColumn)
{
    const YArray<float> empty;
    graph.SetSource(&empty);
    graph.CopyFromSources();
    graph.SetGraphStyle(YGraphStyleFlag::LineWidth1);
    const auto calls = Paint();
    ASSERT_EQ(calls[0].points.size(), 1u);
    EXPECT_EQ(calls[0].points[0], (YPointF{5, 100}));
    graph.Values().Clear();
    EXPECT_TRUE(Paint().empty()) << "an empty list draws nothing";
}

TEST(YGraphStyleTest, EachGroupTakesItsLowestSetBit)
{
    // 18 is 16 + 2: bit 2 selects the two-pixel line and bit 16 the fill that uses the factor
    // passed in. No marker bit is set, so the radius is 0.
    EXPECT_EQ(YGraphStyle().Bits(), 18);
    EXPECT_EQ(YGraphStyle().LineWidth(), 2);
    EXPECT_EQ(YGraphStyle().FillFactor(100), 100);
    EXPECT_EQ(YGraphStyle().MarkerRadius(), 0);
    const YGraphStyle all(0x1FF);
    EXPECT_EQ(all.LineWidth(), 1);
    EXPECT_EQ(all.FillFactor(100), 32);
    EXPECT_EQ(all.MarkerRadius(), 2);
    // 33 is 32 + 1, and bit 32 is the solid fill, which ignores the factor passed in.
    EXPECT_EQ(YGraphStyle(33).FillFactor(100), 255);
    EXPECT_EQ(YGraphStyle(0x180).MarkerRadius(), 4);
}

} // namespace
