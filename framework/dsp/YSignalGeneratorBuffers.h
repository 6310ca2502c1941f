#pragma once

#include "framework/dsp/YSignalGenerator.h"

// The generator's large arrays in one block, zeroed when made, so that no
// render ever reads uninitialised memory.
struct YSignalGenerator::Buffers
{
    float table[kTableSize + 2];
    float b[kTableSize]; // work buffers
    float c[kTableSize];
    float d[kTableSize];
    float customSample[kTableSize];
    float spectrum[kTableSize]; // the analysis hand-over, packed
};
