/*
 * Checks the meter sources built on peaks and gains: when a period closes, what value, hold and
 * maximum it leaves, and how values map to decibel scales and texts. A source is given a block,
 * which sets the samples per pixel, then channels and rate, and is then fed through ProcessInput.
 * With a history ring, samples are gathered until a period is full; without one, each call counts
 * as a period, which many tests use to get a value from a few samples. Level sources rest at 0 and
 * rise, while excess and gain reduction rest at 1 and fall, so their maximum is the lowest value
 * reached.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gui/meters/YMeterDerivedSources.h"
#include "gui/meters/YMeterTransforms.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using LevelDetector = YMeters::YSourceTransformLog2<YMeters::YSourceSingleValueMaximize>;
using MidPeak = YMeters::YSourceTransformLog1<YMeters::YSourcePeakMid>;
using SidePeak = YMeters::YSourceTransformLog1<YMeters::YSourcePeakSide>;
using Excess = YMeters::YSourceTransformLog2<YMeters::YSourceExcessOver1>;
using GainReduction = YMeters::YSourceTransformLog2<YMeters::YSourceGainReduction>;
using Gain = YMeters::YSourceTransformLogSpecifiedRange<YMeters::YSourceSingleValueMultiChannelMaximize>;

// The source goes on using the block after this call, so the block has to outlive it; the tests
// declare the block first for that reason.
template <class Source>
void Attach(Source& source, YMeters& block, int32_t channels = 2, double rate = 48000.0)
{
    source.SetBlock(&block);
    source.SetChannelsAndSampleRate(channels, rate);
    source.Reset();
}

TEST(MeterSource, PeriodsCloseAfterSamplesPerPixel)
{
    TestMeterBlock block(48000.0, 100);
    LevelDetector source;
    Attach(source, block, 1);
    source.SetHistorySize(8);
    std::vector<float> samples(300, 0.5f);
    const float* channels[] = {samples.data()};

    source.ProcessInput(channels, 64, 1);
    // 64 of 100 samples leave the period open, and an open period shows neither in the ring nor in
    // the value.
    EXPECT_EQ(source.GetMain().GetWriteIndex(), 0);
    EXPECT_EQ(source.GetValue(), 0.0);
    source.ProcessInput(channels, 64, 1); // 128 samples: one period closed
    EXPECT_EQ(source.GetMain().GetWriteIndex(), 1);
    EXPECT_EQ(source.GetValue(), 0.5);

    source.ProcessInput(channels, 300, 1); // 28 carried: three more periods
    EXPECT_EQ(source.GetMain().GetWriteIndex(), 4);
    // Each entry is the value on the time graph's scale: −6.02 dB of 40.
    const float expected = float((20.0 * std::log10(0.5) + 40.0) / 40.0);
    // About 0.8495, from (-6.02 + 40) / 40.
    EXPECT_FLOAT_EQ(source.GetMain().GetHistory()[3], expected);
}

// Three samples are far fewer than the block's 100 per pixel, but without a ring the value is
// there right after the call.
TEST(MeterSource, WithoutARingEachBlockIsOnePeriod)
{
    TestMeterBlock block(48000.0, 100);
    LevelDetector source;
    Attach(source, block, 2);
    std::vector<float> a = {0.1f, -0.9f, 0.3f};
    std::vector<float> b = {-0.2f, 0.25f, -0.4f};
    const float* channels[] = {a.data(), b.data()};
    source.ProcessInput(channels, 3, 2);
    // The signed maximum of all channels, not the magnitude.
    EXPECT_FLOAT_EQ(float(source.GetValue()), 0.3f);
    EXPECT_FALSE(source.GetMain().HasHistory());

    std::vector<float> negative = {-0.5f, -0.7f, -0.1f};
    const float* quiet[] = {negative.data()};
    source.ProcessInput(quiet, 3, 1);
    // The largest sample is -0.1, but the value doesn't go below 0. The maximum keeps the 0.3 of
    // the first block.
    EXPECT_EQ(source.GetValue(), 0.0);
    EXPECT_FLOAT_EQ(float(source.GetMaximum()), 0.3f);
}

TEST(MeterSource, FormatsDecibels)
{
    // Goes through the base class on purpose: the text must come from the transform's override,
    // and the delete needs a virtual destructor. Formatting works without a block or a rate.
    YMeters::YSourceSingleValueMaximize* source = new LevelDetector;
    EXPECT_EQ(source->FormatValue(1.0), YString("0.00"));
    EXPECT_EQ(source->FormatValue(0.001), YString("-60.0"));
    // Zero has no decibel value and gets a word instead of a number.
    EXPECT_EQ(source->FormatValue(0.0), YString("silence"));
    delete source;
}

TEST(MeterSource, ScalesMapDecibelRanges)
{
    TestMeterBlock block(48000.0, 1);
    MidPeak level;
    level.SetBlock(&block);
    Excess gainLike;
    gainLike.SetBlock(&block);
    Gain gain;
    struct Case
    {
        double meter, timeGraph;
        double expectedMeter, expectedTimeGraph;
    };
    const double minus20 = 0.1;
    // The first source spans 80 dB on the meter and 40 dB on the time graph: -20 dB gives 60/80 =
    // 0.75 and 20/40 = 0.5. The second spans 40 dB on both. The gain scale runs from -48 to +48 dB
    // with 0 dB in the middle; there a zero counts as -400 dB and is not clamped, so it lands far
    // below 0.
    const Case cases[] = {
        {level.ToMeter(1.0), level.ToTimeGraph(1.0), 1.0, 1.0},
        {level.ToMeter(minus20), level.ToTimeGraph(minus20), 0.75, 0.5},
        {level.ToMeter(0.0001), level.ToTimeGraph(0.01), 0.0, 0.0},
        {gainLike.ToMeter(minus20), gainLike.ToTimeGraph(minus20), 0.5, 0.5},
        {gain.ToMeter(1.0), gain.ToTimeGraph(1.0), 0.5, 0.5},
        {gain.ToMeter(std::pow(10.0, 2.4)), gain.ToTimeGraph(0.0), 1.0, (-400.0 + 48.0) / 96.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.meter, c.expectedMeter, 1e-12);
        EXPECT_NEAR(c.timeGraph, c.expectedTimeGraph, 1e-12);
    }
}

// Left and right must be equally long, as the count comes from left. The block lives only as long
// as this call, so the value is read here and the source must not be fed afterwards without a new
// block.
double MidSideValue(YMeters::YSourcePeakSingleChannel& source, const std::vector<float>& left,
                    const std::vector<float>& right)
{
    TestMeterBlock block(48000.0, 1);
    source.SetBlock(&block);
    source.SetChannelsAndSampleRate(2, 48000.0);
    const float* channels[] = {left.data(), right.data()};
    source.ProcessInput(channels, int32_t(left.size()), 2);
    return source.GetValue();
}

TEST(MeterSource, MidAndSideTakeThePositivePeakOfTheHalfSumAndDifference)
{
    MidPeak mid;
    // Opposite channels: the half sum is 0 and the half difference is 0.5.
    EXPECT_EQ(MidSideValue(mid, {0.5f, 0.5f}, {-0.5f, -0.5f}), 0.0);
    SidePeak side;
    EXPECT_EQ(MidSideValue(side, {0.5f, 0.5f}, {-0.5f, -0.5f}), 0.5);

    std::vector<float> excursion(16, 0.2f);
    // A dip to -0.9 in both channels makes the half sum -0.9. The peak is signed, so it stays 0.2,
    // where a magnitude would give 0.9.
    excursion[7] = -0.9f;
    MidPeak withExcursion;
    EXPECT_FLOAT_EQ(float(MidSideValue(withExcursion, excursion, excursion)), 0.2f);
}

TEST(MeterSource, MidNeedsTwoChannels)
{
    TestMeterBlock block(48000.0, 1);
    MidPeak mid;
    Attach(mid, block, 1);
    std::vector<float> samples(8, 0.7f);
    const float* channels[] = {samples.data()};
    mid.ProcessInput(channels, 8, 1);
    // The root of 1e-15 is about 3.2e-8, which is why the tolerance is 1e-7 and not 0.
    EXPECT_NEAR(mid.GetValue(), 0.0, 1e-7); // the released floor of 1e-15 on the square
    // Null buffers with two channels are taken as silence; the maximum below is still exactly 0.
    mid.ProcessInput(nullptr, 8, 2);
    EXPECT_NEAR(mid.GetValue(), 0.0, 1e-7);
    EXPECT_EQ(mid.GetMaximum(), 0.0);
}

TEST(MeterSource, MidHoldsFourPixelsThenReleases)
{
    TestMeterBlock block(48000.0, 10);
    MidPeak mid;
    Attach(mid, block);
    mid.SetHistorySize(16);
    StereoBlock loud(10, 0.8f, 0.8f);
    mid.ProcessInput(loud.Channels(), 10, 2);
    StereoBlock silent(10, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        mid.ProcessInput(silent.Channels(), 10, 2);
    EXPECT_FLOAT_EQ(float(mid.GetValue()), 0.8f);
    mid.ProcessInput(silent.Channels(), 10, 2); // the fourth pixel releases
    // The source sees the float 0.8f, which differs from 0.8 by about 1.2e-8, more than the
    // tolerance of 1e-9.
    const double peak = double(0.8f);
    // The release works on the square, with a time constant of 240 samples, over the 10 samples of
    // one pixel: 0.8 falls to about 0.783. Applied to the value itself it would fall twice as
    // fast.
    const double released = std::sqrt(peak * peak * std::pow(std::exp(-1.0 / 240.0), 10) + 1e-15);
    EXPECT_NEAR(mid.GetValue(), released, 1e-9);
}

TEST(MeterSource, ExcessShowsHowFarPeaksPassFullScale)
{
    TestMeterBlock block(48000.0, 1);
    Excess excess;
    Attach(excess, block);
    StereoBlock peaks(4, 0.9f, -2.0f);
    excess.ProcessInput(peaks.Channels(), 4, 2);
    // A peak of 0.9 stays within full scale and reads 1, no excess. The other channel peaks at
    // magnitude 2 and reads the reciprocal, 0.5, which as the lower of the two is also the overall
    // value.
    EXPECT_NEAR(excess.GetChannelValue(0), 1.0, 1e-12);
    EXPECT_NEAR(excess.GetChannelValue(1), 0.5, 1e-9);
    EXPECT_NEAR(excess.GetValue(), 0.5, 1e-12);
    EXPECT_NEAR(excess.GetMaximum(), 0.5, 1e-12);
    // A channel the source doesn't have reads -1.
    EXPECT_EQ(excess.GetChannelValue(8), -1.0);
}

TEST(MeterSource, GainReductionFollowsTheDeepestGainOfAPeriod)
{
    TestMeterBlock block(48000.0, 3);
    GainReduction reduction;
    Attach(reduction, block, 1);
    reduction.SetHistorySize(4);
    // The period is fed in two parts: 1, then 0.5 and 0.8.
    std::vector<float> gains = {1.0f, 0.5f, 0.8f};
    const float* first[] = {gains.data()};
    reduction.ProcessInput(first, 1, 1);
    const float* rest[] = {gains.data() + 1};
    reduction.ProcessInput(rest, 2, 1);
    // The lowest gain of the period counts, 0.5, and not the last one, 0.8, nor the 1 of the first
    // part.
    EXPECT_NEAR(reduction.GetChannelValue(0), 0.5, 1e-7);
    EXPECT_NEAR(reduction.GetChannelSecondValue(0), 0.5, 1e-12);
    EXPECT_NEAR(reduction.GetChannelMaximum(0), 0.5, 1e-12);

    reduction.Reset();
    // Rest is a gain of 1, no reduction. A reset to 0 would hold the deepest possible reduction
    // from the start.
    EXPECT_EQ(reduction.GetMaximum(), 1.0);
    EXPECT_EQ(reduction.GetChannelMaximum(0), 1.0);
}

TEST(MeterSource, MinimizeClampsItsReciprocal)
{
    TestMeterBlock block(48000.0, 1);
    GainReduction reduction;
    Attach(reduction, block, 1);
    std::vector<float> zero = {0.0f};
    const float* channels[] = {zero.data()};
    reduction.ProcessInput(channels, 1, 1);
    // A gain of 0 would have an infinite reciprocal; the clamp makes it read 0.00001, or -100 dB.
    EXPECT_NEAR(reduction.GetValue(), 0.00001, 1e-15);

    GainReduction boosted;
    Attach(boosted, block, 1);
    std::vector<float> two = {2.0f};
    const float* boost[] = {two.data()};
    boosted.ProcessInput(boost, 1, 1);
    // A gain above 1 is no reduction and reads 1.
    EXPECT_EQ(boosted.GetValue(), 1.0);
}

TEST(MeterSource, GainBarsReleaseAndHoldPerChannel)
{
    TestMeterBlock block(1000.0, 1);
    Gain gain;
    Attach(gain, block, 2, 1000.0); // release per sample exp(−1/100)
    StereoBlock loud(1, 0.5f, -0.25f);
    gain.ProcessInput(loud.Channels(), 1, 2);
    StereoBlock quiet(10, 0.0f, 0.0f);
    gain.ProcessInput(quiet.Channels(), 10, 2);
    // Ten samples of release on the square: 0.25 × exp(-0.1), whose root is about 0.476. The held
    // value and the maximum don't move in that time.
    EXPECT_NEAR(gain.GetChannelValue(0), std::sqrt(0.25 * std::exp(-0.1) + 1e-15), 1e-9);
    EXPECT_EQ(gain.GetChannelSecondValue(0), 0.5);
    EXPECT_EQ(gain.GetChannelSecondValue(1), 0.25);
    EXPECT_EQ(gain.GetChannelMaximum(1), 0.25);
    EXPECT_EQ(gain.GetMaximum(), 0.5);
}

TEST(MeterSource, CopyHistoryReportsTheOldestEntryOrTheStaticPosition)
{
    TestMeterBlock block(48000.0, 1);
    LevelDetector source;
    Attach(source, block, 1);
    block.SetTimeGraphStatic(false);
    source.SetHistorySize(4);
    std::vector<float> samples(3, 1.0f);
    const float* channels[] = {samples.data()};
    source.ProcessInput(channels, 3, 1);
    std::vector<float> copy;
    int32_t position = -1;
    source.CopyHistory(copy, position);
    // With one sample per period, three samples fill three entries. The fourth still has its fill
    // value; it is the next to be written and so the oldest, hence position 3.
    EXPECT_EQ(copy, (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(position, 3);

    block.SetTimeGraphStatic(true);
    source.CopyHistory(copy, position);
    // In static mode the reported position is 0, and the block gives the write position instead.
    EXPECT_EQ(position, 0);
    EXPECT_EQ(block.GetStaticPosition(), 3);

    source.ClearHistory();
    source.CopyHistory(copy, position);
    // Clearing sets the entries to 0 but keeps the ring's size.
    EXPECT_EQ(copy, (std::vector<float>(4, 0.0f)));
}

// Channels fed one at a time from a buffer the caller reuses measure the block
// as one feed of all of them would, once the last channel has come, without
// allocating; a channel the next block leaves out is silence, a null last
// channel silences the block, and channels beyond the source's are ignored.
TEST(MeterSource, ChannelsFedOneAtATimeMeasureTheBlockAtTheLast)
{
    TestMeterBlock block(48000.0, 7);
    GainReduction perChannel;
    GainReduction whole;
    Attach(perChannel, block, 2);
    Attach(whole, block, 2);
    const std::vector<float> left = {0.9f, 0.5f, 0.7f};
    const std::vector<float> right = {0.8f, 0.95f, 0.3f};
    auto expectSameValues = [&](const char* what)
    {
        for (int32_t c = 0; c < 2; ++c)
            EXPECT_EQ(perChannel.GetChannelValue(c), whole.GetChannelValue(c)) << what << c;
        EXPECT_EQ(perChannel.GetValue(), whole.GetValue()) << what;
    };

    std::vector<float> report = left;
    const double before = perChannel.GetChannelValue(0);
    AllocationCounter counter;
    perChannel.AddChannelSamples(0, report.data(), 3);
    EXPECT_EQ(perChannel.GetChannelValue(0), before); // not measured yet
    // Assigning a vector of equal length reuses its storage, so the allocation count covers the
    // source alone. It also overwrites the first channel's samples, which the source must no
    // longer need.
    report = right;
    perChannel.AddChannelSamples(1, report.data(), 3);
    perChannel.AddChannelSamples(2, report.data(), 3); // no such channel
    perChannel.AddChannelSamples(-1, report.data(), 3);
    EXPECT_EQ(counter.GetCount(), 0);
    const float* both[] = {left.data(), right.data()};
    whole.ProcessInput(both, 3, 2);
    expectSameValues("both ");

    // Channel 0 gets nothing in this block, so the reference is fed null for it.
    perChannel.AddChannelSamples(1, right.data(), 3);
    const float* rightOnly[] = {nullptr, right.data()};
    whole.ProcessInput(rightOnly, 3, 2);
    expectSameValues("left out ");

    perChannel.AddChannelSamples(0, left.data(), 3);
    // The samples just given for channel 0 don't count either: the reference is fed a block with
    // no buffers at all.
    perChannel.AddChannelSamples(1, nullptr, 3);
    whole.ProcessInput(nullptr, 3, 2);
    expectSameValues("null last ");
}

TEST(MeterSource, FeedAllocatesNothingOnceSetUp)
{
    TestMeterBlock block(48000.0, 7);
    LevelDetector level;
    MidPeak mid;
    SidePeak side;
    Excess excess;
    GainReduction reduction;
    Gain gain;
    YMeters::YSourceSingleValue* sources[] = {&level, &mid, &side, &excess, &reduction, &gain};
    for (YMeters::YSourceSingleValue* source : sources)
    {
        source->SetBlock(&block);
        source->SetChannelsAndSampleRate(2, 48000.0);
        source->SetHistorySize(64);
    }
    // Set up before the counter starts, as are the rings, because these may allocate.
    StereoBlock input(512, 0.3f, -0.6f);
    AllocationCounter counter;
    for (int i = 0; i < 4; ++i)
        for (YMeters::YSourceSingleValue* source : sources)
        {
            source->ProcessInput(input.Channels(), 512, 2);
            // Silence has to be free of allocations too. The 512 samples before it close 73
            // periods of 7, so the ring of 64 wraps within a single block.
            source->ProcessInput(nullptr, 100, 2);
        }
    EXPECT_EQ(counter.GetCount(), 0);
}
} // namespace
