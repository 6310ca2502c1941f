#pragma once

#include <cstdint>

// The basic integer, status and version types of the Apple interfaces, with
// their public names and sizes, for the Audio Unit stand-in layer.
using UInt8 = std::uint8_t;
using SInt8 = std::int8_t;
using UInt16 = std::uint16_t;
using SInt16 = std::int16_t;
using UInt32 = std::uint32_t;
using SInt32 = std::int32_t;
using UInt64 = std::uint64_t;
using SInt64 = std::int64_t;
using Float32 = float;
using Float64 = double;
using Boolean = unsigned char;
using Byte = UInt8;
using ByteCount = unsigned long;
using OSStatus = SInt32;
using OSErr = SInt16;
using OSType = UInt32;
using FourCharCode = UInt32;

constexpr OSStatus noErr = 0;

// A four-character code: the first character is the most significant byte.
constexpr FourCharCode FourCC(const char (&code)[5]) noexcept
{
    return (FourCharCode(UInt8(code[0])) << 24) | (FourCharCode(UInt8(code[1])) << 16) |
           (FourCharCode(UInt8(code[2])) << 8) | FourCharCode(UInt8(code[3]));
}

// A version as hosts pass it (little-endian layout): major revision in the
// highest byte when read as a UInt32.
struct NumVersion
{
    UInt8 nonRelRev;
    UInt8 stage;
    UInt8 minorAndBugRev;
    UInt8 majorRev;
};
