#pragma once

#include "framework/dsp/YAudioFilter.h"

// Sets two sections to the K-weighting pre-filter of ITU-R BS.1770 at the
// sample rate (a high shelf, then a high-pass), for loudness measurements.
// Owner's thread.
void SetupKWeightingFilter(YAudioFilters::Filter<double> sections[2], double sampleRate);
