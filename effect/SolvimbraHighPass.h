#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// Makes a section the first-order high-pass that both stereo generators run
// on their side signal: y = b0·x + b1·x1 + (z + ε)·y1 with the pole
// z = exp(−2π·f/rate). Owner's thread, under the effect's lock.
void SetupFirstOrderHighPass(YAudioFilters::Filter<double>& section, double frequency, double sampleRate) noexcept;

// Runs the section over samples in place as Filter<double>::Run does, but
// leaves out the anti-denormal offset Run adds to every result, so that the
// caller can add it in its next pass over them (AddSideSignalOffset).
// Audio thread, under the effect's lock; allocates only on the state's first
// load.
void RunHighPassWithoutOffset(const YAudioFilters::Filter<double>& section, YAudioFilters::FilterState& state,
                              float* samples, int32_t count);
