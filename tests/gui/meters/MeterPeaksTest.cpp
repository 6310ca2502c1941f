// The lane-wise extremes give what the plain loops give, to the bit: NaNs,
// signed zeros, infinities and every run length around the lane width.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "gui/meters/YMeterPeaks.h"

namespace
{
// Compares by bits because == on floats takes 0.0 and -0.0 as equal and a NaN as unequal to
// itself.
uint32_t PeaksBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Both vectors must have the same length: the test takes the count from left and reads right by
// the same index.
struct PeaksCase
{
    const char* name;
    std::vector<float> left;
    std::vector<float> right;
};

std::vector<PeaksCase> PeaksCases()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<PeaksCase> cases = {
        {"signed zeros",
         {0.0f, -0.0f, 0.0f, -0.0f, -0.0f, 0.0f, 0.0f, -0.0f, -0.0f},
         {-0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f, -0.0f, 0.0f, 0.0f}},
        {"negative zeros first",
         {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, 0.0f, -1.0f},
         {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, 0.0f, 2.0f}},
        {"NaNs",
         {nan, 0.5f, nan, -0.25f, nan, nan, nan, nan, 0.75f, nan, 2.0f},
         {0.1f, nan, 0.2f, 0.3f, nan, 1.0f, 0.0f, 0.0f, nan, 0.0f, nan}},
        {"all NaN", std::vector<float>(13, nan), std::vector<float>(13, nan)},
        {"infinities",
         {-inf, -inf, -inf, -inf, -inf, -inf, -inf, -inf, -inf},
         {0.0f, 1.0f, inf, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -inf}},
    };
    // A fixed seed gives the same samples on each run, so a failure can be repeated.
    uint32_t seed = 99;
    // Lengths just below, at and just above 4, 8 and 16 cover runs with and without a remainder; 0
    // covers empty input.
    for (size_t length : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 512u})
    {
        PeaksCase random{"random", {}, {}};
        for (size_t i = 0; i < length; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits, shifted to be centred on 0 and divided by 2^23, give values from
            // -1 up to just below 1, which a float holds exactly.
            random.left.push_back(float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23));
            random.right.push_back(float(int32_t(seed >> 9) - (1 << 22)) / float(1 << 22));
        }
        cases.push_back(random);
    }
    return cases;
}

TEST(MeterPeaks, MatchThePlainLoopsToTheBit)
{
    for (const PeaksCase& c : PeaksCases())
        for (size_t start = 0; start < std::min<size_t>(c.left.size(), 5) + 1; ++start)
        {
            SCOPED_TRACE(testing::Message() << c.name << " length " << c.left.size() << " from " << start);
            const float* left = c.left.data() + start;
            const float* right = c.right.data() + start;
            const int32_t n = int32_t(c.left.size() - std::min(start, c.left.size()));
            // These starting values are also the expected results for empty and all-NaN input. In
            // the infinities case each sum is -inf or NaN, neither greater than -FLT_MAX, so the
            // largest sum stays -FLT_MAX.
            float magnitude = 0.0f, sumMagnitude = 0.0f, differenceMagnitude = 0.0f;
            float sum = -FLT_MAX, difference = -FLT_MAX, smallest = FLT_MAX;
            for (int32_t i = 0; i < n; ++i)
            {
                // The order of the arguments matters: std::max returns its first one unless the
                // second is greater, so a NaN sample is skipped and, of two zeros with different
                // signs, the earlier stays.
                magnitude = std::max(magnitude, std::fabs(left[i]));
                sumMagnitude = std::max(sumMagnitude, std::fabs(left[i] + right[i]));
                differenceMagnitude = std::max(differenceMagnitude, std::fabs(left[i] - right[i]));
                sum = std::max(sum, left[i] + right[i]);
                difference = std::max(difference, left[i] - right[i]);
                if (left[i] < smallest)
                    smallest = left[i];
            }
            EXPECT_EQ(PeaksBits(YMeterPeaks::LargestMagnitude(left, n)), PeaksBits(magnitude));
            EXPECT_EQ(PeaksBits(YMeterPeaks::LargestMagnitudeOfSum(left, right, false, n)), PeaksBits(sumMagnitude));
            // The flag set to true takes left minus right instead of the sum.
            EXPECT_EQ(PeaksBits(YMeterPeaks::LargestMagnitudeOfSum(left, right, true, n)),
                      PeaksBits(differenceMagnitude));
            EXPECT_EQ(PeaksBits(YMeterPeaks::LargestSum(left, right, false, n)), PeaksBits(sum));
            EXPECT_EQ(PeaksBits(YMeterPeaks::LargestSum(left, right, true, n)), PeaksBits(difference));
            EXPECT_EQ(PeaksBits(YMeterPeaks::Smallest(left, n)), PeaksBits(smallest));
        }
}
} // namespace
