// The audio sample container and its waveform picture.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/dsp/YWaveformCanvas.h"

namespace
{
// Records what the painter asks of the bitmap.
class RecordingCanvas final : public YWaveformCanvas
{
public:
    // For a vertical span, line is the column and from and to are rows; for a horizontal one it is
    // the other way round.
    struct Span
    {
        bool vertical;
        int32_t line;
        int32_t from;
        int32_t to;
        uint32_t colour;
    };

    RecordingCanvas(int32_t width, int32_t height) : width_(width), height_(height) {}

    int32_t GetWidth() const noexcept override { return width_; }
    int32_t GetHeight() const noexcept override { return height_; }
    // The right and bottom edges are inclusive, so the clip is the whole bitmap and nothing gets
    // cut off.
    Rect GetClipRect() const noexcept override { return {0, 0, width_ - 1, height_ - 1}; }
    void BlendVerticalSpan(int32_t column, int32_t row1, int32_t row2, const Colour& colour) override
    {
        spans.push_back({true, column, row1, row2, colour.colour});
        EXPECT_EQ(colour.opacity, 240);
    }
    void BlendHorizontalSpan(int32_t row, int32_t column1, int32_t column2, const Colour& colour) override
    {
        spans.push_back({false, row, column1, column2, colour.colour});
    }
    void SetPenPosition(int32_t x, int32_t y) override { pen.emplace_back(x, y); }
    // Only the end point is recorded here; pen holds explicit moves alone, so a polyline shows up
    // as one pen entry and many lineTo entries.
    void DrawLineTo(int32_t x, int32_t y, const Colour& colour) override
    {
        lineTo.emplace_back(x, y);
        lineColours.push_back(colour.colour);
    }
    void Soften(double factor) override { softening = factor; }

