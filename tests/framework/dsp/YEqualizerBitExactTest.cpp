// The equaliser's processing against its sections run one after another,
// each over the whole block with a filter state of its own (YFilterPass):
// the same bits and the same histories, whatever the bands, the block
// lengths, a retuning, a non-finite input or a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/dsp/YFilterPass.h"

namespace equalizer_bit_exact_test
{
using YAudioFilters::FilterType;
constexpr double kRate = 48000.0;

// The reference side of the comparison. Its states live as long as the object, so histories carry
// over from block to block just as they do in a YEqualizerChannelState.
struct SectionBySection
{
    YAudioFilters::FilterState bands[YEqualizerSections::kBandSections];
    YAudioFilters::FilterState highPass[YEqualizerSections::kPassSections];
    YAudioFilters::FilterState lowPass[YEqualizerSections::kPassSections];

    SectionBySection() { Restart(); }

    void Restart()
    {
        ResetFilterStates(bands, YEqualizerSections::kBandSections);
        ResetFilterStates(highPass, YEqualizerSections::kPassSections);
        ResetFilterStates(lowPass, YEqualizerSections::kPassSections);
    }

    // The order bands, high-pass, low-pass is part of the expected result: each section rounds its
    // output, so another order could change the lowest bits. States beyond the designed counts are
    // not run and keep their previous histories.
    void Process(const YEqualizerSections& sections, const float* input, float* output, int32_t count)
    {
        YFilterPass pass(input, output, count);
        pass.Run(sections.bands, bands, sections.count);
        if (sections.highPassActive)
            pass.Run(sections.highPass, highPass, sections.highPassCount);
        if (sections.lowPassActive)
            pass.Run(sections.lowPass, lowPass, sections.lowPassCount);
        pass.Finish();
    }
};

// Bits equal; any NaN equals any NaN (which operand's payload survives is
// not part of the result).
bool SameBits(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Comparing bytes also tells +0 from -0, which == would treat as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Unlike SameBits this makes no allowance for NaN: histories must agree byte for byte, even after
// the blocks with non-finite input.
bool SameHistory(const sig::Biquad64f32f::History& a, const sig::Biquad64f32f::History& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One band setup. The setter runs before InitProcessing, so the first design already contains it;
// the name labels a failure.
struct BitExactCase
{
    const char* name;
    std::function<void(YEqualizerProcessor&)> set;
};

// Enables the bands and spreads them from 10^1.6 (about 40 Hz) to 10^3.85 (about 7.1 kHz) before
// calling set, so a case may still override the position or the switch.
void AllBands(YEqualizerProcessor& eq, const std::function<void(int32_t, YEqualizerBase::BandPoint&)>& set)
{
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        YEqualizerBase::BandPoint& band = eq.GetBand(i);
        band.Enabled = true;
        band.X = 1.6 + 0.45 * i;
        set(i, band);
    }
}

// Cases that touch just band 3 rely on it being the one band that is on in a new processor;
// switching it off is what makes the "no band" case. The two cases that vary the type share out
// the type values: i % 3 takes the first three, LowPass + i % 6 the six from LowPass on.
const BitExactCase kCases[] = {
    {"six peaks", [](YEqualizerProcessor& eq)
     { AllBands(eq, [](int32_t i, YEqualizerBase::BandPoint& band) { band.Y = i % 2 ? 6.0 : -6.0; }); }},
    {"one linear harmonic series",
     [](YEqualizerProcessor& eq)
     {
         YEqualizerBase::BandPoint& band = eq.GetBand(3);
         band.X = 2.0;
         band.Y = 6.0;
         band.harmonics.Depth = 1.0;
         band.harmonics.Linear = true;
     }},
    {"harmonics up to the section limit",
     [](YEqualizerProcessor& eq)
     {
         AllBands(eq,
                  [](int32_t i, YEqualizerBase::BandPoint& band)
                  {
                      band.X = 1.4 + 0.1 * i;
                      // Gains run 9, 6, 3, 0, -3, -6 dB, so band 3 starts flat and gets its 2.5 dB
                      // from the retuning in round 1.
                      band.Y = 9.0 - 3.0 * i;
                      band.type = i % 3;
                      band.harmonics.Depth = 0.95;
                      band.harmonics.Semitones = 3.0;
                      band.harmonics.flags[size_t(i)] = false;
                  });
     }},
    {"every other type with orders",
     [](YEqualizerProcessor& eq)
     {
         AllBands(eq,
                  [](int32_t i, YEqualizerBase::BandPoint& band)
                  {
                      band.type = FilterType::LowPass + i % 6;
                      // Gives the orders 0, 3, 6, 9, 2 and 5, a mix of low and high ones within
                      // one design.
                      band.Order = (3 * i) % 10;
                      band.Y = -4.0;
                      band.width = 0.3 + 0.1 * i;
                  });
     }},
    {"band solo",
     [](YEqualizerProcessor& eq)
     {
         AllBands(eq, [](int32_t, YEqualizerBase::BandPoint& band) { band.Y = 5.0; });
         eq.listen.AutoListenEnabled = true;
         eq.listen.listenedBand = 2;
     }},
    {"region listening",
     [](YEqualizerProcessor& eq)
     {
         eq.listen.regionListen = true;
         eq.listen.regionFrequency = 700.0;
     }},
    {"no band", [](YEqualizerProcessor& eq) { eq.GetBand(3).Enabled = false; }},
};

// Pass-stage frequencies, bound for the cases that want them.
struct PassStage
{
    // Both are log10 of Hz: 2.0 is 100 Hz and 3.9 about 7.9 kHz. The processor works through
    // pointers to these fields, so the object has to stay alive while filters are designed.
    double highPassLog10 = 2.0;
    double lowPassLog10 = 3.9;
};

// The fixed seed makes a failing block repeatable; the caller raises it for each block so that
// consecutive blocks differ.
std::vector<float> Noise(int32_t length, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-0.8f, 0.8f);
    std::vector<float> samples(size_t(length), 0.0f);
    for (float& sample : samples)
        sample = noise(random);
    return samples;
}

// Walks the full section arrays and not just the designed count, so a section that is not in use
// must have an untouched history on both sides. A failed ASSERT here leaves this helper, not the
// calling test.
void ExpectSameHistories(const YEqualizerChannelState& state, const SectionBySection& reference, const char* name)
{
    for (int32_t i = 0; i < YEqualizerSections::kBandSections; ++i)
        ASSERT_TRUE(SameHistory(state.bands.GetHistory(i), reference.bands[i].state64f32f->GetHistory()))
            << name << ": band section " << i;
    for (int32_t i = 0; i < YEqualizerSections::kPassSections; ++i)
    {
        ASSERT_TRUE(SameHistory(state.highPass.GetHistory(i), reference.highPass[i].state64f32f->GetHistory()))
            << name << ": high-pass section " << i;
        ASSERT_TRUE(SameHistory(state.lowPass.GetHistory(i), reference.lowPass[i].state64f32f->GetHistory()))
            << name << ": low-pass section " << i;
    }
}

TEST(EqualizerBitExact, ProcessingMatchesTheSectionsRunOneAfterAnother)
{
    // Lengths lie on and around powers of two, such as 7, 8 and 9. Parity matters too: odd blocks
    // are processed in place, even ones from a separate input. The order counts, since state
    // carries over from each block to the next.
    const int32_t lengths[] = {1, 2, 3, 5, 7, 8, 9, 16, 33, 64, 200, 512, 13, 4096};
    for (const bool withPassStage : {false, true})
        for (const BitExactCase& test : kCases)
        {
            SCOPED_TRACE(std::string(test.name) + (withPassStage ? ", with the pass stage" : ""));
            auto eq = std::make_unique<YEqualizerProcessor>();
            PassStage pass;
            if (withPassStage)
            {
                // Binding and slopes come before InitProcessing so that the first design includes
                // them. Slope 4 stands for 48 dB/oct and 10 for 120 dB/oct.
                eq->BindPassFrequencies(&pass.highPassLog10, &pass.lowPassLog10);
                eq->HighPassSlope = 4;
                eq->LowPassSlope = 10;
            }
            test.set(*eq);
            eq->InitProcessing(kRate, 1.0);
            auto state = std::make_unique<YEqualizerChannelState>();
            auto reference = std::make_unique<SectionBySection>();
            uint32_t seed = 1;
            // Round 0 runs the first design, round 1 a retuned one, round 2 feeds non-finite
            // samples, and round 3 starts again from cleared histories.
            for (int32_t round = 0; round < 4; ++round)
            {
                if (round == 1)
                {
                    // Retuned: new taps, the histories kept.
                    eq->GetBand(3).Y += 2.5;
                    // Moves the high-pass from 100 to about 158 Hz. Without the pass stage this
                    // field is not bound and the change has no effect.
                    pass.highPassLog10 = 2.2;
                    eq->UpdateFilters();
                }
                if (round == 3)
                {
                    // Both sides must restart together, or the histories would differ from the
                    // first block on.
                    YEqualizerProcessor::ReleaseChannelStates(*state);
                    reference->Restart();
                }
                for (const int32_t length : lengths)
                {
                    std::vector<float> input = Noise(length, seed++);
                    if (round == 2 && length == 200)
                        input[150] = std::numeric_limits<float>::quiet_NaN();
                    // The infinity is the last sample of its block, so its effect on later samples
                    // shows in the next block, the one of 13, through the histories alone. The NaN
                    // above has 49 more samples after it in its own block.
                    if (round == 2 && length == 512)
                        input[511] = std::numeric_limits<float>::infinity();
                    std::vector<float> expected(input.size()), actual = input;
                    // The reference runs the sections the processor designed, so this test
                    // compares how they are run and says nothing about whether the design is
                    // right.
                    reference->Process(eq->GetDesignedSections(), input.data(), expected.data(), length);
                    // In place and from a separate input in turn.
                    if (length % 2)
                        eq->Process(*state, actual.data(), actual.data(), length);
                    else
                        eq->Process(*state, input.data(), actual.data(), length);
                    for (size_t n = 0; n < expected.size(); ++n)
                        ASSERT_TRUE(SameBits(expected[n], actual[n]))
                            << "round " << round << ", block of " << length << ", sample " << n << ": " << expected[n]
                            << " vs " << actual[n];
                    ExpectSameHistories(*state, *reference, test.name);
                }
            }
        }
}
} // namespace equalizer_bit_exact_test
