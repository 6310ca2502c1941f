/*
 * Checks how audio is cut into overlapping blocks and how loudness is measured from them, with
 * expected values worked out by hand or by a slower direct calculation. Samples enter through
 * AddSamples, which gathers them and calls ProcessBlockPart for new ranges and ProcessBlock for
 * full blocks; the loudness computers turn the blocks into powers that are gated and summed.
 * Settings are plain fields that count only after a reset, so the tests write the fields first,
 * then reset, then feed. Two recording subclasses expose what reaches the protected hooks, and the
 * power ring is tested alone against a plain vector.
 */
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YAudioBlockProcessor.h"
#include "framework/dsp/YAudioIntegratedLoudnessComputer.h"
#include "framework/dsp/YAudioLoudnessRangeComputer.h"
#include "framework/dsp/YGatedPowerRing.h"
#include "framework/dsp/YLoudnessScale.h"

namespace
{
// Records what the cutter hands on: each part's range and each full block.
class RecordingBlockProcessor : public YAudioBlockProcessor
{
public:
    // The start counts from the beginning of the block being filled, not from the host's buffer.
    std::vector<std::pair<int32_t, int32_t>> parts;
    std::vector<std::vector<float>> blocks;
    std::vector<float> partSamples; // every sample as ProcessBlockPart saw it

protected:
    void ProcessBlockPart(const ChannelTable& channels, int32_t start, int32_t length) noexcept override
    {
        parts.emplace_back(start, length);
        // Only channel 0 is recorded. Joining the parts shows a sample that was skipped or handed
        // on twice, which the ranges alone would not.
        partSamples.insert(partSamples.end(), channels[0] + start, channels[0] + start + length);
    }
    void ProcessBlock(const ChannelTable& channels) noexcept override
    {
        // AppliedLength() is the length the last reset put in force. The public blockLength may
        // already hold another value, as in the test that writes 100000 without a reset, and would
        // read far past the block.
        blocks.emplace_back(channels[0], channels[0] + AppliedLength());
    }
};

// Consecutive whole numbers from first on, so a sample's value tells its place in the input and a
// shifted or repeated block compares unequal. The floats are exact at the small counts used here.
std::vector<float> LoudnessRamp(int32_t count, int32_t first = 0)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        samples[size_t(i)] = float(first + i);
    return samples;
}

// Hands each block's power on beside the block's own mean square, summed
// directly from its samples.
class ProbeLoudnessComputer : public YAudioLoudnessBlockComputer
{
public:
    std::vector<std::pair<double, double>> powers; // running, direct

    // Resets the block cutting only; powers recorded earlier stay in the list.
    void ResetMeasurement() override { Reset(); }

protected:
    void SetBlockGeometry() noexcept override
    {
        // Fixed sizes whatever the sample rate: a new block every 800 - 700 = 100 samples, so a
        // sample passes through up to eight blocks and an error in a running sum has many chances
        // to show.
        blockLength = 800;
        overlap = 700;
    }
    void ProcessBlock(const ChannelTable& channels) noexcept override
    {
        double direct = 0.0;
        for (int32_t channel = 0; channel < AppliedChannels(); ++channel)
        {
            // Summed afresh for each block and channel, so nothing left over from earlier blocks
            // can reach the reference value.
            double sum = 0.0;
            for (int32_t i = 0; i < AppliedLength(); ++i)
                sum += double(channels[size_t(channel)][i]) * double(channels[size_t(channel)][i]);
            direct += YLoudnessScale::ChannelWeight(channel) * sum / double(AppliedLength());
        }
        // A block holding an infinity or a NaN has no usable mean square; the running power is
        // then expected to be 0.
        powers.emplace_back(TakeBlockPower(channels), std::isfinite(direct) ? direct : 0.0);
    }
};

void StartLoudnessMeasurement(YAudioLoudnessBlockComputer& computer, double rate, int32_t channels = 1)
{
    // The fields must be written before the reset, which is what puts them in force.
    computer.channelCount = channels;
    computer.sampleRate = rate;
    computer.ResetMeasurement();
}

