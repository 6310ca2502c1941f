/*
 * Turns one band of the equaliser into second-order filter sections appended to a shared array.
 * AddBandSections converts the band's graph position to Hz, Q and dB, then takes one of two paths:
 * solo designs what the band adds alone, otherwise the band's series or its repeated sections are
 * designed. Every section passes through Append, which guards the array's end and the frequency
 * range and advances the count. AddBandSections never resets that count, so the caller empties the
 * array before the first band.
 */
#include "framework/dsp/YEqualizerBandSections.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YFilterDesign.h"

namespace
{
using YAudioFilters::FilterType;
constexpr double kSmallestHarmonicGain = 0.001; // dB

// A section at or above half the rate cannot be designed stably.
bool Append(YEqualizerSections& sections, int32_t type, double gain, double frequency, double rate, double q)
{
    // Written as negated comparisons so that a NaN frequency is refused too.
    if (sections.count >= YEqualizerSections::kBandSections || !(frequency < rate / 2.0) || !(frequency > 0.0))
        return false;
    YAudioFilters::DesignFilterSection(sections.bands[sections.count], type, gain, frequency, rate, q);
    ++sections.count;
    return true;
}

int32_t SectionCount(const YEqualizerBase::BandPoint& band)
{
    // The sum is taken in 64 bits because adding 1 to the largest int32 MaxCount would overflow
    // before the cap of 17 applies.
    if (band.type <= FilterType::HighShelf)
        return int32_t(std::min<int64_t>(int64_t(band.harmonics.MaxCount) + 1, YEqualizerBase::kMaxHarmonicSections));
    return std::min(band.Order, YEqualizerBase::kMaxOrder) + 1;
}

// What the band adds to a flat response, H(z) - 1: at the centre its level
// is the band's own linear gain.
void AddSoloDifference(const YEqualizerBase::BandPoint& band, double frequency, double q, double gain, double rate,
                       YEqualizerSections& sections)
{
    // The section is designed one linear unit higher because 1 is subtracted afterwards: a gain of
    // 0 dB (factor 1) is designed as factor 2, about 6.02 dB, and ends at factor 1 again.
    const double raised = std::fabs(20.0 * std::log10(std::pow(10.0, gain / 20.0) + 1.0));
    if (!Append(sections, band.type, raised, frequency, rate, q))
        return;
    YAudioFilters::Filter<double>& section = sections.bands[sections.count - 1];
    // Subtracting 1 from B/A gives (B - A)/A, so only the numerator changes. The feedback fields
    // hold the negated a1 and a2, hence the additions below.
    section.b0 -= 1.0;
    section.b1 += section.feedback1; // b1 - a1, both over a0
    section.b2 += section.feedback2;
}
} // namespace

void AddBandSections(const YEqualizerBase::BandPoint& band, bool solo, double rate, double depth,
                     YEqualizerSections& sections)
{
    const double f0 = std::pow(10.0, band.X);
    const double q0 = YEqualizerBase::QFromWidth(band.width);
    const double g0 = depth * band.Y;
    const int32_t type = band.type;
    const int32_t n = SectionCount(band);
    if (solo)
    {
        switch (type)
        {
        case FilterType::Peak:
        case FilterType::LowShelf:
        case FilterType::HighShelf:
        case FilterType::Notch:
        case FilterType::AllPass:
            AddSoloDifference(band, f0, q0, g0, rate, sections);
            return;
        case FilterType::LowPass:
        case FilterType::HighPass:
        case FilterType::LowPass6:
        case FilterType::HighPass6:
        case FilterType::BandPass:
            // These types already pass only their own part of the spectrum, so solo uses their
            // ordinary sections.
            for (int32_t k = 0; k < n; ++k)
                Append(sections, type, std::fabs(g0), f0, rate, q0);
            return;
        default:
            return;
        }
    }
    double f = f0;
    double q = q0;
    double g = g0;
    const double s = band.harmonics.Semitones;
    for (int32_t k = 0; k < n; ++k)
    {
        // Section 0 is the band itself and has no flag. A harmonic switched off is not designed,
        // but gain, frequency and Q still advance past it, so the later ones keep their places.
        const bool on = k == 0 || k - 1 >= YEqualizerBase::kHarmonicFlagCount || band.harmonics.flags[size_t(k - 1)];
        // Only a full array ends the loop here; a section refused for its frequency is passed
        // over.
        if (on && !Append(sections, type, g, f, rate, q) && sections.count >= YEqualizerSections::kBandSections)
            return;
        if (type > FilterType::HighShelf)
            continue;
        // With 12 dB and a depth of 0.5 the gains run 12, 6, 3 and so on, and the series ends
        // after 14 sections. A negative depth alternates boost and cut; a depth of 0 leaves the
        // band alone.
        g *= band.harmonics.Depth;
        if (std::fabs(g) < kSmallestHarmonicGain)
            return;
        if (band.harmonics.Linear)
        {
            // At 12 semitones the exponent is 1 and 100 Hz is followed by 200, 300, 400; the other
            // branch doubles instead: 200, 400, 800. At 24 semitones the exponent is 3, giving 800
            // and 2700.
            const double exponent = std::fabs(s - 12.0) < kEpsilon ? 1.0 : std::pow(2.0, s / 12.0) - 1.0;
            f = exponent == 1.0 ? f0 * double(k + 2) : f0 * std::pow(double(k + 2), exponent);
            // Each step closes a tenth of the distance to 20: a Q of 1 becomes 2.9, then 4.61.
            q += (20.0 - q) * 0.1;
        }
        else
            f = std::fabs(s - 12.0) < kEpsilon ? 2.0 * f : f * std::pow(2.0, s / 12.0);
        if (f >= rate / 2.0)
            return;
    }
}

void DesignRegionListen(double frequency, double width, double rate, YEqualizerSections& sections)
{
    sections.count = 0;
    Append(sections, FilterType::BandPass, 0.0, frequency, rate, YEqualizerBase::QFromWidth(width));
}
