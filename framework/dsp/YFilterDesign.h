#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// Designs of filter sections shared by the equaliser, the level detector's
// side chain and its prefilter. Owner's thread; a design steps the section's
// change counter, so running states pick the new coefficients up.
namespace YAudioFilters
{
// One row of a fixed filter table.
struct FilterTableEntry
{
    double q;
    int32_t type;
    double log10Frequency; // log10 of the frequency in Hz
    double gainDecibels;
};

// The most sections a Butterworth cascade has (slope index 10: 20th order).
inline constexpr int32_t kMaxCascadeSections = 10;

// Designs a section of any type 0..10 at the frequency and rate. The
// first-order types (LowPass6, HighPass6, AllPass6) are computed here; the
// others through the cookbook formulas with A = 10^(gain / 40). Throws
// "Invalid filter type." for any other type.
void DesignFilterSection(Filter<double>& section, int32_t type, double gainDecibels, double frequency, double rate,
                         double q);

// Makes the section pass its input unchanged.
void SetPassThrough(Filter<double>& section) noexcept;

// Designs count sections from the table's rows at the rate; a row whose
// frequency lies above half the rate becomes a pass-through.
void DesignPrefilterFromTable(Filter<double>* sections, const FilterTableEntry* entries, int32_t count, double rate);

// The Butterworth low- or high-pass (type LowPass or HighPass) of a slope
// index: 0 is one first-order section (6 dB/oct); k = 1..10 gives k
// second-order sections of the type, gain 0, with the Qs of a Butterworth
// filter of order 2k, the largest first (12·k dB/oct). The index is clamped
// to 0..10. Returns the number of sections written.
int32_t DesignFilterCascade(Filter<double>* sections, int32_t type, int32_t slopeIndex, double frequency, double rate);
} // namespace YAudioFilters
