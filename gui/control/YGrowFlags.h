#pragma once

#include <cstdint>

#include "framework/core/YFlagEnum.h"

// The directions a control or a layout can grow in, as GetLayoutFlags answers.
enum class YGrowFlag : uint8_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = Horizontal | Vertical,
};
template <>
inline constexpr bool kIsFlagEnum<YGrowFlag> = true;