// Feeds a 997 Hz sine, the same in each channel. The caller owns the phase and passes it again
// with the next call, so a change of amplitude brings no jump in the waveform's phase.
void FeedComputerSine(YAudioBlockProcessor& computer, double rate, double seconds, float amplitude, int32_t channels,
                      double& phase)
{
    const int32_t count = int32_t(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(count));
    for (float& sample : samples)
    {
        sample = float(amplitude * std::sin(phase));
        phase += 2.0 * M_PI * 997.0 / rate;
    }
    // Room for eight channels, so channels must not exceed 8; entries beyond the requested ones
    // stay null.
    const float* table[8] = {};
    for (int32_t c = 0; c < channels; ++c)
        table[c] = samples.data();
    computer.AddSamples(table, count);
}
} // namespace

TEST(AudioBlockProcessor, CutsOverlappingBlocksAndPassesEverySampleOnce)
{
    RecordingBlockProcessor processor;
    // Blocks of 8 that keep 6 samples give a new block every 2 samples.
    processor.blockLength = 8;
    processor.overlap = 6;
    processor.Reset();
    const std::vector<float> input = LoudnessRamp(20);
    const float* table[8] = {input.data()};
    // Host blocks of 5 and 15 samples: the second spans several boundaries.
    processor.AddSamples(table, 5);
    // Five samples do not fill a block of 8, so they must be held until the next call.
    EXPECT_TRUE(processor.blocks.empty());
    const float* rest[8] = {input.data() + 5};
    processor.AddSamples(rest, 15);

    ASSERT_EQ(processor.blocks.size(), 7u); // blocks end at 8, 10, ..., 20
    // Block b starts 2 * b samples into the input: block 3 holds the values 6 to 13.
    for (size_t b = 0; b < processor.blocks.size(); ++b)
        EXPECT_EQ(processor.blocks[b], LoudnessRamp(8, int32_t(2 * b))) << b;
    EXPECT_EQ(processor.partSamples, input);
    // The first part spans eight samples although five came with the first call, so a part is
    // handed on when its block fills, not per host call. Later blocks add two new samples behind
    // the six kept ones: 8 + 6 * 2 = 20 samples in all.
    EXPECT_EQ(processor.parts.front(), std::make_pair(0, 8));
    EXPECT_EQ(processor.parts.back(), std::make_pair(6, 2));
    // The last six samples already form the start of the next block, which two more would
    // complete.
    EXPECT_EQ(processor.GetFillPosition(), 6);
}

TEST(AudioBlockProcessor, DoesNothingWithoutBlockLengthOrSamples)
{
    RecordingBlockProcessor processor;
    // With no block length set, the ten samples that follow must be dropped rather than stored.
    processor.Reset();
    const std::vector<float> input = LoudnessRamp(10);
    const float* table[8] = {input.data()};
    processor.AddSamples(table, 10);
    processor.blockLength = 4;
    processor.Reset();
    // Zero and negative counts must leave the fill position alone; the four silent samples below
    // then make exactly one block.
    processor.AddSamples(table, 0);
    processor.AddSamples(table, -3);
    EXPECT_TRUE(processor.blocks.empty());
    // A missing channel is silence.
    processor.AddSamples(nullptr, 4);
    ASSERT_EQ(processor.blocks.size(), 1u);
    EXPECT_EQ(processor.blocks[0], std::vector<float>(4, 0.0f));
}

TEST(AudioBlockProcessor, AConfigurationTakesEffectOnlyThroughReset)
{
    RecordingBlockProcessor processor;
    processor.blockLength = 4;
    processor.Reset();
    // Written but not applied: the buffers stay those of one 4-sample channel.
    processor.channelCount = 8;
    processor.blockLength = 100000;
    const std::vector<float> input = LoudnessRamp(8);
    // All eight entries are valid, so the result rests on the block count and not on a null
    // channel.
    const float* table[8] = {input.data(), input.data(), input.data(), input.data(),
                             input.data(), input.data(), input.data(), input.data()};
    processor.AddSamples(table, 8);
    // Eight samples make two blocks of the applied length 4; at a length of 100000 there would be
    // none.
    EXPECT_EQ(processor.blocks.size(), 2u);
}

