#pragma once

#include <cstdint>

#include "framework/dsp/YSectionCascade.h"

// The section cascade's sections in rounds of four with AVX: one register of
// four double lanes, each lane one section doing, to the bit, what the
// section does on its own. Only called where the processor has AVX.
namespace YSectionCascadeAvx
{
// Blocks shorter than this leave the sections to the SSE2 wavefront: a
// round's first section reads what the round before wrote into the block,
// which needs the block to outlast the lag between a round's first and last
// section by as many steps as a section waits for the one before it.
constexpr int32_t kShortestBlock = 28;

bool Available() noexcept;

// Runs sections 0..sectionCount−1, rounded down to a multiple of four, over
// count samples in place when count is at least kShortestBlock, and returns
// how many it ran; the histories are stored as they ended, finite or not.
int32_t Run(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count) noexcept;

// Runs sections 0..sectionCount−1 (a positive multiple of four) and then
// the tail over count samples in place when count is the piece length
// running modulation feeds an effect, and says whether it did; the
// histories are stored as they ended, finite or not.
bool RunWithTail(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count,
                 YSectionTail& tail) noexcept;
} // namespace YSectionCascadeAvx
