#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// The signal generator's program-wide shape tables: 16 waves of 8192 points
// (morphed between by the Shape setting), 37 step shapes of 1024 points (the
// step sequencer's) and the hard square wave "Rectangle" is built from.
// Computed once, on first use, from fixed formulas; read-only afterwards, so
// any thread may read them.
struct YSignalShapeTables
{
    static constexpr int32_t kWaveCount = 16;
    static constexpr int32_t kWaveLength = 8192;
    static constexpr int32_t kStepShapeCount = 37;
    static constexpr int32_t kStepShapeLength = 1024;
    // Names 0-15 are the waves', 16-52 the step shapes'.
    static constexpr int32_t kNameCount = kWaveCount + kStepShapeCount;

    float waves[kWaveCount][kWaveLength];
    float stepShapes[kStepShapeCount][kStepShapeLength];
    float hardSquare[kWaveLength];
};

// The tables, computed on the first call (thread-safe).
const YSignalShapeTables& GetSignalShapeTables();
// Makes sure the tables exist; later calls return at once.
void InitSignalShapeTables();

// Name i of the shape name list (0..52); empty outside it.
const char* GetSignalShapeName(int32_t index) noexcept;
const char* GetStepShapeName(int32_t type) noexcept;

// The name of a morph position 0..15: a wave's name, or "{0}% {1}, {2}% {3}"
// with the shares of its two neighbours.
YString GetShapeMorphName(double x);
