#pragma once

#include <cmath>
#include <complex>
#include <numbers>

#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YEqualizerSections.h"

// The magnitude in dB of a section's transfer function at a frequency,
// evaluated from its stored coefficients.
inline double SectionResponseDb(const YAudioFilters::Filter<double>& s, double frequency, double rate)
{
    const double w = 2.0 * std::numbers::pi * frequency / rate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> h = (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 - s.feedback1 * z1 - s.feedback2 * z2);
    return 20.0 * std::log10(std::abs(h));
}

inline double BandResponseDb(const YEqualizerSections& sections, double frequency, double rate)
{
    double db = 0.0;
    for (int32_t i = 0; i < sections.count; ++i)
        db += SectionResponseDb(sections.bands[i], frequency, rate);
    return db;
}