TEST(AudioLoudnessComputers, BlockGeometryFollowsTheRate)
{
    struct Case
    {
        double rate;
        int32_t integratedLength, integratedOverlap, rangeLength, rangeOverlap;
    };
    // Integrated blocks last 0.4 s and are built from four whole hops: at 11025 Hz a tenth of a
    // second is 1102.5 samples, cut to 1102, so the length is 4408 and the overlap 3306. Range
    // blocks last 3 s with seven eighths of overlap, also cut down: 33075 * 0.875 = 28940.625
    // gives 28940.
    for (const Case& c : {Case{48000.0, 19200, 14400, 144000, 126000}, Case{44100.0, 17640, 13230, 132300, 115762},
                          Case{11025.0, 4408, 3306, 33075, 28940}})
    {
        YAudioIntegratedLoudnessComputer integrated;
        integrated.sampleRate = c.rate;
        integrated.Reset();
        EXPECT_EQ(integrated.blockLength, c.integratedLength) << c.rate;
        EXPECT_EQ(integrated.overlap, c.integratedOverlap) << c.rate;
        YAudioLoudnessRangeComputer range;
        range.sampleRate = c.rate;
        range.Reset();
        EXPECT_EQ(range.blockLength, c.rangeLength) << c.rate;
        EXPECT_EQ(range.overlap, c.rangeOverlap) << c.rate;
    }
}

TEST(AudioLoudnessComputers, HostBlocksOfATenthSecondFormBlocksAt44100)
{
    YAudioIntegratedLoudnessComputer computer;
    computer.sampleRate = 44100.0;
    computer.Reset();
    const std::vector<float> samples(4410, 0.5f);
    const float* table[8] = {samples.data()};
    for (int32_t block = 1; block <= 6; ++block)
    {
        computer.AddSamples(table, 4410);
        // The hop is 17640 - 13230 = 4410 samples, one host block. The fourth call fills the first
        // block and each later call completes one more, so six calls give three.
        EXPECT_EQ(computer.GetStoredCount(), block < 4 ? 0 : block - 3) << block;
    }
}

TEST(AudioLoudnessComputers, SilenceGivesNoMeasurement)
{
    YAudioIntegratedLoudnessComputer integrated;
    YAudioLoudnessRangeComputer range;
    // The casts give both list entries one pointer type, which a braced list in a range-based for
    // needs.
    for (YAudioLoudnessBlockComputer* computer :
         {static_cast<YAudioLoudnessBlockComputer*>(&integrated), static_cast<YAudioLoudnessBlockComputer*>(&range)})
    {
        StartLoudnessMeasurement(*computer, 48000.0, 2);
        // Four seconds give the integrated computer (192000 - 19200) / 4800 + 1 = 37 blocks and
        // leave room for more than one 3 s range block.
        computer->AddSamples(nullptr, 48000 * 4);
    }
    // Only the filters' anti-denormal offset remains: far below any reading.
    EXPECT_GT(integrated.GetStoredCount(), 30);
    // Blocks are stored even when silent, but none may pass the gate.
    EXPECT_EQ(integrated.GetGateCount(), 0);
    EXPECT_LT(integrated.GetGatedPower(), 1e-20);
    EXPECT_GT(range.GetBlockCount(), 0);
    EXPECT_LT(range.GetLowPercentile(), 1e-20);
    EXPECT_LT(range.GetHighPercentile(), 1e-20);
}

