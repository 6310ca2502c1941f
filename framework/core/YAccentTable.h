#pragma once

#include <cstdint>

// (character, base letter) pairs sorted by character; see StripDiacritic.
struct YAccentPair
{
    uint16_t character;
    uint16_t base;
};

constexpr int kAccentTableSize = 988;
extern const YAccentPair kAccentTable[kAccentTableSize];
