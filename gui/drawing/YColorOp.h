#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// How a drawing call combines its colour (or source bitmap) with the pixels
// already there. The pixel rules of each operation are in the rasteriser.
enum class YColorOp : uint8_t
{
    None = 0,
    Alphablend = 1,
    Modulate = 2,
    Copy = 3,
    Overlay = 4,
    Color = 5,
    Invert = 6,
    Add = 7,
    Subtract = 8,
    Lighten = 9,
    Darken = 10,
    Difference = 11,
    IncContrast = 12,
    DecContrast = 13,
    LightenByContrast = 14,
    DarkenByContrast = 15,
    AddAndOverflow = 16,
};

// How a drawer's bitmap fill covers a rectangle. Disabled is a flag bit: any
// fill value with it set draws nothing.
enum class YBitmapFill : uint8_t
{
    Stretch = 0,
    HPattern = 1,
    VPattern = 2,
    Pattern = 3,
    Disabled = 4,
};

constexpr bool IsBitmapFillDisabled(YBitmapFill fill) noexcept
{
    return (uint8_t(fill) & uint8_t(YBitmapFill::Disabled)) != 0;
}

// The identifiers used in settings and style files, in value order.
inline constexpr const char* kColorOpNames[] = {"None",
                                                "Alphablend",
                                                "Modulate",
                                                "Copy",
                                                "Overlay",
                                                "Color",
                                                "Invert",
                                                "Add",
                                                "Subtract",
                                                "Lighten",
                                                "Darken",
                                                "Difference",
                                                "IncContrast",
                                                "DecContrast",
                                                "LightenByContrast",
                                                "DarkenByContrast",
                                                "AddAndOverflow"};
inline constexpr const char* kBitmapFillNames[] = {"Stretch", "HPattern", "VPattern", "Pattern", "Disabled"};

// The value of a name, case and accents ignored; an empty text gives
// Alphablend (Stretch). An unknown name throws "Invalid YColorOp identifier to
// parse ({0})." ("Invalid YBitmapFill identifier to parse ({0}).") in English.
// Any thread.
YColorOp ParseColorOpName(const YString& text);
YBitmapFill ParseBitmapFillName(const YString& text);
