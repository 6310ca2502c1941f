#pragma once

#include <cstdint>

// The byte arithmetic that every pixel rule of the drawing code is built
// from: the blend of one byte towards another and the weights of a source
// pixel. The software rasteriser's colour operations use these too, so that
// bitmaps, masks and drawers round alike. All operands are 0..255; ">> 8"
// divides by 256 rounding down, so full weight loses one step.
namespace YPixelRules
{
// d blended towards x by the weight w: (d * (255 - w) + x * w) >> 8.
constexpr uint8_t Mix(uint32_t d, uint32_t x, uint32_t w) noexcept
{
    return uint8_t((d * (255 - w) + x * w) >> 8);
}

// The weight of a source pixel of alpha sa drawn at the call's alpha g, and
// of a colour of alpha a over a coverage (mask byte or anti-aliasing) c:
// ((alpha + 1) * strength) >> 8, 255 at full strength, 0 at none.
constexpr uint8_t Weight(uint32_t alpha, uint32_t strength) noexcept
{
    return uint8_t(((alpha + 1) * strength) >> 8);
}
} // namespace YPixelRules
