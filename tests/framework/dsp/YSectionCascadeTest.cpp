#include "framework/dsp/YSectionCascade.h"

#include "framework/dsp/YSectionCascadeAvx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
using Section = YAudioFilters::Filter<double>;
using State = YAudioFilters::FilterState;

// The same sections run two ways: section after section with states of
// their own, and through the cascade.
struct Chains
{
    std::vector<Section> sections;
    std::vector<State> sequential;
    YSectionCascade<100> cascade;

    explicit Chains(int32_t count) : sections(size_t(count)), sequential(size_t(count)) { Tune(1.0); }

    void Tune(double shift)
    {
        for (size_t i = 0; i < sections.size(); ++i)
        {
            const double frequency = 30.0 * std::pow(1.23, double(i)) * shift;
            sections[i].Setup(i % 3 == 2 ? YAudioFilters::Peak : YAudioFilters::AllPass, std::min(frequency, 20000.0),
                              0.7 + 0.05 * double(i % 7), 3.0, 48000.0, 1.2);
        }
    }

    // Runs the first count sections (all by default).
    void Run(std::vector<float>& sequentialSamples, std::vector<float>& cascadeSamples, int32_t count = -1)
    {
        const int32_t length = int32_t(sequentialSamples.size());
        const size_t used = count < 0 ? sections.size() : size_t(count);
        for (size_t i = 0; i < used; ++i)
            sections[i].Run(sequential[i], sequentialSamples.data(), sequentialSamples.data(), length);
        cascade.LoadTaps(sections.data(), int32_t(used));
        cascade.Run(int32_t(used), cascadeSamples.data(), length);
    }

