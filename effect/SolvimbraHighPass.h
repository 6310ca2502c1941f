#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// Makes a section the first-order high-pass that both stereo generators run
// on their side signal: y = b0·x + b1·x1 + (z + ε)·y1 with the pole
// z = exp(−2π·f/rate). Owner's thread, under the effect's lock.
void SetupFirstOrderHighPass(YAudioFilters::Filter<double>& section, double frequency, double sampleRate) noexcept;
