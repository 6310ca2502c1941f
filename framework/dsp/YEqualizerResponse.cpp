/*
 * Evaluates the transfer function of a set of filter sections at one point of the unit circle and
 * gives the total gain in decibels. The frequency becomes an angle, from which the two delay terms
 * are worked out once and shared by the sections. Each section's response is a quotient of two
 * polynomials in those terms, and the magnitudes are multiplied before one logarithm at the end.
 */
#include "framework/dsp/YEqualizerResponse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"

namespace
{
[[noreturn]] void ThrowDivisionByZero()
{
    throw YException(YString(), YTranslate("Complex division by zero."), 0);
}
} // namespace

// Scaling by the larger part of d keeps the ratio r within -1 to 1, so no part of d is squared.
// For 1 / (3 + 4i), r is 0.75 and s is 6.25, giving 0.12 - 0.16i.
std::complex<double> DivideComplex(std::complex<double> n, std::complex<double> d)
{
    const double nr = n.real(), ni = n.imag(), dr = d.real(), di = d.imag();
    if (std::fabs(dr) > std::fabs(di))
    {
        const double r = di / dr;
        const double s = dr + di * r;
        if (s == 0.0)
            ThrowDivisionByZero();
        return {(nr + ni * r) / s, (ni - nr * r) / s};
    }
    // A d of exactly 0 also ends up in this branch, since 0 > 0 is false, so the test must come
    // before dr / di.
    if (di == 0.0)
        ThrowDivisionByZero();
    const double r = dr / di;
    const double s = di + dr * r;
    if (s == 0.0)
        ThrowDivisionByZero();
    return {(nr * r + ni) / s, (ni * r - nr) / s};
}

namespace
{
// H(z) of one section at z^-1 and z^-2.
std::complex<double> SectionResponse(const YAudioFilters::Filter<double>& f, std::complex<double> z1,
                                     std::complex<double> z2)
{
    const std::complex<double> numerator = f.b0 + f.b1 * z1 + f.b2 * z2;
    // The feedback terms are subtracted because the section adds them to its output: they hold the
    // usual denominator coefficients with the sign turned.
    const std::complex<double> denominator = 1.0 - f.feedback1 * z1 - f.feedback2 * z2;
    return DivideComplex(numerator, denominator);
}
} // namespace

double EqualizerResponseDecibels(const YEqualizerSections& sections, double sampleRate, double log10Hz)
{
    const bool anyPass = sections.highPassActive || sections.lowPassActive;
    if (sections.count <= 0 && !anyPass)
        return 0.0;
    // A log10Hz of 3 at 48000 Hz is 1000 Hz, so w is about 0.131 radians per sample.
    const double w = 2.0 * std::numbers::pi * std::pow(10.0, log10Hz) / sampleRate;
    const double c = std::cos(w);
    const double s = std::sin(w);
    const std::complex<double> z1 = DivideComplex(1.0, {c, s});
    // The double-angle formulas give the cosine and sine of 2w without two more trigonometric
    // calls.
    const std::complex<double> z2 = DivideComplex(1.0, {c * c - s * s, 2.0 * s * c});

    double magnitude = 1.0;
    const int32_t count = std::min(sections.count, YEqualizerSections::kBandSections);
    for (int32_t i = 0; i < count; ++i)
        magnitude *= std::abs(SectionResponse(sections.bands[i], z1, z2));
    const auto cascade = [&](const YAudioFilters::Filter<double>* filters, int32_t n)
    {
        std::complex<double> product = 1.0;
        for (int32_t i = 0; i < std::min(n, YEqualizerSections::kPassSections); ++i)
            product *= SectionResponse(filters[i], z1, z2);
        magnitude *= std::abs(product);
    };
    if (sections.highPassActive)
        cascade(sections.highPass, sections.highPassCount);
    if (sections.lowPassActive)
        cascade(sections.lowPass, sections.lowPassCount);
    // Half the amplitude reads about -6.02 dB, and a magnitude of 0 gives minus infinity, which a
    // caller drawing the curve has to expect.
    return 20.0 * std::log10(magnitude);
}
