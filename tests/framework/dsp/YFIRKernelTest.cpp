/*
 * Checks the taps of windowed-sinc low passes and the spectrum prepared from them. A design call
 * sets the tap count, the narrower range of taps in use and their values, and it replaces what an
 * earlier call left in the same kernel. Windowing works on the taps in use, and preparing turns
 * the finished taps into a spectrum.
 */
#include "framework/dsp/YFIRKernel.h"

#include <memory>

#include <gtest/gtest.h>

namespace
{
TEST(FIRDesign, FiveHundredTwelveTapsAtAQuarterOfTheRate)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    DesignLowPassFIR(*kernel, 512, false, 12000.0, 48000.0, 0.0);
    EXPECT_EQ(kernel->length, 513);
    EXPECT_EQ(kernel->effectiveLength, 513);
    // The centre tap is 2 * 12000 / 48000 = 0.5. At a quarter of the rate, taps an even distance
    // away are zeros of the sinc, and the direct neighbours are sin(pi/2) / pi = 0.318.
    EXPECT_EQ(kernel->taps[256], 0.5f);
    EXPECT_NEAR(kernel->taps[254], 0.0f, 1e-7f);
    EXPECT_NEAR(kernel->taps[258], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(kernel->taps[255], float(1.0 / 3.141592653589793));
    EXPECT_EQ(kernel->taps[0], kernel->taps[512]);
}

TEST(FIRDesign, TapCountsAreMadeOddAndLimited)
{
    auto small = std::make_unique<YFIRKernel513>();
    DesignLowPassFIR(*small, 100, false, 1000.0, 48000.0, 0.0);
    // Even counts go up by one, which gives the filter a centre tap; larger requests stop at the
    // kernel's capacity.
    EXPECT_EQ(small->length, 101);
    DesignLowPassFIR(*small, 5000, false, 1000.0, 48000.0, 0.0);
    EXPECT_EQ(small->length, 513);
    auto large = std::make_unique<YFIRKernel2049>();
    DesignSincLowpass(*large, 4096, false, 1000.0, 48000.0, 0.0);
    EXPECT_EQ(large->length, 2049);
    EXPECT_EQ(large->taps[1024], float(2.0 * 1000.0 / 48000.0));
}

TEST(FIRDesign, TransitionWidthLimitsTheEffectiveLength)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    // Asks for about 1001 taps: all 513 stay.
    const double wideEnough = 180.0 / (1001.0 * 14.357078426905355) * 48000.0;
    DesignLowPassFIR(*kernel, 513, false, 12000.0, 48000.0, wideEnough);
    EXPECT_EQ(kernel->effectiveLength, 513);

    // Asks for 100.x taps: 101 central taps, the rest 0.
    const double width = 180.0 / (100.5 * 14.357078426905355) * 48000.0;
    // 11 kHz and not 12 kHz, because at a quarter of the rate the tap 50 away from the centre
    // would be a zero of the sinc and the check for a nonzero edge would fail.
    DesignLowPassFIR(*kernel, 513, false, 11000.0, 48000.0, width);
    EXPECT_EQ(kernel->effectiveLength, 101);
    EXPECT_NE(kernel->taps[256 - 50], 0.0f);
    EXPECT_EQ(kernel->taps[256 - 51], 0.0f);
    EXPECT_EQ(kernel->taps[256 + 51], 0.0f);
}

TEST(FIRDesign, ARedesignLeavesNoTapsOfTheEarlierDesign)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    DesignLowPassFIR(*kernel, 513, false, 11000.0, 48000.0, 0.0);
    DesignLowPassFIR(*kernel, 101, false, 11000.0, 48000.0, 0.0);
    // A shorter length fills the array from index 0, so taps 0 to 100 are in use here. A limited
    // effective length instead stays centred on tap 256.
    for (int32_t i = 101; i < 513; ++i)
        ASSERT_EQ(kernel->taps[i], 0.0f) << i;
}

TEST(FIRDesign, TheWindowShapesTheCentralTaps)
{
    auto plain = std::make_unique<YFIRKernel513>();
    auto windowed = std::make_unique<YFIRKernel513>();
    const double width = 180.0 / (200.5 * 14.357078426905355) * 48000.0;
    DesignLowPassFIR(*plain, 513, false, 11000.0, 48000.0, width);
    DesignLowPassFIR(*windowed, 513, true, 11000.0, 48000.0, width);
    ASSERT_EQ(windowed->window.length, 201);
    EXPECT_EQ(windowed->window.type, KaiserWindow);
    // 156, so window sample 100, the middle one, falls on the centre tap 256.
    const int32_t first = (513 - 201) / 2;
    for (int32_t i = 0; i < 201; ++i)
        ASSERT_EQ(windowed->taps[first + i], plain->taps[first + i] * windowed->window.samples[i]) << i;

    ApplyFIRWindow(*plain, HannWindow); // another type: made anew
    EXPECT_EQ(plain->window.type, HannWindow);
    // A Hann window is 0 at its ends, so the first tap in use vanishes.
    EXPECT_EQ(plain->taps[first], 0.0f);
}

TEST(FIRDesign, PreparingAOneTapKernelGivesAFlatSpectrum)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    kernel->taps[0] = 1.0f;
    PrepareFIRKernel513(*kernel);
    // Room for a block of 512 convolved with 513 taps: 512 + 513 - 1 = 1024, so nothing wraps
    // around.
    EXPECT_EQ(kernel->transformSize, 1024);
    ASSERT_TRUE(kernel->transform);
    EXPECT_FLOAT_EQ(kernel->spectrum[0], 1.0f);   // DC
    EXPECT_FLOAT_EQ(kernel->spectrum[1], 1.0f);   // Nyquist
    // After the first two entries come pairs of real and imaginary parts, so 300 and 301 belong to
    // bin 150. A single tap of 1 at index 0 has the value 1 + 0j in each bin.
    EXPECT_FLOAT_EQ(kernel->spectrum[300], 1.0f); // a real part
    EXPECT_NEAR(kernel->spectrum[301], 0.0f, 1e-6f);
}
} // namespace
