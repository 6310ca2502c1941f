// Filter section design, Butterworth cascades, table prefilters, the section
// runner and the sliding maximum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "framework/dsp/YFilterDesign.h"
#include "framework/dsp/YFilterPass.h"
#include "framework/dsp/YMovingMaximum.h"

namespace
{
using namespace YAudioFilters;
using Section = Filter<double>;

// |H| of a chain of sections at a frequency.
double Magnitude(const Section* sections, int32_t count, double frequency, double rate)
{
    // One sample of delay at this frequency.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    std::complex<double> response = 1.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const Section& s = sections[i];
        // Feedback coefficients are stored with the sign they have in the recursion, where they
        // are added, so they appear subtracted in the denominator. Sections in series multiply.
        response *= (s.b0 + s.b1 * z1 + s.b2 * z1 * z1) / (1.0 - s.feedback1 * z1 - s.feedback2 * z1 * z1);
    }
    return std::abs(response);
}

TEST(FilterDesign, FirstOrderSectionsHaveTheirResponses)
{
    const double rate = 48000.0;
    Section low, high, all;
    DesignFilterSection(low, LowPass6, 0.0, 1000.0, rate, 0.7);
    DesignFilterSection(high, HighPass6, 0.0, 1000.0, rate, 0.7);
    DesignFilterSection(all, AllPass6, 0.0, 1000.0, rate, 0.7);
    const double pole = std::exp(-2.0 * std::numbers::pi * 1000.0 / rate);
    // The design adds a tiny constant to the coefficients, so the exact comparison has to include
    // it. The pole is about 0.8773 here.
    EXPECT_DOUBLE_EQ(low.b0, 1.0 - pole + Section::kAntiDenormal);
    EXPECT_DOUBLE_EQ(low.feedback1, pole + Section::kAntiDenormal);
    EXPECT_EQ(low.type, LowPass6);
    EXPECT_EQ(low.changeCounter, 1);
    EXPECT_NEAR(Magnitude(&low, 1, 0.0, rate), 1.0, 1e-9);
    EXPECT_NEAR(Magnitude(&high, 1, 0.0, rate), 0.0, 1e-9);
    EXPECT_NEAR(Magnitude(&high, 1, rate / 2.0, rate), 1.0, 1e-9);
    for (double f : {50.0, 1000.0, 15000.0})
        EXPECT_NEAR(Magnitude(&all, 1, f, rate), 1.0, 1e-9) << f;
}

TEST(FilterDesign, SecondOrderSectionsUseTheGainInDecibels)
{
    Section peak;
    DesignFilterSection(peak, Peak, 6.0, 1000.0, 48000.0, 0.7071);
    // The gain goes in as 6 dB and comes out as a factor of 1.995 at the centre; the section's
    // gain field keeps the dB value.
    EXPECT_NEAR(Magnitude(&peak, 1, 1000.0, 48000.0), std::pow(10.0, 6.0 / 20.0), 1e-9);
    EXPECT_DOUBLE_EQ(peak.gain, 6.0);
    Section invalid;
    EXPECT_ANY_THROW(DesignFilterSection(invalid, 11, 0.0, 1000.0, 48000.0, 1.0));
}

TEST(FilterDesign, ButterworthCascadesHaveTheirOrderAndCutoff)
{
    Section sections[kMaxCascadeSections];
    for (int32_t index = 1; index <= kMaxCascadeSections; ++index)
    {
        ASSERT_EQ(DesignFilterCascade(sections, LowPass, index, 1000.0, 48000.0), index);
        // The cascade as a whole is 3 dB down at the cutoff for each section count, because the Q
        // values differ from section to section. Equal Q values of 0.7071 would lose 3 dB per
        // section.
        EXPECT_NEAR(Magnitude(sections, index, 1000.0, 48000.0), std::sqrt(0.5), 1e-6) << index;
        EXPECT_NEAR(Magnitude(sections, index, 10.0, 48000.0), 1.0, 1e-6) << index;
        for (int32_t j = 1; j < index; ++j)
            EXPECT_GT(sections[j - 1].q, sections[j].q); // the largest Q first
    }
    // Row 10 ends with the Q of the flattest section of a 20th-order filter.
    EXPECT_NEAR(sections[9].q, 1.0 / (2.0 * std::sin(19.0 * std::numbers::pi / 40.0)), 1e-15);

    // Index 0 stands for a single first-order section, so the type changes to HighPass6 and the
    // count is 1. An index that is too large is held at the maximum.
    EXPECT_EQ(DesignFilterCascade(sections, HighPass, 0, 1000.0, 48000.0), 1);
    EXPECT_EQ(sections[0].type, HighPass6);
    EXPECT_DOUBLE_EQ(sections[0].q, 0.7071067811865476);
    EXPECT_EQ(DesignFilterCascade(sections, HighPass, 99, 1000.0, 48000.0), kMaxCascadeSections);
}

