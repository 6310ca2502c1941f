#pragma once

#include <array>
#include <cstdint>

#include "gui/drawing/YColor.h"

// The colours of the equaliser's bands: band n is drawn in entry n and its
// point image is tinted with it. Opaque HSV colours of saturation 100.
inline constexpr int32_t kBandColorCount = 10;
const std::array<YColor, kBandColorCount>& BandColors();

// A band colour (any index wraps) with its brightest channel raised or
// lowered to the brightest channel of the reference, so the bands follow the
// brightness of the style.
YColor BandColorMatching(int32_t index, YColor reference) noexcept;
