/*
 * Tests a real FFT of power-of-two size for accuracy, round trips, exact repeatability and freedom
 * from allocation. Spectra are packed into N floats: bin 0 and bin N/2, both purely real, take the
 * first two places, and the other bins follow as real and imaginary pairs. Seeded noise feeds our
 * transform, a slow transform by the definition and kissfft, and ErrorSum turns the differences
 * into one relative error. The definition judges sizes up to 65536, and kissfft stands in for it
 * above that.
 */
#include "sdk/signal/SigRealFFT.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>
#include <kiss_fftr.h>

#include "tests/support/AllocationCounter.h"

namespace
{
// Small deterministic generator: values in −1..1.
class Noise
{
public:
    // Equal seeds give equal sequences, so a failure can be repeated.
    explicit Noise(uint64_t seed = 12345) : state_(seed) {}

    float Next()
    {
        // A linear congruential step; the unsigned state wraps modulo 2^64 by design of the
        // arithmetic.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator are its weakest, so the top 53 are kept, as many as a
        // double holds exactly. Dividing by 2^53 gives 0 up to 1, which is then stretched to -1 up
        // to 1.
        return float(double(state_ >> 11) / double(1ull << 53) * 2.0 - 1.0);
    }

private:
    uint64_t state_;
};

// The first count values of a fresh generator.
std::vector<float> NoiseSamples(size_t count, uint64_t seed = 12345)
{
    std::vector<float> samples(count);
    Noise noise(seed);
    for (float& sample : samples)
        sample = noise.Next();
    return samples;
}

// One full turn in n steps: entry k belongs to the angle 2πk/n. Each entry is computed directly,
// so no error builds up along the table.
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

// The reference transforms below take N² steps of the test's own arithmetic,
// which the sanitized build would otherwise check step by step (and call
// the vectors' operator[] unoptimised): their loops read through plain
// pointers and carry no sanitizer checks, which halves the sanitized run's
// largest tests and changes no result.
#define Y_REFERENCE_LOOP __attribute__((no_sanitize("address", "undefined")))

// The packed spectrum of a real signal by the definition, in double.
Y_REFERENCE_LOOP std::vector<double> NaiveForward(const std::vector<float>& signal, const Cosines& table)
{
    // Must be a power of two, because n - 1 serves below as a mask, and must match the size the
    // table was built for.
    const int32_t n = int32_t(signal.size());
    std::vector<double> packed(signal.size());
    const float* samples = signal.data();
    const double* cosine = table.cosine.data();
    const double* sine = table.sine.data();
    for (int32_t bin = 0; bin <= n / 2; ++bin)
    {
        double re = 0.0, im = 0.0;
        for (int32_t t = 0; t < n; ++t)
        {
            // The angle repeats every n steps, so the product is reduced modulo n: with n = 8, bin
            // 3 and t = 5 give 15 & 7 = 7. The 64-bit product keeps larger sizes from overflowing.
            const size_t phase = size_t((int64_t(bin) * t) & (n - 1));
            re += samples[t] * cosine[phase];
            // Subtracting gives the forward transform its negative exponent; the inverse must use
            // the opposite sign.
            im -= samples[t] * sine[phase];
        }
        // The imaginary parts of bins 0 and n/2 are zero for a real signal and are dropped, which
        // is what lets the spectrum fit in n values.
        if (bin == 0)
            packed[0] = re;
        else if (bin == n / 2)
            packed[1] = re;
        else
            packed[size_t(2 * bin)] = re, packed[size_t(2 * bin + 1)] = im;
    }
    return packed;
}

// The signal of a packed spectrum by the definition, divided by N, in double.
Y_REFERENCE_LOOP std::vector<double> NaiveInverse(const std::vector<float>& packed, const Cosines& table)
{
    const int32_t n = int32_t(packed.size());
    std::vector<double> signal(packed.size());
    const float* bins = packed.data();
    const double* cosine = table.cosine.data();
    const double* sine = table.sine.data();
    for (int32_t t = 0; t < n; ++t)
    {
        // Bin n/2 turns half a circle per sample, so its cosine is just 1 at even t and -1 at odd
        // t.
        double sum = bins[0] + ((t & 1) ? -bins[1] : bins[1]);
        for (int32_t bin = 1; bin < n / 2; ++bin)
        {
            const size_t phase = size_t((int64_t(bin) * t) & (n - 1));
            // An inner bin also stands for its mirror at n - bin, the complex conjugate. Their
            // imaginary parts cancel and their real parts add, hence the factor 2.
            sum += 2.0 * (bins[2 * bin] * cosine[phase] - bins[2 * bin + 1] * sine[phase]);
        }
        signal[size_t(t)] = sum / n;
    }
    return signal;
}

// Error and reference energy summed over one or more transforms.
struct ErrorSum
{
    template <class Reference>
    void Add(const std::vector<float>& got, const std::vector<Reference>& reference)
    {
        // The reference must be at least as long as got. It may be float or double; the difference
        // is taken in double either way.
        for (size_t i = 0; i < got.size(); ++i)
        {
            const double error = double(got[i]) - double(reference[i]);
            errorEnergy += error * error;
            referenceEnergy += double(reference[i]) * double(reference[i]);
        }
    }
    // √(Σ error² / Σ reference²)
    double Relative() const { return std::sqrt(errorEnergy / referenceEnergy); }

