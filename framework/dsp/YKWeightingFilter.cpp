/*
 * Builds a high shelf and a high-pass for the given rate from fixed frequencies, Qs and gains,
 * then folds a constant gain into the second section.
 */
#include "framework/dsp/YKWeightingFilter.h"

#include <cmath>

namespace
{
using Section = YAudioFilters::Filter<double>;

// ω is given as 2π·frequency folded into one constant, α as sin ω / 2Q.
void SetupSection(Section& section, int32_t type, double frequency, double q, double gainDecibels, double sampleRate,
                  double twoPiFrequency, double amplitude)
{
    // The descriptive fields and the cosine and alpha are set before ComputeCoefficients is
    // called.
    section.type = type;
    section.frequency = frequency;
    section.q = q;
    section.gain = gainDecibels;
    section.sampleRate = sampleRate;
    const double omega = twoPiFrequency / sampleRate;
    section.cosOmega = std::cos(omega);
    section.alpha = std::sin(omega) / (2.0 * q);
    section.ComputeCoefficients(amplitude);
}
} // namespace

void SetupKWeightingFilter(YAudioFilters::Filter<double> sections[2], double sampleRate)
{
    // The last argument is 10^(4 / 40), the amplitude that belongs to the shelf's 4 dB.
    SetupSection(sections[0], YAudioFilters::HighShelf, 1501.5, 0.7072, 4.0, sampleRate, 9434.20273873015,
                 1.2589254117941673);
    SetupSection(sections[1], YAudioFilters::HighPass, 38.05, 0.5, 0.0, sampleRate, 239.07520093818323, 1.0);
    // The measurement's fixed pass-band gain correction.
    constexpr double kGainCorrection = 1.0049859725991726;
    // Scaling all three feed-forward coefficients changes the level equally at every frequency and
    // leaves the poles alone. It has to follow SetupSection, which computes them.
    sections[1].b0 *= kGainCorrection;
    sections[1].b1 *= kGainCorrection;
    sections[1].b2 *= kGainCorrection;
}
