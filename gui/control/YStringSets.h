#pragma once

#include <cstdint>

#include "framework/core/YStringList.h"

// Text lists searched with the framework's comparison (letter case and
// accents ignored). Used by one thread at a time.

// Keeps a sorted list of distinct texts: true when the text was there
// already (nothing changes), else it is inserted at its place and the answer
// is false.
bool AddToSortedStringSet(YStringList& set, const YString& text);

// The position of the first text equal to the given one, or -1.
int32_t FindStringInList(const YStringList& list, const YString& text) noexcept;
