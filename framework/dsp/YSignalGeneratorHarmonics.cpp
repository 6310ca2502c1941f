// The harmonic side of the signal generator: the seeded harmonics generator
// with its post-processing, randomisation, and the analysis of a cycle into
// harmonics.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "framework/core/YRandomState.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalGeneratorBuffers.h"
#include "framework/platform/LockGuard.h"
#include "sdk/signal/SigComplex.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr int32_t kHarmonics = YSignalGenerator::kMaxHarmonics;
constexpr double kActive = 1e-5; // post-processing settings below this are off

// How consonant each interval of 0..11 semitones above the root sounds.
constexpr double kConsonance[12] = {1.0, 0.1, 0.6, 0.3, 0.3, 0.5, 0.15, 0.8, 0.15, 0.4, 0.45, 0.2};

// The generator's own sequence: equal seeds give equal harmonics.
class SeededSequence
{
public:
    // The unsigned arithmetic wraps modulo 2^64, so every seed is valid. Seed 0 starts from state
    // 0.
    explicit SeededSequence(uint64_t seed) noexcept : state_(seed * (seed * 0xABCDEF12u + 0xABCDEF12u)) {}

    // The next state divided by 2^64: 0 ≤ r < 1 (up to rounding).
    double Next() noexcept
    {
        state_ = YRandomState64::Step(state_);
        return double(state_) * 0x1p-64;
    }

private:
    uint64_t state_;
};

// How far the nearest note of harmonic n lies from a consonant interval.
double Consonance(int32_t n) noexcept
{
    // Needs n ≥ 1, so that the semitone number is not negative. Harmonic 3 lies at 19.02
    // semitones: k = 19, interval 7, result about 0.8. Harmonic 7 lies at 33.69: k = 34, interval
    // 10, and the distance of 0.31 takes 0.39 off 0.45, leaving 0.06.
    const double s = 12.0 * std::log2(double(n));
    const double k = RoundHalfUp(s);
    const double d = 2.0 * (s - k);
    return std::max(0.0, kConsonance[int64_t(k) % 12] - d * d);
}

// Harmonicity h shapes the consonance m: from favouring consonant harmonics
// (h > 0) to favouring dissonant ones (h < 0).
double ShapeByHarmonicity(double m, double h) noexcept
{
    // The four branches join without jumps. For m = 0.8 the result is 0.33 at h = 1, 0.8 at 0.5, 1
    // at 0 (consonance has no effect) and 0.2 at -0.5, where it has become 1 - m.
    if (h >= 0.5)
        return std::pow(m, (h - 0.5) * 8.0 + 1.0);
    if (h >= 0.0)
        return m * 2.0 * h + (1.0 - 2.0 * h);
    if (h > -0.5)
        return 1.0 + 2.0 * h * m;
    return std::pow(1.0 - m, (-0.5 - h) * 8.0 + 1.0);
}

// Expects values that are not negative. The largest becomes exactly 1; an all but silent set is
// left alone to avoid dividing by zero.
void DivideByLargest(float* values, int32_t count) noexcept
{
    const float largest = *std::max_element(values, values + count);
    if (largest > 1e-10f)
        for (int32_t i = 0; i < count; ++i)
            values[i] /= largest;
}

// A draw of the program-wide 32-bit generator in -1..1.
double SignedDraw() noexcept
{
    return (double(g_RandomState32.Next15()) - 16383.0) / 16384.0;
}

// Draws from the program-wide generator, so the result does not depend on Seed.
double Coin() noexcept
{
    return g_RandomState32.NextFraction();
}
} // namespace

