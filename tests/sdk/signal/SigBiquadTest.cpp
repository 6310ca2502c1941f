/*
 * Holds a biquad filter with double history and float samples against two models written here.
 * ReferenceResponse gives the plain difference equation for comparisons within a tolerance, and
 * ExactResponse repeats the filter's order of operations for comparisons bit for bit. The filter's
 * history carries from one Filter call to the next, so the tests cut blocks in different places,
 * swap taps between calls and feed in bad samples to see what that history does to later output.
 */
#include "sdk/signal/SigBiquad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SignalTestSupport.h"

namespace
{
// A resonant low-pass (a0 = 2 on purpose: the section normalises).
constexpr double kTaps[6] = {0.1, 0.2, 0.1, 2.0, -1.8, 0.9};

// Runs from zero history and divides by a0 at each sample, so it takes taps that are not
// normalised. Neither the output nor the feedback is rounded to float, hence the tolerance where
// it is compared.
std::vector<double> ReferenceResponse(const double* taps, const std::vector<float>& input)
{
    std::vector<double> output;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float sample : input)
    {
        const double x = sample;
        const double y = (taps[0] * x + taps[1] * x1 + taps[2] * x2 - taps[4] * y1 - taps[5] * y2) / taps[3];
        // The older value moves first: x2 must take x1 before x1 is overwritten, and likewise for
        // y.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        output.push_back(y);
    }
    return output;
}

TEST(Biquad, MatchesTheDifferenceEquationAcrossBlocksAndInPlace)
{
    const std::vector<float> input = Impulse(64);
    const std::vector<double> expected = ReferenceResponse(kTaps, input);

    sig::Biquad64f32f filter;
    ASSERT_TRUE(filter.SetTaps(kTaps));
    std::vector<float> output(input);
    filter.Filter(output.data(), output.data(), 10); // in place, then in two more calls
    // A call of a single sample in the middle; 10 + 1 + 53 covers all 64.
    filter.Filter(output.data() + 10, output.data() + 10, 1);
    filter.Filter(output.data() + 11, output.data() + 11, 53);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_NEAR(output[i], expected[i], 1e-6) << i;
}

// The recursion in the order the section computes it, sample by sample:
// ((b0·x + b1·x1) + b2·x2 + f2·y2) + f1·y1 with taps already normalised.
struct ExactRun
{
    std::vector<float> output;
    sig::Biquad64f32f::History history;
};

// Ignores taps[3], so the taps must already have a0 = 1. The feedback stays in double and only the
// stored output is rounded to float.
ExactRun ExactResponse(const double* taps, const std::vector<float>& input)
{
    ExactRun run;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float sample : input)
    {
        const double x = sample;
        // Floating-point addition is not associative: adding the y1 term anywhere but last could
        // change the low bits and break the exact comparison.
        const double partial = taps[0] * x + taps[1] * x1 + taps[2] * x2 + -taps[5] * y2;
        const double y = partial + -taps[4] * y1;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        run.output.push_back(float(y));
    }
    run.history = {x1, x2, y1, y2};
    return run;
}

// The piece length is printed on failure to tell which call length went wrong.
void ExpectSameHistory(const sig::Biquad64f32f::History& actual, const sig::Biquad64f32f::History& expected,
                       size_t piece)
{
    // Bit for bit: an operation out of order shows in the double history
    // long before it reaches a float output.
    EXPECT_EQ(actual.x1, expected.x1) << piece;
    EXPECT_EQ(actual.x2, expected.x2) << piece;
    EXPECT_EQ(actual.y1, expected.y1) << piece;
    EXPECT_EQ(actual.y2, expected.y2) << piece;
}