TEST(AudioLoudnessComputers, ASingleGatedRangeBlockIsBothPercentiles)
{
    YAudioLoudnessRangeComputer range;
    StartLoudnessMeasurement(range, 16000.0);
    double phase = 0.0;
    // Three seconds at 16000 Hz are 48000 samples, exactly one range block.
    FeedComputerSine(range, 16000.0, 3.0, 0.5f, 1, phase);
    ASSERT_EQ(range.GetBlockCount(), 1);
    EXPECT_GT(range.GetLowPercentile(), YLoudnessScale::kAbsoluteGatePower);
    EXPECT_EQ(range.GetLowPercentile(), range.GetHighPercentile());
}

TEST(AudioLoudnessComputers, TheRelativeGateIsEightLUBelowTheGatedMean)
{
    // Half the time loud, half 11.7 dB quieter: the quiet blocks are more than
    // 8 LU (but less than 10 LU) below the mean of all, so only the loud
    // half counts.
    YAudioIntegratedLoudnessComputer computer;
    StartLoudnessMeasurement(computer, 16000.0);
    double phase = 0.0;
    FeedComputerSine(computer, 16000.0, 20.0, 0.5f, 1, phase);
    const double loud = computer.GetGatedPower();
    // In power the quiet half is 10^-1.17, about 0.068 of the loud one, so the mean of both lies
    // about 2.7 dB below the loud level. A gate 8 LU lower sits near -10.7 dB and drops the quiet
    // blocks at -11.7 dB; one 10 LU lower, near -12.7 dB, would keep them.
    const float quiet = float(0.5 * std::pow(10.0, -11.7 / 20.0));
    FeedComputerSine(computer, 16000.0, 20.0, quiet, 1, phase);
    const double both = computer.GetGatedPower();
    // The tolerance leaves room for the few blocks that straddle the change of level.
    EXPECT_NEAR(10.0 * std::log10(both / loud), 0.0, 0.1);
    EXPECT_NEAR(0.15848931924611134, YLoudnessScale::kIntegratedRelativeGateFactor, 1e-17);
}

TEST(AudioLoudnessComputers, TheRingKeepsTheLastHourWhileTheGateCountsOn)
{
    // 4000 Hz makes 1600-sample blocks with a 400-sample hop; a 100 Hz sine
    // repeats every hop.
    YAudioIntegratedLoudnessComputer computer;
    StartLoudnessMeasurement(computer, 4000.0);
    ASSERT_EQ(computer.blockLength, 1600);
    std::vector<float> hop(400);
    for (size_t i = 0; i < hop.size(); ++i)
        hop[i] = float(0.5 * std::sin(2.0 * M_PI * double(i) / 40.0));
    const float* table[8] = {hop.data()};
    // Three hops only prepare the first block; the other 36001 complete one each, one more than
    // the 36000 tenths of a second in an hour.
    for (int32_t b = 0; b < 3 + 36001; ++b)
        computer.AddSamples(table, 400);
    EXPECT_EQ(computer.GetStoredCount(), YAudioIntegratedLoudnessComputer::kRingLength);
    EXPECT_EQ(computer.GetGateCount(), 36001);
    EXPECT_GT(computer.GetGatedPower(), 0.0);
}

TEST(AudioLoudnessComputers, NonFiniteSamplesNeverStickInTheMeasurement)
{
    YAudioIntegratedLoudnessComputer computer;
    StartLoudnessMeasurement(computer, 16000.0);
    double phase = 0.0;
    FeedComputerSine(computer, 16000.0, 2.0, 0.5f, 1, phase);
    const double before = computer.GetGatedPower();
    // Infinities with a NaN among them would stay in a filter's state or a running sum for good if
    // they were let in.
    std::vector<float> damaged(1000, INFINITY);
    damaged[500] = NAN;
    const float* table[8] = {damaged.data()};
    computer.AddSamples(table, int32_t(damaged.size()));
    FeedComputerSine(computer, 16000.0, 2.0, 0.5f, 1, phase);
    EXPECT_TRUE(std::isfinite(computer.GetGatedPower()));
    // The same tone before and after the damage must give the same power within 1 %.
    EXPECT_NEAR(computer.GetGatedPower(), before, before * 0.01);
}