// Fills Magnitudes and Phases from the sample's harmonics, the seeded generator or a blend of
// both, scales the largest magnitude to 1 and applies the post-processing in a fixed order. It
// does not render: the caller follows with UpdateTable, as RandomizeHarmonics does.
void YSignalGenerator::GenerateHarmonics()
{
    LockGuard guard(*lockInUse_);
    double a = 1.0; // the generated share
    if (SampleAvailable)
    {
        std::copy_n(SampleHarmonics.Magnitudes(), kMaxHarmonics, Magnitudes);
        std::copy_n(SampleHarmonics.Phases(), kMaxHarmonics, Phases);
        a = 1.0 - SampleRatio;
    }
    // The order of the draws is part of the result: the fundamental, then a phase and a gate value
    // for each further harmonic, then the noise. Adding or moving a draw changes what a stored
    // Seed sounds like.
    SeededSequence random(Seed);
    if (std::fabs(a) >= kEpsilon)
    {
        const double density = std::pow(1.0 - Fullness, 10.0);
        const double slopePower = 10.0 * Slope * Slope;
        double generated[kHarmonics];
        generated[0] = random.Next() * (1.0 - FundamentalMinimum) + FundamentalMinimum;
        Phases[0] = float(Phases[0] * (1.0 - a));
        for (int32_t n = 2; n <= kHarmonics; ++n)
        {
            const int32_t i = n - 1;
            Phases[i] = float(Phases[i] * (1.0 - a) + random.Next() * a);
            const double t = ShapeByHarmonicity(Consonance(n), Harmonicity);
            const double r = random.Next();
            // Fullness decides how many harmonics survive. At 1 the density is 0 and the gate
            // equals r; at 0 the density is 1 and the gate is 1201r - 1000, so that r must exceed
            // about 0.833 to be heard at all.
            const double gate = std::clamp(r * (200.0 * density + 1.0) - (1.0 - r) * 1000.0 * density, 0.0, 1.0);
            const double v = (n - 1) / 256.0;
            // Slope 0 gives the exponent 0 and a flat spectrum. A positive slope favours high
            // harmonics, a negative one low harmonics: at -0.5 the exponent is 2.5 and harmonic
            // 129 (v = 0.5) is scaled by 0.18.
            const double w = Slope >= 0.0 ? std::pow(v, slopePower) : std::pow(1.0 - v, slopePower);
            generated[i] = t * gate * w;
        }
        const bool generatedOnly = std::fabs(a - 1.0) < kEpsilon;
        for (int32_t i = 0; i < kHarmonics; ++i)
            Magnitudes[i] = float(generatedOnly ? generated[i] : Magnitudes[i] * (1.0 - a) + generated[i] * a);
    }
    // Comes before the post-processing, whose thresholds and curves assume magnitudes in 0..1.
    DivideByLargest(Magnitudes, kHarmonics);

    bool postProcessed = false;
    if (std::fabs(Sharpen) >= kEpsilon)
    {
        // Sharpen 1 raises to the power 4 and turns 0.5 into 0.06; -1 raises to 0.25 and turns it
        // into 0.84. A magnitude of 1 stays 1.
        const double exponent = std::pow(4.0, Sharpen);
        for (float& m : Magnitudes)
            m = float(std::pow(double(m), exponent));
        postProcessed = true;
    }
    if (Noise > kActive)
    {
        // Starts at index 1, so the fundamental gets no noise.
        for (int32_t i = 1; i < kHarmonics; ++i)
            Magnitudes[i] = float(std::clamp(Magnitudes[i] + Noise * (2.0 * random.Next() - 1.0), 0.0, 1.0));
        postProcessed = true;
    }
    if (Clean > kActive)
    {
        for (float& m : Magnitudes)
        {
            // The ramp between 0.9 · Clean and Clean avoids a hard step. With Clean 0.5 a
            // magnitude of 0.44 becomes 0, 0.475 becomes 0.25 and 0.5 stays.
            if (m < 0.9 * Clean)
                m = 0.0f;
            else if (m < Clean)
                m = float((m - 0.9 * Clean) * 10.0);
        }
        postProcessed = true;
    }
    if (Compress > kActive)
    {
        // Two straight lines meet at (g, 1 - g) and keep 0 and 1 in place. Compress 0.5 gives g =
        // 0.2505 and lifts 0.1 to about 0.3. The factor 0.499 keeps g above 0 at full compression,
        // so the division holds.
        const double g = 0.5 - 0.499 * Compress;
        for (float& m : Magnitudes)
            m = float(m < g ? m * (1.0 - g) / g : (m - g) * g / (1.0 - g) + (1.0 - g));
        postProcessed = true;
    }
    if (Harmonize > kActive)
    {
        // Each of the lower harmonics adds its echo to its octaves.
        for (int32_t i = kHarmonics / 2 - 1; i >= 0; --i)
        {
            // Running from high to low reads every source before lower harmonics add to it, so
            // echoes are not echoed again. With Harmonize 0.5 a fundamental of 1 adds 0.5 to
            // harmonic 2, 0.25 to harmonic 4 and so on up to 256.
            double v = Magnitudes[i];
            for (int64_t target = 2 * (i + 1); v >= kActive && target <= kHarmonics; target *= 2)
            {
                v *= Harmonize;
                Magnitudes[target - 1] = float(Magnitudes[target - 1] + v);
            }
        }
        postProcessed = true;
    }
    // The echoes can push sums above 1; they are cut off there, not scaled back.
    if (postProcessed)
        for (float& m : Magnitudes)
            m = std::clamp(m, 0.0f, 1.0f);
}

