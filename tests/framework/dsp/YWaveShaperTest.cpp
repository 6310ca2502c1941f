/*
 * Checks a wave shaper by comparing its transfer curve with closed formulas, then its sample
 * processing with worked results. Setup picks the curve and knee, and SetMix sets the levels that
 * Apply uses on a buffer in place. Evaluate exposes the bare curve, so curve errors show up apart
 * from mixing errors.
 */
#include "framework/dsp/YWaveShaper.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

namespace
{
using std::numbers::pi;

TEST(WaveShaper, ParabolaWithoutKneeAsBothGeneratorsUseIt)
{
    YWaveShaper shaper;
    shaper.Setup(2, 0.0);
    // The normalisation is the slope at the origin, here that of 2x − x².
    EXPECT_DOUBLE_EQ(shaper.GetNormalisation(), 2.0);
    EXPECT_DOUBLE_EQ(shaper.Evaluate(0.5), 0.75);
    EXPECT_DOUBLE_EQ(shaper.Evaluate(1.2), 1.0);

    struct Case
    {
        double wet, dry;
        float input, output;
    };
    // The squared part is shaped minus input, 0.75 − 0.5 = 0.25 in the first row. It belongs to
    // the wet signal, so a fully dry mix returns the input unchanged.
    const Case cases[] = {
        {1.0, 0.0, 0.5f, 0.78125f},   // 0.75 + 0.5·0.25²
        {1.0, 0.0, -0.5f, -0.71875f}, // −0.75 + 0.5·0.25²: the even term is always positive
        {1.0, 0.0, 1.2f, 1.02f},      // clipped at 1, plus 0.5·0.2²
        {0.0, 1.0, 0.5f, 0.5f},       {0.5, 0.5, 0.5f, 0.25f + 0.5f * 0.78125f},
    };
    for (const Case& c : cases)
    {
        shaper.SetMix(c.wet, c.dry, 0.5);
        float sample = c.input;
        shaper.Apply(&sample, 1);
        EXPECT_FLOAT_EQ(sample, c.output) << c.input << " wet " << c.wet;
    }
}

TEST(WaveShaper, EveryShapeFollowsItsCurveAndReachesFullScale)
{
    const auto cubic = [](double u) { return u - 0.15 * u * u - 0.15 * u * u * u; };
    const auto pade = [](double u) { return (u * u + 27.0) * u / (9.0 * u * u + 27.0); };
    struct Case
    {
        int32_t type;
        std::function<double(double)> expected; // without knee
    };
    // Each formula equals 1 at x = 1, by division where needed. The constant in type 1 is where
    // the cubic's slope, 1 − 0.3u − 0.45u², reaches zero, so that curve arrives flat at full
    // scale.
    const Case cases[] = {
        {0, [](double x) { return std::sin(pi / 2 * x); }},
        {1, [&](double x) { return cubic(1.1941918983186133 * x) / cubic(1.1941918983186133); }},
        {2, [](double x) { return 2 * x - x * x; }},
        {3, [](double x) { return 2 * x / (1 + x * x); }},
        {4, [](double x) { return std::tanh(pi * x) / std::tanh(pi); }},
        {5, [&](double x) { return pade(3 * x) / pade(3.0); }},
        {6, [](double x) { return std::atan(2 * pi * x) / std::atan(2 * pi); }},
        {7, [](double x) { return x; }},
        {-1, [](double x) { return x; }},
    };
    for (const Case& c : cases)
    {
        YWaveShaper shaper;
        shaper.Setup(c.type, 0.0);
        for (double x : {0.0, 0.1, 0.5, 0.9})
            EXPECT_NEAR(shaper.Evaluate(x), c.expected(x), 1e-12) << "type " << c.type << " at " << x;
        EXPECT_EQ(shaper.Evaluate(1.0), 1.0);

        // With a knee: linear below it, continuous at it, full scale at 1.
        shaper.Setup(c.type, 0.3);
        const double slope = shaper.GetNormalisation();
        EXPECT_NEAR(shaper.Evaluate(0.2), 0.2 * slope, 1e-12) << c.type;
        EXPECT_NEAR(shaper.Evaluate(0.3 - 1e-9), shaper.Evaluate(0.3), 1e-8) << c.type;
        // Stopping just short of 1 tests the curve itself, since the clip alone could satisfy a
        // check at 1.
        EXPECT_NEAR(shaper.Evaluate(1.0 - 1e-12), 1.0, 1e-9) << c.type;
    }
}

TEST(WaveShaper, UnknownShapeIsTheIdentityUpToFullScale)
{
    YWaveShaper shaper;
    // The knee must not matter here: 0.1 lies below it and 0.7 above, and both come back
    // unchanged.
    shaper.Setup(42, 0.25);
    EXPECT_DOUBLE_EQ(shaper.GetNormalisation(), 1.0);
    EXPECT_DOUBLE_EQ(shaper.Evaluate(0.1), 0.1);
    EXPECT_DOUBLE_EQ(shaper.Evaluate(0.7), 0.7);
    EXPECT_DOUBLE_EQ(shaper.Evaluate(3.0), 1.0);
}
} // namespace
