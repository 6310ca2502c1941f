/*
 * Checks the base graph object: its starting state, its colour rule, the mapping between values
 * and pixels, and who owns what it points to. A fake host stands in for the editor, supplying the
 * area and zoom window and recording the graphs that leave it. Mapping tests attach a graph first
 * and then read pixels, while the lifetime tests destroy one side early and look at what the other
 * still holds.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "GraphTestSupport.h"
#include "framework/dsp/YEnvelope.h"
#include "gui/graphs/YGraphWithRanges.h"
#include "tests/support/FixedStyledDrawer.h"

namespace
{

using UnitGraph = YGraphWithRanges<YGraphWithRangesBase<0, 1, 0, 1>>;

// A ranged graph that keeps its mapping up to date, as the ranged graph types do.
class MappedGraph final : public UnitGraph
{
public:
    // The tests do not call this themselves, so the mapping has to be current by the time Attach
    // returns and the first pixel is read.
    void UpdateRanges(YGraphHost& editor) override { UpdateMapping(editor); }
};

TEST(YGraphTest, StartsVisibleEditableAndNamedWithTheShapeColour)
{
    YGraph graph;
    EXPECT_EQ(uint32_t(graph.GetFlags()), 0x13u);
    EXPECT_TRUE(graph.IsEditable());
    EXPECT_FALSE(graph.HasFlag(YGraphFlag::Overlay));
    EXPECT_EQ(graph.GetColorIndex(), YStdColor::Shape);
    EXPECT_EQ(graph.GetOwnColor(), YColor(255, 255, 255, 0));
    EXPECT_EQ(graph.GetOpacity(), 1.0f);
    EXPECT_EQ(graph.GetRanges(), (YGraphRanges{0, 1, 0, 1}));
    EXPECT_EQ(graph.GetEditor(), nullptr);

    graph.SetVisible(false);
    EXPECT_FALSE(graph.IsEditable()) << "an invisible graph takes no mouse messages";
    graph.SetFlag(YGraphFlag::OnTop, true);
    // From 0x13, hiding clears 0x02 and OnTop sets 0x08, which gives 0x19. The other bits stay as
    // they were, so IsEditable turns false because of visibility and not because a second flag was
    // cleared.
    EXPECT_EQ(uint32_t(graph.GetFlags()), 0x19u);
}

TEST(YGraphTest, ColourRuleScalesAlphaByOpacityAndNeverVanishes)
{
    struct Case
    {
        YColor own;
        float opacity;
        YColor expected;
    };
    const YColor shape = FixedStyledDrawer::kShape;
    // An own colour with alpha 0 means "not set" and yields the shape colour. Otherwise the alpha
    // is multiplied by the opacity and held within 1 to 255: 200 * 0.5 = 100, 200 * 2 = 400
    // becomes 255, and zero, negative or NaN opacity ends at 1.
    const Case cases[] = {
        {YColor(10, 20, 30, 0), 1.0f, shape},
        {YColor(10, 20, 30, 0), 0.5f, YColor(shape.r, shape.g, shape.b, 127)},
        {YColor(10, 20, 30, 200), 0.5f, YColor(10, 20, 30, 100)},
        {YColor(10, 20, 30, 200), 0.0f, YColor(10, 20, 30, 1)},
        {YColor(10, 20, 30, 200), 2.0f, YColor(10, 20, 30, 255)},
        {YColor(10, 20, 30, 200), -1.0f, YColor(10, 20, 30, 1)},
        {YColor(10, 20, 30, 200), std::nanf(""), YColor(10, 20, 30, 1)},
    };
    FakeGraphHost host;
    FixedStyledDrawer drawer(nullptr, FixedStyledDrawer::Fonts{});
    for (const Case& c : cases)
    {
        YGraph graph;
        graph.SetOwnColor(c.own);
        graph.SetOpacity(c.opacity);
        EXPECT_EQ(graph.GetColor(host, drawer), c.expected) << "opacity " << c.opacity;
    }
}

TEST(YGraphTest, ColourIndexPicksTheDrawersStandardColour)
{
    FakeGraphHost host;
    FixedStyledDrawer drawer(nullptr, FixedStyledDrawer::Fonts{});
    YGraph graph;
    graph.SetColorIndex(YStdColor::Red);
    EXPECT_EQ(graph.GetColor(host, drawer), YColor(200, 30, 30, 255));
}

TEST(YGraphTest, MappingPutsTheCentreOfUnitRangesInTheCentreOfTheArea)
{
    FakeGraphHost host(YRect{10, 20, 110, 220});
    MappedGraph graph;
    host.Attach(graph);
    // The area is 100 wide and 200 high, so x gives 10 + 0.5 * 100 = 60 and y, counted up from the
    // bottom edge, gives 220 - 0.5 * 200 = 120. The negative scaleY below carries that flip.
    EXPECT_DOUBLE_EQ(graph.PixelX(0.5), 60.0);
    EXPECT_DOUBLE_EQ(graph.PixelY(0.5), 120.0);
    EXPECT_DOUBLE_EQ(graph.PixelY(0.0), 220.0) << "values grow upwards";
    EXPECT_DOUBLE_EQ(graph.PixelY(1.0), 20.0);
    EXPECT_DOUBLE_EQ(graph.ValueX(60.0), 0.5);
    EXPECT_DOUBLE_EQ(graph.ValueY(120.0), 0.5);
    const YGraphMapping& m = graph.GetMapping();
    EXPECT_DOUBLE_EQ(m.scaleX, 100.0);
    EXPECT_DOUBLE_EQ(m.scaleY, -200.0);
    EXPECT_DOUBLE_EQ(m.invScaleY, -0.005);
    EXPECT_DOUBLE_EQ(m.invRangeX, 1.0);
}

TEST(YGraphTest, MappingFollowsTheZoomWindow)
{
    FakeGraphHost host(YRect{0, 0, 100, 100});
    // Half of each range fills the 100 pixels, so the scale doubles to 200 pixels per unit:
    // ValueX(50) = 0.25 + 50 / 200 = 0.5.
    host.SetZoom(YGraphZoomWindow{0.25, 0.75, 0.5, 1.0});
    MappedGraph graph;
    host.Attach(graph);
    EXPECT_DOUBLE_EQ(graph.PixelX(0.25), 0.0);
    EXPECT_DOUBLE_EQ(graph.PixelX(0.75), 100.0);
    EXPECT_DOUBLE_EQ(graph.PixelY(0.5), 100.0);
    EXPECT_DOUBLE_EQ(graph.PixelY(1.0), 0.0);
    EXPECT_DOUBLE_EQ(graph.ValueX(50.0), 0.5);
}

TEST(YGraphTest, ZeroSpansMapToTheOriginWithoutDividingByZero)
{
    // The first window has no width and the second no height, so each axis meets a zero divisor in
    // turn.
    const YGraphZoomWindow zooms[] = {{0.5, 0.5, 0.0, 1.0}, {0.0, 1.0, 0.3, 0.3}};
    for (const YGraphZoomWindow& zoom : zooms)
    {
        YGraphMapping m;
        m.Update(YGraphRanges{}, YRect{10, 20, 110, 220}, zoom);
        for (double v : {m.scaleX, m.invScaleX, m.scaleY, m.invScaleY})
            EXPECT_TRUE(std::isfinite(v));
    }
    // Here both the ranges and the area are empty. The inverse factors become 0 instead of
    // infinity, and any value, such as 7, lands on the area's left edge at 10.
    YGraphMapping flat;
    flat.Update(YGraphRanges{2, 2, 5, 5}, YRect{10, 20, 10, 20}, YGraphZoomWindow{});
    EXPECT_EQ(flat.invRangeX, 0.0);
    EXPECT_EQ(flat.invScaleX, 0.0);
    EXPECT_DOUBLE_EQ(flat.PixelX(7.0), 10.0);
}

TEST(YGraphTest, PixelsRoundHalfUpForPaintingAndTruncateForHitTests)
{
    EXPECT_EQ(RoundPixel(2.5), 3);
    EXPECT_EQ(RoundPixel(2.49), 2);
    // Negative halves also go up, as floor(v + 0.5) does: -2.5 gives -2, while -2.6 gives
    // floor(-2.1) = -3. A plain cast of v + 0.5 would turn -2.6 into -2.
    EXPECT_EQ(RoundPixel(-2.5), -2);
    EXPECT_EQ(RoundPixel(-2.6), -3);
    EXPECT_EQ(TruncatePixel(2.9), 2);
}

TEST(YGraphTest, AGraphThatDiesFirstLeavesItsEditor)
{
    FakeGraphHost host;
    auto graph = std::make_unique<YGraph>();
    YGraph* address = graph.get();
    host.Attach(*graph);
    graph.reset();
    ASSERT_EQ(host.removed.size(), 1u);
    // The graph is already gone, so the saved address serves for comparison and must not be
    // dereferenced.
    EXPECT_EQ(host.removed[0], address);
}

TEST(YGraphTest, ADetachedGraphTouchesNoEditorWhenItDies)
{
    FakeGraphHost host;
    {
        YGraph graph;
        host.Attach(graph);
        graph.SetEditor(nullptr); // the editor died first and detached it
    }
    // The host outlives the inner scope on purpose: had the dying graph still known it, the
    // removal would be recorded here.
    EXPECT_TRUE(host.removed.empty());
}

TEST(YGraphTest, OverlayPainterLinkTurnsNullWhenThePainterDies)
{
    YGraph graph;
    auto painter = std::make_unique<YControl>(nullptr, YString("painter"));
    graph.SetOverlayPainter(painter.get());
    EXPECT_EQ(graph.GetOverlayPainter(), painter.get());
    painter.reset();
    EXPECT_EQ(graph.GetOverlayPainter(), nullptr);
}

// Run under AddressSanitizer: a borrowed envelope freed by the graph, or a
// kept one never freed, shows there.
TEST(YGraphTest, DataTheGraphKeepsIsDeletedOnReplacementAndBorrowedDataNever)
{
    YEnvelope borrowed;
    borrowed.AddPoint(0.5, 0.5);
    YGraph graph;
    EXPECT_EQ(graph.GetData(), nullptr);
    auto kept = std::make_unique<YEnvelope>();
    YEnvelope* keptPointer = kept.get();
    graph.SetData(std::move(kept));
    EXPECT_EQ(graph.GetData(), keptPointer);
    // The reference overload borrows. Treating this as an ordinary replacement would delete the
    // envelope and leave the graph pointing at freed memory.
    graph.SetData(*keptPointer); // borrowing what it keeps changes nothing
    EXPECT_EQ(graph.GetData(), keptPointer);
    graph.SetData(borrowed);
    EXPECT_EQ(graph.GetData(), &borrowed);
    // Replaces borrowed data with kept data. The borrowed envelope must still have its point
    // afterwards, and the nullptr call below then drops the kept one.
    graph.SetData(std::make_unique<YEnvelope>());
    EXPECT_EQ(borrowed.points.Count(), 1);
    graph.SetData(nullptr);
    EXPECT_EQ(graph.GetData(), nullptr);
}
} // namespace
