#pragma once

#include <cstdint>

// The basic AAX types, records and identifiers with their public names,
// layouts and values, for the AAX stand-in layer.
using AAX_Result = int32_t;
using AAX_CBoolean = uint8_t;
using AAX_CParamID = const char*;
using AAX_CEffectID = const char*;
using AAX_CTypeID = uint32_t;
using AAX_CFieldIndex = int32_t;
using AAX_CSampleRate = float;
using AAX_CPropertyValue = int32_t;
using AAX_CSelector = uint32_t;
using AAX_CTimestamp = uint64_t;

// The identifier of the master bypass parameter.
inline constexpr AAX_CParamID cDefaultMasterBypassID = "MasterBypassID";

// A four-character code: the first character is the most significant byte.
constexpr AAX_CTypeID AAX_FourCC(const char (&code)[5]) noexcept
{
    return (AAX_CTypeID(uint8_t(code[0])) << 24) | (AAX_CTypeID(uint8_t(code[1])) << 16) |
           (AAX_CTypeID(uint8_t(code[2])) << 8) | AAX_CTypeID(uint8_t(code[3]));
}

// A stem format: a layout index in the upper 16 bits, the channel count in the lower.
constexpr uint32_t AAX_STEM_FORMAT(int32_t index, uint32_t channelCount) noexcept
{
    return (uint32_t(uint16_t(index)) << 16) | (channelCount & 0xFFFF);
}
constexpr uint16_t AAX_STEM_FORMAT_CHANNEL_COUNT(uint32_t stemFormat) noexcept
{
    return uint16_t(stemFormat & 0xFFFF);
}

// A chunk of saved state as host and plug-in exchange it: the header, then
// fSize bytes of data from fData on.
struct AAX_SPlugInChunkHeader
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
};

struct AAX_SPlugInChunk
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    unsigned char fName[32];
    char fData[1];
};

// One MIDI message as a MIDI node carries it.
struct AAX_CMidiPacket
{
    uint32_t mTimestamp; // frame offset in the block
    uint32_t mLength;
    unsigned char mData[4];
    AAX_CBoolean mIsImmediate;
};

struct AAX_CMidiStream
{
    uint32_t mBufferSize; // packets in mBuffer
    AAX_CMidiPacket* mBuffer;
};

struct AAX_Point
{
    AAX_Point() = default;
    AAX_Point(float v, float h) : vert(v), horz(h) {}
    float vert = 0.0f;
    float horz = 0.0f;
};

struct AAX_Rect
{
    AAX_Rect() = default;
    AAX_Rect(float t, float l, float w, float h) : top(t), left(l), width(w), height(h) {}
    float top = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};
