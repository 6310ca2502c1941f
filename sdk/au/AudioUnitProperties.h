/*
 * Defines the vocabulary that a host and a unit share when they exchange properties: numeric
 * identifiers, parameter units and flags, and plain records passed by address and size. Both sides
 * are compiled separately, so the numbers, the field order and the field types form a binary
 * contract. Several records pair a function pointer with a user data pointer that is handed back
 * on each call. The strings and URLs are Core Foundation references, so ownership has to be
 * settled between the two sides and is not handled by the records.
 */
#pragma once

#include "sdk/au/AUComponent.h"

// Audio Unit property identifiers and the records they carry, with their
// public values and layouts.

enum : AudioUnitPropertyID
{
    // The gaps in the numbering are part of the public values. Give each entry its number
    // explicitly, since letting the compiler count on from the previous one would produce wrong
    // identifiers.
    kAudioUnitProperty_ClassInfo = 0,
    kAudioUnitProperty_MakeConnection = 1,
    kAudioUnitProperty_SampleRate = 2,
    kAudioUnitProperty_ParameterList = 3,
    kAudioUnitProperty_ParameterInfo = 4,
    kAudioUnitProperty_StreamFormat = 8,
    kAudioUnitProperty_ElementCount = 11,
    kAudioUnitProperty_Latency = 12,
    kAudioUnitProperty_SupportedNumChannels = 13,
    kAudioUnitProperty_MaximumFramesPerSlice = 14,
    kAudioUnitProperty_TailTime = 20,
    kAudioUnitProperty_BypassEffect = 21,
    kAudioUnitProperty_LastRenderError = 22,
    kAudioUnitProperty_SetRenderCallback = 23,
    kAudioUnitProperty_HostCallbacks = 27,
    kAudioUnitProperty_InPlaceProcessing = 29,
    kAudioUnitProperty_ElementName = 30,
    kAudioUnitProperty_CocoaUI = 31,
    kAudioUnitProperty_ParameterStringFromValue = 33,
    kAudioUnitProperty_ParameterIDName = 34,
    kAudioUnitProperty_PresentPreset = 36,
    kAudioUnitProperty_AUHostIdentifier = 46,
    kAudioUnitProperty_MIDIOutputCallbackInfo = 47,
    kAudioUnitProperty_MIDIOutputCallback = 48,
    // The host's switch behind AUIOElement::SetWillAllocateBuffer, which decides whether a bus has
    // sample memory of its own.
    kAudioUnitProperty_ShouldAllocateBuffer = 51
};

using AudioUnitParameterUnit = UInt32;
enum : AudioUnitParameterUnit
{
    kAudioUnitParameterUnit_Generic = 0,
    kAudioUnitParameterUnit_Indexed = 1,
    kAudioUnitParameterUnit_Boolean = 2,
    kAudioUnitParameterUnit_Percent = 3,
    kAudioUnitParameterUnit_Seconds = 4,
    kAudioUnitParameterUnit_SampleFrames = 5,
    kAudioUnitParameterUnit_Phase = 6,
    kAudioUnitParameterUnit_Rate = 7,
    kAudioUnitParameterUnit_Hertz = 8,
    kAudioUnitParameterUnit_Cents = 9,
    kAudioUnitParameterUnit_RelativeSemiTones = 10,
    kAudioUnitParameterUnit_MIDINoteNumber = 11,
    kAudioUnitParameterUnit_MIDIController = 12,
    kAudioUnitParameterUnit_Decibels = 13,
    kAudioUnitParameterUnit_LinearGain = 14,
    kAudioUnitParameterUnit_Degrees = 15,
    kAudioUnitParameterUnit_EqualPowerCrossfade = 16,
    kAudioUnitParameterUnit_MixerFaderCurve1 = 17,
    kAudioUnitParameterUnit_Pan = 18,
    kAudioUnitParameterUnit_Meters = 19,
    kAudioUnitParameterUnit_AbsoluteCents = 20,
    kAudioUnitParameterUnit_Octaves = 21,
    kAudioUnitParameterUnit_BPM = 22,
    kAudioUnitParameterUnit_Beats = 23,
    kAudioUnitParameterUnit_Milliseconds = 24,
    kAudioUnitParameterUnit_Ratio = 25,
    // Only with this unit does the unitName field of AudioUnitParameterInfo supply the label.
    kAudioUnitParameterUnit_CustomUnit = 26
};

