/*
 * Exercises the oversampler around an effect: Upsample fills a channel state's upsampled input,
 * the effect writes the upsampled output, and Downsample brings that back to the host rate.
 * Configure picks the filters for a factor, quality and rate, and each channel state is reset
 * against that choice before use. The tests cover latency and tail, the level and delay of a round
 * trip, leftover history after a change, non-finite samples, and the silent and accumulating
 * paths.
 */
#include "framework/dsp/YAudioOversampler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SignalTestSupport.h"

namespace
{
using ChannelState = YAudioOversampler::ChannelState;

// Up- and downsamples the signal in host blocks of the given length, with an
// effect that passes its input through.
std::vector<float> RoundTrip(YAudioOversampler& oversampler, ChannelState& state, const std::vector<float>& input,
                             int32_t block)
{
    std::vector<float> output(input.size());
    const int32_t factor = oversampler.GetFactor();
    for (size_t position = 0; position < input.size(); position += size_t(block))
    {
        const int32_t count = int32_t(std::min(input.size() - position, size_t(block)));
        oversampler.Upsample(state, input.data() + position, count);
        // This copy is the effect. Downsample reads the output buffer, so without it the samples
        // from Upsample would never come back.
        std::copy_n(state.GetUpsampledInput(), count * factor, state.GetUpsampledOutput());
        oversampler.Downsample(state, output.data() + position, count, false);
    }
    return output;
}

std::unique_ptr<ChannelState> ResetState(const YAudioOversampler& oversampler)
{
    auto state = std::make_unique<ChannelState>();
    oversampler.ResetChannel(*state);
    return state;
}

struct DesignCase
{
    int32_t factor;
    bool highQuality;
    double rate;
    int32_t taps; // 0: no FIR kernel in use
    int32_t latency;
    int32_t tail;
};

TEST(YAudioOversampler, KernelLatencyAndTailFollowFactorQualityAndRate)
{
    // The FIR latencies are 3 * (taps - 1) / factor in host samples, such as 3 * 512 / 4 = 384,
    // and the tail is taps - 1. The long kernel belongs to the two cases that reach 384 kHz, 4 *
    // 96000 and 8 * 48000. Both IIR cases report no latency and a tail of 1024.
    const DesignCase cases[] = {
        {1, true, 44100.0, 0, 0, 0},       {4, true, 44100.0, 513, 384, 512},   {4, true, 96000.0, 2049, 1536, 2048},
        {2, true, 48000.0, 513, 768, 512}, {8, true, 48000.0, 2049, 768, 2048}, {2, false, 44100.0, 0, 0, 1024},
        {16, false, 192000.0, 0, 0, 1024},
    };
    for (const DesignCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.factor << (c.highQuality ? " HQ at " : " IIR at ") << c.rate);
        YAudioOversampler oversampler;
        oversampler.Configure(c.factor, c.highQuality, c.rate);
        if (c.taps > 0)
        {
            EXPECT_EQ(oversampler.GetKernelTaps(), c.taps);
        }
        EXPECT_EQ(oversampler.GetLatency(), c.latency);
        EXPECT_EQ(oversampler.GetTailLength(), c.tail);
    }
}

TEST(YAudioOversampler, ConfigureReportsOnlyRealChangesAndClampsTheFactor)
{
    YAudioOversampler oversampler;
    EXPECT_TRUE(oversampler.Configure(4, true, 44100.0));
    EXPECT_FALSE(oversampler.Configure(4, true, 44100.0));
    EXPECT_TRUE(oversampler.Configure(4, true, 48000.0));
    EXPECT_TRUE(oversampler.Configure(4, false, 48000.0));
    EXPECT_TRUE(oversampler.Configure(99, false, 48000.0));
    EXPECT_EQ(oversampler.GetFactor(), YAudioOversampler::kMaxFactor);
    EXPECT_TRUE(oversampler.Configure(-3, false, 48000.0));
    EXPECT_EQ(oversampler.GetFactor(), 1);

    // A host rate that cannot be right still gives working filters.
    for (const bool highQuality : {true, false})
    {
        EXPECT_TRUE(oversampler.Configure(4, highQuality, 0.0));
        auto state = ResetState(oversampler);
        const std::vector<float> output = RoundTrip(oversampler, *state, Sine(4096, 1000.0, 44100.0), 512);
        EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](float sample) { return std::isfinite(sample); }));
        // The first half is skipped because it contains the latency and the settling of the
        // filters.
        EXPECT_GT(RootMeanSquare(output, 2048, 4096), 0.5);
    }
}

