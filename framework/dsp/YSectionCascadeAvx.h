#pragma once

#include <cstdint>

#include "framework/dsp/YSectionCascade.h"

// The section cascade's groups of four, eight or twelve sections with AVX:
// one to three registers of four double lanes, each lane one section doing,
// to the bit, what the section does on its own. Only called where the
// processor has AVX.
namespace YSectionCascadeAvx
{
// Blocks shorter than this leave the groups to the SSE2 wavefront, whose
// ends cost less.
constexpr int32_t kShortestBlock = 128;

bool Available() noexcept;

// Runs sections 0..sectionCount−1, rounded down to a multiple of four, in
// groups of eight (one of them twelve when four are left over) and one of
// four, one group after another over count samples in place, and returns
// how many it ran; the histories are stored as they ended, finite or not.
int32_t Run(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count) noexcept;
} // namespace YSectionCascadeAvx
