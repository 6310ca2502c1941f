/*
 * Feeds synthetic tones, constant levels, silence and damaged samples to the loudness and loudness
 * range sources and checks their readings. Signals pass through one helper that cuts them into
 * host-sized blocks, so the measuring windows are filled across many calls. Readings are positions
 * on a scale from −36 LU to +18 LU, while the maximum is checked as formatted text or in LU. A
 * source keeps its state between feeds, so the order of feeds, mode changes and resets within a
 * test matters.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/meters/YMeterLoudnessRangeSource.h"
#include "gui/meters/YMeterLoudnessSource.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using LoudnessMode = YMeters::YSourceLoudnessEBU::Mode;

// count samples of a 997 Hz sine per channel; a zero amplitude is a missing channel.
struct LoudnessSine
{
    // The pointers refer to the sample buffers inside channels. They survive the growth of the
    // outer vector, since moving an inner vector keeps its buffer, but a copy of this object would
    // still point into the original. At 997 Hz each second holds whole cycles, so buffers of whole
    // seconds can follow one another without a jump in phase.
    LoudnessSine(double rate, int32_t count, std::vector<float> amplitudes) : rate(rate)
    {
        for (size_t c = 0; c < amplitudes.size(); ++c)
        {
            channels.emplace_back(size_t(count));
            for (int32_t i = 0; i < count; ++i)
                channels[c][size_t(i)] = float(amplitudes[c] * std::sin(2.0 * M_PI * 997.0 * i / rate));
            pointers.push_back(amplitudes[c] != 0.0f ? channels[c].data() : nullptr);
        }
    }
    int32_t ChannelCount() const { return int32_t(pointers.size()); }

    double rate;
    std::vector<std::vector<float>> channels;
    std::vector<const float*> pointers;
};

// Feeds in host blocks of 512 samples.
template <class Source>
void FeedLoudness(Source& source, const float* const* channels, int32_t count, int32_t channelCount)
{
    // The last block may be shorter: 48000 samples make 93 full blocks and one of 384. A null
    // array or a null channel is passed on as null and never offset.
    for (int32_t done = 0; done < count; done += 512)
    {
        const int32_t n = std::min(512, count - done);
        std::vector<const float*> shifted;
        for (int32_t c = 0; c < channelCount; ++c)
            shifted.push_back(channels && channels[c] ? channels[c] + done : nullptr);
        source.ProcessInput(channels ? shifted.data() : nullptr, n, channelCount);
    }
}

// Maps −36 LU to 0 and +18 LU to 1, so 0 LU lies at 36 / 54 = 0.667. Nothing is clamped, so louder
// values exceed 1.
double LoudnessPosition(double loudness)
{
    return (loudness + 36.0) / 54.0;
}
} // namespace

TEST(MeterLoudnessSource, AFullScaleSineOnOneChannelReadsTwentyLU)
{
    YMeters::YSourceLoudnessEBU source;
    source.SetChannelsAndSampleRate(2, 48000.0);
    LoudnessSine sine(48000.0, 48000, {1.0f, 0.0f});
    FeedLoudness(source, sine.pointers.data(), 48000, 2);
    // 20 LU lies at (20 + 36) / 54 = 1.037.
    EXPECT_NEAR(source.GetValue(), 1.037, 0.001); // above the top: no upper clamp
    EXPECT_EQ(source.FormatValue(source.GetMaximum()), YString("20.0"));
}

TEST(MeterLoudnessSource, UnfilteredPowersAndChannelWeights)
{
    struct Case
    {
        std::vector<float> levels;
        double power;
    };
    // Channels 0 to 2 count once, 3 and above 1.41 times.
    for (const Case& c : {Case{{1.0f, 1.0f}, 2.0}, Case{{0.5f, 0.0f, 0.0f, 0.5f}, 0.25 * 2.41},
                          Case{{0.0f, 0.0f, 1.0f, 0.0f, 1.0f}, 2.41}})
    {
        YMeters::YSourceLoudnessEBU source;
        // The inputs are constant levels, which the high-pass part of the K-weighting would
        // remove; unfiltered, the mean square is simply the level squared.
        source.SetPrefiltering(false);
        const int32_t channels = int32_t(c.levels.size());
        source.SetChannelsAndSampleRate(channels, 48000.0);
        std::vector<std::vector<float>> buffers;
        std::vector<const float*> pointers;
        for (float level : c.levels)
        {
            // 20000 samples last 0.417 s at 48 kHz, just enough to fill the 0.4 s momentary
            // window.
            buffers.emplace_back(20000, level);
            pointers.push_back(buffers.back().data());
        }
        FeedLoudness(source, pointers.data(), 20000, channels);
        // 22.309 is the −0.691 offset of BS.1770 plus the 23 that turns LUFS into LU. A power of 2
        // gives 3.010 + 22.309 = 25.319 LU.
        EXPECT_NEAR(source.GetValue(), LoudnessPosition(10.0 * std::log10(c.power) + 22.309), 1e-6) << c.power;
    }
}

TEST(MeterLoudnessSource, SilenceReadsSilence)
{
    YMeters::YSourceLoudnessEBU source;
    source.SetChannelsAndSampleRate(2, 48000.0);
    for (LoudnessMode mode : {LoudnessMode::Momentary, LoudnessMode::ShortTerm, LoudnessMode::Integrated})
    {
        source.SetMode(mode);
        FeedLoudness(source, nullptr, 48000, 2);
        EXPECT_EQ(source.GetValue(), 0.0);
        EXPECT_EQ(source.FormatValue(source.GetMaximum()), YString("silence"));
    }
}

TEST(MeterLoudnessSource, IntegratedModeMeasuresOnlyWhileSelected)
{
    YMeters::YSourceLoudnessEBU source;
    source.SetChannelsAndSampleRate(1, 16000.0);
    LoudnessSine loud(16000.0, 32000, {0.5f});
    LoudnessSine quiet(16000.0, 32000, {0.05f});
    source.SetMode(LoudnessMode::Integrated);
    FeedLoudness(source, loud.pointers.data(), 32000, 1);
    const double integrated = source.GetValue();
    EXPECT_GT(integrated, 0.5);
    source.SetMode(LoudnessMode::Momentary);
    FeedLoudness(source, quiet.pointers.data(), 32000, 1);
    // The quiet tone has a tenth of the amplitude, so it reads 20 dB lower, or 20 / 54 = 0.37 of
    // the scale.
    EXPECT_LT(source.GetValue(), integrated - 0.3);
    // Back in integrated mode, the quiet part was never measured.
    source.SetMode(LoudnessMode::Integrated);
    FeedLoudness(source, loud.pointers.data(), 512, 1);
    EXPECT_NEAR(source.GetValue(), integrated, 0.001);
    source.Reset();
    // 512 samples are 32 ms at 16 kHz, too short to complete a 0.4 s gating block, so after the
    // reset there is nothing to integrate yet.
    FeedLoudness(source, loud.pointers.data(), 512, 1);
    EXPECT_EQ(source.GetValue(), 0.0);
}

TEST(MeterLoudnessSource, DetectMaximumKeepsTheLoudestReading)
{
    YMeters::YSourceLoudnessEBU source;
    source.SetChannelsAndSampleRate(1, 16000.0);
    source.SetDetectMaximum(true);
    LoudnessSine loud(16000.0, 16000, {0.5f});
    FeedLoudness(source, loud.pointers.data(), 16000, 1);
    const double loudest = source.GetMaximum();
    // A second of silence outlasts the momentary window, so the value drops to the floor while the
    // maximum holds.
    FeedLoudness(source, nullptr, 16000, 1);
    EXPECT_EQ(source.GetMaximum(), loudest);
    EXPECT_EQ(source.GetValue(), 0.0);
}

TEST(MeterLoudnessSource, NonFiniteSamplesLeaveWithTheWindow)
{
    YMeters::YSourceLoudnessEBU source;
    source.SetChannelsAndSampleRate(1, 16000.0);
    for (bool prefilter : {true, false})
    {
        source.SetPrefiltering(prefilter);
        LoudnessSine sine(16000.0, 16000, {0.5f});
        FeedLoudness(source, sine.pointers.data(), 16000, 1);
        const double clean = source.GetValue();
        // A NaN that entered a running sum or a recursive filter would stay there for good. The
        // reading therefore has to be finite right after the damage and return to its earlier
        // value once a second of good samples has replaced the window.
        std::vector<float> damaged(100, NAN);
        damaged[7] = INFINITY;
        const float* pointers[] = {damaged.data()};
        FeedLoudness(source, pointers, 100, 1);
        EXPECT_TRUE(std::isfinite(source.GetValue()));
        FeedLoudness(source, sine.pointers.data(), 16000, 1);
        EXPECT_NEAR(source.GetValue(), clean, 0.002) << prefilter;
    }
}

TEST(MeterLoudnessSource, SettingsRoundTrip)
{
    YMeters::YSourceLoudnessEBU source;
    YXMLItem element("Source");
    source.StoreSettings(YStoreContext{true, &element});
    // The mode is written even at its default, the two flags only when they differ from theirs.
    EXPECT_EQ(element.GetAttributeWithDefault("Mode", YString()), YString("Momentary"));
    EXPECT_FALSE(element.HasAttribute("Prefiltering"));
    EXPECT_FALSE(element.HasAttribute("DetectMaximum"));

    source.SetMode(LoudnessMode::ShortTerm);
    source.SetPrefiltering(false);
    source.SetDetectMaximum(true);
    source.StoreSettings(YStoreContext{true, &element});
    EXPECT_EQ(element.GetAttributeWithDefault("Mode", YString()), YString("ShortTerm"));
    EXPECT_EQ(element.GetAttributeWithDefault("Prefiltering", YString()), YString("0"));
    EXPECT_EQ(element.GetAttributeWithDefault("DetectMaximum", YString()), YString("1"));

    // Missing attributes: the mode stays, prefiltering on, detect maximum off.
    YXMLItem bare("Source");
    source.StoreSettings(YStoreContext{false, &bare});
    EXPECT_EQ(source.GetMode(), LoudnessMode::ShortTerm);
    EXPECT_TRUE(source.GetPrefiltering());
    EXPECT_FALSE(source.GetDetectMaximum());

    YXMLItem named("Source");
    named.SetAttribute("Mode", "integrated");
    source.StoreSettings(YStoreContext{false, &named});
    EXPECT_EQ(source.GetMode(), LoudnessMode::Integrated);
    // An unknown name selects Momentary, unlike a missing attribute, which leaves the mode alone.
    named.SetAttribute("Mode", "Loudest");
    source.StoreSettings(YStoreContext{false, &named});
    EXPECT_EQ(source.GetMode(), LoudnessMode::Momentary);
}

TEST(MeterLoudnessRangeSource, ASteadyToneHasNoRange)
{
    YMeters::YSourceLoudnessRangeEBU source;
    source.SetChannelsAndSampleRate(1, 16000.0);
    LoudnessSine sine(16000.0, 16000 * 8, {0.5f});
    FeedLoudness(source, sine.pointers.data(), 16000 * 8, 1);
    // For this source the maximum carries the range in LU, while the value and second value are
    // the positions of its lower and upper bounds.
    EXPECT_LT(source.GetMaximum(), 0.01);
    EXPECT_GT(source.GetValue(), 0.5);
    EXPECT_NEAR(source.GetValue(), source.GetSecondValue(), 0.001);
}

TEST(MeterLoudnessRangeSource, AlternatingLevelsSpanTheirDifference)
{
    YMeters::YSourceLoudnessRangeEBU source;
    source.SetChannelsAndSampleRate(1, 16000.0);
    const int32_t segment = 16000 * 10;
    // A 997 Hz sine reads 0.69 dB louder after the K-weighting: -20 and -30 LUFS.
    const float loudAmplitude = float(std::sqrt(2.0) * std::pow(10.0, (-20.0 + 0.691 - 0.69) / 20.0));
    LoudnessSine loud(16000.0, segment, {loudAmplitude});
    LoudnessSine quiet(16000.0, segment, {loudAmplitude / float(std::sqrt(10.0))});
    for (int32_t round = 0; round < 4; ++round)
    {
        // Ten seconds per level is well beyond the 3 s short-term window, so most readings lie on
        // one of the two levels and few on the slopes between them.
        FeedLoudness(source, loud.pointers.data(), segment, 1);
        FeedLoudness(source, quiet.pointers.data(), segment, 1);
    }
    EXPECT_NEAR(source.GetMaximum(), 10.0, 0.1);
    EXPECT_EQ(source.FormatValue(source.GetMaximum()), YString("10.0"));
    // In LU, −30 and −20 LUFS are −7 and +3.
    EXPECT_NEAR(source.GetValue(), LoudnessPosition(-7.0), 0.01);
    EXPECT_NEAR(source.GetSecondValue(), LoudnessPosition(3.0), 0.01);
}

TEST(MeterLoudnessRangeSource, SilenceReadsSilence)
{
    YMeters::YSourceLoudnessRangeEBU source;
    source.SetChannelsAndSampleRate(2, 16000.0);
    FeedLoudness(source, nullptr, 16000 * 4, 2);
    EXPECT_EQ(source.GetValue(), 0.0);
    EXPECT_EQ(source.GetSecondValue(), 0.0);
    EXPECT_EQ(source.FormatValue(source.GetMaximum()), YString("silence"));
}

TEST(MeterLoudnessRangeSource, BothBoundsFillTheirRings)
{
    TestMeterBlock block(16000.0, 1600);
    block.SetTimeGraphStatic(false);
    YMeters::YSourceLoudnessRangeEBU source;
    source.SetBlock(&block);
    source.SetChannelsAndSampleRate(1, 16000.0);
    source.SetHistorySize(100);
    LoudnessSine loud(16000.0, 16000 * 5, {0.5f});
    FeedLoudness(source, loud.pointers.data(), 16000 * 5, 1);
    std::vector<float> lower, upper;
    // Starting at −1 makes a position that was never set fail the checks below.
    int32_t lowerPosition = -1, upperPosition = -1;
    source.CopySecondHistory(0, lower, lowerPosition);
    source.CopySecondHistory(1, upper, upperPosition);
    ASSERT_EQ(lower.size(), 100u);
    ASSERT_EQ(upper.size(), 100u);
    EXPECT_EQ(lowerPosition, 50); // 50 periods of 0.1 s
    EXPECT_EQ(upperPosition, 50);
    // The position is the next slot to write, so the latest entry is at 49. The rings hold floats,
    // hence the casts.
    EXPECT_FLOAT_EQ(lower[49], float(source.GetValue()));
    EXPECT_FLOAT_EQ(upper[49], float(source.GetSecondValue()));
    EXPECT_EQ(lower[60], 0.0f); // the floor
}