    // The sums run on across calls to Add, so several trials give one figure weighted by energy
    // instead of an average of ratios. The reference needs some energy, or Relative divides by
    // zero.
    double errorEnergy = 0.0;
    double referenceEnergy = 0.0;
};

// kissfft's real transform in packed order, its inverse divided by N: the
// reference our engine's accuracy is held against.
class KissFFT
{
public:
    // n must be even, as kissfft's real transform requires. The second argument selects the
    // direction, so each direction has its own plan, and n / 2 + 1 bins hold the spectrum without
    // its mirrored half.
    explicit KissFFT(int32_t n)
        : n_(n), forward_(kiss_fftr_alloc(n, 0, nullptr, nullptr)), inverse_(kiss_fftr_alloc(n, 1, nullptr, nullptr)),
          bins_(size_t(n / 2 + 1))
    {
    }
    ~KissFFT()
    {
        kiss_fftr_free(forward_);
        kiss_fftr_free(inverse_);
    }
    // The plans are owned raw pointers; a copy would free them twice.
    KissFFT(const KissFFT&) = delete;
    KissFFT& operator=(const KissFFT&) = delete;

    std::vector<float> Forward(const std::vector<float>& signal)
    {
        // bins_ is shared scratch for both directions, so one object cannot run two transforms at
        // the same time.
        kiss_fftr(forward_, signal.data(), bins_.data());
        std::vector<float> packed(static_cast<size_t>(n_));
        packed[0] = bins_[0].r;
        // Moves bin n/2 from the end of kissfft's array to the second place, where the packed
        // order has it.
        packed[1] = bins_[size_t(n_ / 2)].r;
        for (int32_t bin = 1; bin < n_ / 2; ++bin)
        {
            packed[size_t(2 * bin)] = bins_[size_t(bin)].r;
            packed[size_t(2 * bin + 1)] = bins_[size_t(bin)].i;
        }
        return packed;
    }

