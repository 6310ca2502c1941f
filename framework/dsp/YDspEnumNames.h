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

// The curve shapes of a level follower's attack and release.
inline constexpr const char* kAttackReleaseModeNames[] = {"Slowest", "Slow",    "Medium", "Fast",
                                                          "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};

// How a level follower chooses its release time.
inline constexpr const char* kReleaseTimeModeNames[] = {"Manual",   "Automatic", "Automatic fast",
                                                        "Linear 1", "Linear 2",  "Opto"};

// Note lengths to which a tempo-synchronised process locks, "Off" first; the
// "T" lengths are one and a half times as fast.
inline constexpr const char* kSyncLengthNames[] = {
    "Off", "32",    "32 T", "16",    "16 T", "8",     "8 T",  "4",      "4 T",  "2",      "2 T",  "1",     "1 T",
    "1/2", "1/2 T", "1/4",  "1/4 T", "1/8",  "1/8 T", "1/16", "1/16 T", "1/32", "1/32 T", "1/64", "1/64 T"};
