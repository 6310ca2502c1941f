/*
 * Checks a gain-and-balance stage that overwrites its outputs and a variant that adds to them.
 * Both run over one table of expected values, so they must agree on how a side is moved across.
 * The remaining tests cover accumulation alone and counts that leave nothing to process.
 */
#include "framework/dsp/YStereoBalance.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{
TEST(StereoBalance, MovesOneSideIntoTheOther)
{
    const float g = 0.5f;
    const float l = 2.0f, r = 3.0f;
    struct Case
    {
        float balance, left, right;
    };
    // The side being turned down is moved, not lost: at 0.5, left keeps 0.5 and right gets 1.5 +
    // 0.5 = 2, still totalling g · (l + r) = 2.5.
    const Case cases[] = {
        {0.0f, g * l, g * r},
        {1.0f, 0.0f, g * (l + r)},
        {-1.0f, g * (l + r), 0.0f},
        {0.5f, 0.5f * g * l, g * r + 0.5f * g * l},
        {-0.25f, g * l + 0.25f * g * r, 0.75f * g * r},
    };
    for (const Case& c : cases)
    {
        std::vector<float> left = {l, l}, right = {r, r};
        // With shared buffers, both inputs of a sample must be read before either output is
        // written.
        ApplyBalance(left.data(), right.data(), left.data(), right.data(), 2, g, c.balance); // in place
        EXPECT_FLOAT_EQ(left[1], c.left) << c.balance;
        EXPECT_FLOAT_EQ(right[1], c.right) << c.balance;

        std::vector<float> leftSum = {1, 1}, rightSum = {1, 1};
        const std::vector<float> leftIn = {l, l}, rightIn = {r, r};
        ApplyBalanceAdd(leftSum.data(), rightSum.data(), leftIn.data(), rightIn.data(), 2, g, c.balance);
        EXPECT_FLOAT_EQ(leftSum[0], 1.0f + c.left) << c.balance;
        EXPECT_FLOAT_EQ(rightSum[0], 1.0f + c.right) << c.balance;
    }
}

TEST(StereoBalance, AddKeepsWhatTheOutputsHeld)
{
    std::vector<float> left = {1, 1}, right = {1, 1};
    const std::vector<float> ones = {1, 1};
    ApplyBalanceAdd(left.data(), right.data(), ones.data(), ones.data(), 2, 0.5f, 0.0f);
    EXPECT_EQ(left, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_EQ(right, (std::vector<float>{1.5f, 1.5f}));
}

TEST(StereoBalance, NoSamplesNoWrites)
{
    float left = 7, right = 8;
    const float in = 1;
    ApplyBalance(&left, &right, &in, &in, 0, 1.0f, 0.0f);
    // A negative count must behave like zero.
    ApplyBalance(&left, &right, &in, &in, -3, 1.0f, 0.0f);
    EXPECT_EQ(left, 7.0f);
    EXPECT_EQ(right, 8.0f);
}
} // namespace
