/*
 * Fills a filter section with first-order high-pass coefficients, leaving both second-order terms
 * at 0.
 */
#include "effect/SolvimbraHighPass.h"

#include <cmath>
#include <numbers>

void SetupFirstOrderHighPass(YAudioFilters::Filter<double>& section, double frequency, double sampleRate) noexcept
{
    using Section = YAudioFilters::Filter<double>;
    section.type = YAudioFilters::HighPass6;
    section.frequency = frequency;
    section.sampleRate = sampleRate;
    section.q = 0.7;
    ++section.changeCounter;
    const double pole = std::exp(-2.0 * std::numbers::pi * frequency / sampleRate);
    // Gives a gain of 1 at half the sample rate: for 100 Hz at 48000 Hz the pole is about 0.987
    // and this about 0.9935.
    const double halfSum = (1.0 + pole) / 2.0;
    section.b0 = halfSum + Section::kAntiDenormal;
    section.b1 = Section::kAntiDenormal - halfSum;
    section.b2 = 0.0;
    section.feedback1 = pole + Section::kAntiDenormal;
    section.feedback2 = 0.0;
}