void YSignalGenerator::RandomizeHarmonicsGenerator(double amount)
{
    LockGuard guard(*lockInUse_);
    if (amount < 1.0)
    {
        // Moves a setting by at most about amount and keeps it in its range. Seed is not nudged,
        // so small amounts vary the present sound instead of replacing it.
        const auto nudge = [&](double& value, double minimum, double maximum)
        { value = std::clamp(value + amount * SignedDraw(), minimum, maximum); };
        nudge(Harmonicity, -1.0, 1.0);
        nudge(Slope, -1.0, 1.0);
        nudge(Fullness, 0.0, 1.0);
        nudge(FundamentalMinimum, 0.0, 1.0);
        nudge(Sharpen, -1.0, 1.0);
        nudge(Noise, 0.0, 1.0);
        nudge(Clean, 0.0, 1.0);
        nudge(Compress, 0.0, 1.0);
        nudge(Harmonize, 0.0, 1.0);
        nudge(SampleRatio, 0.0, 1.0);
        return;
    }
    // The root and the square below bend the draws: 0.25 gives Harmonicity 0 and
    // FundamentalMinimum 0.5, and 0.5 gives Slope -0.5. This leans towards consonant, falling
    // spectra with a strong fundamental.
    Harmonicity = 2.0 * std::sqrt(Coin()) - 1.0;
    const double slope = Coin();
    Slope = 2.0 * slope * slope - 1.0;
    Fullness = Coin();
    FundamentalMinimum = std::sqrt(Coin());
    Seed = g_RandomState64.Next();
    Sharpen = Coin() <= 0.5 ? 2.0 * Coin() - 1.0 : -1.0;
    for (double* setting : {&Noise, &Clean, &Compress, &Harmonize, &SampleRatio})
        *setting = Coin() <= 0.5 ? Coin() : 0.0;
}

void YSignalGenerator::RandomizeHarmonics()
{
    LockGuard guard(*lockInUse_);
    if (Mode != YSignalGeneratorMode::Harmonics)
        return;
    // The order matters: the new settings feed GenerateHarmonics, whose result UpdateTable
    // renders. Both inner calls that lock here nest in the guard above.
    RandomizeHarmonicsGenerator(1.0);
    GenerateHarmonics();
    UpdateTable();
}

void YSignalGenerator::AnalyzeHarmonics(const float* cycle, float* magnitudes, float* phases)
{
    LockGuard guard(*lockInUse_);
    MakeBuffers();
    float* spectrum = buffers_->b;
    fft_->Forward(cycle, spectrum);
    sig::AddConstantInPlace(kAntiDenormal, spectrum, kTableSize);
    float m[kHarmonics];
    float phi[kHarmonics];
    // The spectrum holds pairs of real and imaginary parts; skipping the first two values leaves
    // out bin 0.
    sig::Magnitude(spectrum + 2, m, kHarmonics); // bins 1..256
    sig::Phase(spectrum + 2, phi, kHarmonics);
    // RenderHarmonics squares the magnitudes, so the root is stored here.
    for (float& v : m)
        v = std::sqrt(v);
    const float smallest = *std::min_element(m, m + kHarmonics);
    const float largest = *std::max_element(m, m + kHarmonics);
    // Maps the smallest magnitude to 0 and the largest to 1. A flat set, such as that of a silent
    // cycle, is left as it is, as its range is too small to divide by.
    if (largest - smallest >= 1e-20f)
        for (float& v : m)
            v = (v - smallest) / (largest - smallest);

    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    for (int32_t j = 0; j < kHarmonics; ++j)
    {
        magnitudes[j] = m[j];
        double phase = 0.0;
        // The angle of a very weak bin is mostly rounding noise, so its phase is set to 0.
        if (m[j] > 0.001f)
        {
            // The inverse of the synthesis: a sine of phase 0 has the angle −π/2.
            phase = std::fmod(phi[j] + std::numbers::pi / 2.0 + kTwoPi, kTwoPi) / kTwoPi;
            // Rounding can leave a phase of 0 just below a full cycle; it is folded back to 0.
            if (phase >= 0.99999)
                phase = 0.0;
        }
        phases[j] = float(phase);
    }
    Mode = YSignalGeneratorMode::Harmonics;
    UpdateTable();
}
