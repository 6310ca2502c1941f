/*
 * Turns interleaved PCM bytes into the separate float channels of a sample. ConvertFromPCM checks
 * the width, counts the whole frames and allocates the channels, then takes one of three paths: a
 * two-pass conversion for mono 16- and 32-bit integers, a straight copy for mono 32-bit float, and
 * a per-channel converter for the rest. The sample rate is left as it was.
 */
#include <algorithm>
#include <cstring>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "sdk/signal/SigVector.h"

namespace
{
// Full-scale factors of the integer widths.
constexpr float k8BitScale = 1.0f / 127.0f;
// The positive maximum maps to 1, so the most negative value, -32768, lands just below -1. The
// 24-bit factor behaves the same way.
constexpr float k16BitScale = 1.0f / 32767.0f;
constexpr float k24BitScale = 1.0f / 8388607.0f;
// 2147483520 is the largest float below 2 to the power of 31.
constexpr double k32BitScale = 1.0 / 2147483520.0;
constexpr double k64BitScale = 1.0 / 9223372036854775808.0;

// Copies the bytes because a value may start at an unaligned address, where reading through a cast
// pointer would be undefined.
template <class T>
T LoadLE(const uint8_t* bytes) noexcept
{
    T value;
    std::memcpy(&value, bytes, sizeof value); // x86-64 is little-endian
    return value;
}

// FloatingPoint matters for 32 and 64 bits only. Wide integers are scaled in double and rounded to
// float once, at the end.
template <int Bits, bool FloatingPoint>
float ConvertValue(const uint8_t* bytes) noexcept
{
    if constexpr (Bits == 8)
        return float(int32_t(bytes[0]) - 127) * k8BitScale;
    else if constexpr (Bits == 16)
        return float(LoadLE<int16_t>(bytes)) * k16BitScale;
    else if constexpr (Bits == 24)
    {
        // Sign-extend the three bytes through the top of a 32-bit word.
        const int32_t value =
            int32_t(uint32_t(bytes[0]) << 8 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 24) >> 8;
        // A float holds every 24-bit integer exactly, so nothing is lost before the scaling.
        return float(value) * k24BitScale;
    }
    else if constexpr (Bits == 32)
        return FloatingPoint ? LoadLE<float>(bytes) : float(double(LoadLE<int32_t>(bytes)) * k32BitScale);
    else
        return FloatingPoint ? float(LoadLE<double>(bytes)) : float(double(LoadLE<int64_t>(bytes)) * k64BitScale);
}

// One channel of interleaved frames, frameBytes apart.
template <int Bits, bool FloatingPoint>
void ConvertChannel(const uint8_t* source, int64_t frameBytes, float* target, int32_t count) noexcept
{
    for (int32_t i = 0; i < count; ++i, source += frameBytes)
        target[i] = ConvertValue<Bits, FloatingPoint>(source);
}

using ChannelConverter = void (*)(const uint8_t*, int64_t, float*, int32_t) noexcept;

ChannelConverter ConverterFor(int32_t bits, bool floatingPoint) noexcept
{
    switch (bits)
    {
    case 8:
        return ConvertChannel<8, false>;
    case 16:
        return ConvertChannel<16, false>;
    case 24:
        return ConvertChannel<24, false>;
    case 32:
        return floatingPoint ? ConvertChannel<32, true> : ConvertChannel<32, false>;
    // Stands for 64 bits; ConvertFromPCM has already refused every other width.
    default:
        return floatingPoint ? ConvertChannel<64, true> : ConvertChannel<64, false>;
    }
}
} // namespace

void YAudioSample::ConvertFromPCM(const uint8_t* data, int64_t byteCount, int32_t bits, int32_t channels,
                                  bool floatingPoint, int32_t skippedChannels)
{
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 64)
        YThrowUntranslated("Invalid source bitrate.", YExceptionCode::StreamData);
    const int64_t bytesPerValue = bits / 8;
    const int64_t valuesPerFrame = int64_t(std::max(channels, 0)) + std::max(skippedChannels, 0);
    // An incomplete last frame is dropped: 1003 bytes of 16-bit stereo give 250 frames and leave 3
    // bytes unread. The test on valuesPerFrame also prevents a division by zero.
    const int64_t frames = valuesPerFrame > 0 && byteCount > 0 ? byteCount / (valuesPerFrame * bytesPerValue) : 0;
    // The sample's length is an int32_t, so a larger count would not survive the cast below.
    if (frames > INT32_MAX)
        YThrowUntranslated("Invalid source bitrate.", YExceptionCode::StreamData);
    Allocate(channels, int32_t(frames));
    const int32_t count = length_;
    if (count == 0)
        return;
    // Allocate limits the channels to 8, while the stride still spans the whole frame: ten 16-bit
    // channels keep 8 and step by 20 bytes.
    const int32_t kept = channelCount_;
    const int64_t frameBytes = valuesPerFrame * bytesPerValue;

    if (valuesPerFrame == 1 && !(bits == 32 && floatingPoint) && (bits == 16 || bits == 32))
    {
        // Mono 16- and 32-bit integers: one conversion pass, one scaling pass,
        // both in single precision.
        float* target = data_[0];
        for (int32_t i = 0; i < count; ++i)
            target[i] = bits == 16 ? float(LoadLE<int16_t>(data + 2 * i)) : float(LoadLE<int32_t>(data + 4 * i));
        sig::MultiplyConstantInPlace(bits == 16 ? k16BitScale : float(k32BitScale), target, count);
        return;
    }
    if (valuesPerFrame == 1 && bits == 32 && floatingPoint)
    {
        std::memcpy(data_[0], data, size_t(count) * 4);
        sig::ZeroNonFinite(data_[0], count);
        return;
    }
    // Chosen once, so the sample loop has no branch on the width. For 24-bit stereo, the second
    // channel starts at byte 3 and steps by 6.
    const ChannelConverter convert = ConverterFor(bits, floatingPoint);
    for (int32_t c = 0; c < kept; ++c)
    {
        convert(data + c * bytesPerValue, frameBytes, data_[c], count);
        // A damaged float file must not carry NaN or infinity into analysis.
        if (floatingPoint)
            sig::ZeroNonFinite(data_[c], count);
    }
}
