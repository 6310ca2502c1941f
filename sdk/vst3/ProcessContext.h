/*
 * Lays out the transport record that host and plug-in share as raw memory, with a state word whose
 * bits tell which optional fields may be read. The assertions at the end pin sizes and offsets, so
 * a changed field type or order stops the build instead of shifting data.
 */
#pragma once

#include "sdk/vst3/VstTypes.h"

#include <cstddef>

// The transport the host gives with each processing call.
namespace Steinberg::Vst
{
struct FrameRate
{
    enum FrameRateFlags : uint32
    {
        kPullDownRate = 1 << 0,
        kDropRate = 1 << 1
    };

    uint32 framesPerSecond;
    uint32 flags;
};

struct Chord
{
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;
};

struct ProcessContext
{
    // Which fields are valid, and the transport state.
    enum StatesAndFlags : uint32
    {
        // Bits combine: a state of 0x602 means playing (0x2) with a valid musical position (0x200)
        // and tempo (0x400).
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kProjectTimeMusicValid = 1 << 9,
        kTempoValid = 1 << 10,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTimeSigValid = 1 << 13,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15,
        kContTimeValid = 1 << 17,
        kChordValid = 1 << 18
    };

    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

static_assert(sizeof(Chord) == 4 && sizeof(FrameRate) == 8);
// The 4-byte state is followed by 4 bytes of padding, which puts sampleRate at 8; eight 8-byte
// fields later, tempo lands at 72.
static_assert(offsetof(ProcessContext, sampleRate) == 8 && offsetof(ProcessContext, tempo) == 72);
static_assert(offsetof(ProcessContext, timeSigNumerator) == 80 && offsetof(ProcessContext, chord) == 88);
static_assert(offsetof(ProcessContext, frameRate) == 96 && offsetof(ProcessContext, samplesToNextClock) == 104);
// The last field ends at 108, and 8-byte alignment rounds the size up to 112.
static_assert(sizeof(ProcessContext) == 112);
} // namespace Steinberg::Vst
