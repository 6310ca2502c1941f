/*
 * Checks which rectangles and colours a segmented bar meter draws for its value ranges, and that a
 * press on its value display reaches the meter's notify event. The fixture draws through a styled
 * drawer into a recorder, so tests compare lists of fills instead of pixels. Bar has to run first,
 * because Draw and PaintAll use the meter it creates. Both clear the recorder before drawing, so a
 * returned list holds the fills of one call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "gui/meters/YBarMeter.h"
#include "gui/widgets/YButton.h"
#include "tests/support/FixedStyledDrawer.h"

namespace
{
// Records the segments a bar meter lights.
struct SegmentRecorder : YDrawer
{
    struct Fill
    {
        YRect rect;
        YColor color;
        YColor shade;
        int32_t direction;
    };
    // A plain fill is stored with its colour twice and direction 0, which tells it apart from the
    // gradients, checked below as 1 on a horizontal bar and 2 on a vertical one.
    void FillRectangle(YRect rect, YColor color, YColorOp) override { fills.push_back({rect, color, color, 0}); }
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp) override
    {
        fills.push_back({rect, first, second, direction});
    }
    std::vector<Fill> fills;
};

class BarMeterFixture : public ::testing::Test
{
protected:
    // A bar over the rectangle (0, 0) to (width − 1, height − 1).
    YBarMeter& Bar(int32_t width, int32_t height)
    {
        meter_ = std::make_unique<YBarMeter>(nullptr, "Bar", false, width > height, YStdFont::Normal, 40, 16);
        meter_->SetRect(YRect{0, 0, width - 1, height - 1});
        meter_->UpdateClientRect();
        return *meter_;
    }
    std::vector<SegmentRecorder::Fill> Draw(YColor color, double a, double b)
    {
        recorder_.fills.clear();
        meter_->DrawRange(styled_, color, a, b);
        return recorder_.fills;
    }
    std::vector<SegmentRecorder::Fill> PaintAll()
    {
        recorder_.fills.clear();
        meter_->Paint(styled_);
        return recorder_.fills;
    }

    static constexpr YColor kRed{200, 0, 0, 255};
    SegmentRecorder recorder_;
    // Takes the address of recorder_, so recorder_ has to stay declared above it.
    FixedStyledDrawer styled_{&recorder_, FixedStyledDrawer::Fonts{}};
    std::unique_ptr<YBarMeter> meter_;
};

TEST_F(BarMeterFixture, HorizontalSegmentsRoundHalvesUp)
{
    YBarMeter& bar = Bar(101, 10);
    ASSERT_EQ(bar.GetClientRect(), (YRect{0, 0, 100, 9}));
    // The last pixel offset is 100 and the pitch 3, so n = 33 and 0.5 falls at 16.5, which rounds
    // up to 17; segments 0 to 17 make 18.
    const auto fills = Draw(kRed, 0.0, 0.5);
    ASSERT_EQ(fills.size(), 18u);
    for (size_t i = 0; i < fills.size(); ++i)
    {
        const int32_t x = int32_t(i) * 3;
        EXPECT_EQ(fills[i].rect, (YRect{x, 0, x + 1, 9}));
        EXPECT_EQ(fills[i].direction, 1);
        EXPECT_EQ(fills[i].shade, (YColor{168, 0, 0, 255}));
    }
}

TEST_F(BarMeterFixture, DegenerateRangesDrawNothingAndAHoldMarkOneSegment)
{
    Bar(101, 10);
    // Equal ends still light one segment, which is what a hold mark relies on. A range past the
    // scale, ending at its bottom or with reversed ends lights none.
    EXPECT_EQ(Draw(kRed, 0.7, 0.7).size(), 1u);
    EXPECT_EQ(Draw(kRed, 1.01, 1.01).size(), 0u);
    EXPECT_EQ(Draw(kRed, -0.5, 0.0).size(), 0u);
    EXPECT_EQ(Draw(kRed, 0.6, 0.4).size(), 0u);
    meter_->SetSegmentPitch(0);
    EXPECT_EQ(Draw(kRed, 0.0, 1.0).size(), 0u);
    meter_->SetSegmentPitch(3);
    meter_->SetScale(1.0, 1.0);
    EXPECT_EQ(Draw(kRed, 0.0, 1.0).size(), 0u);
}

TEST_F(BarMeterFixture, VerticalSegmentStyles)
{
    YBarMeter& bar = Bar(6, 41);
    bar.SetSegmentPitch(4); // n = 10: three rows per segment
    // Segments 0 and 1 are lit and recorded from the top down: segment 1 fills rows 34 to 36,
    // segment 0 rows 38 to 40. The outer row takes the shade, the middle one the full colour.
    auto fills = Draw(kRed, 0.0, 0.1);
    ASSERT_EQ(fills.size(), 6u);
    EXPECT_EQ(fills[0].rect, (YRect{0, 34, 5, 34}));
    EXPECT_EQ(fills[0].color, (YColor{168, 0, 0, 255}));
    EXPECT_EQ(fills[1].rect, (YRect{0, 35, 5, 35}));
    EXPECT_EQ(fills[1].color, kRed);
    EXPECT_EQ(fills[5].rect, (YRect{0, 40, 5, 40}));

    bar.SetSegmentPitch(3); // n = 13: gradients two rows high
    // 0.9 · 13 = 11.7 rounds to 12, so segments 12 and 13 are lit, the top one first.
    fills = Draw(kRed, 0.9, 1.0);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (YRect{0, 0, 5, 1}));
    EXPECT_EQ(fills[0].direction, 2);
    EXPECT_EQ(fills[1].rect, (YRect{0, 3, 5, 4}));

    bar.SetSegmentPitch(2);
    fills = Draw(kRed, 0.0, 0.05);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (YRect{0, 38, 5, 38}));
}

TEST_F(BarMeterFixture, PaintShowsTheScaleFaintlyThenTheRangesInOrder)
{
    YBarMeter& bar = Bar(101, 10);
    YBarMeter::Range2Colors level;
    level.threshold = 0.8;
    level.SetTo(0.9);
    YBarMeter::Range2Colors hold;
    hold.color[0] = YColor(1, 2, 3, 1); // an own colour with any alpha
    hold.SetFrom(0.3);
    hold.SetTo(0.3);
    YBarMeter::Range2Colors disabled;
    disabled.SetTo(1.0);
    disabled.SetEnabled(false);
    bar.AddRange(level);
    bar.AddRange(hold);
    bar.AddRange(disabled);

    const auto fills = PaintAll();
    const YColor shape = FixedStyledDrawer::kShape;
    // Only the alpha is reduced, to an eighth with rounding: 255 would give 8192 >> 8 = 32.
    const YColor faint{shape.r, shape.g, shape.b, uint8_t((shape.a * 32 + 32) >> 8)};
    // 34 background segments, 0..0.8 in shape (27), 0.8..0.9 in red (5), the hold mark.
    ASSERT_EQ(fills.size(), 34u + 27u + 5u + 1u);
    EXPECT_EQ(fills[0].color, faint);
    EXPECT_EQ(fills[34].color, shape);
    EXPECT_EQ(fills[34 + 27].color, styled_.GetStdColor(YStdColor(2)));
    // 0.8 · 33 = 26.4 rounds to segment 26, and 26 · 3 = 78.
    EXPECT_EQ(fills[34 + 27].rect.left, 78); // the segment at 0.8 is drawn by both colours
    EXPECT_EQ(fills.back().color, (YColor{1, 2, 3, 1}));
    EXPECT_EQ(level.GetTo(), 0.9);
}

TEST_F(BarMeterFixture, ThreeColourRangesSplitAtBothThresholds)
{
    YBarMeter& bar = Bar(101, 10);
    YBarMeter::Range3Colors range;
    range.colorIndex[1] = YStdColor::Green;
    range.SetTo(1.0);
    bar.AddRange(range);
    // The thresholds fall on segments 11 and 22. Both are drawn in the colours on either side, so
    // 36 fills cover 34 segments.
    const auto fills = PaintAll();
    // 34 background, then 0..1/3 (12), 1/3..2/3 (12), 2/3..1 (12).
    ASSERT_EQ(fills.size(), 34u + 36u);
    EXPECT_EQ(fills[34 + 12].color, styled_.GetStdColor(YStdColor(3)));
    EXPECT_EQ(fills[34 + 24].color, styled_.GetStdColor(YStdColor(2)));
}

TEST_F(BarMeterFixture, BoundRangesFollowTheirValues)
{
    YBarMeter& bar = Bar(101, 10);
    double level = 0.2;
    YBarMeter::Range2Colors range;
    range.BindTo(level);
    bar.AddRange(range);
    PaintAll();
    EXPECT_EQ(range.GetTo(), 0.2);
    range.SetTo(0.4); // writes through the binding
    EXPECT_EQ(level, 0.4);
    // Without the binding the range no longer reports the 0.4 held in level.
    range.Unbind();
    PaintAll();
    EXPECT_EQ(range.GetTo(), 0.0);
}

TEST(BarMeter, ShadeDarkensBrightAndLightensDarkColours)
{
    struct Case
    {
        YColor color, shade;
    };
    // The brightest channel moves by 32 and the others keep their ratio to it: 200 to 168 is a
    // factor of 0.84, so 100 becomes 84. Black has no ratio to keep and turns into an even grey.
    // Alpha passes through unchanged.
    const Case cases[] = {
        {{200, 100, 0, 255}, {168, 84, 0, 255}},
        {{100, 50, 0, 7}, {132, 66, 0, 7}},
        {{0, 0, 0, 255}, {32, 32, 32, 255}},
        {{240, 240, 240, 0}, {208, 208, 208, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YBarMeter::Shade(c.color), c.shade) << int(c.color.r);
}

class NotifyCount : public YEventTarget
{
public:
    void OnNotify(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

TEST(BarMeter, ValueDisplayClickFiresTheNotifyEvent)
{
    YBarMeter plain(nullptr, "Bar", false, true, YStdFont::Normal, 40, 16);
    EXPECT_EQ(plain.GetValueDisplay(), nullptr);
    EXPECT_FALSE(plain.Flags().tabStop);

    YBarMeter bar(nullptr, "Bar", true, true, YStdFont::Normal, 40, 16);
    ASSERT_NE(bar.GetValueDisplay(), nullptr);
    EXPECT_EQ(bar.GetValueDisplay()->GetIdentifier(), YString("text"));
    EXPECT_EQ(bar.GetValueDisplay()->GetMinimalClientSize().width, 40);
    NotifyCount counter;
    bar.GetNotifyEvent().AddHandler(&counter, &NotifyCount::OnNotify);
    // Calling the press handlers directly replaces a real click; the meter has to pass it on
    // exactly once.
    bar.GetValueDisplay()->GetPressEvent().CallHandlers(YOnClickParams{});
    EXPECT_EQ(counter.count, 1);
    int32_t width = 0, height = 0;
    bar.GetMinimalSize(width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);
}
} // namespace
