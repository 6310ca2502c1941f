#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// The filter sections of both stereo generators. Owner's thread, under the
// effect's lock.

// Makes a section the first-order high-pass that both generators run on their
// side signal: y = b0·x + b1·x1 + (z + ε)·y1 with the pole z = exp(−2π·f/rate)
// and ε the filters' anti-denormal offset.
void SetupFirstOrderHighPass(YAudioFilters::Filter<double>& section, double frequency, double sampleRate) noexcept;

// Runs count samples in place through the section, on the state that keeps
// its history (the state takes the section's coefficients first when they
// changed). Allocates only for a state that was never prepared.
inline void RunSection(const YAudioFilters::Filter<double>& section, YAudioFilters::FilterState& state, float* samples,
                       int32_t count)
{
    section.LoadIPPState(state);
    state.state64f32f->Filter(samples, samples, count);
}

// Starts a state afresh: its history is forgotten and it is created now for
// the section, so that processing never creates it.
inline void ResetSectionState(const YAudioFilters::Filter<double>& section, YAudioFilters::FilterState& state)
{
    YAudioFilters::Filter<double>::FreeStates(state);
    section.LoadIPPState(state);
}
