/*
 * Runs the sig block operations on small float arrays and compares the results with literal values
 * or with a plain scalar calculation of the same element. The first tests pin down argument order,
 * overlap and simple arithmetic. The table-driven test then repeats nine operations over many
 * start offsets and counts, checking the elements around the block as well as those in it. The
 * last tests cover NaN and infinity, which the maximum search skips and ZeroNonFinite clears.
 */
#include "sdk/signal/SigVector.h"

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace
{
TEST(SignalVector, MoveHandlesOverlapInBothDirections)
{
    std::vector<float> data = {1, 2, 3, 4, 5, 6};
    // The source comes first and the destination second: 3, 4, 5, 6 move down to index 0, and the
    // last two elements keep their values.
    sig::Move(data.data() + 2, data.data(), 4);
    EXPECT_EQ(data, (std::vector<float>{3, 4, 5, 6, 5, 6}));
    // Here the destination lies one element above the source, so a plain ascending copy would
    // overwrite each value before reading it and fill the block with 3.
    sig::Move(data.data(), data.data() + 1, 5);
    EXPECT_EQ(data, (std::vector<float>{3, 3, 4, 5, 6, 5}));
}

TEST(SignalVector, ArithmeticOnBlocks)
{
    std::vector<float> data = {1, 2, 3};
    const std::vector<float> other = {4, 5, 6};
    sig::AddConstantInPlace(1.0f, data.data(), 3);
    EXPECT_EQ(data, (std::vector<float>{2, 3, 4}));
    // The constants and results here are exactly representable as floats, which is why whole
    // vectors can be compared with EXPECT_EQ.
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

// The block paths give each element exactly what one scalar operation gives,
// whatever the count and the alignment, for special values too.
TEST(SignalVector, BlocksMatchTheScalarOperationToTheBit)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float specials[] = {
        std::numeric_limits<float>::quiet_NaN(), inf, -inf, -0.0f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max()};
    // The fixed seed repeats the same inputs on each run of a build, so a reported offset, count
    // and index can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-4.0f, 4.0f);
    std::vector<float> a(64), b(64);
    for (size_t i = 0; i < a.size(); ++i)
    {
        // The strides 5 and 7 place the special values apart: a has NaN at 3 and infinity at 8, b
        // has NaN at 2 and infinity at 9. Within the elements the blocks reach, a special value
        // from one array therefore meets an ordinary number from the other.
        a[i] = i % 5 == 3 ? specials[(i / 5) % 6] : uniform(random);
        b[i] = i % 7 == 2 ? specials[(i / 7) % 6] : uniform(random);
    }
    // Any two NaNs count as equal, whatever their payload bits. Everything else is compared by its
    // bytes, because == would let 0.0 pass for -0.0.
    auto sameBits = [](float x, float y)
    {
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) && std::isnan(y);
        return std::memcmp(&x, &y, sizeof x) == 0;
    };
    struct Case
    {
        const char* name;
        std::function<void(const float*, float*, int32_t)> block; // source, data in place
        std::function<float(float, float)> scalar;                // (source, data) -> data
    };
    const float k = 0.3f;
    // The block and scalar lambdas of a row must describe the same calculation. Add and Multiply
    // receive d both as an input and as the destination, so they are also tested writing over one
    // of their own inputs.
    const Case cases[] = {
        {"AddConstantInPlace", [&](const float*, float* d, int32_t n) { sig::AddConstantInPlace(k, d, n); },
         [&](float, float d) { return d + k; }},
        {"AddConstant", [&](const float* s, float* d, int32_t n) { sig::AddConstant(s, k, d, n); },
         [&](float s, float) { return s + k; }},
        {"MultiplyConstantInPlace", [&](const float*, float* d, int32_t n) { sig::MultiplyConstantInPlace(k, d, n); },
         [&](float, float d) { return d * k; }},
        {"AddInPlace", [](const float* s, float* d, int32_t n) { sig::AddInPlace(s, d, n); },
         [](float s, float d) { return d + s; }},
        {"SubtractInPlace", [](const float* s, float* d, int32_t n) { sig::SubtractInPlace(s, d, n); },
         [](float s, float d) { return d - s; }},
        {"MultiplyInPlace", [](const float* s, float* d, int32_t n) { sig::MultiplyInPlace(s, d, n); },
         [](float s, float d) { return d * s; }},
        {"Add", [](const float* s, float* d, int32_t n) { sig::Add(d, s, d, n); },
         [](float s, float d) { return d + s; }},
        {"Multiply", [](const float* s, float* d, int32_t n) { sig::Multiply(s, d, d, n); },
         [](float s, float d) { return s * d; }},
        {"Set", [&](const float*, float* d, int32_t n) { sig::Set(k, d, n); }, [&](float, float) { return k; }},
    };
    // Offsets 0 to 3 shift the start by one 4-byte float at a time, and counts 0 to 19 cover the
    // empty block and each remainder after groups of four, such as 19 = 4 × 4 + 3.
    for (const Case& c : cases)
        for (int32_t offset = 0; offset < 4; ++offset)
            for (int32_t count = 0; count <= 19; ++count)
            {
                // A fresh copy for each run leaves a untouched, so the expected values below can
                // be computed from the original input.
                std::vector<float> data = a;
                c.block(b.data() + offset, data.data() + offset, count);
                for (int32_t i = 0; i < int32_t(data.size()); ++i)
                {
                    // With offset 2 and count 3 only indices 2, 3 and 4 may change; a write at 1
                    // or 5 is caught by comparing with a.
                    const bool inside = i >= offset && i < offset + count;
                    const float expected = inside ? c.scalar(b[size_t(i)], a[size_t(i)]) : a[size_t(i)];
                    ASSERT_TRUE(sameBits(data[size_t(i)], expected))
                        << c.name << " offset " << offset << " count " << count << " at " << i;
                }
            }

    const std::vector<int16_t> shorts = {-32768, -1, 0, 1, 32767, 12345, -20000, 7, 9};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the conversion has to round exactly as
    // the scalar cast does.
    const std::vector<int32_t> ints = {INT32_MIN, -1, 0, 1, INT32_MAX, 16777217, -16777219, 123456789, 5};
    for (int32_t count = 0; count <= 9; ++count)
    {
        // None of the inputs converts to -5, and the tenth element lies beyond the largest count,
        // so a write past the end shows up.
        std::vector<float> fromShorts(10, -5.0f), fromInts(10, -5.0f);
        sig::Convert(shorts.data(), fromShorts.data(), count);
        sig::Convert(ints.data(), fromInts.data(), count);
        for (int32_t i = 0; i < 10; ++i)
        {
            EXPECT_EQ(fromShorts[size_t(i)], i < count ? float(shorts[size_t(i)]) : -5.0f) << count << " " << i;
            EXPECT_EQ(fromInts[size_t(i)], i < count ? float(ints[size_t(i)]) : -5.0f) << count << " " << i;
        }
    }
}

TEST(SignalVector, MaxIndexTakesTheFirstOfEqualsAndSkipsNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> data = {nan, -3, 7, 1, 7};
    float maximum = 0;
    EXPECT_EQ(sig::MaxIndex(data.data(), 5, &maximum), 2);
    EXPECT_EQ(maximum, 7.0f);
    // The NaN at the front is passed over and the negative result stands, so a search that started
    // from a maximum of 0 would fail here.
    EXPECT_EQ(sig::Max(data.data(), 2), -3.0f);
    // A block with nothing but NaN has no maximum and answers -1, just like an empty one.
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
    // The return value tells whether something was cleared; after the first call the data is
    // finite, so the second reports false.
    EXPECT_FALSE(sig::ZeroNonFinite(data.data(), int32_t(data.size())));

    // One infinity anywhere in a longer block, in the groups of four or after them.
    for (int32_t position = 0; position < 11; ++position)
    {
        std::vector<float> block(11, 0.5f);
        block[size_t(position)] = -inf;
        EXPECT_TRUE(sig::ZeroNonFinite(block.data(), 11)) << position;
        std::vector<float> expected(11, 0.5f);
        expected[size_t(position)] = 0.0f;
        EXPECT_EQ(block, expected) << position;
    }
}
} // namespace