TEST(AudioLoudnessComputers, TheRunningBlockPowerIsTheBlocksOwnMeanSquare)
{
    // Loud, quiet by 120 dB (what rounding leaves of the loud part must not
    // swamp it), damaged, then normal again; four channels, one surround.
    ProbeLoudnessComputer computer;
    StartLoudnessMeasurement(computer, 8000.0, 4);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (const float level : {1.0f, 1e3f, 1e-3f, 1e-3f, 0.0f, NAN, 0.3f, 0.5f})
    {
        std::vector<float> samples(4000);
        for (float& sample : samples)
            sample = level * noise(random);
        // The null third channel counts as silence, while the fourth still has to get the weight
        // of its own index.
        const float* table[8] = {samples.data(), samples.data(), nullptr, samples.data()};
        computer.AddSamples(table, int32_t(samples.size()));
    }
    // Eight levels of 4000 samples make (32000 - 800) / 100 + 1 = 313 blocks.
    ASSERT_GT(computer.powers.size(), 300u);
    for (size_t block = 0; block < computer.powers.size(); ++block)
    {
        const auto [running, direct] = computer.powers[block];
        // The tolerance scales with the block itself, so a quiet block right after a loud one is
        // held to the same relative accuracy, and a power of 0 must be matched almost exactly.
        EXPECT_NEAR(running, direct, direct * 1e-9 + 1e-300) << block;
    }
}

TEST(GatedPowerRing, TheSumAboveAThresholdIsThatOfAPassOverTheRing)
{
    constexpr int32_t kCapacity = 1000;
    YGatedPowerRing<kCapacity> ring;
    std::vector<double> kept; // the last kCapacity powers
    std::mt19937 random(3);
    std::uniform_real_distribution<double> exponent(-40.0, 12.0);
    // Compares the ring with a plain pass over the kept powers. The comparison is strict: a power
    // equal to the threshold does not count.
    const auto check = [&](double threshold)
    {
        double expectedSum = 0.0;
        int32_t expectedCount = 0;
        for (const double power : kept)
            if (power > threshold)
            {
                expectedSum += power;
                ++expectedCount;
            }
        // Impossible start values, so a call that leaves its outputs unwritten fails.
        double sum = -1.0;
        int32_t count = -1;
        ring.SumAbove(threshold, sum, count);
        EXPECT_EQ(count, expectedCount) << threshold;
        EXPECT_NEAR(sum, expectedSum, expectedSum * 1e-12) << threshold;
    };
    // Every seventh round pushes its power five times, so 3500 rounds make 3500 + 500 * 4 = 5500
    // pushes and old powers are overwritten many times.
    for (int32_t i = 0; i < 3500; ++i)
    {
        // Runs of equal powers, zeros, huge and tiny ones, as blocks give them.
        const double power = i % 97 == 0   ? 0.0
                             : i % 89 == 0 ? 1e300
                             : i % 83 == 0 ? 1e-310
                                           : std::pow(2.0, exponent(random));
        for (int32_t repeat = 0; repeat < (i % 7 == 0 ? 5 : 1); ++repeat)
        {
            ring.Push(power);
            kept.push_back(power);
            // Drops the oldest power, as the full ring does on a push.
            if (kept.size() > size_t(kCapacity))
                kept.erase(kept.begin());
        }
        // The thresholds include the latest power itself, which must be left out, and the next
        // double below it, which must let it in. At 1e301 nothing qualifies, so the sum has to be
        // exactly 0.
        if (i % 50 == 0)
            for (const double threshold : {0.0, power, std::nextafter(power, 0.0), power * 1.001, 1e-8, 1.0, 1e301})
                check(threshold);
    }
    EXPECT_EQ(ring.GetStoredCount(), kCapacity);
    ring.Clear();
    kept.clear();
    check(0.0);
}