TEST(Biquad, IsBitExactForEveryCallLengthAndSplit)
{
    // a0 = 1, so normalising changes no tap; noise-like input of mixed signs.
    const double taps[6] = {0.3, -0.7, 0.45, 1.0, -1.6, 0.81};
    // 67 is prime, so each piece length between 1 and 67 leaves a shorter last call: pieces of 10
    // give six full calls and one of 7.
    std::vector<float> input(67);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(double(i) * 1.7) * (i % 3 == 0 ? 3.0 : -0.25));
    const ExactRun expected = ExactResponse(taps, input);
    // One call of each length from 1 to the whole block, and the block cut
    // into calls of each length (odd and even ends, pairs out of step).
    for (size_t piece = 1; piece <= input.size(); ++piece)
    {
        sig::Biquad64f32f whole;
        whole.SetTaps(taps);
        std::vector<float> head(input.begin(), input.begin() + std::ptrdiff_t(piece));
        // The history after a prefix differs from that of the full run and needs its own model
        // run. The outputs do not, since a sample depends only on those up to it.
        const ExactRun headExpected = ExactResponse(taps, head);
        whole.Filter(head.data(), head.data(), int32_t(head.size()));
        ExpectSameHistory(whole.GetHistory(), headExpected.history, piece);
        for (size_t i = 0; i < piece; ++i)
            ASSERT_EQ(head[i], expected.output[i]) << "first " << piece << ", sample " << i;

        sig::Biquad64f32f split;
        split.SetTaps(taps);
        std::vector<float> output(input.size());
        for (size_t first = 0; first < input.size(); first += piece)
        {
            const size_t length = std::min(piece, input.size() - first);
            split.Filter(input.data() + first, output.data() + first, int32_t(length));
        }
        ExpectSameHistory(split.GetHistory(), expected.history, piece);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ(output[i], expected.output[i]) << "pieces of " << piece << ", sample " << i;
    }
}

TEST(Biquad, KeepsHistoryWhenTapsChangeAndRestartsAfterClearing)
{
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    const double inputTwoBack[6] = {0, 0, 1, 1, 0, 0};   // y = x2
    const double outputTwoBack[6] = {0, 0, 0, 1, 0, -1}; // y = y2
    sig::Biquad64f32f filter;
    filter.SetTaps(identity);
    // Leaves x1 = y1 = 7 and x2 = y2 = 5.
    std::vector<float> block = {5, 7};
    filter.Filter(block.data(), block.data(), 2);

    filter.SetTaps(inputTwoBack);
    block = {0, 0, 0};
    filter.Filter(block.data(), block.data(), 3);
    // 5 and 7 are the old inputs coming out of the history; the 0 is this block's own first input.
    EXPECT_EQ(block, (std::vector<float>{5, 7, 0}));

    filter.SetTaps(outputTwoBack);
    block = {0, 0, 0, 0};
    filter.Filter(block.data(), block.data(), 4);
    // The last two outputs were 7 and 0, and with y = y2 they repeat for as long as the filter
    // runs.
    EXPECT_EQ(block, (std::vector<float>{7, 0, 7, 0}));

    // Without this the next block would begin with 7 again.
    filter.ClearHistory();
    block = {0, 0};
    filter.Filter(block.data(), block.data(), 2);
    EXPECT_EQ(block, (std::vector<float>{0, 0}));
}

TEST(Biquad, RejectsInvalidTapsAndKeepsTheOldOnes)
{
    sig::Biquad64f32f filter;
    filter.SetTaps(kTaps);
    // Normalising divides by a0, so zero cannot be accepted.
    const double zeroA0[6] = {1, 0, 0, 0, 0, 0};
    const double notFinite[6] = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0};
    EXPECT_FALSE(filter.SetTaps(zeroA0));
    EXPECT_FALSE(filter.SetTaps(notFinite));
    double taps[6];
    filter.GetTaps(taps);
    // kTaps divided by its a0 of 2: 0.1 becomes 0.05 and -1.8 becomes -0.9, while a0 itself reads
    // back as 1.
    EXPECT_DOUBLE_EQ(taps[0], 0.05);
    EXPECT_DOUBLE_EQ(taps[3], 1.0);
    EXPECT_DOUBLE_EQ(taps[4], -0.9);
}

TEST(Biquad, NonFiniteInputDoesNotPoisonLaterBlocks)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        sig::Biquad64f32f filter;
        filter.SetTaps(kTaps);
        // Left in the history, the bad sample would return through the feedback in each later
        // output.
        std::vector<float> block = {1, bad, 0, 0};
        filter.Filter(block.data(), block.data(), 4);
        std::vector<float> after = Impulse(64);
        filter.Filter(after.data(), after.data(), 64);
        // The reference starts from zero history, so the filter must behave after the bad block as
        // if newly cleared.
        const std::vector<double> expected = ReferenceResponse(kTaps, Impulse(64));
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_NEAR(after[i], expected[i], 1e-6) << i;
    }
}
} // namespace
