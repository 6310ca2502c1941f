#pragma once

#include <cstdint>

class YValue;

// The item a value with items stands on: its normalised position spread over
// the items, rounded half up; 0 with fewer than two items. A position outside
// 0 .. 1 (or not a number) gives the nearest end. For value controls and
// selectors; GUI thread.
int32_t NormalizedValueToIndex(const YValue& value);
