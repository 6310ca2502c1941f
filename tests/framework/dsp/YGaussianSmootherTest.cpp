// Cyclic Gaussian smoothing, directly and by FFT.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "framework/dsp/YGaussianSmoother.h"

namespace
{
TEST(GaussianSmoother, KernelAndBothPathsAgree)
{
    YGaussianSmoother smoother;
    smoother.SetRadius(2.5);
    // The radius reads back as a whole number, 2.5 giving 3. Index 3 is then the centre weight and
    // index 4 its neighbour, whose ratio is exp(-0.64), about 0.527.
    ASSERT_EQ(smoother.GetRadius(), 3);
    const std::vector<double>& w = smoother.GetWeights();
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0), 1.0, 1e-15);
    EXPECT_NEAR(w[4] / w[3], std::exp(-(2.0 / 2.5) * (2.0 / 2.5)), 1e-15);

    // 1000 is not a power of two, so the FFT path has to wrap at exactly this length to match the
    // direct one.
    std::vector<float> input(1000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(i * 0.3) + ((i * 7919) % 13) / 13.0);
    for (const double width : {40.0, 300.0})
    {
        smoother.SetRadius(width);
        std::vector<float> direct(input.size());
        std::vector<float> byFFT(input.size());
        smoother.Process(direct.data(), input.data(), int32_t(input.size()), false);
        smoother.Process(byFFT.data(), input.data(), int32_t(input.size()), true);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(byFFT[i], direct[i], 1e-5) << width << " " << i;
    }

    // The sum of a cycle stays.
    smoother.SetRadius(1.0);
    // Weights that sum to 1 and wrap at the ends hand on each input sample in full, so both sums
    // agree up to float rounding.
    std::vector<float> out(input.size());
    smoother.Process(out.data(), input.data(), int32_t(input.size()), true);
    EXPECT_NEAR(std::accumulate(out.begin(), out.end(), 0.0), std::accumulate(input.begin(), input.end(), 0.0), 1e-3);
}
} // namespace
