#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// How long the generators' filters keep sounding once their input stops, in
// samples: until what is left of an impulse's energy lies 60 dB below the
// whole. Pure functions of the sections' coefficients; any thread that may
// read them (the owner's, under the effect's lock).
namespace SolvimbraRing
{
// The time constant of a section's slowest pole (its response shrinks by e
// in this many samples); 0 without feedback, and a very long time for a
// section that does not decay.
double TimeConstant(const YAudioFilters::Filter<double>& section) noexcept;

// A chain of second-order all-pass sections. Its energy arrives about twice
// the sum of their time constants late and spreads by the root of the sum of
// their squares; four of those hold the last 60 dB. Against simulated chains
// of 2 to 100 bands at 22.05 to 192 kHz this covers the exact length and stays
// within twice it.
int32_t AllPassChain(const YAudioFilters::Filter<double>* sections, int32_t count) noexcept;

// A first-order section y = b0·x + b1·x1 + z·y1 (the generators' high-pass):
// from the second sample on its response is a geometric series, so the point
// where the energy left falls 60 dB below an impulse's follows in closed form.
int32_t FirstOrder(const YAudioFilters::Filter<double>& section) noexcept;
} // namespace SolvimbraRing
