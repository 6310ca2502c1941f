/*
 * Fixes the widths and numeric values that host and plug-in must agree on, since they exchange
 * these types in binary form. The enumerations take their matching integer alias as underlying
 * type, so their size does not depend on the compiler's choice. Speaker bits are combined with OR
 * into arrangement masks, and getChannelCount turns a mask back into a number of channels.
 */
#pragma once

#include "sdk/vst3/FUnknown.h"

// The VST-specific types, media and bus enumerations, speakers and speaker
// arrangements of the VST 3 interface.
namespace Steinberg::Vst
{
using TChar = char16;
using String128 = TChar[128];
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ParamValue = double;
using ParamID = uint32;
using ProgramListID = int32;
using CtrlNumber = int16;
using TQuarterNotes = double;
using TSamples = int64;
using ColorSpec = uint32;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using KnobMode = int32;
using NoteExpressionTypeID = uint32;
using NoteExpressionValue = double;

enum MediaTypes : MediaType
{
    kAudio = 0,
    kEvent = 1,
    // Becomes 2 by following kEvent, so it equals the number of media types only while their
    // values run on from 0 without gaps.
    kNumMediaTypes
};

enum BusDirections : BusDirection
{
    kInput = 0,
    kOutput = 1
};

enum BusTypes : BusType
{
    kMain = 0,
    kAux = 1
};

enum IoModes : IoMode
{
    kSimple = 0,
    kAdvanced = 1,
    kOfflineProcessing = 2
};

enum KnobModes : KnobMode
{
    kCircularMode = 0,
    kRelativCircularMode = 1,
    kLinearMode = 2
};

// Units: the root unit and the "no parent", "no program list" markers.
constexpr UnitID kRootUnitId = 0;
// Zero is already the root unit's identifier, so the marker has to be a negative value.
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;

// MIDI controller numbers beyond 0..127 that the MIDI mapping knows.
enum ControllerNumbers : CtrlNumber
{
    kCtrlModWheel = 1,
    kCtrlVolume = 7,
    kCtrlExpression = 11,
    kCtrlSustainOnOff = 64,
    // 128 and 129 lie just past the 7-bit controller range, so these two share one number space
    // with real controllers without colliding.
    kAfterTouch = 128,
    kPitchBend = 129
};

// Speakers: one bit each in a 64-bit arrangement mask.
constexpr Speaker kSpeakerL = 1ULL << 0;
constexpr Speaker kSpeakerR = 1ULL << 1;
constexpr Speaker kSpeakerC = 1ULL << 2;
constexpr Speaker kSpeakerLfe = 1ULL << 3;
constexpr Speaker kSpeakerLs = 1ULL << 4;
constexpr Speaker kSpeakerRs = 1ULL << 5;
constexpr Speaker kSpeakerLc = 1ULL << 6;
constexpr Speaker kSpeakerRc = 1ULL << 7;
constexpr Speaker kSpeakerS = 1ULL << 8;
// The same bit as kSpeakerS, so combining both names in a mask adds one channel, not two.
constexpr Speaker kSpeakerCs = kSpeakerS;
constexpr Speaker kSpeakerSl = 1ULL << 9;
constexpr Speaker kSpeakerSr = 1ULL << 10;
constexpr Speaker kSpeakerTc = 1ULL << 11;
constexpr Speaker kSpeakerTfl = 1ULL << 12;
constexpr Speaker kSpeakerTfc = 1ULL << 13;
constexpr Speaker kSpeakerTfr = 1ULL << 14;
constexpr Speaker kSpeakerTrl = 1ULL << 15;
constexpr Speaker kSpeakerTrc = 1ULL << 16;
constexpr Speaker kSpeakerTrr = 1ULL << 17;
constexpr Speaker kSpeakerLfe2 = 1ULL << 18;
// Mono has a bit of its own, so kMono shares no speaker with kStereo or the centre channel.
constexpr Speaker kSpeakerM = 1ULL << 19;

namespace SpeakerArr
{
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = kSpeakerM;
constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
constexpr SpeakerArrangement k30Cine = kSpeakerL | kSpeakerR | kSpeakerC;
constexpr SpeakerArrangement k40Music = kSpeakerL | kSpeakerR | kSpeakerLs | kSpeakerRs;
constexpr SpeakerArrangement k50 = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLs | kSpeakerRs;
constexpr SpeakerArrangement k51 = k50 | kSpeakerLfe;
constexpr SpeakerArrangement k70Music = k50 | kSpeakerSl | kSpeakerSr;
constexpr SpeakerArrangement k71Music = k70Music | kSpeakerLfe;
// Builds on k70Music, not k71Music: the eighth channel is kSpeakerCs, and the mask has no Lfe bit.
constexpr SpeakerArrangement k80Music = k70Music | kSpeakerCs;

// The number of channels of an arrangement: its set bits.
constexpr int32 getChannelCount(SpeakerArrangement arrangement) noexcept
{
    int32 count = 0;
    // Each step clears the lowest set bit, so the loop runs once per speaker: stereo goes 0x3,
    // 0x2, 0 and gives 2.
    for (; arrangement != 0; arrangement &= arrangement - 1)
        ++count;
    return count;
}
} // namespace SpeakerArr

// Checks the bits by value: L, R and C give 0x7, Ls and Rs 0x30, Cs 0x100, Sl and Sr 0x600,
// together 0x737.
static_assert(SpeakerArr::k80Music == 0x737);
static_assert(SpeakerArr::getChannelCount(SpeakerArr::k51) == 6);
} // namespace Steinberg::Vst
