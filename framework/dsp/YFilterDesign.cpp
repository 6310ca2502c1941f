/*
 * Computes filter coefficients for single sections, for table-driven chains and for high-pass or
 * low-pass cascades. Everything ends in one section designer, which handles three first-order
 * types itself and passes the others to the section's own Setup. The caller provides the section
 * arrays and must make them large enough.
 */
#include "framework/dsp/YFilterDesign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace YAudioFilters
{
namespace
{
constexpr double kAntiDenormalOffset = Filter<double>::kAntiDenormal;

// The second-order terms are cleared because the section may still hold those of an earlier
// design.
void SetFirstOrder(Filter<double>& section, double b0, double b1, double feedback1) noexcept
{
    section.b0 = b0;
    section.b1 = b1;
    section.b2 = 0.0;
    section.feedback1 = feedback1;
    section.feedback2 = 0.0;
    ++section.changeCounter;
}
} // namespace

void DesignFilterSection(Filter<double>& section, int32_t type, double gainDecibels, double frequency, double rate,
                         double q)
{
    if (type != LowPass6 && type != HighPass6 && type != AllPass6)
    {
        // Dividing by 40 gives the square root of the amplitude gain: 12 dB becomes about 1.995,
        // where the full gain is about 3.98.
        section.Setup(type, frequency, q, gainDecibels, rate, std::pow(10.0, gainDecibels / 40.0));
        return;
    }
    // First-order types ignore gainDecibels, and q is merely recorded.
    section.type = type;
    section.frequency = frequency;
    section.sampleRate = rate;
    section.q = q;
    // 1000 Hz at 48000 Hz puts the pole at about 0.877.
    const double pole = std::exp(-2.0 * std::numbers::pi * frequency / rate);
    switch (type)
    {
    case AllPass6:
        SetFirstOrder(section, pole + kAntiDenormalOffset, -0.999999999999999, pole + kAntiDenormalOffset);
        break;
    case HighPass6:
    {
        // With b0 = e and b1 = -e the gain is about 0 at DC and 2e / (1 + pole) = 1 at half the
        // sample rate.
        const double e = (1.0 + pole) / 2.0;
        SetFirstOrder(section, e + kAntiDenormalOffset, kAntiDenormalOffset - e, pole + kAntiDenormalOffset);
        break;
    }
    default: // LowPass6
        // The factor 1 - pole cancels the feedback's gain at DC, leaving about 1 there.
        SetFirstOrder(section, 1.0 - pole + kAntiDenormalOffset, 0.0, pole + kAntiDenormalOffset);
        break;
    }
}

void SetPassThrough(Filter<double>& section) noexcept
{
    section.b0 = 1.0;
    section.b1 = 0.0;
    section.b2 = 0.0;
    section.feedback1 = 0.0;
    section.feedback2 = 0.0;
    ++section.changeCounter;
}

void DesignPrefilterFromTable(Filter<double>* sections, const FilterTableEntry* entries, int32_t count, double rate)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const FilterTableEntry& entry = entries[i];
        const double frequency = std::pow(10.0, entry.log10Frequency);
        // A frequency above half the rate cannot be realised, so the section passes its input
        // unchanged and the later entries keep their places.
        if (frequency > rate / 2.0)
            SetPassThrough(sections[i]);
        else
            DesignFilterSection(sections[i], entry.type, entry.gainDecibels, frequency, rate, entry.q);
    }
}

// Returns how many sections were written: index 0 makes one first-order section, and n makes n
// second-order ones.
int32_t DesignFilterCascade(Filter<double>* sections, int32_t type, int32_t slopeIndex, double frequency, double rate)
{
    const int32_t order = std::clamp(slopeIndex, 0, kMaxCascadeSections);
    if (order == 0)
    {
        DesignFilterSection(sections[0], type == HighPass ? HighPass6 : LowPass6, 0.0, frequency, rate,
                            std::numbers::sqrt2 / 2.0);
        return 1;
    }
    for (int32_t j = 1; j <= order; ++j)
    {
        // These are the Butterworth values, which keep the combined passband flat: one section
        // gets 0.707, two get about 1.307 and 0.541.
        const double q = 1.0 / (2.0 * std::sin((2.0 * j - 1.0) * std::numbers::pi / (4.0 * order)));
        DesignFilterSection(sections[j - 1], type, 0.0, frequency, rate, q);
    }
    return order;
}
} // namespace YAudioFilters
