/*
 * Checks the graph that paints an equalizer's areas as filled, outlined and labelled boxes over a
 * logarithmic frequency range. A small host supplies the graph's rectangle and zoom, and a
 * recording drawer keeps each fill, outline and text call, so the tests can compare exact
 * rectangles and colours. The fixture's Paint has to run before the calls are read, since it
 * clears the list and fills it again. One test paints on a real bitmap to check the pixels at the
 * edges, and the last checks the contrast colour on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/dsp/YEqualizerAreas.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/equalizer/YEqualizerAreasGraph.h"
#include "gui/graphs/YGraphHost.h"
#include "gui/raster/YDrawerToYBitmap.h"

namespace
{
// log10 of 20 Hz and 20 kHz: the ends of the areas' horizontal range.
constexpr double kLow = 1.3010299956639813;
constexpr double kHigh = 4.301029995663981;

// The edge at a fraction of that range; the tests pick fractions that fall
// between pixels, so truncation has one answer.
constexpr double At(double fraction)
{
    // The range is three decades. At(0.3351) lies 1.0053 decades from the low end, which is 100.53
    // pixels in a 300 pixel area starting at 10: pixel 110 after truncation.
    return kLow + fraction * (kHigh - kLow);
}

class AreasHost final : public YGraphHost
{
public:
    explicit AreasHost(YRect area) : area_(area) {}
    YControl& GetHostControl() noexcept override { return control_; }
    YRect GetGraphArea() const override { return area_; }
    // Returns the public member, so a test changes the visible range by writing to it between two
    // paints.
    YGraphZoomWindow GetZoomWindow() const override { return zoom; }
    void RemoveGraph(YGraph&) override {}

    YGraphZoomWindow zoom;

private:
    YControl control_{nullptr, YString("areashost")};
    YRect area_;
};

// Records what the graph draws, with a vertical GUI scale of its own.
class RecordingStyledDrawer final : public YStyledDrawer
{
public:
    // Fills and outlines leave the text empty and the alignment at its default; only text calls
    // set them.
    struct Call
    {
        std::string kind;
        YRect rect;
        YColor color;
        YString text;
        YAlignment alignment = YAlignment::Left;
    };

    YColor GetStdColor(YStdColor) override { return YColor(); }
    YFont& GetStdFont(YStdFont) override { return font_; }
    const YAlphaMask* GetStdIcon(YStdIcon) override { return nullptr; }
    const YBitmap* GetStdBitmap(YStdBitmap) override { return nullptr; }
    int32_t GetStdSize(YStdSize) override { return 0; }
    int32_t ScaleX(int32_t size) override { return size; }
    // Only the vertical scale can change, so a height scaled by the horizontal factor would give a
    // different result.
    int32_t ScaleY(int32_t size) override { return size * scaleY; }
    YColor AdaptColorBrightness(YColor color) override { return color; }

    YRect GetClipRect() override { return clip_; }
    // Counts the calls as well, because a clip that was changed and then put back looks the same
    // as one never touched.
    void SetClipRect(const YRect& rect) override
    {
        clip_ = rect;
        ++clipChanges;
    }
    void FillRectangle(YRect rect, YColor color, YColorOp) override { calls.push_back({"fill", rect, color, {}}); }
    void Rectangle(YRect rect, YColor color, YColorOp) override { calls.push_back({"outline", rect, color, {}}); }
    void AlignedTextOut(YFont&, YRect rect, const YString& text, YAlignment alignment, YColor color, YColorOp) override
    {
        calls.push_back({"text", rect, color, text, alignment});
    }

    // Returns copies in drawing order, so a result stays valid after the next Paint clears the
    // list.
    std::vector<Call> Of(const char* kind) const
    {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    std::vector<Call> calls;
    int32_t clipChanges = 0;
    int32_t scaleY = 1;

private:
    YFont font_;
    YRect clip_{0, 0, 999, 999};
};

// Each area is held by its own pointer, so the returned reference survives later additions to the
// list. State, colour and name keep the defaults of a new area, which the colour and label test
// relies on.
YEqualizerAreas::Area& AddArea(YEqualizerAreas& areas, double min, double max, int32_t row, int32_t height)
{
    auto& area = *areas.areas.emplace_back(std::make_unique<YEqualizerAreas::Area>());
    area.Min = min;
    area.Max = max;
    area.Row = row;
    area.Height = height;
    return area;
}

// A graph area 300 wide and 300 high from (10, 0): 100 pixels a decade.
class AreasGraphTest : public ::testing::Test
{
protected:
    std::vector<RecordingStyledDrawer::Call> Paint()
    {
        // Without this, calls from an earlier paint in the same test would be counted again.
        drawer.calls.clear();
        graph.Paint(host, drawer);
        return drawer.calls;
    }

    YEqualizerAreas areas;
    YEqualizerAreasGraph graph{areas};
    AreasHost host{YRect{10, 0, 310, 300}};
    RecordingStyledDrawer drawer;
};

TEST_F(AreasGraphTest, NothingEnabledDrawsNothingAndLeavesTheClip)
{
    EXPECT_TRUE(Paint().empty());
    EXPECT_EQ(drawer.clipChanges, 0) << "an empty list never touches the clip";

    AddArea(areas, 2, 3, 0, 1).state = 0;
    AddArea(areas, 2, 3, 1, 1).state = 0;
    for (const bool maximize : {true, false})
    {
        areas.MaximizeRows = maximize;
        EXPECT_TRUE(Paint().empty());
        // With areas in the list the clip may be changed during the paint, but it has to end as it
        // was.
        EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 999, 999}));
    }
}

TEST_F(AreasGraphTest, MaximizedRowsFillTheHeightAndInvertingSwapsThem)
{
    AddArea(areas, At(0.0001), At(0.3351), 0, 1).Name = "low";
    // Rows 0 and 2 make a range of three rows although row 1 is empty, so its band is left free.
    AddArea(areas, At(0.3351), At(0.6651), 2, 1).Name = "high";
    // The comma runs the paint first and then yields the recorded fills; the copy Paint returns is
    // dropped.
    auto fills = (Paint(), drawer.Of("fill"));
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (YRect{10, 200, 110, 300})) << "pitch 300 / 3: the bottom 100 pixels";
    EXPECT_EQ(fills[1].rect, (YRect{110, 0, 209, 100})) << "the top 100, an empty band between";

    areas.InvertRows = true;
    fills = (Paint(), drawer.Of("fill"));
    EXPECT_EQ(fills[0].rect, (YRect{10, 0, 110, 100}));
    EXPECT_EQ(fills[1].rect, (YRect{110, 200, 209, 300}));

    areas.FromTop = true;
    fills = (Paint(), drawer.Of("fill"));
    // Counting from the top while inverted cancels out, which brings the first layout back.
    EXPECT_EQ(fills[0].rect, (YRect{10, 200, 110, 300})) << "rows counted from the top";
}

TEST_F(AreasGraphTest, ADisabledAreaTakesNoPartInTheRowRange)
{
    AddArea(areas, 2, 3, 0, 1);
    // If it counted, rows 5 to 9 would make the range ten rows and the enabled area only 30 pixels
    // high.
    AddArea(areas, 2, 3, 5, 5).state = 0;
    areas.InvertRows = true;
    const auto fills = (Paint(), drawer.Of("fill"));
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.top, 0);
    EXPECT_EQ(fills[0].rect.bottom, 300) << "one row fills the whole height";
}

TEST_F(AreasGraphTest, FixedRowsUseTheScaledRowHeight)
{
    areas.MaximizeRows = false;
    areas.RowHeight = 15;
    drawer.scaleY = 2;
    AddArea(areas, 2, 2.5, 1, 2);
    const auto fills = (Paint(), drawer.Of("fill"));
    ASSERT_EQ(fills.size(), 1u);
    // A row is 15 * 2 = 30 pixels. Row 1 with a height of 2 covers the second and third rows from
    // the bottom, so it runs from 300 - 90 to 300 - 30.
    EXPECT_EQ(fills[0].rect.top, 300 - 90);
    EXPECT_EQ(fills[0].rect.bottom, 300 - 30);
}

TEST_F(AreasGraphTest, EdgesFollowTheZoomAndMayComeInEitherOrder)
{
    // The larger edge is given as the minimum; the box must still come out with left before right.
    AddArea(areas, At(0.6651), At(0.3351), 0, 1);
    EXPECT_EQ((Paint(), drawer.Of("fill"))[0].rect.left, 110);
    EXPECT_EQ(drawer.Of("fill")[0].rect.right, 209);

    host.zoom.x0 = 0.5;
    host.zoom.x1 = 1.0; // the upper half of the range across the area
    const auto fill = (Paint(), drawer.Of("fill"))[0];
    // The zoom doubles the scale to 600 pixels for the whole range: (0.3351 - 0.5) * 600 = -98.94.
    // Truncation goes towards zero, so -88.94 becomes -88 and not -89.
    EXPECT_EQ(fill.rect.left, -88) << "10 - 98.94, left of the area, clipped away";
    EXPECT_EQ(fill.rect.right, 109) << "10 + 99.06";
}

TEST_F(AreasGraphTest, ColoursOutlineAndLabel)
{
    AddArea(areas, 2, 3, 0, 1); // the new area's colour FF000064
    // The bytes are red, green, blue and alpha from the top: 10, 10, 20 and 80 in hex.
    AddArea(areas, 2, 3, 0, 1).Color = 0x10102080;
    AddArea(areas, 2, 3, 0, 1).Color = 0xFFFFFFFF;
    Paint();
    const auto fills = drawer.Of("fill");
    const auto outlines = drawer.Of("outline");
    const auto texts = drawer.Of("text");
    ASSERT_EQ(fills.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(fills[0].color, YColor(255, 0, 0, 50)) << "((100 + 1) * 127) / 256";
    // (129 * 127) / 256 is 63 in whole numbers; the area's own alpha is combined with the graph's
    // 127.
    EXPECT_EQ(fills[1].color, YColor(0x10, 0x10, 0x20, ((0x80 + 1) * 127) / 256));

    EXPECT_EQ(outlines[1].color, ColorWithAlpha(ContrastColor(YColor(0x10, 0x10, 0x20, 0), 180), 127));
    EXPECT_GT(outlines[1].color.Brightness(), 150u) << "a dark colour gets a light outline";
    EXPECT_EQ(outlines[2].color, YColor(75, 75, 75, 127)) << "white gets a dark one";
    EXPECT_EQ(outlines[0].rect, fills[0].rect);

    EXPECT_EQ(texts[0].text, YString("Undefined"));
    EXPECT_EQ(texts[0].color, outlines[0].color);
    const YRect r = fills[0].rect;
    // The label keeps one pixel away from every side, which leaves the outline free.
    EXPECT_EQ(texts[0].rect, (YRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}));
    EXPECT_EQ(texts[0].alignment, YAlignment::HCenter | YAlignment::VCenter) << "text flags 9";
}

TEST_F(AreasGraphTest, AlphaZeroMakesEverythingTransparent)
{
    areas.Alpha = 0.0;
    AddArea(areas, 2, 3, 0, 1);
    Paint();
    // Nothing has to be skipped at alpha zero: calls may still be made, as long as each colour is
    // fully transparent.
    for (const auto& call : drawer.calls)
        EXPECT_EQ(call.color.a, 0) << call.kind;
}

TEST_F(AreasGraphTest, OddLoadedValuesNeverBreakThePaint)
{
    // Zero width and zero height, far outside the range, NaN and huge rows.
    AddArea(areas, 2, 2, 0, 0);
    // Edges this far out exceed any 32-bit pixel position, so they have to be limited before they
    // become integers.
    AddArea(areas, -1e300, 1e300, 0, 1);
    AddArea(areas, std::nan(""), 2, 0, 1);
    // Row plus height does not fit in 32 bits, so the row range needs wider arithmetic or a limit.
    AddArea(areas, 2, 3, INT32_MAX, INT32_MAX);
    areas.Alpha = std::nan("");
    for (const bool maximize : {true, false})
    {
        areas.MaximizeRows = maximize;
        const auto fills = (Paint(), drawer.Of("fill"));
        ASSERT_EQ(fills.size(), 3u) << "the NaN edge is left out";
        EXPECT_EQ(fills[0].rect.left, fills[0].rect.right);
        // The huge area must still reach past both sides of the graph after its edges are limited.
        EXPECT_LT(fills[1].rect.left, 10);
        EXPECT_GT(fills[1].rect.right, 310);
    }
    areas.areas.resize(1);
    areas.MaximizeRows = true; // every row without height: nothing to stretch
    // With a row range of zero there is no height to divide by, yet the area is still drawn.
    EXPECT_EQ((Paint(), drawer.Of("fill")).size(), 1u);
    host.zoom.x1 = host.zoom.x0; // an empty visible range
    EXPECT_TRUE(Paint().empty());
}

TEST(AreasGraphPixels, PaintsOnlyInsideItsAreaOnASoftwareDrawer)
{
    YEqualizerAreas areas;
    AddArea(areas, kLow, kHigh, 0, 1).Name = "";
    areas.Alpha = 1.0;
    areas.areas[0]->Color = 0x2040C0FF;
    YEqualizerAreasGraph graph(areas);
    // The right and bottom edges belong to the area: pixel 15 is expected to be painted and pixel
    // 16 is not.
    AreasHost host(YRect{4, 4, 15, 15});
    YBitmap bitmap(20, 20);
    bitmap.Fill(YColor(0, 0, 0, 255));
    YDrawerToYBitmap drawer(&bitmap);
    drawer.SetClipRect(YRect{0, 0, 19, 19});
    graph.Paint(host, drawer);

    const YColor fill = bitmap.GetPixel(9, 9);
    EXPECT_NE(fill, YColor(0, 0, 0, 255));
    // The area's colour has blue C0 against red 20, so the fill over black must lean to blue.
    EXPECT_GT(fill.b, fill.r);
    const YColor outline = bitmap.GetPixel(4, 9);
    EXPECT_NE(outline, fill) << "the outline stands out from the fill";
    EXPECT_EQ(bitmap.GetPixel(4, 4), outline);
    EXPECT_EQ(bitmap.GetPixel(15, 15), outline);
    // One pixel just beyond each of the four sides, and a far corner, keep the background.
    for (const YPoint p : {YPoint{3, 9}, YPoint{16, 9}, YPoint{9, 3}, YPoint{9, 16}, YPoint{0, 0}})
        EXPECT_EQ(bitmap.GetPixel(p.x, p.y), YColor(0, 0, 0, 255)) << p.x << "," << p.y;
    EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 19, 19})) << "the clip is given back";
}

// Values below the middle go up by the amount and those above go down, limited to 0 and 255: 100 +
// 180 stops at 255 and 130 - 180 at 0. Alpha, here 7, passes through unchanged.
TEST(ContrastColorTest, MovesTheValueAwayFromTheMiddle)
{
    EXPECT_EQ(ContrastColor(YColor(255, 255, 255, 7), 180), YColor(75, 75, 75, 7));
    EXPECT_EQ(ContrastColor(YColor(0, 0, 0, 7), 180), YColor(180, 180, 180, 7));
    EXPECT_EQ(ContrastColor(YColor(100, 100, 100, 7), 180), YColor(255, 255, 255, 7)) << "at most 255";
    EXPECT_EQ(ContrastColor(YColor(130, 130, 130, 7), 180), YColor(0, 0, 0, 7)) << "at least 0";
}
} // namespace
