/*
 * Tests axis labels in three stages: the list of texts and positions a renderer produces, their
 * placement in a strip of pixels, and the drawing of ticks and texts. List positions are fractions
 * from 0 to 1 along the axis, and a visible range maps part of them to the strip. Placement
 * measures texts with fixed fonts, so expected rectangles are built from measured widths. The last
 * tests paint through a styled drawer into a recording one, and cover storing the level axis type
 * as an attribute.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingDrawer.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/graphs/YAxisRendererLevelGeneralized.h"
#include "gui/graphs/YStaticAxis.h"
#include "tests/support/FixedStyledDrawer.h"

namespace
{

std::string Utf8(const YString& text)
{
    return text.ToStdString();
}

std::vector<std::string> Texts(const YAxisRendererList& renderer)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < renderer.GetLabelCount(); ++i)
        texts.push_back(Utf8(renderer.GetLabelText(i)));
    return texts;
}

std::vector<double> Positions(const YAxisRendererList& renderer)
{
    std::vector<double> positions;
    for (int32_t i = 0; i < renderer.GetLabelCount(); ++i)
        positions.push_back(renderer.GetLabelPosition(i));
    return positions;
}

// Holds just the labels that found room, in axis order from the lowest position up.
std::vector<std::string> ShownTexts(const AxisRenderResult& result)
{
    std::vector<std::string> texts;
    for (const AxisShownLabel& label : result.Shown)
        texts.push_back(Utf8(label.content.GetText()));
    return texts;
}

TEST(YAxisLabelsTest, DecibelValuesFallOnMultiplesOfTheStep)
{
    YAxisRendererVolumedBValues renderer(10, YString("dB"), -80, 0);
    EXPECT_EQ(Texts(renderer), (std::vector<std::string>{"-80 dB", "-70 dB", "-60 dB", "-50 dB", "-40 dB", "-30 dB",
                                                         "-20 dB", "-10 dB", "0 dB"}));
    // One step of 10 in a span of 80 is 10 / 80 = 0.125.
    EXPECT_DOUBLE_EQ(renderer.GetLabelPosition(1), 0.125);
    EXPECT_EQ(renderer.GetLabelPosition(8), 1.0);
    EXPECT_FALSE(renderer.HasOwnTicks());

    // Labels sit on multiples of 6, not on the start of the range. From -13 the first multiple is
    // -12, one of 18 decibels along, and the next after 0 would be 6, past the end at 5.
    renderer.SetValues(6, YString(), -13, 5);
    EXPECT_EQ(Texts(renderer), (std::vector<std::string>{"-12", "-6", "0"}));
    const std::vector<double> positions = Positions(renderer);
    EXPECT_DOUBLE_EQ(positions[0], 1.0 / 18);
    EXPECT_DOUBLE_EQ(positions[1], 7.0 / 18);
    EXPECT_DOUBLE_EQ(positions[2], 13.0 / 18) << "no label reaches the end";

    renderer.SetValues(0, YString("dB"), -80, 0);
    EXPECT_EQ(renderer.GetLabelCount(), 0) << "a step of 0 never ends otherwise";
    renderer.SetValues(10, YString("dB"), 0, 0);
    EXPECT_EQ(renderer.GetLabelCount(), 0);
}

TEST(YAxisLabelsTest, FrequencyAxisLabelsTheRoundFrequenciesInItsRange)
{
    YAxisRendererFrequencyLog narrow(std::log10(100.0), std::log10(1000.0));
    EXPECT_EQ(Texts(narrow), (std::vector<std::string>{"100", "200", "500", "1k"}));
    // The range is exactly one decade, so 200 Hz lies at log10(200 / 100) = 0.301.
    EXPECT_NEAR(narrow.GetLabelPosition(1), std::log10(2.0), 1e-12);
    EXPECT_TRUE(narrow.GetLabelExtraTicks(0).empty()) << "no ticks between 100 and 200 Hz";
    // A label's extra ticks are the round frequencies between it and the next label, here 600,
    // 700, 800 and 900.
    EXPECT_EQ(narrow.GetLabelExtraTicks(2).size(), 4u) << "600 to 900 Hz";
    EXPECT_TRUE(narrow.GetLabelExtraTicks(3).empty()) << "2 kHz lies outside";

    YAxisRendererFrequencyLog full(std::log10(20.0), std::log10(20000.0));
    // 20, 50, 100, 200, 500, 1k, 2k, 5k, 10k and 20k.
    EXPECT_EQ(full.GetLabelCount(), 10);
    EXPECT_EQ(full.GetLabelPosition(9), 1.0);
    const std::vector<double>& ticks = full.GetLabelExtraTicks(0);
    // Between 20 and 50 Hz lie 30 and 40 Hz. Their positions divide by 3 because the axis spans
    // three decades.
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], (std::log10(30.0) - std::log10(20.0)) / 3, 1e-12);
    EXPECT_NEAR(ticks[1], (std::log10(40.0) - std::log10(20.0)) / 3, 1e-12);
    EXPECT_TRUE(full.HasOwnTicks());

    YAxisRendererFrequencyLog empty(3.0, 3.0);
    EXPECT_EQ(empty.GetLabelCount(), 0);
}

TEST(YAxisLabelsTest, VolumeAxisRunsFromSilenceToTheTop)
{
    YAxisRendererVolumedB zero;
    // "silence" comes first, followed by -120 to 0 in steps of 6, which is 21 more labels.
    ASSERT_EQ(zero.GetLabelCount(), 22);
    EXPECT_EQ(Utf8(zero.GetLabelText(0)), "silence");
    EXPECT_EQ(Utf8(zero.GetLabelText(1)), "-120 dB");
    EXPECT_EQ(Utf8(zero.GetLabelText(21)), "0 dB");
    // A position is the square root of the gain: -6 dB is a gain of 10^(-6/20), and its root
    // 10^(-6/40) is about 0.708.
    EXPECT_DOUBLE_EQ(zero.GetLabelPosition(20), std::pow(10.0, -6.0 / 40));

    YAxisRendererVolumedB top(-6);
    EXPECT_EQ(Utf8(top.GetLabelText(top.GetLabelCount() - 1)), "-6 dB");
    // Positions are relative to the chosen top, so -6 dB now takes the end of the axis.
    EXPECT_EQ(top.GetLabelPosition(top.GetLabelCount() - 1), 1.0);
}

TEST(YAxisLabelsTest, PercentsAndIntegersStepThroughTheirRange)
{
    YAxisRendererPercents percents;
    percents.SetRange(0, 100, 25);
    EXPECT_EQ(Texts(percents), (std::vector<std::string>{"0%", "25%", "50%", "75%", "100%"}));
    EXPECT_EQ(percents.GetLabelPosition(2), 0.5);
    YAxisRendererIntegers integers;
    integers.SetRange(1, 4, 2);
    EXPECT_EQ(Texts(integers), (std::vector<std::string>{"1", "3"}));
    // The steps start at the range's lower end: 1, then 3, while 5 would pass 4. 3 lies at (3 - 1)
    // / (4 - 1).
    EXPECT_DOUBLE_EQ(integers.GetLabelPosition(1), 2.0 / 3);
    integers.SetRange(5, 5, 1);
    EXPECT_EQ(integers.GetLabelCount(), 0) << "an empty range divides by nothing";
}

// Renders with DejaVu fonts; measures a text as the renderer does.
class YAxisRenderTest : public ::testing::Test
{
protected:
    // Going through the content's own measuring keeps the expected rectangles free of hard-coded
    // font widths.
    int32_t Width(const char* text)
    {
        YContent content = YContent::FromText(YString(text));
        int32_t width = 0;
        int32_t height = 0;
        YContentData::Of(content).GetSize(content, drawer, width, height);
        return width;
    }
    // Leaving out the visible range shows the whole axis.
    AxisRenderResult Render(YAxisRenderer& renderer, YRect strip, YAxisOrientation orientation,
                            AxisVisibleRange visible = {})
    {
        AxisRenderResult result;
        renderer.Render(drawer, strip, orientation, result, AxisParams{}, visible);
        return result;
    }

    FixedStyledDrawer drawer{nullptr, DejaVuStdFonts::Get().Pointers()};
};

TEST_F(YAxisRenderTest, AWideStripShowsEveryLabelWithTheEndsAlignedToTheStrip)
{
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 100, 50);
    const AxisRenderResult result = Render(renderer, YRect{10, 5, 409, 20}, YAxisOrientation::Horizontal);
    ASSERT_EQ(ShownTexts(result), (std::vector<std::string>{"0", "50", "100"}));
    EXPECT_EQ(result.Shown[0].rect, (YRect{10, 5, 10 + Width("0") - 1, 20})) << "the first starts at its pixel";
    // Position 0.5 falls on pixel 10 + 199.5, cut to 209, and half of the text's width is taken
    // off to centre it.
    const int32_t middle = int32_t(10 + 0.5 * 399) - Width("50") / 2;
    EXPECT_EQ(result.Shown[1].rect, (YRect{middle, 5, middle + Width("50") - 1, 20})) << "centred";
    EXPECT_EQ(result.Shown[2].rect, (YRect{409 - Width("100") + 1, 5, 409, 20})) << "the last ends at its pixel";
    EXPECT_FALSE(result.OwnTicks);
    EXPECT_TRUE(result.Ticks.empty());
}

TEST_F(YAxisRenderTest, ANarrowStripKeepsTheEndsAndSkipsMiddleLabelsFromTheTop)
{
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 100, 10);
    // Without own ticks the renderer reports none, and the count of skipped labels below could not
    // be checked.
    renderer.SetOwnTicks(true);
    const AxisRenderResult result = Render(renderer, YRect{0, 0, 119, 10}, YAxisOrientation::Horizontal);
    const std::vector<std::string> shown = ShownTexts(result);
    ASSERT_GE(shown.size(), 2u);
    // Eleven labels with ten free pixels between neighbours cannot fit in 120 pixels, so some have
    // to go.
    EXPECT_LT(shown.size(), 11u);
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "100");
    for (size_t i = 1; i < result.Shown.size(); ++i)
        EXPECT_GE(result.Shown[i].rect.left - result.Shown[i - 1].rect.right - 1, 10) << "ten free pixels";
    EXPECT_EQ(result.Ticks.size(), 11u - shown.size()) << "every skipped label leaves a grid tick";
    // The end label is kept at any cost, so its neighbour gives way when the two come too close.
    EXPECT_NE(shown[shown.size() - 2], "90") << "the label next to the top one is the first to go";
}

TEST_F(YAxisRenderTest, ZoomedLabelsOutsideTheVisiblePartLeaveNoTicks)
{
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 100, 10);
    renderer.SetOwnTicks(true);
    const AxisRenderResult result =
        Render(renderer, YRect{0, 0, 399, 10}, YAxisOrientation::Horizontal, AxisVisibleRange{0.25, 0.5});
    ASSERT_FALSE(result.Shown.empty());
    EXPECT_EQ(ShownTexts(result).front(), "0");
    // The strip shows a quarter of the axis over 399 pixel steps, so position 0 lies at (0 - 0.25)
    // / 0.25 * 399 = -399.
    EXPECT_EQ(result.Shown.front().pixel, -399.0) << "left of the strip, still placed";
    EXPECT_EQ(result.Shown.front().rect.left, -399);
    for (const AxisTick& tick : result.Ticks)
        EXPECT_TRUE(tick.position >= 0.25 && tick.position < 0.5) << tick.position;
}

TEST_F(YAxisRenderTest, AVerticalAxisPutsPositionZeroAtTheBottom)
{
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 10, 10);
    const AxisRenderResult result = Render(renderer, YRect{0, 20, 30, 219}, YAxisOrientation::Vertical);
    ASSERT_EQ(result.Shown.size(), 2u);
    const int32_t height = result.Shown[0].rect.bottom - result.Shown[0].rect.top + 1;
    // Rows grow downwards while values grow upwards, so position 0 takes the strip's last row,
    // 219, and position 1 its first, 20.
    EXPECT_EQ(result.Shown[0].pixel, 219.0);
    // The end labels are shifted inwards: the lowest one ends on its row and the highest one
    // starts on its row, so neither is cut off.
    EXPECT_EQ(result.Shown[0].rect, (YRect{0, 219 - height + 1, 30, 219}));
    EXPECT_EQ(result.Shown[1].pixel, 20.0);
    EXPECT_EQ(result.Shown[1].rect.top, 20);
}

TEST_F(YAxisRenderTest, AVisiblePartOfNoWidthShowsNothing)
{
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 10, 1);
    EXPECT_TRUE(
        Render(renderer, YRect{0, 0, 99, 9}, YAxisOrientation::Horizontal, AxisVisibleRange{0.3, 0.3}).Shown.empty());
}

TEST_F(YAxisRenderTest, OwnTicksWithoutSkippedLabelsAreTheShownLabelsExtraTicks)
{
    YAxisRendererFrequencyLog renderer(std::log10(20.0), std::log10(20000.0));
    // The strip is wide enough for all ten labels, so no skipped label adds a tick of its own.
    const AxisRenderResult result = Render(renderer, YRect{0, 0, 2999, 10}, YAxisOrientation::Horizontal);
    ASSERT_EQ(result.Shown.size(), 10u);
    EXPECT_TRUE(result.OwnTicks);
    // The terms follow the labels from 20 Hz to 10 kHz: two ticks after 20, four after 50, none
    // after 100, and the same again in the next two decades, 18 in all.
    EXPECT_EQ(result.Ticks.size(), 2u + 4 + 0 + 2 + 4 + 0 + 2 + 4 + 0);
    // The first tick is 30 Hz, log10(30 / 20) = 0.176 of three decades, about pixel 176.
    EXPECT_NEAR(result.Ticks[0].pixel, 2999 * (std::log10(1.5) / 3), 1e-9);
}

TEST_F(YAxisRenderTest, LevelAxisTypesPickTheirRenderer)
{
    YAxisRendererLevelGeneralized axis;
    // A new axis has the type None, which draws no labels.
    EXPECT_TRUE(Render(axis, YRect{0, 0, 30, 299}, YAxisOrientation::Vertical).Shown.empty()) << "None";
    axis.SetType(YAxisRendererLevelGeneralizedType::Minus80dB);
    const AxisRenderResult result = Render(axis, YRect{0, 0, 60, 599}, YAxisOrientation::Vertical);
    ASSERT_FALSE(result.Shown.empty());
    EXPECT_EQ(ShownTexts(result).front(), "-80 dB");
    EXPECT_EQ(ShownTexts(result).back(), "0 dB");

    using Type = YAxisRendererLevelGeneralizedType;
    EXPECT_EQ(YAxisRendererLevelGeneralized::GetEditorRange(Type::EBU18).min, -36);
    EXPECT_EQ(YAxisRendererLevelGeneralized::GetEditorRange(Type::Decibels).max, 1);
    EXPECT_EQ(Utf8(YAxisRendererLevelGeneralized::FormatValue(Type::Minus40dB, -6.5)), "-6.50 dB");
    // Positive values carry an explicit plus sign.
    EXPECT_EQ(Utf8(YAxisRendererLevelGeneralized::FormatValue(Type::Minus40dB, 3)), "+3.00 dB");
    EXPECT_EQ(Utf8(YAxisRendererLevelGeneralized::FormatValue(Type::EBU9, -4.25)), "-4.25 LU");
    // Here the value is an axis position, the square root of the amplitude: 0.5 squared is 0.25,
    // and 20 * log10(0.25) is about -12.
    EXPECT_EQ(Utf8(YAxisRendererLevelGeneralized::FormatValue(Type::Decibels, 0.5)), "-12.0 dB")
        << "on the amplitude's square";
}

TEST(YAxisLevelTypeTest, NamesParseIgnoringCaseAndStoreBothWays)
{
    EXPECT_EQ(ParseAxisRendererLevelGeneralizedType(YString("ebu +18")), YAxisRendererLevelGeneralizedType::EBU18);
    EXPECT_EQ(ParseAxisRendererLevelGeneralizedType(YString("-80dB")), YAxisRendererLevelGeneralizedType::Minus80dB);
    // Empty and unknown names both fall back to None and raise no error.
    EXPECT_EQ(ParseAxisRendererLevelGeneralizedType(YString()), YAxisRendererLevelGeneralizedType::None);
    EXPECT_EQ(ParseAxisRendererLevelGeneralizedType(YString("loud")), YAxisRendererLevelGeneralizedType::None);

    YXMLItem item;
    YAxisRendererLevelGeneralized axis;
    axis.SetType(YAxisRendererLevelGeneralizedType::EBU27);
    // The flag in the context gives the direction: true writes the attribute into the item, false
    // reads it back.
    axis.Store(YStoreContext{true, &item}, YString("LeftAxis"));
    EXPECT_EQ(Utf8(item.GetAttributeWithDefault(YString("LeftAxis"), YString())), "EBU +27");

    YAxisRendererLevelGeneralized loaded;
    // Starting from a type other than None or the stored one shows whether a missing attribute
    // leaves it alone and a present one replaces it.
    loaded.SetType(YAxisRendererLevelGeneralizedType::Decibels);
    loaded.Store(YStoreContext{false, &item}, YString("RightAxis"));
    EXPECT_EQ(loaded.GetType(), YAxisRendererLevelGeneralizedType::Decibels) << "absent: kept";
    loaded.Store(YStoreContext{false, &item}, YString("LeftAxis"));
    EXPECT_EQ(loaded.GetType(), YAxisRendererLevelGeneralizedType::EBU27);
}

TEST(YPaintAxisTest, TicksGoToTheOuterEdgeAndVerticalLabelsAlignRight)
{
    RecordingDrawer inner;
    // The styled drawer supplies fonts and colours and passes the drawing on to inner, where the
    // calls are recorded.
    FixedStyledDrawer drawer(&inner, DejaVuStdFonts::Get().Pointers());
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 10, 10);
    const YRect rect{0, 0, 39, 99};
    PaintAxis(renderer, drawer, rect, YAxisOrientation::Vertical, AxisParams{});
    std::vector<RecordingDrawer::Call> ticks;
    std::vector<RecordingDrawer::Call> texts;
    for (const auto& call : inner.calls)
        (call.kind == "rect" ? ticks : texts).push_back(call);
    ASSERT_EQ(ticks.size(), 2u);
    // The tick is two pixels long and one thick, ending on the strip's outermost column.
    EXPECT_EQ(ticks[0].rect, (YRect{38, 99, 39, 99})) << "position 0 at the bottom, on the right edge";
    EXPECT_EQ(ticks[1].rect, (YRect{38, 0, 39, 0}));
    const YColor shape = FixedStyledDrawer::kShape;
    // The ticks use the shape colour at half strength: (256 * 128) >> 8 = 128.
    EXPECT_EQ(ticks[0].color, YColor(shape.r, shape.g, shape.b, (256 * 128) >> 8));
    ASSERT_EQ(texts.size(), 2u);
    // Right-aligned beside the ticks: the text box shrinks to the text at
    // the right edge, inside the content's border of 2.
    EXPECT_EQ(texts[1].rect.right, 37);
    EXPECT_GT(texts[1].rect.left, 10);

    inner.calls.clear();
    AxisParams top;
    top.OtherSide = true;
    top.TickLength = 3;
    PaintAxis(renderer, drawer, YRect{0, 50, 199, 69}, YAxisOrientation::Horizontal, top);
    ASSERT_EQ(inner.calls[0].kind, "rect");
    // With the side swapped, the ticks start at the strip's top edge, and a length of 3 covers
    // rows 50 to 52.
    EXPECT_EQ(inner.calls[0].rect, (YRect{0, 50, 0, 52}));
}

TEST(YStaticAxisTest, RunsVerticallyWhenNotWiderThanHigh)
{
    // Declared before root, so it outlives the axis control that is given a pointer to it.
    YAxisRendererIntegers renderer;
    renderer.SetRange(0, 10, 10);
    YControl root(nullptr, YString("root"));
    auto& axis = root.Make<YStaticAxis>(YString("axis"), &renderer);
    EXPECT_EQ(axis.GetControlType(), YControlType::Static);
    EXPECT_EQ(axis.GetFont(), YStdFont::Small);
    EXPECT_EQ(axis.GetMinimalClientSize(), (YSize{12, 12}));

    RecordingDrawer inner;
    FixedStyledDrawer drawer(&inner, DejaVuStdFonts::Get().Pointers());
    const auto firstTick = [&](YSize size)
    {
        inner.calls.clear();
        axis.SetSizeValue(size);
        // The client rectangle has to follow the new size before the paint, because nothing else
        // in this test updates it.
        axis.UpdateClientRect();
        axis.Paint(drawer);
        // The first call recorded is the tick at position 0, whose place shows both the direction
        // and the side. An empty rectangle stands for no drawing at all.
        return inner.calls.empty() ? YRect{} : inner.calls.front().rect;
    };
    EXPECT_EQ(firstTick(YSize{30, 100}), (YRect{28, 99, 29, 99})) << "vertical, ticks on the right";
    EXPECT_EQ(firstTick(YSize{100, 30}), (YRect{0, 28, 0, 29})) << "horizontal, ticks at the bottom";
    axis.SetRenderer(nullptr);
    EXPECT_EQ(firstTick(YSize{100, 30}), YRect{}) << "nothing without a renderer";
}

} // namespace
