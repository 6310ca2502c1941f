#include "sdk/signal/SigBiquad.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SignalTestSupport.h"

namespace
{
// A resonant low-pass (a0 = 2 on purpose: the section normalises).
constexpr double kTaps[6] = {0.1, 0.2, 0.1, 2.0, -1.8, 0.9};

std::vector<double> ReferenceResponse(const double* taps, const std::vector<float>& input)
{
    std::vector<double> output;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float sample : input)
    {
        const double x = sample;
        const double y = (taps[0] * x + taps[1] * x1 + taps[2] * x2 - taps[4] * y1 - taps[5] * y2) / taps[3];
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
    filter.Filter(output.data() + 10, output.data() + 10, 1);
    filter.Filter(output.data() + 11, output.data() + 11, 53);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_NEAR(output[i], expected[i], 1e-6) << i;
}

TEST(Biquad, KeepsHistoryWhenTapsChangeAndRestartsAfterClearing)
{
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    const double inputTwoBack[6] = {0, 0, 1, 1, 0, 0};   // y = x2
    const double outputTwoBack[6] = {0, 0, 0, 1, 0, -1}; // y = y2
    sig::Biquad64f32f filter;
    filter.SetTaps(identity);
    std::vector<float> block = {5, 7};
    filter.Filter(block.data(), block.data(), 2);

    filter.SetTaps(inputTwoBack);
    block = {0, 0, 0};
    filter.Filter(block.data(), block.data(), 3);
    EXPECT_EQ(block, (std::vector<float>{5, 7, 0}));

    filter.SetTaps(outputTwoBack);
    block = {0, 0, 0, 0};
    filter.Filter(block.data(), block.data(), 4);
    EXPECT_EQ(block, (std::vector<float>{7, 0, 7, 0}));

    filter.ClearHistory();
    block = {0, 0};
    filter.Filter(block.data(), block.data(), 2);
    EXPECT_EQ(block, (std::vector<float>{0, 0}));
}

TEST(Biquad, RejectsInvalidTapsAndKeepsTheOldOnes)
{
    sig::Biquad64f32f filter;
    filter.SetTaps(kTaps);
    const double zeroA0[6] = {1, 0, 0, 0, 0, 0};
    const double notFinite[6] = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0};
    EXPECT_FALSE(filter.SetTaps(zeroA0));
    EXPECT_FALSE(filter.SetTaps(notFinite));
    double taps[6];
    filter.GetTaps(taps);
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
        std::vector<float> block = {1, bad, 0, 0};
        filter.Filter(block.data(), block.data(), 4);
        std::vector<float> after = Impulse(64);
        filter.Filter(after.data(), after.data(), 64);
        const std::vector<double> expected = ReferenceResponse(kTaps, Impulse(64));
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_NEAR(after[i], expected[i], 1e-6) << i;
    }
}
} // namespace
