/*
 * Computes second-order filter sections and runs them on float samples with double coefficients.
 * Setup derives cosOmega and alpha, and ComputeCoefficients turns them into normalised
 * coefficients and steps changeCounter. The sample history lives in the FilterState, which
 * remembers the counter it was loaded at, so one section can serve several channels and each state
 * picks up a change on its next run.
 */
#include "framework/dsp/YAudioFilter.h"

#include <cmath>
#include <numbers>

#include "framework/core/YException.h"
#include "sdk/signal/SigVector.h"

namespace YAudioFilters
{
namespace
{
struct Coefficients
{
    double b0, b1, b2, a0, a1, a2;
};

// Returns the coefficients before division by a0; c is cos ω and a the amplitude factor. The gain
// of a Peak at its centre is a²: with c = 0, alpha = 0.5 and a = 2 the numerator there is 2 and
// the denominator 1.25 − 0.75 = 0.5, which gives 4.
Coefficients CookbookCoefficients(int32_t type, double c, double alpha, double a)
{
    switch (type)
    {
    case Peak:
        return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
    case LowShelf:
    {
        const double beta = 2 * std::sqrt(a) * alpha;
        return {a * ((a + 1) - (a - 1) * c + beta), 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - beta),
                (a + 1) + (a - 1) * c + beta,       -2 * ((a - 1) + (a + 1) * c),    (a + 1) + (a - 1) * c - beta};
    }
    case HighShelf:
    {
        const double beta = 2 * std::sqrt(a) * alpha;
        return {a * ((a + 1) + (a - 1) * c + beta), -2 * a * ((a - 1) + (a + 1) * c),
                a * ((a + 1) + (a - 1) * c - beta), (a + 1) - (a - 1) * c + beta,
                2 * ((a - 1) - (a + 1) * c),        (a + 1) - (a - 1) * c - beta};
    }
    case LowPass:
        return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case HighPass:
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    case BandPass:
        return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
    case Notch:
        return {1, -2 * c, 1, 1 + alpha, -2 * c, 1 - alpha};
    case AllPass:
        // The numerator is the denominator in reverse order, which keeps the magnitude at 1 and
        // changes only the phase.
        return {1 - alpha, -2 * c, 1 + alpha, 1 + alpha, -2 * c, 1 - alpha};
    default:
        YThrowTranslated("Invalid filter type.", YExceptionCode::InvalidArgument);
    }
}
} // namespace

void Filter<double>::Setup(int32_t filterType, double frequencyHz, double quality, double gainDecibels, double rate,
                           double amplitude)
{
    type = filterType;
    frequency = frequencyHz;
    q = quality;
    gain = gainDecibels;
    sampleRate = rate;
    const double omega = 2.0 * std::numbers::pi * frequencyHz / rate;
    cosOmega = std::cos(omega);
    alpha = std::sin(omega) / (2.0 * quality);
    ComputeCoefficients(amplitude);
}

void Filter<double>::ComputeCoefficients(double amplitude)
{
    ++changeCounter;
    // Held in a local first, so an invalid type throws before any member is overwritten. The
    // counter has moved by then, and states merely reload the old coefficients.
    const Coefficients k = CookbookCoefficients(type, cosOmega, alpha, amplitude);
    b0 = k.b0 / k.a0 + kAntiDenormal;
    b1 = k.b1 / k.a0 + kAntiDenormal;
    b2 = k.b2 / k.a0 + kAntiDenormal;
    feedback1 = -k.a1 / k.a0 + kAntiDenormal;
    feedback2 = -k.a2 / k.a0 + kAntiDenormal;
}

void Filter<double>::LoadIPPState(FilterState& state) const
{
    // The pointer is tested as well because FreeStates leaves the counter as it was; the counter
    // alone would take a freed state for a loaded one.
    if (state.state64f32f && state.loadedCounter64f32f == changeCounter)
        return;
    if (!state.state64f32f)
        state.state64f32f = std::make_unique<sig::Biquad64f32f>();
    // The biquad takes numerator, then denominator. The leading 1.0 is a0 after normalising, and
    // the feedback terms get back the sign that ComputeCoefficients turned.
    const double taps[sig::Biquad64f32f::kTapCount] = {b0, b1, b2, 1.0, -feedback1, -feedback2};
    state.state64f32f->SetTaps(taps);
    state.loadedCounter64f32f = changeCounter;
}

void Filter<double>::RestartState(FilterState& state) const
{
    // Loading first makes sure there is a biquad whose history can be cleared.
    LoadIPPState(state);
    state.state64f32f->ClearHistory();
}

void Filter<double>::Run(FilterState& state, const float* input, float* output, int32_t count) const
{
    RunWithoutOffset(state, input, output, count);
    sig::AddConstantInPlace(::kAntiDenormal, output, count);
}

void Filter<double>::RunWithoutOffset(FilterState& state, const float* input, float* output, int32_t count) const
{
    LoadIPPState(state);
    state.state64f32f->Filter(input, output, count);
}

void Filter<double>::FreeStates(FilterState& state) noexcept
{
    state.state32f.reset();
    state.state64f.reset();
    state.state64f32f.reset();
    for (int64_t& word : state.reserved)
        word = 0;
}
} // namespace YAudioFilters
