/*
 * Checks that the window functions scale a block of floats in place, falling to zero at both ends
 * and reaching one in the middle.
 */
#include "sdk/signal/SigWindow.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{
std::vector<float> Window(void (*multiply)(float*, int32_t), int32_t length)
{
    // Multiplying ones leaves the window's own coefficients in the block.
    std::vector<float> ones(size_t(length), 1.0f);
    multiply(ones.data(), length);
    return ones;
}

TEST(SignalWindow, ShapesAtTheEndsQuartersAndMiddle)
{
    struct Case
    {
        void (*multiply)(float*, int32_t);
        float quarter; // at n = (N−1)/4
    };
    const Case cases[] = {
        {sig::MultiplyBartlettWindow, 0.5f},
        {sig::MultiplyHannWindow, 0.5f},
        {sig::MultiplyBlackmanWindow, 0.34f},
    };
    for (const Case& c : cases)
    {
        // With N = 9 the quarter, (9−1)/4, is exactly index 2 and the middle is index 4.
        const std::vector<float> w = Window(c.multiply, 9);
        EXPECT_FLOAT_EQ(w[0], 0.0f);
        EXPECT_FLOAT_EQ(w[8], 0.0f);
        EXPECT_FLOAT_EQ(w[2], c.quarter);
        EXPECT_FLOAT_EQ(w[4], 1.0f);
        EXPECT_FLOAT_EQ(w[1], w[7]);
    }
}

TEST(SignalWindow, MultipliesTheBlockAndLeavesASingleSample)
{
    std::vector<float> data = {2, 2, 2};
    sig::MultiplyHannWindow(data.data(), 3);
    EXPECT_EQ(data, (std::vector<float>{0, 2, 0}));
    float single = 3;
    // A length of 1 makes N−1 zero, so this case has no slope to compute.
    sig::MultiplyBartlettWindow(&single, 1);
    EXPECT_EQ(single, 3.0f);
}
} // namespace
