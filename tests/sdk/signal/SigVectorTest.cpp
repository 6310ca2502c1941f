#include "sdk/signal/SigVector.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace
{
TEST(SignalVector, MoveHandlesOverlapInBothDirections)
{
    std::vector<float> data = {1, 2, 3, 4, 5, 6};
    sig::Move(data.data() + 2, data.data(), 4);
    EXPECT_EQ(data, (std::vector<float>{3, 4, 5, 6, 5, 6}));
    sig::Move(data.data(), data.data() + 1, 5);
    EXPECT_EQ(data, (std::vector<float>{3, 3, 4, 5, 6, 5}));
}

TEST(SignalVector, ArithmeticOnBlocks)
{
    std::vector<float> data = {1, 2, 3};
    const std::vector<float> other = {4, 5, 6};
    sig::AddConstantInPlace(1.0f, data.data(), 3);
    EXPECT_EQ(data, (std::vector<float>{2, 3, 4}));
    sig::MultiplyConstantInPlace(0.5f, data.data(), 3);
    EXPECT_EQ(data, (std::vector<float>{1, 1.5f, 2}));
    sig::AddInPlace(other.data(), data.data(), 3);
    EXPECT_EQ(data, (std::vector<float>{5, 6.5f, 8}));
    sig::MultiplyInPlace(other.data(), data.data(), 3);
    EXPECT_EQ(data, (std::vector<float>{20, 32.5f, 48}));
    std::vector<float> product(3);
    sig::Multiply(other.data(), other.data(), product.data(), 3);
    EXPECT_EQ(product, (std::vector<float>{16, 25, 36}));
    EXPECT_FLOAT_EQ(sig::DotProduct(other.data(), other.data(), 3), 77.0f);
    sig::Set(2.5f, data.data(), 2);
    sig::Zero(data.data() + 2, 1);
    EXPECT_EQ(data, (std::vector<float>{2.5f, 2.5f, 0}));
    sig::Copy(other.data(), data.data(), 0); // counts of 0 do nothing
    EXPECT_EQ(data, (std::vector<float>{2.5f, 2.5f, 0}));
}

TEST(SignalVector, MaxIndexTakesTheFirstOfEqualsAndSkipsNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> data = {nan, -3, 7, 1, 7};
    float maximum = 0;
    EXPECT_EQ(sig::MaxIndex(data.data(), 5, &maximum), 2);
    EXPECT_EQ(maximum, 7.0f);
    EXPECT_EQ(sig::Max(data.data(), 2), -3.0f);
    EXPECT_EQ(sig::MaxIndex(data.data(), 1), -1);
    EXPECT_EQ(sig::MaxIndex(data.data(), 0), -1);
}

TEST(SignalVector, ZeroNonFiniteClearsOnlyNaNAndInfinity)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> data = {1.0f,
                               std::numeric_limits<float>::quiet_NaN(),
                               -inf,
                               inf,
                               -2.5f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min()};
    EXPECT_TRUE(sig::ZeroNonFinite(data.data(), int32_t(data.size())));
    EXPECT_EQ(data, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.0f, -2.5f, std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::denorm_min()}));
    EXPECT_FALSE(sig::ZeroNonFinite(data.data(), int32_t(data.size())));
}
} // namespace