    std::vector<float> Inverse(const std::vector<float>& packed)
    {
        // Undoes the packing: the two real bins get back their zero imaginary parts.
        bins_[0] = {packed[0], 0.0f};
        bins_[size_t(n_ / 2)] = {packed[1], 0.0f};
        for (int32_t bin = 1; bin < n_ / 2; ++bin)
            bins_[size_t(bin)] = {packed[size_t(2 * bin)], packed[size_t(2 * bin + 1)]};
        std::vector<float> signal(static_cast<size_t>(n_));
        kiss_fftri(inverse_, bins_.data(), signal.data());
        // kissfft's inverse is unscaled and returns n times the signal.
        for (float& sample : signal)
            sample /= float(n_); // a power of two: exact
        return signal;
    }

private:
    int32_t n_;
    kiss_fftr_cfg forward_;
    kiss_fftr_cfg inverse_;
    std::vector<kiss_fft_cpx> bins_;
};

// Accuracy is the relative RMS error against the definition computed in
// double, measured for our transform and for kissfft on the same inputs.
// Rounding errors behave like noise, so small sizes sum over several signals
// (2^14 samples in all) until the figure is stable to a few per cent; ours
// may then exceed kissfft's by at most a quarter. Both also stay below an
// absolute bound that catches a wrong bin outright.
constexpr double kAccuracySlack = 1.25;
// A misplaced or missing bin gives an error near the size of the signal itself, far above this.
constexpr double kRelativeBound = 1e-5;

// Size 2 gets 8192 trials, size 1024 gets 16, and sizes from 16384 up get one.
int TrialsFor(int32_t n)
{
    return std::max(1, (1 << 14) / n);
}

// The parameter is the order, the base-2 logarithm of the size.
class RealFFTAgainstDFT : public ::testing::TestWithParam<int>
{
};

TEST_P(RealFFTAgainstDFT, ForwardMatchesNaiveDFTInPackedOrder)
{
    const int order = GetParam();
    auto fft = sig::RealFFT::Create(order, true);
    ASSERT_TRUE(fft);
    const int32_t n = fft->GetSize();
    KissFFT kiss(n);
    const Cosines table(n);
    ErrorSum ours, theirs;
    for (int trial = 0; trial < TrialsFor(n); ++trial)
    {
        // A new seed per trial gives different signals that are still the same on each run.
        const std::vector<float> signal = NoiseSamples(size_t(n), 12345 + uint64_t(trial));
        const std::vector<double> reference = NaiveForward(signal, table);
        // The transform overwrites its buffer, and kissfft still needs the signal afterwards.
        std::vector<float> packed(signal);
        fft->ForwardInPlace(packed.data());
        ours.Add(packed, reference);
        theirs.Add(kiss.Forward(signal), reference);
    }
    EXPECT_LT(ours.Relative(), kRelativeBound) << "N = " << n;
    // Both errors come from the same inputs and reference, so the comparison does not depend on
    // how hard the noise happens to be.
    EXPECT_LE(ours.Relative(), kAccuracySlack * theirs.Relative())
        << "N = " << n << ", kissfft's error " << theirs.Relative();
}

TEST_P(RealFFTAgainstDFT, InverseMatchesNaiveDFTAndDividesBySize)
{
    const int order = GetParam();
    auto fft = sig::RealFFT::Create(order, true);
    ASSERT_TRUE(fft);
    const int32_t n = fft->GetSize();
    KissFFT kiss(n);
    const Cosines table(n);
    ErrorSum ours, theirs;
    for (int trial = 0; trial < TrialsFor(n); ++trial)
    {
        // Noise can serve directly as a packed spectrum: its n values are independent, so any set
        // of them describes some real signal.
        const std::vector<float> packed = NoiseSamples(size_t(n), 12345 + uint64_t(trial));
        const std::vector<double> reference = NaiveInverse(packed, table);
        std::vector<float> signal(packed);
        fft->InverseInPlace(signal.data());
        ours.Add(signal, reference);
        theirs.Add(kiss.Inverse(packed), reference);
    }
    EXPECT_LT(ours.Relative(), kRelativeBound) << "N = " << n;
    EXPECT_LE(ours.Relative(), kAccuracySlack * theirs.Relative())
        << "N = " << n << ", kissfft's error " << theirs.Relative();
}

// Range leaves out its end, so the orders are 1 to 16. Order 0 cannot run here, since kissfft
// needs an even length.
INSTANTIATE_TEST_SUITE_P(Sizes2To65536, RealFFTAgainstDFT, ::testing::Range(1, 17));

// Sizes beyond the naive DFT's reach are held against kissfft itself.
TEST(RealFFT, LargestSizesAgreeWithKissFFT)
{
    for (int order = 17; order <= sig::RealFFT::kMaxOrder; ++order)
    {
        auto fft = sig::RealFFT::Create(order, true);
        ASSERT_TRUE(fft);
        const int32_t n = fft->GetSize();
        KissFFT kiss(n);
        const std::vector<float> input = NoiseSamples(size_t(n));
        std::vector<float> output(static_cast<size_t>(n));

        fft->Forward(input.data(), output.data());
        ErrorSum forward;
        // The reference is itself rounded to float here, so only the absolute bound applies and
        // not the ratio to kissfft's error.
        forward.Add(output, kiss.Forward(input));
        EXPECT_LT(forward.Relative(), kRelativeBound) << "N = " << n;

        // The same noise is now read as a packed spectrum instead of a signal.
        fft->Inverse(input.data(), output.data());
        ErrorSum inverse;
        inverse.Add(output, kiss.Inverse(input));
        EXPECT_LT(inverse.Relative(), kRelativeBound) << "N = " << n;
    }
}

TEST(RealFFT, RoundTripRestoresTheSignalAtEverySize)
{
    // Starts at order 0, a single value, which the comparisons with kissfft leave out.
    for (int order = 0; order <= sig::RealFFT::kMaxOrder; ++order)
    {
        auto fft = sig::RealFFT::Create(order, true);
        ASSERT_TRUE(fft);
        const std::vector<float> original = NoiseSamples(size_t(fft->GetSize()));
        std::vector<float> data(original);
        fft->ForwardInPlace(data.data());
        fft->InverseInPlace(data.data());
        ErrorSum error;
        error.Add(data, original);
        // Shows that the two directions undo each other, not that either is right: an ordering
        // mistake shared by both would pass here and is left to the accuracy tests.
        EXPECT_LT(error.Relative(), 1e-6) << "N = " << fft->GetSize();
    }
}

TEST(RealFFT, InverseWithoutScalingReturnsSizeTimesTheSignal)
{
    // 16 points take the direct path, 32 and more the split one.
    for (int order : {4, 5, 12})
    {
        auto fft = sig::RealFFT::Create(order, false);
        ASSERT_TRUE(fft);
        const int32_t n = fft->GetSize();
        const std::vector<float> original = NoiseSamples(size_t(n));
        std::vector<float> data(original);
        fft->ForwardInPlace(data.data());
        fft->InverseInPlace(data.data());
        // The output grows with n, and so does the tolerance: 1e-4 at 16 points and 0.0256 at
        // 4096.
        for (size_t i = 0; i < data.size(); ++i)
            EXPECT_NEAR(data[i], float(n) * original[i], 1e-4f * float(n) / 16.0f) << "N = " << n << ", i = " << i;
    }
}

TEST(RealFFT, SeparateBuffersLeaveTheInputAlone)
{
    auto fft = sig::RealFFT::Create(10, true);
    std::vector<float> input = NoiseSamples(1024);
    std::vector<float> packed(1024), back(1024);
    const std::vector<float> original(input);
    fft->Forward(input.data(), packed.data());
    // Kept to show that the inverse does not use its input as working space.
    const std::vector<float> spectrum(packed);
    fft->Inverse(packed.data(), back.data());
    EXPECT_EQ(input, original);
    EXPECT_EQ(packed, spectrum);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_NEAR(back[i], input[i], 1e-5f);
}

// Stricter than comparing values: 0 and -0 count as different, and a NaN matches a NaN with the
// same bits.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(RealFFT, InPlaceGivesTheSameBitsAsSeparateBuffers)
{
    for (int order = 0; order <= sig::RealFFT::kMaxOrder; ++order)
    {
        auto fft = sig::RealFFT::Create(order, true);
        const size_t n = size_t(fft->GetSize());
        const std::vector<float> input = NoiseSamples(n);
        std::vector<float> separate(n), inPlace(input);

        fft->Forward(input.data(), separate.data());
        fft->ForwardInPlace(inPlace.data());
        EXPECT_TRUE(SameBits(separate, inPlace)) << "forward, N = " << n;

        // The forward transform overwrote this buffer, so it is filled again before the inverse.
        inPlace = input;
        fft->Inverse(input.data(), separate.data());
        fft->InverseInPlace(inPlace.data());
        EXPECT_TRUE(SameBits(separate, inPlace)) << "inverse, N = " << n;
    }
}

// The same input gives the same bits whatever ran before and in whichever
// object of that size.
TEST(RealFFT, ResultsAreReproducibleBitForBit)
{
    for (int order = 0; order <= sig::RealFFT::kMaxOrder; ++order)
    {
        auto first = sig::RealFFT::Create(order, true);
        auto second = sig::RealFFT::Create(order, true);
        const size_t n = size_t(first->GetSize());
        const std::vector<float> input = NoiseSamples(n), other = NoiseSamples(n, 777);
        std::vector<float> a(n), b(n), c(n), scratch(n);

        first->Forward(input.data(), a.data());
        // Transforms of other data in both directions come between the two equal calls, so
        // anything left behind in the object would show in b.
        first->Forward(other.data(), scratch.data());
        first->Inverse(other.data(), scratch.data());
        first->Forward(input.data(), b.data());
        second->Forward(input.data(), c.data());
        EXPECT_TRUE(SameBits(a, b) && SameBits(a, c)) << "forward, N = " << n;

        first->Inverse(input.data(), a.data());
        // This also overwrites whatever the first inverse left, before the same input is tried
        // again.
        first->Forward(other.data(), scratch.data());
        first->Inverse(input.data(), b.data());
        second->Inverse(input.data(), c.data());
        EXPECT_TRUE(SameBits(a, b) && SameBits(a, c)) << "inverse, N = " << n;
    }
}

TEST(RealFFT, TransformsAllocateNothing)
{
    for (int order = 0; order <= sig::RealFFT::kMaxOrder; ++order)
    {
        // Alternates scaling by order, so both settings are covered over the whole range.
        auto fft = sig::RealFFT::Create(order, order % 2 == 0);
        std::vector<float> input = NoiseSamples(size_t(fft->GetSize())), output(input.size());

        // Starts after the transform and the vectors exist, so their memory is not counted. No
        // call is made beforehand, so memory taken on first use would be.
        AllocationCounter counter;
        fft->Forward(input.data(), output.data());
        fft->Inverse(output.data(), input.data());
        fft->ForwardInPlace(input.data());
        fft->InverseInPlace(input.data());
        EXPECT_EQ(counter.GetCount(), 0) << "N = " << fft->GetSize();
    }
}

// Orders run from 0 to kMaxOrder; just outside either end Create reports failure by returning
// null.
TEST(RealFFT, RejectsOrdersOutsideTheSupportedRange)
{
    EXPECT_EQ(sig::RealFFT::Create(-1, true), nullptr);
    EXPECT_EQ(sig::RealFFT::Create(sig::RealFFT::kMaxOrder + 1, true), nullptr);
}
} // namespace
