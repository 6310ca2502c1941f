#pragma once

// Item names of the enumerations the DSP building blocks store by name, in
// value order (name i is the identifier of value i). The names are part of the
// settings format. Look them up through GetEnumNameTable
// (framework/core/YEnumNameTable.h).

// Envelope point types: the shape of the segment that starts at a point.
inline constexpr const char* kEnvelopePointTypeNames[] = {"Mode 1",   "Mode 2",   "Mode 3",    "Free 1",
                                                          "Double 1", "Smooth 1", "Smooth 2",  "Stairs",
                                                          "Pulses",   "Saw",      "Triangles", "Sines"};

// How the corner at an envelope point is smoothed.
inline constexpr const char* kEnvelopeSmoothingTypeNames[] = {"Mode 1", "Mode 2"};

// The two ways a signal generator renders its table.
inline constexpr const char* kSignalGeneratorModeNames[] = {"Normal", "Harmonics"};

// How sample analysis resamples the periods it cuts.
inline constexpr const char* kHarmonicDetectionModeNames[] = {"Quick", "Accurate by detection", "Accurate by pitch"};
