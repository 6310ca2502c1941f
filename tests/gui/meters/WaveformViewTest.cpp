/*
 * Checks how a waveform source reduces blocks of samples to one lower and one upper position per
 * period, and how views set up their time graphs. The source tests call ProcessInput directly and
 * read the newest pair from a ring of four; the waveform view test feeds an attached view and
 * reads the graph's two curves after TakeHistory. In both, a sample s maps to 0.5 + s / 2, so
 * silence sits at 0.5 and full scale spans 0 to 1.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "gui/graphs/YArrayGraphT.h"
#include "gui/meters/YMeterLoudnessViews.h"
#include "gui/widgets/YPanel.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A waveform source on a block with the given period, with a ring of four.
struct WaveformSourceFixture
{
    explicit WaveformSourceFixture(int32_t period) : block(48000.0, period)
    {
        source.SetBlock(&block);
        source.SetChannelsAndSampleRate(2, 48000.0);
        block.SetTimeGraphStatic(false);
        source.SetHistorySize(4);
    }
    // The newest lower and upper positions.
    std::pair<float, float> Newest() const
    {
        std::vector<float> lower, upper;
        int32_t lowerStart = 0, upperStart = 0;
        source.CopySecondHistory(0, lower, lowerStart);
        source.CopySecondHistory(1, upper, upperStart);
        // The start index marks the oldest of the four slots, so the newest is three further on,
        // wrapped: a start of 2 gives index 1. One index serves both curves, which relies on the
        // two advancing together.
        const size_t newest = size_t((upperStart + 3) % 4);
        return {lower[newest], upper[newest]};
    }

    // Declared before source, which is handed its address, so that the block is constructed first
    // and destroyed last.
    TestMeterBlock block;
    YMeters::YSourceWaveform source;
};

// A view named "W" and "Wave" whose source closes a period every four samples.
template <class View>
struct WaveformViewFixture : AttachedViewFixture<View>
{
    // Four samples per pixel at 48 kHz make one period. The base class depends on the template
    // parameter, so block has to be reached through this->.
    WaveformViewFixture() : AttachedViewFixture<View>("W", "Wave") { this->block.SetSecondsPerPixel(4.0 / 48000.0); }
};
} // namespace

TEST(WaveformSource, EachPeriodBecomesTheBandOfItsSmallestAndLargestSample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<float> left, right; // empty: a missing channel
        bool channels;
        float lower, upper;
    };
    // The band spans both channels: 0.5 maps to 0.75 and -0.25 to 0.375. Beyond full scale the
    // lower end stops at 0 (-3 would give -1), while the upper end may pass 1 (2 gives 1.5).
    const Case cases[] = {
        {"silence", {0, 0, 0, 0}, {0, 0, 0, 0}, true, 0.5f, 0.5f},
        {"no input", {}, {}, false, 0.5f, 0.5f},
        {"full-scale sine", {0, 1, 0, -1}, {0, 1, 0, -1}, true, 0.0f, 1.0f},
        {"two constants", {0.5f, 0.5f, 0.5f, 0.5f}, {-0.25f, -0.25f, -0.25f, -0.25f}, true, 0.375f, 0.75f},
        {"one constant", {0.5f, 0.5f, 0.5f, 0.5f}, {}, true, 0.75f, 0.75f},
        {"beyond full scale", {2, -3, 0, 0}, {0, 0, 0, 0}, true, 0.0f, 1.5f},
        {"a NaN is skipped", {0.5f, nan, -0.5f, 0}, {0, 0, 0, 0}, true, 0.25f, 0.75f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WaveformSourceFixture fixture(4);
        // A null entry is a missing channel and must not count as silence: 0.5 on the left alone
        // gives 0.75..0.75, where a zero right channel would pull the lower end to 0.5.
        const float* channels[] = {c.left.empty() ? nullptr : c.left.data(),
                                   c.right.empty() ? nullptr : c.right.data()};
        fixture.source.ProcessInput(c.channels ? channels : nullptr, 4, c.channels ? 2 : 0);
        const auto [lower, upper] = fixture.Newest();
        EXPECT_FLOAT_EQ(lower, c.lower);
        EXPECT_FLOAT_EQ(upper, c.upper);
    }
}

TEST(WaveformSource, APeriodSplitOverBlocksKeepsItsExtremes)
{
    WaveformSourceFixture fixture(4);
    const float first[] = {0.5f, 0.25f};
    const float second[] = {-0.5f, 0.0f};
    const float* channels[] = {first};
    fixture.source.ProcessInput(channels, 2, 1);
    channels[0] = second;
    // This block closes the period. Had the extremes restarted with it, the upper end would be 0.5
    // instead of the 0.75 that comes from the first block.
    fixture.source.ProcessInput(channels, 2, 1);
    const auto [lower, upper] = fixture.Newest();
    EXPECT_FLOAT_EQ(lower, 0.25f);
    EXPECT_FLOAT_EQ(upper, 0.75f);
    EXPECT_EQ(fixture.source.GetValueCount(), 0); // no bars
}

TEST(WaveformView, DrawsTheBandOfItsSourceInATimeGraphOnly)
{
    WaveformViewFixture<YMeterViewWaveform> fixture;
    YMeters::YTimeGraphInterval* graph = fixture.view.GetTimeGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(fixture.block.GetMeterCount(), 0);
    EXPECT_EQ(graph->GetName(), YString("Wave"));
    EXPECT_EQ(graph->GetDrawingStyle(), YMeters::YTimeGraphSingle::kBandDrawingStyle);
    EXPECT_TRUE(graph->GetGraph().IsIntervalMode());

    fixture.block.SetTimeGraphStatic(false);
    fixture.block.SetMode(YMeters::Mode::TimeGraphView);
    graph->SetHistoryLength(3);
    graph->ClearHistory();
    std::vector<float> left(12, 0.0f), right(12, 0.0f);
    left[1] = 0.5f;   // period 0: 0.5..0.75
    right[6] = -1.0f; // period 1: 0..0.5
    const float* channels[] = {left.data(), right.data()};
    // Twelve samples close three periods of four, the last one silent: left[1] falls in samples
    // 0..3 and right[6] in 4..7.
    fixture.view.ProcessInput(channels, 12, 2);
    graph->SetHistoryLength(3);
    graph->TakeHistory();
    const YArray<float>& upper = graph->GetCurveValues();
    const YArray<float>& lower = graph->GetLowerCurveValues();
    ASSERT_EQ(upper.Count(), 3);
    ASSERT_EQ(lower.Count(), 3);
    const float expectedLower[] = {0.5f, 0.0f, 0.5f};
    const float expectedUpper[] = {0.75f, 0.5f, 0.5f};
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(lower[i], expectedLower[i]) << i;
        EXPECT_FLOAT_EQ(upper[i], expectedUpper[i]) << i;
    }
}

TEST(WaveformView, LevelAndLoudnessViewsHaveTheirCurves)
{
    WaveformViewFixture<YMeterViewSamplePeak> peak;
    ASSERT_NE(peak.view.GetTimeGraph(), nullptr);
    EXPECT_EQ(peak.view.GetTimeGraph()->GetName(), YString("Wave"));
    EXPECT_EQ(peak.view.GetMeter()->GetName(), YString("W"));
    EXPECT_EQ(peak.view.GetTimeGraph()->GetDrawingStyle(), YMeters::YTimeGraphSingle::kDefaultDrawingStyle);

    WaveformViewFixture<YMeterViewCrest> crest;
    EXPECT_EQ(crest.view.GetTimeGraph()->GetDrawingStyle(), YMeters::YTimeGraphSingle::kThinLineDrawingStyle);

    WaveformViewFixture<YMeterViewLoudnessEBU> loudness;
    EXPECT_NE(loudness.view.GetTimeGraph(), nullptr);

    // The range draws its band between the two percentiles.
    WaveformViewFixture<YMeterViewLoudnessRangeEBU> range;
    ASSERT_NE(range.view.GetTimeGraph(), nullptr);
    // Interval mode and drawing style are separate settings: the waveform view pairs interval mode
    // with the band style, this view with the default one.
    EXPECT_TRUE(range.view.GetTimeGraph()->GetGraph().IsIntervalMode());
    EXPECT_EQ(range.view.GetTimeGraph()->GetDrawingStyle(), YMeters::YTimeGraphSingle::kDefaultDrawingStyle);
}