    std::vector<Span> spans;
    std::vector<std::pair<int32_t, int32_t>> pen;
    std::vector<std::pair<int32_t, int32_t>> lineTo;
    std::vector<uint32_t> lineColours;
    double softening = 0.0;

private:
    int32_t width_;
    int32_t height_;
};

TEST(AudioSample, AllocationKeepsOrReplacesTheData)
{
    YAudioSample sample;
    EXPECT_TRUE(sample.IsEmpty());
    // Nine channels are asked for and eight are granted, so channel 7 is the last one.
    sample.Allocate(9, 100);
    EXPECT_EQ(sample.GetChannelCount(), 8);
    EXPECT_EQ(sample.GetChannel(7)[-1], 0.0f); // guard samples
    EXPECT_EQ(sample.GetChannel(7)[100], 0.0f);
    sample.GetChannel(3)[5] = 0.5f;
    sample.Allocate(8, 100);
    EXPECT_EQ(sample.GetChannel(3)[5], 0.5f);
    // Same shape, same rate and no request to clear, so the marker survives.
    sample.Prepare(8, 100, false, 44100.0);
    EXPECT_EQ(sample.GetChannel(3)[5], 0.5f);
    sample.Prepare(8, 100, false, 48000.0); // another rate: new blocks
    EXPECT_EQ(sample.GetChannel(3)[5], 0.0f);
    sample.GetChannel(3)[5] = 0.5f;
    // The shape and rate match now, so it is the flag that wipes the samples.
    sample.Prepare(8, 100, true, 48000.0);
    EXPECT_EQ(sample.GetChannel(3)[5], 0.0f);

    YAudioSample stereo;
    stereo.Allocate(2, 10);
    // Clear drops the length but not the channel count.
    stereo.Clear();
    EXPECT_EQ(stereo.GetChannelCount(), 2);
    EXPECT_EQ(stereo.GetLength(), 0);

    YAudioSample empty;
    empty.SetSampleRate(22050.0);
    // An empty source still hands over its rate, and the eight channels shrink to its single one.
    sample.CopyFrom(empty);
    EXPECT_TRUE(sample.IsEmpty());
    EXPECT_EQ(sample.GetSampleRate(), 22050.0);
    EXPECT_EQ(sample.GetChannelCount(), 1);

    stereo.Allocate(2, 3);
    stereo.GetChannel(1)[2] = -0.25f;
    stereo.sourceBits = 24;
    sample.CopyFrom(stereo);
    EXPECT_EQ(sample.GetChannel(1)[2], -0.25f);
    EXPECT_EQ(sample.sourceBits, 24);
}

TEST(AudioSample, ValueTransforms)
{
    struct Case
    {
        YWaveformTransform transform;
        double x;
        double expected;
    };
    // The decibel cases follow 1 + 20 * log10(|x|) / range. For 0.01, which is -40 dB, that is 0.5
    // over 80 dB and 2/3 over 120. 5e-5 is -86.02 dB: below the 80 dB range, so clamped to 0, but
    // 1 - 86.02 / 120 = 0.2832 over 120. The sign is dropped first, so -1 gives 1.
    const Case cases[] = {
        {YWaveformTransform::Linear, -0.5, -0.5},     {YWaveformTransform::Absolute, -0.5, 0.5},
        {YWaveformTransform::Square, -0.5, 0.25},     {YWaveformTransform::Decibels80, 1.0, 1.0},
        {YWaveformTransform::Decibels80, 0.01, 0.5},  {YWaveformTransform::Decibels120, 0.01, 2.0 / 3.0},
        {YWaveformTransform::Decibels80, 5e-5, 0.0},  {YWaveformTransform::Decibels120, 5e-5, 0.2832},
        {YWaveformTransform::Decibels120, -1.0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(YAudioSample::TransformValue(c.transform, c.x), c.expected, 1e-4) << int(c.transform) << " " << c.x;
}

TEST(AudioSampleWaveform, ABitmapWithoutPixelsThrows)
{
    YAudioSample empty;
    // One zero dimension is enough, and the exception comes even though the sample has nothing to
    // paint.
    RecordingCanvas canvas(0, 10);
    try
    {
        empty.PaintWaveform(canvas, false, 0, 0, 0, -1.0f, 1.0f, 0, YWaveformTransform::Linear);
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "Bitmap is not initialized.");
    }
}

TEST(AudioSampleWaveform, FewSamplesMakeAPolylineFromTheMiddleOfTheLeftEdge)
{
    YAudioSample sample;
    sample.Allocate(1, 10);
    for (int i = 0; i < 10; ++i)
        sample.GetChannel(0)[i] = i % 2 == 0 ? 0.5f : -0.5f;
    RecordingCanvas canvas(100, 40);
    // Ten samples on 100 columns. The last index is inclusive, and y is (1 - value) * 40 / 2, so
    // 0.5 lands on row 10 and -0.5 on row 30.
    sample.PaintWaveform(canvas, false, 0, 9, 0, -1.0f, 1.0f, 0, YWaveformTransform::Linear);
    ASSERT_EQ(canvas.pen.size(), 1u);
    EXPECT_EQ(canvas.pen[0], std::make_pair(0, 20));
    ASSERT_EQ(canvas.lineTo.size(), 10u);
    EXPECT_EQ(canvas.lineTo[0], std::make_pair(0, 10));  // 0.5 a quarter down
    EXPECT_EQ(canvas.lineTo[1], std::make_pair(11, 30)); // trunc(1·100/9)
    EXPECT_EQ(canvas.lineTo[9], std::make_pair(100, 30));
    EXPECT_EQ(canvas.lineColours[0], 0xF0000000u); // one channel: black, alpha 240
    EXPECT_TRUE(canvas.spans.empty());
    EXPECT_EQ(canvas.softening, 0.2);

    RecordingCanvas upright(40, 100);
    sample.PaintWaveform(upright, true, 0, 9, 0, -1.0f, 1.0f, 0, YWaveformTransform::Linear);
    EXPECT_EQ(upright.pen[0], std::make_pair(20, 99));
    // The value axis becomes x with the same mapping, so 0.5 is at column 10 and higher values lie
    // further left.
    EXPECT_EQ(upright.lineTo[0], std::make_pair(10, 100)); // time runs upward
    EXPECT_EQ(upright.lineTo[9], std::make_pair(30, 0));

    RecordingCanvas single(100, 40);
    sample.PaintWaveform(single, false, 3, 3, 0, -1.0f, 1.0f, 0, YWaveformTransform::Linear);
    // A single sample has no slope to draw: the pen starts at its own level, not in the middle,
    // and one flat line runs to the last column.
    EXPECT_EQ(single.pen[0], std::make_pair(0, 30));
    EXPECT_EQ(single.lineTo, (std::vector<std::pair<int32_t, int32_t>>{{99, 30}}));
}

TEST(AudioSampleWaveform, ManySamplesMakeOneConnectedSpanPerColumn)
{
    YAudioSample sample;
    sample.Allocate(2, 10000);
    for (int i = 0; i < 10000; ++i)
    {
        sample.GetChannel(0)[i] = float(std::sin(i * 0.01));
        sample.GetChannel(1)[i] = i < 5000 ? 0.3f : -0.5f;
    }
    RecordingCanvas canvas(100, 41);
    sample.PaintWaveform(canvas, false, 0, 9999, 0x11223344u, -1.0f, 1.0f, 0x55667788u, YWaveformTransform::Linear);
    // Each of the 100 columns covers 100 samples. The spans of channel 0 come first, so channel 1
    // starts at index 100.
    ASSERT_EQ(canvas.spans.size(), 200u);
    EXPECT_EQ(canvas.spans[0].colour, 0x55667788u); // channel 0: the even colour
    EXPECT_EQ(canvas.spans[100].colour, 0x11223344u);
    for (size_t k = 0; k < 100; ++k)
        EXPECT_EQ(canvas.spans[k].line, int32_t(k));
    // The first column widens to include 0 (the previous column's range).
    EXPECT_EQ(canvas.spans[100].from, int32_t((1.0 - 0.3) * 41 / 2.0));
    // Zero sits at (1 - 0) * 41 / 2 = 20.5, cut to row 20; 0.3 is at 14.35, cut to row 14.
    EXPECT_EQ(canvas.spans[100].to, 20);
    // Where the step falls, the column reaches from the old level to the new.
    EXPECT_EQ(canvas.spans[150].from, int32_t((1.0 - 0.3) * 41 / 2.0));
    // Column 50 of channel 1 is where sample 5000 drops to -0.5: 30.75 is cut to row 30, while the
    // upper end comes from column 49.
    EXPECT_EQ(canvas.spans[150].to, int32_t((1.0 + 0.5) * 41 / 2.0));
    EXPECT_TRUE(canvas.pen.empty());

    // Absolute values: a column spanning -0.5..0.3 is a bar from a(0.5) to the far edge.
    RecordingCanvas bars(100, 40);
    sample.PaintWaveform(bars, false, 0, 9999, 0, 0.0f, 1.0f, 0, YWaveformTransform::Absolute);
    EXPECT_EQ(bars.spans[150].from, 20);
    EXPECT_EQ(bars.spans[150].to, 39);
}

TEST(AudioSampleWaveform, NotANumberPaintsLikeSilence)
{
    YAudioSample sample;
    sample.Allocate(1, 1000);
    for (int i = 0; i < 1000; ++i)
        sample.GetChannel(0)[i] = NAN;
    RecordingCanvas canvas(10, 40);
    sample.PaintWaveform(canvas, false, 0, 999, 0, -1.0f, 1.0f, 0, YWaveformTransform::Decibels80);
    ASSERT_EQ(canvas.spans.size(), 10u);
    // Silence transforms to 0, which lies in the middle of -1..1, row 20 of 40, so the span
    // collapses to one row.
    EXPECT_EQ(canvas.spans[5].from, 20);
    EXPECT_EQ(canvas.spans[5].to, 20);
}
} // namespace
