#pragma once

#include "sdk/au/MacTypes.h"

#include <cstddef>

// Core Audio's stream, buffer and time-stamp records with their public
// layouts, names and constants.

using AudioFormatID = UInt32;
using AudioFormatFlags = UInt32;

struct AudioStreamBasicDescription
{
    Float64 mSampleRate;
    AudioFormatID mFormatID;
    AudioFormatFlags mFormatFlags;
    UInt32 mBytesPerPacket;
    UInt32 mFramesPerPacket;
    UInt32 mBytesPerFrame;
    UInt32 mChannelsPerFrame;
    UInt32 mBitsPerChannel;
    UInt32 mReserved;
};

constexpr AudioFormatID kAudioFormatLinearPCM = FourCC("lpcm");

constexpr AudioFormatFlags kAudioFormatFlagIsFloat = 1u << 0;
constexpr AudioFormatFlags kAudioFormatFlagIsBigEndian = 1u << 1;
constexpr AudioFormatFlags kAudioFormatFlagIsSignedInteger = 1u << 2;
constexpr AudioFormatFlags kAudioFormatFlagIsPacked = 1u << 3;
constexpr AudioFormatFlags kAudioFormatFlagIsAlignedHigh = 1u << 4;
constexpr AudioFormatFlags kAudioFormatFlagIsNonInterleaved = 1u << 5;
constexpr AudioFormatFlags kAudioFormatFlagIsNonMixable = 1u << 6;
constexpr AudioFormatFlags kLinearPCMFormatFlagIsFloat = kAudioFormatFlagIsFloat;
constexpr AudioFormatFlags kLinearPCMFormatFlagIsBigEndian = kAudioFormatFlagIsBigEndian;
constexpr AudioFormatFlags kLinearPCMFormatFlagIsSignedInteger = kAudioFormatFlagIsSignedInteger;
constexpr AudioFormatFlags kLinearPCMFormatFlagIsPacked = kAudioFormatFlagIsPacked;
constexpr AudioFormatFlags kLinearPCMFormatFlagIsNonInterleaved = kAudioFormatFlagIsNonInterleaved;
constexpr AudioFormatFlags kAudioFormatFlagsNativeEndian = 0; // x86-64 is little-endian
constexpr AudioFormatFlags kAudioFormatFlagsNativeFloatPacked =
    kAudioFormatFlagIsFloat | kAudioFormatFlagsNativeEndian | kAudioFormatFlagIsPacked;

struct AudioBuffer
{
    UInt32 mNumberChannels;
    UInt32 mDataByteSize;
    void* mData;
};

// Variable length: mNumberBuffers buffers follow, the first in mBuffers[0].
struct AudioBufferList
{
    UInt32 mNumberBuffers;
    AudioBuffer mBuffers[1];
};

// Bytes an AudioBufferList with count buffers occupies.
constexpr std::size_t AudioBufferListSize(UInt32 count) noexcept
{
    return offsetof(AudioBufferList, mBuffers) + std::size_t(count == 0 ? 1 : count) * sizeof(AudioBuffer);
}

struct SMPTETime
{
    SInt16 mSubframes;
    SInt16 mSubframeDivisor;
    UInt32 mCounter;
    UInt32 mType;
    UInt32 mFlags;
    SInt16 mHours;
    SInt16 mMinutes;
    SInt16 mSeconds;
    SInt16 mFrames;
};

struct AudioTimeStamp
{
    Float64 mSampleTime;
    UInt64 mHostTime;
    Float64 mRateScalar;
    UInt64 mWordClockTime;
    SMPTETime mSMPTETime;
    UInt32 mFlags;
    UInt32 mReserved;
};

constexpr UInt32 kAudioTimeStampSampleTimeValid = 1u << 0;
constexpr UInt32 kAudioTimeStampHostTimeValid = 1u << 1;
constexpr UInt32 kAudioTimeStampRateScalarValid = 1u << 2;
constexpr UInt32 kAudioTimeStampWordClockTimeValid = 1u << 3;
constexpr UInt32 kAudioTimeStampSMPTETimeValid = 1u << 4;

constexpr OSStatus kAudio_UnimplementedError = -4;
constexpr OSStatus kAudio_FileNotFoundError = -43;
constexpr OSStatus kAudio_ParamError = -50;
constexpr OSStatus kAudio_MemFullError = -108;

// Questions about a stream format, named as the Audio Unit base classes name them.
namespace ASBD
{
constexpr bool IsInterleaved(const AudioStreamBasicDescription& format) noexcept
{
    return (format.mFormatFlags & kAudioFormatFlagIsNonInterleaved) == 0;
}

// Buffers a list of this format holds: one per channel, or one for all.
constexpr UInt32 NumberChannelStreams(const AudioStreamBasicDescription& format) noexcept
{
    return IsInterleaved(format) ? 1 : format.mChannelsPerFrame;
}

// Native-endian 32-bit float linear PCM, one frame per packet, with one
// buffer per channel (or a single channel).
constexpr bool IsCommonFloat32(const AudioStreamBasicDescription& format) noexcept
{
    return format.mFormatID == kAudioFormatLinearPCM && format.mFramesPerPacket == 1 &&
           format.mBytesPerPacket == format.mBytesPerFrame && (format.mFormatFlags & kAudioFormatFlagIsFloat) != 0 &&
           (format.mFormatFlags & kAudioFormatFlagIsBigEndian) == 0 && format.mBitsPerChannel == 32 &&
           (format.mChannelsPerFrame == 1 || !IsInterleaved(format)) &&
           format.mBytesPerFrame == (IsInterleaved(format) ? 4 * format.mChannelsPerFrame : 4);
}

// 32-bit float PCM, by default with one buffer per channel (the elements' default).
constexpr AudioStreamBasicDescription CreateCommonFloat32(Float64 sampleRate, UInt32 channels,
                                                          bool interleaved = false) noexcept
{
    const UInt32 bytesPerFrame = interleaved ? 4 * channels : 4;
    return AudioStreamBasicDescription{sampleRate,
                                       kAudioFormatLinearPCM,
                                       kAudioFormatFlagsNativeFloatPacked |
                                           (interleaved ? 0u : kAudioFormatFlagIsNonInterleaved),
                                       bytesPerFrame,
                                       1,
                                       bytesPerFrame,
                                       channels,
                                       32,
                                       0};
}
} // namespace ASBD
