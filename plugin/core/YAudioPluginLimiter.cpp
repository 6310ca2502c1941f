/*
 * Computes a gain for each sample that pulls the level down to a ceiling. MakeLimiterParameters
 * derives the coefficients from the sample rate, LimitBlock measures the mean square across its
 * channels, and ComputeLimiterGain follows it with an envelope kept in LimiterState. That state
 * carries over between blocks, so each independently limited signal needs its own.
 */
#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "plugin/core/YAudioPlugin.h"

namespace
{
// The limiter's release time in seconds; its attack is instant.
constexpr double kReleaseSeconds = 0.01;

// Gives the share of the old value kept per sample: 0.01 s at 48000 Hz is 480 samples, so exp(-1 /
// 480) ≈ 0.998. A span near zero returns 0, meaning no smoothing, and avoids the division by zero.
double SmoothingCoefficient(double seconds, double sampleRate) noexcept
{
    const double samples = seconds * sampleRate;
    return std::fabs(samples) < kEpsilon ? 0.0 : std::exp(-1.0 / samples);
}
} // namespace

YAudioPlugin::LimiterParameters YAudioPlugin::MakeLimiterParameters(double sampleRate) noexcept
{
    LimiterParameters parameters;
    parameters.inputWeight = 1.0;
    parameters.stateWeight = 0.0;
    parameters.attack = 0.0;
    parameters.release = SmoothingCoefficient(kReleaseSeconds, sampleRate);
    parameters.powerDecay = 0.0;
    return parameters;
}

double YAudioPlugin::ComputeLimiterGain(const LimiterParameters& parameters, LimiterState& state, double power) noexcept
{
    // One NaN or infinite sample would otherwise hold the gain at 0 for good.
    if (!std::isfinite(power))
        power = 0.0;
    // With the weights from MakeLimiterParameters (1, 0 and decay 0) this reduces to the current
    // power plus the tiny offset.
    const double q = std::max(parameters.powerDecay * state.power,
                              parameters.inputWeight * power + parameters.stateWeight * state.power) +
                     kAntiDenormal;
    state.power = q;
    const double r = std::sqrt(q);
    const double k = r > state.envelope ? parameters.attack : parameters.release;
    // An attack of 0 makes the envelope jump straight to a louder level, while the release lets it
    // fall gradually. An envelope at twice the ceiling gives a gain of 0.5.
    state.envelope = state.envelope * k + (1.0 - k) * r + kAntiDenormal;
    return state.envelope < kLimiterCeiling ? 1.0 : kLimiterCeiling / state.envelope;
}

void YAudioPlugin::LimitBlock(const LimiterParameters& parameters, LimiterState& state, float* const* inputs,
                              float* const* outputs, int32_t count, int32_t channels) noexcept
{
    if (channels <= 0)
        return;
    const double reciprocal = 1.0 / channels;
    for (int32_t i = 0; i < count; ++i)
    {
        double power = 0.0;
        if (channels == 1)
        {
            const double x = inputs[0][i];
            power = x * x;
        }
        else if (channels == 2)
        {
            const float x0 = inputs[0][i], x1 = inputs[1][i];
            power = double(x0 * x0 + x1 * x1) * 0.5;
        }
        else
        {
            for (int32_t c = 0; c < channels; ++c)
                power += double(inputs[c][i]) * double(inputs[c][i]);
            power *= reciprocal;
        }
        // The power is taken from all channels before any output is written, so outputs may be the
        // same buffers as inputs, as PostProcess passes them.
        const double gain = ComputeLimiterGain(parameters, state, power);
        for (int32_t c = 0; c < channels; ++c)
            outputs[c][i] = float(double(inputs[c][i]) * gain);
    }
}
