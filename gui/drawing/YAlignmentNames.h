#pragma once

#include <cstdint>

#include "framework/core/YString.h"

enum class YHorizontalAlignment : uint8_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};

enum class YVerticalAlignment : uint8_t
{
    Top = 0,
    Center = 1,
    Bottom = 2,
};

// "Left", "Center", "Right" and "Top", "Center", "Bottom", case and accents
// ignored; an empty or unknown text gives Left (Top). Any thread.
YHorizontalAlignment ParseHorizontalAlignmentName(const YString& text);
YVerticalAlignment ParseVerticalAlignmentName(const YString& text);
