#include "sdk/signal/SigRealFFT.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Small deterministic generator: values in −1..1.
class Noise
{
public:
    float Next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return float(double(state_ >> 11) / double(1ull << 53) * 2.0 - 1.0);
    }

private:
    uint64_t state_ = 12345;
};

// The first count values of a fresh generator.
std::vector<float> NoiseSamples(size_t count)
{
    std::vector<float> samples(count);
    Noise noise;
    for (float& sample : samples)
        sample = noise.Next();
    return samples;
}

struct Cosines
{
    explicit Cosines(int32_t n) : cosine(size_t(n)), sine(size_t(n))
    {
        for (int32_t i = 0; i < n; ++i)
        {
            cosine[size_t(i)] = std::cos(2.0 * std::numbers::pi * i / n);
            sine[size_t(i)] = std::sin(2.0 * std::numbers::pi * i / n);
        }
    }
    std::vector<double> cosine, sine;
};

double RelativeError(double errorEnergy, double referenceEnergy)
{
    return std::sqrt(errorEnergy / referenceEnergy);
}

class RealFFTAgainstDFT : public ::testing::TestWithParam<int>
{
};

TEST_P(RealFFTAgainstDFT, ForwardMatchesNaiveDFTInPackedOrder)
{
    const int order = GetParam();
    auto fft = sig::RealFFT::Create(order, true);
    ASSERT_TRUE(fft);
    const int32_t n = fft->GetSize();
    const std::vector<float> signal = NoiseSamples(size_t(n));
    std::vector<float> packed(signal);
    fft->ForwardInPlace(packed.data());

    const Cosines table(n);
    double errorEnergy = 0.0, referenceEnergy = 0.0;
    for (int32_t bin = 0; bin <= n / 2; ++bin)
    {
        double re = 0.0, im = 0.0;
        for (int32_t t = 0; t < n; ++t)
        {
            const size_t phase = size_t((int64_t(bin) * t) & (n - 1));
            re += signal[size_t(t)] * table.cosine[phase];
            im -= signal[size_t(t)] * table.sine[phase];
        }
        double gotRe, gotIm;
        if (bin == 0)
            gotRe = packed[0], gotIm = 0.0;
        else if (bin == n / 2)
            gotRe = packed[1], gotIm = 0.0;
        else
            gotRe = packed[size_t(2 * bin)], gotIm = packed[size_t(2 * bin + 1)];
        errorEnergy += (gotRe - re) * (gotRe - re) + (gotIm - im) * (gotIm - im);
        referenceEnergy += re * re + im * im;
    }
    EXPECT_LT(RelativeError(errorEnergy, referenceEnergy), 1e-5) << "N = " << n;
}

TEST_P(RealFFTAgainstDFT, InverseMatchesNaiveDFTAndDividesBySize)
{
    const int order = GetParam();
    auto fft = sig::RealFFT::Create(order, true);
    ASSERT_TRUE(fft);
    const int32_t n = fft->GetSize();
    const std::vector<float> packed = NoiseSamples(size_t(n));
    std::vector<float> signal(packed);
    fft->InverseInPlace(signal.data());

    const Cosines table(n);
    double errorEnergy = 0.0, referenceEnergy = 0.0;
    for (int32_t t = 0; t < n; ++t)
    {
        double sum = packed[0] + ((t & 1) ? -packed[1] : packed[1]);
        for (int32_t bin = 1; bin < n / 2; ++bin)
        {
            const size_t phase = size_t((int64_t(bin) * t) & (n - 1));
            sum +=
                2.0 * (packed[size_t(2 * bin)] * table.cosine[phase] - packed[size_t(2 * bin + 1)] * table.sine[phase]);
        }
        const double expected = sum / n;
        const double got = signal[size_t(t)];
        errorEnergy += (got - expected) * (got - expected);
        referenceEnergy += expected * expected;
    }
    EXPECT_LT(RelativeError(errorEnergy, referenceEnergy), 1e-5) << "N = " << n;
}

INSTANTIATE_TEST_SUITE_P(Sizes1024To65536, RealFFTAgainstDFT, ::testing::Range(10, 17));
INSTANTIATE_TEST_SUITE_P(TinySizes, RealFFTAgainstDFT, ::testing::Values(1, 2, 3));

TEST(RealFFT, InverseWithoutScalingReturnsSizeTimesTheSignal)
{
    auto fft = sig::RealFFT::Create(4, false);
    ASSERT_TRUE(fft);
    const std::vector<float> original = NoiseSamples(16);
    std::vector<float> data(original);
    fft->ForwardInPlace(data.data());
    fft->InverseInPlace(data.data());
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_NEAR(data[i], 16.0f * original[i], 1e-4f);
}

TEST(RealFFT, SeparateBuffersLeaveTheInputAlone)
{
    auto fft = sig::RealFFT::Create(10, true);
    std::vector<float> input = NoiseSamples(1024);
    std::vector<float> packed(1024), back(1024);
    const std::vector<float> original(input);
    fft->Forward(input.data(), packed.data());
    fft->Inverse(packed.data(), back.data());
    EXPECT_EQ(input, original);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_NEAR(back[i], input[i], 1e-5f);
}

TEST(RealFFT, RejectsOrdersOutsideTheSupportedRange)
{
    EXPECT_EQ(sig::RealFFT::Create(-1, true), nullptr);
    EXPECT_EQ(sig::RealFFT::Create(sig::RealFFT::kMaxOrder + 1, true), nullptr);
}
} // namespace
