#pragma once

#include <cstdint>

#include "framework/core/YGrowableArray.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YRect.h"

// The colour, operation and width of a drawer's line operations. The bitmap
// drawer draws every line one pixel wide; the OpenGL drawer uses the width.
struct YPen
{
    YColor color;
    YColorOp op = YColorOp::Alphablend;
    int32_t width = 1;
};

using YPointF = YVector2DT<double>;
using YPointArray = YGrowableArray<YPoint>;
using YPointFArray = YGrowableArray<YPointF>;

// The text flags of aligned text, one byte: the horizontal alignment in the
// low two bits (Justify is both), then bottom, vertical centre and single line.
enum class YAlignment : uint8_t
{
    Left = 0,
    HCenter = 1,
    Right = 2,
    Justify = 3,
    Bottom = 4,
    VCenter = 8,
    SingleLine = 16,
};

constexpr YAlignment operator|(YAlignment a, YAlignment b) noexcept
{
    return YAlignment(uint8_t(a) | uint8_t(b));
}
constexpr bool HasAlignmentFlag(YAlignment value, YAlignment flag) noexcept
{
    return (uint8_t(value) & uint8_t(flag)) != 0;
}
