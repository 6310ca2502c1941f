/*
 * Holds RunSectionCascade to the result of running the same filter sections one after another, bit
 * for bit. Chains tunes one set of sections and keeps two sets of states; each Run sends equal
 * input down both routes in place. The tests then compare the float samples and the double
 * histories. States live on between runs, so a difference left by one run would carry into the
 * next.
 */
#include "effect/SolvimbraSectionCascade.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace
{
using Section = YAudioFilters::Filter<double>;
using State = YAudioFilters::FilterState;

// Two copies of the same sections and states: one run section after section,
// one through the cascade.
struct Chains
{
    // Both routes use these same coefficients, so a mismatch can only come from the processing or
    // the states.
    std::vector<Section> sections;
    std::vector<State> sequential, cascade;

    explicit Chains(int32_t count) : sections(size_t(count)), sequential(size_t(count)), cascade(size_t(count))
    {
        Tune(1.0);
    }

    void Tune(double shift)
    {
        for (size_t i = 0; i < sections.size(); ++i)
        {
            // Rises by a factor of 1.23 per section. With shift 1, section 20 lies near 1.9 kHz,
            // and from section 32 on the 20 kHz cap applies, which matters for the chain of 100.
            const double frequency = 30.0 * std::pow(1.23, double(i)) * shift;
            // Every third section is a peak and the rest are all-passes, so neighbours differ and
            // sections run in the wrong order would show.
            sections[i].Setup(i % 3 == 2 ? YAudioFilters::Peak : YAudioFilters::AllPass, std::min(frequency, 20000.0),
                              0.7 + 0.05 * double(i % 7), 3.0, 48000.0, 1.2);
        }
    }

    void Run(std::vector<float>& sequentialSamples, std::vector<float>& cascadeSamples)
    {
        const int32_t length = int32_t(sequentialSamples.size());
        // Each section overwrites the buffer that the next one reads, which is the plain serial
        // chain.
        for (size_t i = 0; i < sections.size(); ++i)
            sections[i].Run(sequential[i], sequentialSamples.data(), sequentialSamples.data(), length);
        RunSectionCascade(sections.data(), cascade.data(), int32_t(sections.size()), cascadeSamples.data(), length);
    }

    // The double histories agree to the bit: a difference in the order of
    // the operations shows here long before it reaches a float sample.
    void ExpectSameHistories() const
    {
        for (size_t i = 0; i < sections.size(); ++i)
        {
            // Compared as bytes, so even zeros of different sign count as a mismatch.
            const auto expected = sequential[i].state64f32f->GetHistory();
            const auto actual = cascade[i].state64f32f->GetHistory();
            ASSERT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
                << sections.size() << " sections, history of section " << i;
        }
    }
};

// Bits equal; any NaN equals any NaN (which operand's payload survives is
// not part of the result).
bool SameBits(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameBits(const std::vector<float>& expected, const std::vector<float>& actual, const char* what,
                    int32_t sectionCount)
{
    for (size_t n = 0; n < expected.size(); ++n)
        ASSERT_TRUE(SameBits(expected[n], actual[n]))
            << what << ": " << sectionCount << " sections, sample " << n << " of " << expected.size() << ": "
            << expected[n] << " vs " << actual[n];
}

TEST(SectionCascade, MatchesTheSectionsRunOneAfterAnotherToTheBit)
{
    // Besides the empty run, the lengths crowd around 8 and 16 and are often shorter than the
    // chain, which has up to 21 sections.
    const int32_t lengths[] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 300};
    std::mt19937 random(21);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int32_t sectionCount = 1; sectionCount <= 21; ++sectionCount)
    {
        // Made once per section count, so each length continues from the history the previous one
        // left.
        Chains chains(sectionCount);
        for (int32_t length : lengths)
        {
            std::vector<float> samples(static_cast<size_t>(length));
            for (float& sample : samples)
                sample = noise(random);
            // Copied before Run, because both buffers are overwritten with output.
            std::vector<float> cascade = samples;
            chains.Run(samples, cascade);
            ExpectSameBits(samples, cascade, "noise", sectionCount);
            chains.ExpectSameHistories();
        }
        // Retuned sections keep their history.
        chains.Tune(1.7);
        std::vector<float> samples(64, 0.25f), cascade(64, 0.25f);
        chains.Run(samples, cascade);
        ExpectSameBits(samples, cascade, "retuned", sectionCount);
        chains.ExpectSameHistories();
    }
}

TEST(SectionCascade, DropsNonFiniteHistoryPerSectionAsTheSectionsDo)
{
    for (int32_t sectionCount : {2, 9, 20, 100})
    {
        Chains chains(sectionCount);
        for (int32_t round = 0; round < 3; ++round)
        {
            std::vector<float> samples(200);
            // The offset of 200 samples per round keeps the sine continuous from one round to the
            // next.
            for (size_t n = 0; n < samples.size(); ++n)
                samples[n] = float(std::sin(0.1 * double(n + 200 * size_t(round))));
            // Placed mid-block, so 50 clean samples follow within the same run.
            if (round == 0)
                samples[150] = std::numeric_limits<float>::quiet_NaN();
            // The last sample of the block, so its effect on the histories is met by the next run.
            // Round 2 has clean input and shows the recovery.
            if (round == 1)
                samples[199] = std::numeric_limits<float>::infinity();
            std::vector<float> cascade = samples;
            chains.Run(samples, cascade);
            ExpectSameBits(samples, cascade, "non-finite", sectionCount);
            chains.ExpectSameHistories();
        }
    }
}
} // namespace
