#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"

// Runs a chain of second-order sections over one block in place, with the
// result, to the bit, of running each section over the whole block in turn
// (Filter<double>::Run, output offset included). The sections run as a
// wavefront: section k works on sample n while section k+1 works on sample
// n−1, two sections to an SSE2 register, so their recursions overlap
// instead of waiting on each other. Every section does the same double
// operations in the same order as on its own.
// Audio thread; allocates only for states that were never loaded.
void RunSectionCascade(const YAudioFilters::Filter<double>* sections, YAudioFilters::FilterState* states,
                       int32_t sectionCount, float* samples, int32_t count);