    // The double histories of the first count sections (all by default)
    // agree to the bit: a difference in the order of the operations shows
    // here long before it reaches a float sample.
    void ExpectSameHistories(size_t count = std::numeric_limits<size_t>::max()) const
    {
        for (size_t i = 0; i < std::min(count, sections.size()); ++i)
        {
            const auto expected = sequential[i].state64f32f->GetHistory();
            const auto actual = cascade.GetHistory(int32_t(i));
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
    // From 27 on the four-lane rounds: lengths that leave every remainder a
    // round's places can wrap to in their ring of 16.
    const int32_t lengths[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  15,  16,
                               17, 27, 28, 29, 32, 33, 34, 37, 38, 45, 127, 128, 129, 300, 1000};
    std::mt19937 random(21);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int32_t sectionCount = 1; sectionCount <= 21; ++sectionCount)
    {
        Chains chains(sectionCount);
        for (int32_t length : lengths)
        {
            std::vector<float> samples(static_cast<size_t>(length));
            for (float& sample : samples)
                sample = noise(random);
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

// A block cut into pieces gives the bits and histories of the whole block,
// however the pieces fall against the paths for short and long blocks and
// whatever the number of rounds of four sections.
TEST(SectionCascade, PiecesGiveTheBitsOfTheWholeBlock)
{
    struct Case
    {
        int32_t piece;
        int32_t sections;
    };
    const Case cases[] = {{1, 20}, {7, 20},   {32, 20}, {100, 20}, {127, 20}, {128, 20},  {129, 20}, {32, 4},
                          {32, 9}, {32, 100}, {27, 8},  {28, 8},   {29, 12},  {129, 100}, {7, 100}};
    std::mt19937 random(34);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (const Case& c : cases)
    {
        Chains whole(c.sections), pieces(c.sections);
        whole.cascade.LoadTaps(whole.sections.data(), c.sections);
        pieces.cascade.LoadTaps(pieces.sections.data(), c.sections);
        std::vector<float> wholeSamples(1031);
        for (float& sample : wholeSamples)
            sample = noise(random);
        std::vector<float> pieceSamples = wholeSamples;
        whole.cascade.Run(c.sections, wholeSamples.data(), int32_t(wholeSamples.size()));
        for (size_t first = 0; first < pieceSamples.size(); first += size_t(c.piece))
            pieces.cascade.Run(c.sections, pieceSamples.data() + first,
                               int32_t(std::min(size_t(c.piece), pieceSamples.size() - first)));
        const std::string what = "pieces of " + std::to_string(c.piece);
        ExpectSameBits(wholeSamples, pieceSamples, what.c_str(), c.sections);
        for (int32_t s = 0; s < c.sections; ++s)
        {
            const auto expected = whole.cascade.GetHistory(s);
            const auto actual = pieces.cascade.GetHistory(s);
            ASSERT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
                << "pieces of " << c.piece << ", " << c.sections << " sections, history of section " << s;
        }
    }
}

// Every piece length up to past the four-lane rounds' shortest block, and
// blocks cut unevenly, so that pieces whose length is a multiple of the
// ring's and pieces whose length is not follow each other.
TEST(SectionCascade, EveryPieceLengthAndUnevenCutsGiveTheBitsOfTheWholeBlock)
{
    std::vector<std::vector<int32_t>> cuts;
    for (int32_t piece = 1; piece <= 40; ++piece)
        cuts.push_back({piece});
    cuts.push_back({32, 31, 1, 48, 16, 5, 64, 33, 27, 28, 17});
    cuts.push_back({3, 29, 40, 32, 96, 13, 30});
    std::mt19937 random(55);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int32_t sections : {8, 20, 23})
        for (const std::vector<int32_t>& cut : cuts)
        {
            Chains whole(sections), pieces(sections);
            whole.cascade.LoadTaps(whole.sections.data(), sections);
            pieces.cascade.LoadTaps(pieces.sections.data(), sections);
            std::vector<float> wholeSamples(700);
            for (float& sample : wholeSamples)
                sample = noise(random);
            std::vector<float> pieceSamples = wholeSamples;
            whole.cascade.Run(sections, wholeSamples.data(), int32_t(wholeSamples.size()));
            size_t first = 0;
            for (size_t k = 0; first < pieceSamples.size(); ++k)
            {
                const size_t length = std::min(size_t(cut[k % cut.size()]), pieceSamples.size() - first);
                pieces.cascade.Run(sections, pieceSamples.data() + first, int32_t(length));
                first += length;
            }
            const std::string what = "cut " + std::to_string(cut.size()) + " from " + std::to_string(cut[0]);
            ExpectSameBits(wholeSamples, pieceSamples, what.c_str(), sections);
            for (int32_t s = 0; s < sections; ++s)
            {
                const auto expected = whole.cascade.GetHistory(s);
                const auto actual = pieces.cascade.GetHistory(s);
                ASSERT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
                    << what << ", " << sections << " sections, history of section " << s;
            }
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
            for (size_t n = 0; n < samples.size(); ++n)
                samples[n] = float(std::sin(0.1 * double(n + 200 * size_t(round))));
            if (round == 0)
                samples[150] = std::numeric_limits<float>::quiet_NaN();
            if (round == 1)
                samples[199] = std::numeric_limits<float>::infinity();
            std::vector<float> cascade = samples;
            chains.Run(samples, cascade);
            ExpectSameBits(samples, cascade, "non-finite", sectionCount);
            chains.ExpectSameHistories();
        }
    }
}
// Histories that are all finite stay, even where their sum overflows: the
// last section grows by 1.2 a sample until its two outputs are finite but
// their sum is not; the sections before it pass the impulse on.
TEST(SectionCascade, KeepsFiniteHistoriesWhoseSumOverflows)
{
    for (int32_t sectionCount : {1, 4, 20})
    {
        Chains chains(sectionCount);
        for (Section& section : chains.sections)
        {
            section.b0 = 1.0;
            section.b1 = section.b2 = section.feedback1 = section.feedback2 = 0.0;
            ++section.changeCounter;
        }
        chains.sections.back().feedback1 = 1.2;
        std::vector<float> samples(3891, 0.0f);
        samples[0] = 1.0f;
        std::vector<float> cascade = samples;
        chains.Run(samples, cascade);
        const auto grown = chains.sequential.back().state64f32f->GetHistory();
        ASSERT_TRUE(std::isfinite(grown.y1) && std::isfinite(grown.y2) && std::isinf(grown.y1 + grown.y2))
            << grown.y1 << " " << grown.y2;
        ExpectSameBits(samples, cascade, "overflowing sum", sectionCount);
        chains.ExpectSameHistories();
    }
}

// The layout of the registers depends on how many sections run; a section
// that stops running, or moves from a group of four into the tail, keeps
// its history. Taps that are not finite are refused as a state refuses them.
TEST(SectionCascade, KeepsEveryHistoryWhileTheSectionCountChanges)
{
    Chains chains(23);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const int32_t counts[] = {23, 9, 22, 4, 23, 21, 1, 2, 3, 23, 0, 23};
    for (size_t round = 0; round < std::size(counts); ++round)
    {
        if (round == 5)
        {
            chains.sections[6].b1 = std::numeric_limits<double>::quiet_NaN();
            ++chains.sections[6].changeCounter;
        }
        std::vector<float> samples(40);
        for (float& sample : samples)
            sample = noise(random);
        std::vector<float> cascade = samples;
        chains.Run(samples, cascade, counts[round]);
        ExpectSameBits(samples, cascade, "count changes", counts[round]);
        chains.ExpectSameHistories();
    }
}
// The tail runs after the sections as one more section would, to the bit
// (output offset included), where a 32-sample piece lets the sections take
// it into their own pass; its history comes back as it ended, and the owner
// drops it when it is not finite, as the section's own state does. Pieces in
// a row carry every history on, through a NaN and an infinity.
TEST(SectionCascade, TailRunsAsOneMoreSectionToTheBit)
{
    constexpr int32_t kPiece = 32;
    std::mt19937 random(8);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (int32_t sectionCount : {4, 8, 20, 100})
    {
        Chains chains(sectionCount + 1); // the last one is the tail
        const Section& last = chains.sections[size_t(sectionCount)];
        sig::Biquad64f32f::History kept; // what the tail's owner keeps
        for (int32_t piece = 0; piece < 6; ++piece)
        {
            std::vector<float> samples(kPiece);
            for (float& sample : samples)
                sample = noise(random);
            if (piece == 2)
                samples[20] = std::numeric_limits<float>::quiet_NaN();
            if (piece == 4)
                samples[kPiece - 1] = std::numeric_limits<float>::infinity();
            std::vector<float> cascade = samples;
            for (size_t i = 0; i < chains.sections.size(); ++i)
                chains.sections[i].Run(chains.sequential[i], samples.data(), samples.data(), kPiece);
            chains.cascade.LoadTaps(chains.sections.data(), sectionCount);
            YSectionTail tail{last.b0, last.b1, last.b2, last.feedback1, last.feedback2, kept};
            if (!chains.cascade.RunWithTail(sectionCount, cascade.data(), kPiece, tail))
            {
                ASSERT_FALSE(YSectionCascadeAvx::Available());
                GTEST_SKIP() << "the tail only runs inside the AVX rounds";
            }
            ExpectSameBits(samples, cascade, "tail", sectionCount);
            chains.ExpectSameHistories(size_t(sectionCount));
            sig::Biquad64f32f owner;
            owner.SetHistory(tail.history);
            kept = owner.GetHistory();
            const auto expected = chains.sequential[size_t(sectionCount)].state64f32f->GetHistory();
            ASSERT_EQ(std::memcmp(&expected, &kept, sizeof kept), 0) << sectionCount << " sections, piece " << piece;
        }
    }
}

// Where the sections cannot take the tail in, nothing runs: no sample, no
// history and not the tail changes, and the owner runs the tail itself.
TEST(SectionCascade, TailIsRefusedWhereTheSectionsCannotTakeItIn)
{
    struct Case
    {
        int32_t sections, length;
    };
    const Case cases[] = {{0, 32}, {3, 32},  {5, 32},  {21, 32}, {22, 32},
                          {20, 0}, {20, 31}, {20, 33}, {20, 64}, {20, 512}};
    for (const Case& c : cases)
    {
        Chains chains(std::max(c.sections, 1));
        chains.cascade.LoadTaps(chains.sections.data(), c.sections);
        std::vector<float> samples(size_t(c.length), 0.5f);
        const std::vector<float> before = samples;
        YSectionTail tail{0.5, 0.25, 0.0, 0.125, 0.0, {1.0, 2.0, 3.0, 4.0}};
        const YSectionTail tailBefore = tail;
        EXPECT_FALSE(chains.cascade.RunWithTail(c.sections, samples.data(), c.length, tail))
            << c.sections << " sections, " << c.length << " samples";
        EXPECT_EQ(samples, before); // finite values: equal is the same bits
        EXPECT_EQ(std::memcmp(&tail, &tailBefore, sizeof tail), 0);
        for (int32_t i = 0; i < c.sections; ++i)
        {
            const auto history = chains.cascade.GetHistory(i);
            EXPECT_TRUE(history.x1 == 0.0 && history.x2 == 0.0 && history.y1 == 0.0 && history.y2 == 0.0);
        }
    }
}
} // namespace
