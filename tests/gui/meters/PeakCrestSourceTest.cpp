/*
 * Feeds computed sines, clicks, squares and damaged samples to the peak, true peak and crest
 * sources and compares the readings with values worked out by hand. A signal test first sets the
 * channel count and rate on a source, with a block and history size where the timing needs them,
 * then pushes samples through FeedPeakMono. GetValue gives the current level, which may fall
 * again, while GetMaximum gives the held one, and the transform types turn either into a meter
 * position with ToMeter. The last tests cover the stored crest settings and the absence of
 * allocations while sources process.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/meters/YMeterCrestSource.h"
#include "gui/meters/YMeterLoudnessRangeSource.h"
#include "gui/meters/YMeterLoudnessSource.h"
#include "gui/meters/YMeterPeakSources.h"
#include "gui/meters/YMeterTransforms.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using TruePeakSource = YMeters::YSourceTransformLog1<YMeters::YSourceTruePeak>;
using CrestSource = YMeters::YSourceTransformLog2<YMeters::YSourceCrest>;

// The frequency is in cycles per sample, so 1000.0 / 48000.0 is 1 kHz at 48 kHz, and the phase is
// in radians. Each call starts again at index 0, so feeding one result twice is seamless only when
// it holds whole periods.
std::vector<float> PeakSine(int32_t count, double cyclesPerSample, double phase, float amplitude = 1.0f)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        samples[size_t(i)] = float(amplitude * std::sin(2.0 * M_PI * cyclesPerSample * i + phase));
    return samples;
}

// Cuts the samples into blocks, the last one shorter: 48000 samples give 93 blocks of 512 and one
// of 384. An empty vector feeds nothing, and the block length must be above zero or the loop would
// not advance.
template <class Source>
void FeedPeakMono(Source& source, const std::vector<float>& samples, int32_t block = 512)
{
    for (size_t done = 0; done < samples.size(); done += size_t(block))
    {
        const float* channels[] = {samples.data() + done};
        source.ProcessInput(channels, int32_t(std::min(samples.size() - done, size_t(block))), 1);
    }
}

// Takes an amplitude, not a power: 0.25 gives −12.04. Zero would give minus infinity, so the tests
// pass only readings above zero.
double PeakDecibels(double value)
{
    return 20.0 * std::log10(value);
}
} // namespace

TEST(MeterTruePeakSource, OversamplingReachesAtLeast192kHz)
{
    struct Case
    {
        double rate;
        int32_t factor;
    };
    // The factor is the smallest whole number that brings the rate to 192 kHz or more. Four times
    // 44100 is only 176400, so it takes 5; 32000 reaches 192000 exactly with 6; rates already
    // there keep 1.
    for (const Case& c : {Case{44100.0, 5}, Case{48000.0, 4}, Case{88200.0, 3}, Case{96000.0, 2}, Case{192000.0, 1},
                          Case{384000.0, 1}, Case{32000.0, 6}})
    {
        YMeters::YSourceTruePeak source;
        source.SetChannelsAndSampleRate(2, c.rate);
        EXPECT_EQ(source.GetOversamplingFactor(), c.factor) << c.rate;
    }
}

TEST(MeterTruePeakSource, AQuarterRateSineAt45DegreesPeaksBetweenItsSamples)
{
    // The sine peaks half-way between two samples. Four and two times
    // oversampling land on the peak; five times at 44.1 kHz land 0.1 sample
    // beside it, at cos(2π · 0.1 / 4): −0.107 dB.
    struct Case
    {
        double rate, truePeak;
    };
    for (const Case& c : {Case{44100.0, -0.107}, Case{48000.0, 0.0}, Case{96000.0, 0.0}})
    {
        TruePeakSource truePeak;
        YMeters::YSourcePeak samplePeak;
        truePeak.SetChannelsAndSampleRate(1, c.rate);
        samplePeak.SetChannelsAndSampleRate(1, c.rate);
        // A quarter cycle per sample from 45 degrees puts the samples at 45, 135, 225 and 315
        // degrees. Each has the magnitude 0.7071, which is the −3.01 dB expected of the sample
        // peak.
        const std::vector<float> sine = PeakSine(8192, 0.25, M_PI / 4.0);
        FeedPeakMono(truePeak, sine);
        FeedPeakMono(samplePeak, sine);
        // The sine's onset overshoots; a reset keeps the filter history, so
        // the readings after it see the steady sine only.
        truePeak.Reset();
        samplePeak.Reset();
        // 8192 samples are 2048 whole periods, so this feed continues the first one without a
        // jump. A break in phase here would make the filter overshoot again and spoil the maximum.
        FeedPeakMono(truePeak, sine);
        FeedPeakMono(samplePeak, sine);
        EXPECT_NEAR(PeakDecibels(truePeak.GetMaximum()), c.truePeak, 0.01) << c.rate;
        EXPECT_NEAR(PeakDecibels(samplePeak.GetMaximum()), -3.01, 0.01) << c.rate;
        // The meter is linear in decibels over a range of 80 dB with 0 dB at 1, so −0.107 dB gives
        // 0.9987.
        EXPECT_NEAR(truePeak.ToMeter(truePeak.GetMaximum()), 1.0 + c.truePeak / 80.0, 0.001) << c.rate;
    }
    // At 192 kHz nothing is reconstructed: the true peak is the sample peak.
    TruePeakSource plain;
    plain.SetChannelsAndSampleRate(1, 192000.0);
    FeedPeakMono(plain, PeakSine(8192, 0.25, M_PI / 4.0));
    EXPECT_NEAR(PeakDecibels(plain.GetMaximum()), -3.01, 0.01);
}

TEST(MeterPeakSource, HoldsFourPeriodsThenReleasesWith5ms)
{
    // With 100 samples per pixel, each 100-sample feed below is one period of the hold.
    TestMeterBlock block(48000.0, 100);
    YMeters::YSourcePeak source;
    source.SetBlock(&block);
    source.SetChannelsAndSampleRate(1, 48000.0);
    source.SetHistorySize(64);
    std::vector<float> click(100, 0.0f);
    click[10] = 1.0f;
    FeedPeakMono(source, click, 100);
    EXPECT_DOUBLE_EQ(source.GetValue(), 1.0);
    const std::vector<float> silence(100, 0.0f);
    for (int32_t period = 0; period < 3; ++period)
        FeedPeakMono(source, silence, 100);
    EXPECT_DOUBLE_EQ(source.GetValue(), 1.0);
    // The fourth silent period ends the hold; then the square falls with a
    // 5 ms time constant: 4.34 dB per 240 samples, 5.43 dB over 3 periods.
    FeedPeakMono(source, silence, 100);
    const double start = source.GetValue();
    EXPECT_LT(start, 1.0);
    for (int32_t period = 0; period < 3; ++period)
        FeedPeakMono(source, silence, 100);
    // The square decays as exp(−t / 5 ms), and 10 · log10(e) is 4.34 dB for each 240 samples at 48
    // kHz. The fall is measured from the level after the fourth silent period, so it does not
    // depend on how much of that period was already release.
    EXPECT_NEAR(PeakDecibels(source.GetValue()) - PeakDecibels(start), -4.34 * 300.0 / 240.0, 0.01);
    // The release acts on the current value only; the maximum keeps the click.
    EXPECT_DOUBLE_EQ(source.GetMaximum(), 1.0);
}

TEST(MeterPeakSources, NonFiniteSamplesNeverStick)
{
    // At 48 kHz the true peak oversamples by 4, at 192 kHz by 1, so the damaged samples pass both
    // with and without reconstruction.
    for (double rate : {48000.0, 192000.0})
    {
        YMeters::YSourceTruePeak truePeak;
        YMeters::YSourcePeak samplePeak;
        for (YMeters::YSourcePeak* source : {static_cast<YMeters::YSourcePeak*>(&truePeak), &samplePeak})
        {
            source->SetChannelsAndSampleRate(1, rate);
            std::vector<float> damaged = PeakSine(2048, 0.01, 0.0, 0.5f);
            // Comparisons with NaN are false, and an infinity that entered a maximum could not be
            // replaced by a finite sample. One of each kind is fed, with both signs of infinity.
            damaged[100] = NAN;
            damaged[200] = INFINITY;
            damaged[300] = -INFINITY;
            FeedPeakMono(*source, damaged);
            // At 0.01 cycles per sample the sine meets its crest exactly, at sample 25 first, so
            // the sample peak and the true peak both read 0.5.
            FeedPeakMono(*source, PeakSine(48000, 0.01, 0.0, 0.5f));
            EXPECT_TRUE(std::isfinite(source->GetMaximum())) << rate;
            EXPECT_NEAR(source->GetMaximum(), 0.5, 0.01) << rate;
            EXPECT_NEAR(source->GetValue(), 0.5, 0.01) << rate;
        }
    }
}

TEST(MeterCrestSource, SineSquareAndSilence)
{
    struct Case
    {
        const char* name;
        std::vector<float> samples;
        double crest;
    };
    // The sign flips each 50 samples while the magnitude stays 1, so peak and RMS are equal and
    // the crest is 1.
    std::vector<float> square(48000);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    for (const Case& c : {Case{"sine", PeakSine(48000, 1000.0 / 48000.0, 0.0), std::sqrt(2.0)},
                          Case{"square", square, 1.0}, Case{"silence", std::vector<float>(48000, 0.0f), 1.0}})
    {
        // The source is set up for two channels but fed one, and the crest must still be that of
        // the fed channel.
        CrestSource source;
        source.SetChannelsAndSampleRate(2, 48000.0);
        FeedPeakMono(source, c.samples);
        // The source holds RMS over peak, the reciprocal of the crest: a sine reads 0.7071.
        // Silence must read 1 and not the undefined 0 / 0.
        EXPECT_NEAR(1.0 / source.GetValue(), c.crest, 0.002) << c.name;
        // The crest meter spans 40 dB: the sine's −3.01 dB lands at 0.925, a crest of 1 at the
        // top.
        EXPECT_NEAR(source.ToMeter(source.GetValue()), (-PeakDecibels(c.crest) + 40.0) / 40.0, 0.001) << c.name;
    }
}

TEST(MeterCrestSource, PrefilteringRaisesTheCrestOfALowSine)
{
    // Indexed by the flag: slot 0 without the prefilter, slot 1 with it. A higher crest means that
    // the filter lowers the RMS of the 50 Hz sine in relation to its peak.
    double crest[2] = {};
    for (bool prefilter : {false, true})
    {
        CrestSource source;
        source.SetPrefiltering(prefilter);
        source.SetChannelsAndSampleRate(1, 48000.0);
        FeedPeakMono(source, PeakSine(48000, 50.0 / 48000.0, 0.0));
        crest[prefilter] = 1.0 / source.GetValue();
    }
    EXPECT_GT(crest[1], crest[0] * 1.1);
}

TEST(MeterCrestSource, TheReadoutShowsTheHeldCrest)
{
    CrestSource source;
    source.SetChannelsAndSampleRate(1, 48000.0);
    // One click per 16 samples: RMS 1/4 of the peak, a crest of 4 (12.04 dB).
    // The larger crest while the window fills is held for 2 s.
    std::vector<float> clicks(48000 * 3, 0.0f);
    for (size_t i = 0; i < clicks.size(); i += 16)
        clicks[i] = 1.0f;
    // Three seconds outlast the 2 s hold, so the larger crest from the filling window has been let
    // go by the time the readout is checked.
    FeedPeakMono(source, clicks);
    EXPECT_NEAR(source.GetMaximum(), 0.25, 0.001);
    EXPECT_EQ(source.FormatValue(source.GetMaximum()), YString("-12.0"));
}

TEST(MeterCrestSource, SettingsRoundTripAndWindowLength)
{
    YMeters::YSourceCrest source;
    EXPECT_FALSE(source.GetPrefiltering());
    YXMLItem element("Source");
    // A context with true writes the settings into the element, one with false reads them from it.
    source.StoreSettings(YStoreContext{true, &element});
    EXPECT_EQ(element.GetAttributeWithDefault("Prefiltering", YString()), YString("0"));
    EXPECT_FALSE(element.HasAttribute("RMSLength"));
    source.SetRMSLength(1.0);
    source.StoreSettings(YStoreContext{true, &element});
    EXPECT_TRUE(element.HasAttribute("RMSLength"));

    // Reading an element without attributes turns prefiltering on, although a new source starts
    // with it off, and returns the length from 1.0 to 0.1.
    YXMLItem bare("Source");
    source.StoreSettings(YStoreContext{false, &bare});
    EXPECT_TRUE(source.GetPrefiltering());
    EXPECT_DOUBLE_EQ(source.GetRMSLength(), 0.1);
    // A damaged length never sizes a huge window.
    YXMLItem damaged("Source");
    damaged.SetAttribute("RMSLength", "1e12");
    source.StoreSettings(YStoreContext{false, &damaged});
    EXPECT_DOUBLE_EQ(source.GetRMSLength(), YMeters::YSourceCrest::kMaxRMSLength);
    // A negative length is not limited like a huge one but reads as 0.1, the same as a missing
    // attribute.
    damaged.SetAttribute("RMSLength", "-1");
    source.StoreSettings(YStoreContext{false, &damaged});
    EXPECT_DOUBLE_EQ(source.GetRMSLength(), 0.1);
}

TEST(MeterLoudnessAndPeakSources, ProcessingAllocatesNothingOnceSetUp)
{
    TestMeterBlock block(48000.0, 240);
    std::vector<std::unique_ptr<YMeters::YSource>> sources;
    sources.push_back(std::make_unique<TruePeakSource>());
    sources.push_back(std::make_unique<CrestSource>());
    for (int32_t mode = 0; mode < 3; ++mode)
    {
        auto loudness = std::make_unique<YMeters::YSourceLoudnessEBU>();
        loudness->SetMode(YMeters::YSourceLoudnessEBU::Mode(mode));
        sources.push_back(std::move(loudness));
    }
    sources.push_back(std::make_unique<YMeters::YSourceLoudnessRangeEBU>());
    for (auto& source : sources)
    {
        source->SetBlock(&block);
        source->SetChannelsAndSampleRate(2, 48000.0);
        source->SetHistorySize(300);
    }
    const std::vector<float> left = PeakSine(1024, 0.01, 0.0), right = PeakSine(1024, 0.013, 1.0);
    const float* channels[] = {left.data(), right.data()};
    // Counting starts only here, after the block, rate and history size are set, because set-up
    // may allocate its buffers.
    AllocationCounter counter;
    for (int32_t b = 0; b < 48000 * 4 / 1024; ++b)
        for (auto& source : sources)
        {
            // A click on a readout resets a source while it is fed.
            if (b == 100)
                source->Reset();
            // One block in seven passes null instead of channels, so the path for missing input is
            // held to the same rule. The loop runs 187 blocks, about 4 s.
            source->ProcessInput(b % 7 == 3 ? nullptr : channels, 1024, 2);
        }
    EXPECT_EQ(counter.GetCount(), 0);
}