TEST(YAudioOversampler, HighQualityRoundTripKeepsTheLevelAndDelaysByTheLatency)
{
    for (const double rate : {44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        YAudioOversampler oversampler;
        oversampler.Configure(4, true, rate);
        auto state = ResetState(oversampler);
        const std::vector<float> input = Sine(size_t(rate), 1000.0, rate, 0.5);
        // 441 has no common factor with 512 or 2048, so the host blocks keep shifting against any
        // internal block of such a size.
        const std::vector<float> output = RoundTrip(oversampler, *state, input, 441);

        const size_t latency = size_t(oversampler.GetLatency());
        // The start-up transient is left out, and starting beyond the latency also keeps i -
        // latency from wrapping below zero in unsigned arithmetic.
        const size_t settled = latency + 4096;
        double worst = 0.0;
        for (size_t i = settled; i < input.size(); ++i)
            worst = std::max(worst, double(std::fabs(output[i] - input[i - latency])));
        EXPECT_LT(worst, 1e-3); // one sample off would differ by about 0.03
        // The input window is shifted back by the latency so that both levels come from the same
        // stretch of signal.
        const double gain = RootMeanSquare(output, settled, input.size()) /
                            RootMeanSquare(input, settled - latency, input.size() - latency);
        EXPECT_NEAR(Decibels(gain), 0.0, 0.1);
        // Silence until the linear-phase filters' pre-ringing begins.
        for (size_t i = 0; i < latency / 2; ++i)
            ASSERT_LT(std::fabs(output[i]), 1e-6) << i;
    }
}

TEST(YAudioOversampler, IIRRoundTripHasNoLatencyAndKeepsTheLevel)
{
    YAudioOversampler oversampler;
    oversampler.Configure(2, false, 44100.0);
    ASSERT_EQ(oversampler.GetLatency(), 0);
    auto state = ResetState(oversampler);
    const std::vector<float> input = Sine(44100, 1000.0, 44100.0, 0.5);
    const std::vector<float> output = RoundTrip(oversampler, *state, input, 512);
    // Recursive filters shift phase unevenly, so only the level is compared, over the same window
    // on both sides because there is no latency.
    const double gain = RootMeanSquare(output, 4096, input.size()) / RootMeanSquare(input, 4096, input.size());
    EXPECT_NEAR(Decibels(gain), 0.0, 0.1);
}

TEST(YAudioOversampler, ChangingTheQualityResetsEveryChannelState)
{
    YAudioOversampler oversampler;
    oversampler.Configure(4, true, 44100.0);
    std::unique_ptr<ChannelState> states[] = {ResetState(oversampler), ResetState(oversampler)};
    const std::vector<float> loud = Sine(700, 3000.0, 44100.0);
    const std::vector<float> silence(2048, 0.0f);

    // Starting from high quality, this order switches to IIR and back, so both directions are
    // tried and each Configure is a real change.
    for (const bool highQuality : {false, true})
    {
        SCOPED_TRACE(highQuality);
        for (auto& state : states)
            RoundTrip(oversampler, *state, loud, 700);
        ASSERT_TRUE(oversampler.Configure(4, highQuality, 44100.0));
        for (auto& state : states)
        {
            oversampler.ResetChannel(*state);
            // 2048 samples of silence exceed the high-quality latency of 384, so anything left
            // over from the loud run would surface here.
            for (float sample : RoundTrip(oversampler, *state, silence, 256))
                ASSERT_LT(std::fabs(sample), 1e-6);
        }
    }
}

TEST(YAudioOversampler, NaNAndInfiniteInputOrEffectOutputComeOutAsSilence)
{
    for (const bool highQuality : {true, false})
    {
        SCOPED_TRACE(highQuality);
        YAudioOversampler oversampler;
        oversampler.Configure(4, highQuality, 48000.0);
        auto state = ResetState(oversampler);
        std::vector<float> input = Sine(48000, 1000.0, 48000.0, 0.5);
        // In a recursive filter one NaN would feed back into all later output, so it must not
        // reach the filter history.
        input[1000] = std::numeric_limits<float>::quiet_NaN();
        input[1001] = std::numeric_limits<float>::infinity();
        for (float sample : RoundTrip(oversampler, *state, input, 256))
            ASSERT_TRUE(std::isfinite(sample));

        // The effect's own NaN output.
        const std::vector<float> clean = Sine(256, 1000.0, 48000.0, 0.5);
        std::vector<float> output(256);
        oversampler.Upsample(*state, clean.data(), 256);
        std::fill_n(state->GetUpsampledOutput(), 4 * 256, std::numeric_limits<float>::quiet_NaN());
        oversampler.Downsample(*state, output.data(), 256, false);
        for (float sample : output)
            ASSERT_TRUE(std::isfinite(sample));
        // Clean input through the same state shows that the NaN block left nothing behind in the
        // filter history.
        for (float sample : RoundTrip(oversampler, *state, Sine(4096, 1000.0, 48000.0, 0.5), 256))
            ASSERT_TRUE(std::isfinite(sample));
    }
}

TEST(YAudioOversampler, SilenceWithoutInputAndAccumulatingDownsampling)
{
    const float input[] = {1.0f, -2.0f};
    float stuffed[6];
    // Each sample is multiplied by the factor, 1 to 3 and -2 to -6, because spreading it over
    // three positions would otherwise divide the level by three.
    YAudioOversampler::InsertZeros(input, 2, stuffed, 3);
    EXPECT_EQ(std::vector<float>(stuffed, stuffed + 6), (std::vector<float>{3, 0, 0, -6, 0, 0}));

    YAudioOversampler oversampler;
    oversampler.Configure(2, false, 48000.0);
    auto state = ResetState(oversampler);
    // A short buffer full of stale values: UpsampleSilence has to grow it to 64 * 2 = 128 samples
    // and clear the old eight as well.
    state->upsampledOutput.SetSize(8);
    std::fill_n(state->GetUpsampledOutput(), 8, 5.0f);
    oversampler.UpsampleSilence(*state, 64);
    ASSERT_EQ(state->upsampledOutput.Count(), 128);
    EXPECT_TRUE(std::all_of(state->GetUpsampledOutput(), state->GetUpsampledOutput() + 128,
                            [](float sample) { return sample == 0.0f; }));

    // The effect writes a constant; the accumulating path adds it to what is there.
    auto twin = ResetState(oversampler);
    // The twin goes through the same steps as the first state, so both hold identical history and
    // the sums below can be compared exactly.
    oversampler.UpsampleSilence(*twin, 64);
    std::fill_n(state->GetUpsampledOutput(), 128, 0.25f);
    std::fill_n(twin->GetUpsampledOutput(), 128, 0.25f);
    std::vector<float> replaced(64, 1.0f), added(64, 1.0f);
    oversampler.Downsample(*state, replaced.data(), 64, false);
    oversampler.Downsample(*twin, added.data(), 64, true);
    // By the last of the 64 samples the constant 0.25 has nearly settled, so the comparison below
    // does not merely add zeros.
    EXPECT_GT(replaced[63], 0.2f);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_EQ(added[i], 1.0f + replaced[i]);
}
} // namespace
