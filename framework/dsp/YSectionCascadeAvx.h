#pragma once

#include <cstdint>

#include "framework/dsp/YSectionCascade.h"

// The section cascade's groups of eight sections with AVX: two registers of
// four double lanes, each lane one section doing, to the bit, what the
// section does on its own. Only called where the processor has AVX.
namespace YSectionCascadeAvx
{
constexpr int32_t kGroupSections = 8;
// Blocks shorter than this leave the groups to the SSE2 wavefront, whose
// ends cost less.
constexpr int32_t kShortestBlock = 128;

bool Available() noexcept;

// The groups of eight sections from section first (a multiple of four) on,
// one after another, over count samples in place; the histories are stored
// as they ended, finite or not.
void RunGroups(const YSectionLanes& lanes, int32_t first, int32_t groups, float* samples, int32_t count) noexcept;
} // namespace YSectionCascadeAvx
