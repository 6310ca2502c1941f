#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// The equaliser's filter types (YAudioFilters::FilterType 0..10) as users and
// settings see them, and the slopes of its optional pass stage. Any thread.

// Settings names of the types, by index.
inline constexpr const char* kEqualizerFilterTypeNames[] = {"Peak",     "LowShelf", "HighShelf", "LowPass",
                                                            "HighPass", "LowPass6", "HighPass6", "BandPass",
                                                            "Notch",    "AllPass",  "AllPass"};
// The slopes of the pass stage by index: 6 dB/oct, then 12 · index dB/oct.
inline constexpr const char* kHighPassSlopeNames[] = {"HP 6",  "HP 12", "HP 24", "HP 36",  "HP 48", "HP 60",
                                                      "HP 72", "HP 84", "HP 96", "HP 108", "HP 120"};
inline constexpr const char* kLowPassSlopeNames[] = {"LP 6",  "LP 12", "LP 24", "LP 36",  "LP 48", "LP 60",
                                                     "LP 72", "LP 84", "LP 96", "LP 108", "LP 120"};

bool FilterTypeHasGain(int32_t type) noexcept;
bool FilterTypeHasQ(int32_t type) noexcept;
bool FilterTypeHasSlope(int32_t type) noexcept;
// Always false: no type shows its Q as a percentage.
bool FilterTypeQAsPercent(int32_t type) noexcept;
// dB/oct of one section of a pass type; 0 for the others.
int32_t FilterTypeSlopeUnit(int32_t type) noexcept;

// The settings name of a type ("Peak" outside 0..10).
YString FilterTypeToName(int32_t type);
// A band type 0..8 by its settings name (case and accents ignored); Peak for
// an empty or unknown name.
int32_t ParseFilterTypeName(const YString& name);
// Slope indices by name; 0 for an empty or unknown name.
int32_t ParseHighPassTypeName(const YString& name);
int32_t ParseLowPassTypeName(const YString& name);
// The user's name of a type; a pass type adds its slope (order factor × its
// unit) after the separator: "Low-pass (12 dB/oct)" for LowPass, 1, " ".
YString FormatFilterTypeName(int32_t type, int32_t orderFactor, const YString& separator);
