#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// The note lengths to which tempo-synchronised processes lock
// (kSyncLengthNames): index 0 is "Off", then "32", "32 T" ... "1/64 T".
inline constexpr int32_t kSyncLengthCount = 25;

// The index whose name equals the text (case and accents ignored); 0 ("Off")
// for an empty text or one that names no length.
int32_t ParseSyncLengthName(const YString& text);
// The name of an index; "Off" outside 0..24.
const char* GetSyncLengthName(int32_t index) noexcept;
// Cycles per whole note of an index above 0: 2^((index − 1) div 2 − 5), times
// 1.5 for the "T" lengths (even indices). 0 for "Off" and indices outside.
double GetSyncLengthFactor(int32_t index) noexcept;