TEST(FilterDesign, TableRowsAboveHalfTheRatePassThrough)
{
    // The third column is the base-10 logarithm of the frequency, so the rows lie at 1000 Hz and
    // about 6396.5 Hz; the last column is the gain in dB.
    const FilterTableEntry table[2] = {{0.7, Peak, 3.0, -6.0}, {0.41, HighShelf, 3.805944, 13.152}};
    Section sections[2];
    DesignPrefilterFromTable(sections, table, 2, 32000.0);
    EXPECT_EQ(sections[1].type, HighShelf);
    EXPECT_NEAR(sections[1].frequency, 6396.5, 0.1);
    // Half the rate is now 6000 Hz, below the second row. The array still holds the design for 32
    // kHz, so the pass-through has to overwrite all five coefficients.
    DesignPrefilterFromTable(sections, table, 2, 12000.0);
    EXPECT_EQ(sections[1].b0, 1.0);
    EXPECT_EQ(sections[1].b1, 0.0);
    EXPECT_EQ(sections[1].b2, 0.0);
    EXPECT_EQ(sections[1].feedback1, 0.0);
    EXPECT_EQ(sections[1].feedback2, 0.0);
    // The first row's -6 dB is a factor of 0.501.
    EXPECT_NEAR(Magnitude(sections, 1, 1000.0, 12000.0), 0.5, 0.01); // still designed below half the rate
}

TEST(FilterPass, StepsChainInPlaceAndCopyWhenNothingRuns)
{
    Section sections[2];
    DesignFilterSection(sections[0], LowPass, 0.0, 2000.0, 48000.0, 0.7);
    DesignFilterSection(sections[1], HighPass, 0.0, 100.0, 48000.0, 0.7);
    std::vector<float> input(300);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(0.05 * double(i)));

    // Each way of running gets its own states. Shared ones would start the second run from the
    // history of the first.
    FilterState chained[2], single[2];
    ResetFilterStates(chained, 2);
    ResetFilterStates(single, 2);
    std::vector<float> out(input.size());
    YFilterPass pass(input.data(), out.data(), int32_t(input.size()));
    // The first section reads the input and writes to out; the second then works on out in place.
    // The reference does the same by hand, so the results must match bit for bit.
    pass.Run(sections, chained, 2);
    pass.Finish();

    std::vector<float> expected(input.size());
    sections[0].Run(single[0], input.data(), expected.data(), int32_t(input.size()));
    sections[1].Run(single[1], expected.data(), expected.data(), int32_t(input.size()));
    EXPECT_EQ(out, expected);

    // Filled with 7 so that the comparison fails if Finish doesn't copy.
    std::vector<float> copy(input.size(), 7.0f);
    YFilterPass idle(input.data(), copy.data(), int32_t(input.size()));
    // With no section run, the current samples are still the caller's input, and Finish has to
    // copy them to the output.
    EXPECT_EQ(idle.Current(), input.data());
    idle.Finish();
    EXPECT_EQ(copy, input);
}

TEST(FilterPass, ResetStatesStartFromSilenceAndReloadTheirSection)
{
    Section section;
    DesignFilterSection(section, LowPass, 0.0, 500.0, 48000.0, 0.7);
    FilterState state;
    ResetFilterStates(&state, 1);
    std::vector<float> first(64, 1.0f), again(64, 1.0f);
    section.Run(state, first.data(), first.data(), 64);
    // Without this reset the second run would start from the level the low pass had already risen
    // to, and the two step responses would differ.
    ResetFilterStates(&state, 1);
    section.Run(state, again.data(), again.data(), 64);
    EXPECT_EQ(first, again);
}

TEST(MovingMaximum, MatchesTheMaximumOverTheWindowAcrossBlocks)
{
    // A fixed seed makes the values and block lengths repeatable.
    std::mt19937 random(19);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::uniform_int_distribution<int> blockLength(1, 40);
    for (int32_t length : {1, 2, 7, 100})
    {
        std::vector<float> stream(1000);
        for (float& v : stream)
            v = value(random);
        YMovingMaximum maximum;
        maximum.SetLength(length);
        // Process overwrites its input, so the original stream is kept for the reference.
        std::vector<float> result = stream;
        for (size_t start = 0; start < result.size();)
        {
            // Blocks have at most 40 samples, so a window of 100 spans at least three of them and
            // has to survive from call to call.
            const size_t n = std::min(result.size() - start, size_t(blockLength(random)));
            maximum.Process(result.data() + start, int32_t(n));
            start += n;
        }
        for (size_t i = 0; i < stream.size(); ++i)
        {
            // Before the start the window holds zeros.
            const size_t first = i + 1 >= size_t(length) ? i + 1 - size_t(length) : 0;
            const float expected = *std::max_element(stream.begin() + long(first), stream.begin() + long(i) + 1);
            ASSERT_EQ(result[i], expected) << "length " << length << " at " << i;
        }
    }
}

TEST(MovingMaximum, ANotANumberLeavesTheWindowAgain)
{
    YMovingMaximum maximum;
    maximum.SetLength(3);
    std::vector<float> values = {1.0f, NAN, 2.0f, 0.5f, 0.25f, 0.125f, 0.1f};
    maximum.Process(values.data(), int32_t(values.size()));
    // The NaN at index 1 lies in the windows of outputs 1 to 3. Output 5 covers 0.5, 0.25 and
    // 0.125, and output 6 covers 0.25, 0.125 and 0.1.
    EXPECT_EQ(values[5], 0.5f);
    EXPECT_EQ(values[6], 0.25f);
    EXPECT_EQ(maximum.GetLength(), 3);
    // A length of 0 is raised to 1, a window of just the current sample.
    maximum.SetLength(0);
    EXPECT_EQ(maximum.GetLength(), 1);
}
} // namespace
