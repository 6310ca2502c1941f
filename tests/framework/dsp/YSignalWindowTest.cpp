/*
 * Checks window generation against closed-form values, along with the Kaiser helpers it builds on.
 * Most tests go through a local helper that fills a fresh record and copies out its samples. Tests
 * of the sums, or of what survives a failed call, keep the record itself.
 */
#include "framework/dsp/YSignalWindow.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::vector<float> Generate(int32_t length, int32_t type, bool complement = false)
{
    YSignalWindow window;
    GenerateSignalWindow(window, length, type, complement);
    return std::vector<float>(window.samples.begin(), window.samples.end());
}

TEST(SignalWindow, KaiserFor170DecibelsOver513Points)
{
    // Kaiser's rule above 50 dB gives 0.1102 · (170 − 8.7) = 17.77526; below 21 dB beta is 0, the
    // rectangular case.
    EXPECT_NEAR(KaiserBeta(170.0), 17.77526, 1e-9);
    EXPECT_EQ(KaiserBeta(19.9), 0.0);
    const std::vector<float> w = Generate(513, KaiserWindow);
    EXPECT_NEAR(w[256], 1.0f, 1e-4f); // the centre of the formula lies half a sample further
    // The end value is so small that the tolerance must shrink with it; 1e-4 would accept plain
    // zero.
    EXPECT_NEAR(w[0], 2.0e-7f, 0.05e-7f);
    EXPECT_NEAR(BesselI0(0.0), 1.0, 0.0);
    EXPECT_NEAR(BesselI0(1.0), 1.2660658777520082, 1e-8);
}

TEST(SignalWindow, FormulaWindowsAtTheirEndsAndMiddle)
{
    struct Case
    {
        int32_t type;
        float first, middle; // of 9 points; all are symmetric
    };
    const Case cases[] = {
        {RectangularWindow, 1.0f, 1.0f}, {HammingWindow, 0.07672f, 1.0f},
        {HannWindow, 0.0f, 1.0f},        {BlackmanWindow, 0.0f, 1.0f},
        {SineWindow, 0.0f, 1.0f},        {SincWindow, float(std::sin(1.0)), 1.0f},
        {BartlettWindow, 0.0f, 1.0f},    {GaussianWindow, float(std::exp(-0.5 / 0.16)), 1.0f},
    };
    for (const Case& c : cases)
    {
        const std::vector<float> w = Generate(9, c.type);
        ASSERT_EQ(w.size(), 9u);
        EXPECT_NEAR(w[0], c.first, 1e-6f) << c.type;
        EXPECT_NEAR(w[4], c.middle, 1e-6f) << c.type;
        EXPECT_NEAR(w[2], w[6], 1e-6f) << c.type;
    }
    // Nine points span eight steps, so index 2 is a quarter of the way: sin²(π/4) = 0.5.
    EXPECT_NEAR(Generate(9, HannWindow)[2], 0.5f, 1e-6f);
}

TEST(SignalWindow, ComplementAndSums)
{
    const std::vector<float> hann = Generate(8, HannWindow);
    const std::vector<float> complement = Generate(8, HannWindow, true);
    // Only the first half changes: complement[0] is 1 − hann[4], while the second half stays as
    // generated.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(complement[size_t(i)], 1.0f - hann[size_t(i + 4)]);
    EXPECT_EQ(complement[5], hann[5]);

    YSignalWindow window;
    GenerateSignalWindow(window, 4, RectangularWindow, false);
    EXPECT_EQ(window.sum, 4.0f);
    EXPECT_EQ(window.sumOfSquares, 4.0f);
    EXPECT_EQ(window.length, 4);
    EXPECT_EQ(window.type, RectangularWindow);
}

TEST(SignalWindow, UnknownTypesThrowAndLeaveTheRecord)
{
    YSignalWindow window;
    GenerateSignalWindow(window, 16, HannWindow, false);
    // Asking for 32 points over a 16-point record exposes any resize done before the type is
    // rejected.
    for (int32_t type : {9, -1})
    {
        SCOPED_TRACE(type);
        ExpectYException([&] { GenerateSignalWindow(window, 32, type, false); }, "Unknown signal window type.");
        EXPECT_EQ(window.type, HannWindow);
        EXPECT_EQ(window.length, 16);
        EXPECT_EQ(window.samples.Count(), 16);
    }
}

TEST(SignalWindow, OnePointAndEmptyWindows)
{
    // A lone point must be exactly 1, not Hamming's end value of 0.07672.
    EXPECT_EQ(Generate(1, HammingWindow), std::vector<float>{1.0f});
    EXPECT_EQ(Generate(1, GaussianWindow), std::vector<float>{1.0f});
    // A negative length counts as empty, not as an error.
    EXPECT_TRUE(Generate(0, HannWindow).empty());
    EXPECT_TRUE(Generate(-4, HannWindow).empty());
}
} // namespace
