#pragma once

#include <cstdint>

// Numbers in the byte orders of the audio file formats.
inline uint16_t LoadUInt16LE(const uint8_t* bytes) noexcept
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

inline uint32_t LoadUInt32LE(const uint8_t* bytes) noexcept
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline uint16_t LoadUInt16BE(const uint8_t* bytes) noexcept
{
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

inline uint32_t LoadUInt32BE(const uint8_t* bytes) noexcept
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// The 80-bit IEEE extended number of AIFF's sample rate (big-endian): ±0 when
// all zero, ±infinity for the largest exponent.
double ExtendedToDouble(const uint8_t* bytes) noexcept;
