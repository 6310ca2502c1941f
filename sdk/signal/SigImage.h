#pragma once

#include <cstdint>

// Primitives on images of four-byte pixels (8 bits a channel, four channels),
// addressed by their first byte and the byte step from one row to the next.
// Widths or heights of 0 or less do nothing. Source and destination must not
// overlap. Any thread; no allocation, no locks.
namespace sig
{
// Copies width x height pixels.
void ImageCopy4(const uint8_t* source, int32_t sourceStep, uint8_t* destination, int32_t destinationStep, int32_t width,
                int32_t height) noexcept;
// Sets width x height pixels to the four bytes of value.
void ImageSet4(const uint8_t value[4], uint8_t* destination, int32_t destinationStep, int32_t width,
               int32_t height) noexcept;
} // namespace sig