using AudioUnitParameterOptions = UInt32;
enum : AudioUnitParameterOptions
{
    // These are bits to be combined with |, unlike the units above. A parameter that can be read
    // and written has bits 30 and 31 set, which is 0xC0000000. The unsigned underlying type is
    // needed for bit 31.
    kAudioUnitParameterFlag_CFNameRelease = 1u << 4,
    kAudioUnitParameterFlag_OmitFromPresets = 1u << 13,
    kAudioUnitParameterFlag_PlotHistory = 1u << 14,
    kAudioUnitParameterFlag_MeterReadOnly = 1u << 15,
    kAudioUnitParameterFlag_HasClump = 1u << 20,
    kAudioUnitParameterFlag_ValuesHaveStrings = 1u << 21,
    kAudioUnitParameterFlag_DisplayLogarithmic = 1u << 22,
    kAudioUnitParameterFlag_IsHighResolution = 1u << 23,
    kAudioUnitParameterFlag_NonRealTime = 1u << 24,
    kAudioUnitParameterFlag_CanRamp = 1u << 25,
    kAudioUnitParameterFlag_ExpertMode = 1u << 26,
    // Says that cfNameString is filled in. CFNameRelease goes with it and hands the receiver a
    // reference that it must release.
    kAudioUnitParameterFlag_HasCFNameString = 1u << 27,
    kAudioUnitParameterFlag_IsGlobalMeta = 1u << 28,
    kAudioUnitParameterFlag_IsElementMeta = 1u << 29,
    kAudioUnitParameterFlag_IsReadable = 1u << 30,
    kAudioUnitParameterFlag_IsWritable = 1u << 31
};

// The flags decide which other fields count: clumpID needs HasClump and cfNameString needs
// HasCFNameString.
struct AudioUnitParameterInfo
{
    // Room for 51 bytes and the terminating zero, so a longer name has to be cut here and given in
    // full through cfNameString.
    char name[52];
    CFStringRef unitName;
    UInt32 clumpID;
    CFStringRef cfNameString;
    AudioUnitParameterUnit unit;
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    AudioUnitParameterOptions flags;
};

// One supported pairing of input and output channel counts. Negative counts are wildcards, which
// is why the fields are signed: -1 with -1 means any count as long as both sides are equal.
struct AUChannelInfo
{
    SInt16 inChannels;
    SInt16 outChannels;
};

// A null sourceAudioUnit stands for no connection, which is what AUInputElement::HasConnection
// tests.
struct AudioUnitConnection
{
    AudioUnit sourceAudioUnit;
    UInt32 sourceOutputNumber;
    UInt32 destInputNumber;
};

// A null inputProc stands for no callback, as AUInputElement::IsCallback tests. The refCon is
// passed back to the function unchanged.
struct AURenderCallbackStruct
{
    AURenderCallback inputProc;
    void* inputProcRefCon;
};

using HostCallback_GetBeatAndTempo = OSStatus (*)(void* inHostUserData, Float64* outCurrentBeat,
                                                  Float64* outCurrentTempo);
using HostCallback_GetMusicalTimeLocation = OSStatus (*)(void* inHostUserData, UInt32* outDeltaSampleOffsetToNextBeat,
                                                         Float32* outTimeSig_Numerator, UInt32* outTimeSig_Denominator,
                                                         Float64* outCurrentMeasureDownBeat);
using HostCallback_GetTransportState = OSStatus (*)(void* inHostUserData, Boolean* outIsPlaying,
                                                    Boolean* outTransportStateChanged,
                                                    Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                    Float64* outCycleStartBeat, Float64* outCycleEndBeat);
using HostCallback_GetTransportState2 = OSStatus (*)(void* inHostUserData, Boolean* outIsPlaying,
                                                     Boolean* outIsRecording, Boolean* outTransportStateChanged,
                                                     Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                     Float64* outCycleStartBeat, Float64* outCycleEndBeat);

// All the functions share the one hostUserData. A host may leave out those it does not support, so
// test each pointer before calling it.
struct HostCallbackInfo
{
    void* hostUserData;
    HostCallback_GetBeatAndTempo beatAndTempoProc;
    HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
    HostCallback_GetTransportState transportStateProc;
    // The same query as transportStateProc with a recording flag added. It stands last, so the
    // offsets of the earlier fields do not depend on it.
    HostCallback_GetTransportState2 transportStateProc2;
};

struct AUHostVersionIdentifier
{
    CFStringRef hostName;
    // Major version 2 with nothing else set is therefore 0x02000000.
    UInt32 hostVersion; // a NumVersion: major revision in the highest byte
};

// Declared only, because the callback type needs no more than a pointer to it.
struct MIDIPacketList;
using AUMIDIOutputCallback = OSStatus (*)(void* userData, const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                          const MIDIPacketList* pktlist);

struct AUMIDIOutputCallbackStruct
{
    AUMIDIOutputCallback midiOutputCallback;
    void* userData;
};

struct AudioUnitCocoaViewInfo
{
    CFURLRef mCocoaAUViewBundleLocation;
    // Really an array of variable length: the property's size tells how many class names follow
    // the URL. With 8-byte pointers, 16 bytes hold one name and 24 bytes hold two.
    CFStringRef mCocoaAUViewClass[1];
};

struct AudioUnitParameterStringFromValue
{
    AudioUnitParameterID inParamID;
    // A pointer and not a value, so that null can ask for the text of the parameter's current
    // value.
    const AudioUnitParameterValue* inValue;
    CFStringRef outString;
};

// inDesiredLength: the longest name the host wants, or kAudioUnitParameterName_Full.
struct AudioUnitParameterIDName
{
    AudioUnitParameterID inID;
    SInt32 inDesiredLength;
    CFStringRef outName;
};
// Negative, so it cannot be mistaken for a real length. This is why inDesiredLength is signed.
constexpr SInt32 kAudioUnitParameterName_Full = -1;
