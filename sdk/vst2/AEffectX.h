/*
 * Describes the records that lie behind the untyped pointers of dispatcher and host calls, with
 * the enums their fields and arguments use. The receiver casts the pointer according to the
 * opcode, so both sides need the same layout to the byte, which the static_asserts check for most
 * records. Events add one more step: a block holds pointers to a common event form, and the type
 * field tells which record really lies there. Transport data works with validity bits that say
 * which fields may be read.
 */
#pragma once

#include "sdk/vst2/AEffect.h"

// The records of the extended VST 2.4 interface: events, transport, pins and
// speaker arrangements, the editor rectangle and key codes, parameter
// properties, and the constants and can-do texts that go with them.
namespace Vst2
{
// The deprecated entries keep their places so that kVstSysExType comes out as 6.
enum VstEventTypes : VstInt32
{
    kVstMidiType = 1,
    kVstAudioTypeDeprecated,
    kVstVideoTypeDeprecated,
    kVstParameterTypeDeprecated,
    kVstTriggerTypeDeprecated,
    kVstSysExType
};

// The common head of the event records. type, byteSize, deltaFrames and flags lie at the same
// offsets in VstMidiEvent and VstMidiSysexEvent, so type can be read first and the pointer cast
// afterwards.
struct VstEvent
{
    VstInt32 type;
    VstInt32 byteSize;    // of the whole record, minus 16 for some hosts; not to be trusted
    VstInt32 deltaFrames; // offset into the block
    VstInt32 flags;
    char data[16];
};

// An event block; events has numEvents entries, the record is longer than
// its declaration when there are more than two.
struct VstEvents
{
    VstInt32 numEvents;
    VstIntPtr reserved;
    // A block for n events takes 16 + 8·n bytes, 56 for five. A VstEvents declared as a plain
    // variable has room for two.
    VstEvent* events[2];
};

enum VstMidiEventFlags : VstInt32
{
    kVstMidiEventIsRealtime = 1 << 0
};

// Same 32 bytes as VstEvent, with the note fields and MIDI bytes in place of data.
struct VstMidiEvent
{
    VstInt32 type;     // kVstMidiType
    VstInt32 byteSize; // sizeof(VstMidiEvent)
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;
    VstInt32 noteOffset;
    // 0x90, 60, 100 is a note-on for note 60 with velocity 100 on the first channel. char is
    // signed on x86-64 Linux, so the status 0x90 reads as −112 until it is cast to unsigned char.
    char midiData[4]; // status, two data bytes, and a fourth byte
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

struct VstMidiSysexEvent
{
    VstInt32 type; // kVstSysExType
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    // Length of sysexDump. The dump is binary and may contain zero bytes, so its end cannot be
    // found as in a text.
    VstInt32 dumpBytes;
    VstIntPtr resvd1;
    char* sysexDump;
    VstIntPtr resvd2;
};

static_assert(sizeof(VstEvent) == 32 && sizeof(VstMidiEvent) == 32 && offsetof(VstMidiEvent, midiData) == 24);
// The five 32-bit fields end at 20; resvd1 aligns to 24, which puts sysexDump at 32.
static_assert(sizeof(VstMidiSysexEvent) == 48 && offsetof(VstMidiSysexEvent, sysexDump) == 32);
static_assert(offsetof(VstEvents, events) == 16 && sizeof(VstEvents) == 32);

// The lower bits report states of transport and automation, the bits from kVstNanosValid on tell
// which fields of VstTimeInfo are filled in. The same values form the filter of
// AudioEffectX::getTimeInfo.
enum VstTimeInfoFlags : VstInt32
{
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstAutomationWriting = 1 << 6,
    kVstAutomationReading = 1 << 7,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15
};

// Check the matching valid bit in flags before reading a field; samplePos and sampleRate have no
// such bit.
struct VstTimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    // At a steady 120 beats per minute and 48000 Hz a quarter note lasts 24000 samples, so sample
    // 48000 from the start is position 2.
    double ppqPos;      // quarter notes
    double tempo;       // beats per minute
    double barStartPos; // quarter notes
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags; // VstTimeInfoFlags
};

// Eight doubles make 64 bytes, and five 32-bit fields after them put flags at 84.
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64 && offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstTimeInfo) == 88);

enum VstPinPropertiesFlags : VstInt32
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

struct VstPinProperties
{
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    // Meaningful when kVstPinUseSpeaker is set in flags.
    VstInt32 arrangementType; // VstSpeakerArrangementType
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

static_assert(sizeof(VstPinProperties) == 128 && offsetof(VstPinProperties, shortLabel) == 72);

enum VstSpeakerType : VstInt32
{
    // Stands outside the sequence; the explicit 0 of the next entry starts the count.
    kSpeakerUndefined = 0x7FFFFFFF,
    kSpeakerM = 0,
    kSpeakerL,
    kSpeakerR,
    kSpeakerC,
    kSpeakerLfe,
    kSpeakerLs,
    kSpeakerRs,
    kSpeakerLc,
    kSpeakerRc,
    kSpeakerS,
    // A second name for the value 9, so the two cannot both be cases of one switch; kSpeakerSl
    // goes on with 10.
    kSpeakerCs = kSpeakerS,
    kSpeakerSl,
    kSpeakerSr,
    kSpeakerTm,
    kSpeakerTfl,
    kSpeakerTfc,
    kSpeakerTfr,
    kSpeakerTrl,
    kSpeakerTrc,
    kSpeakerTrr,
    kSpeakerLfe2
};

enum VstSpeakerArrangementType : VstInt32
{
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo,
    kSpeakerArrStereoSurround,
    kSpeakerArrStereoCenter,
    kSpeakerArrStereoSide,
    kSpeakerArrStereoCLfe,
    kSpeakerArr30Cine,
    kSpeakerArr30Music,
    kSpeakerArr31Cine,
    kSpeakerArr31Music,
    kSpeakerArr40Cine,
    kSpeakerArr40Music,
    kSpeakerArr41Cine,
    kSpeakerArr41Music,
    kSpeakerArr50,
    kSpeakerArr51,
    kSpeakerArr60Cine,
    kSpeakerArr60Music,
    kSpeakerArr61Cine,
    kSpeakerArr61Music,
    kSpeakerArr70Cine,
    kSpeakerArr70Music,
    kSpeakerArr71Cine,
    kSpeakerArr71Music,
    kSpeakerArr80Cine,
    kSpeakerArr80Music,
    kSpeakerArr81Cine,
    kSpeakerArr81Music,
    kSpeakerArr102,
    // Counts the arrangements from kSpeakerArrMono = 0 up; the two negative ones are not included.
    kNumSpeakerArr
};

static_assert(kSpeakerArr80Music == 25 && kNumSpeakerArr == 29);

struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[kVstMaxNameLen];
    VstInt32 type; // VstSpeakerType
    char future[28];
};

// numChannels speakers; the record is longer than declared beyond eight.
struct VstSpeakerArrangement
{
    VstInt32 type; // VstSpeakerArrangementType
    VstInt32 numChannels;
    // Entries beyond the eighth exist only in a block allocated larger: ten speakers take 8 +
    // 10·112 = 1128 bytes.
    VstSpeakerProperties speakers[8];
};

static_assert(sizeof(VstSpeakerProperties) == 112 && sizeof(VstSpeakerArrangement) == 904);

// The order is top, left, bottom, right: an editor 400 wide and 300 high at the origin is {0, 0,
// 300, 400}.
struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};

static_assert(sizeof(ERect) == 8);

// AudioEffectX::dispatcher builds this from the separate arguments of a key opcode. Two bytes of
// padding at the end bring it to 8.
struct VstKeyCode
{
    VstInt32 character;
    unsigned char virt;     // VstVirtualKey
    unsigned char modifier; // VstModifierKey
};

static_assert(sizeof(VstKeyCode) == 8);

enum VstPlugCategory : VstInt32
{
    kPlugCategUnknown = 0,
    kPlugCategEffect,
    kPlugCategSynth,
    kPlugCategAnalysis,
    kPlugCategMastering,
    kPlugCategSpacializer,
    kPlugCategRoomFx,
    kPlugSurroundFx,
    kPlugCategRestoration,
    kPlugCategOfflineProcess,
    kPlugCategShell,
    kPlugCategGenerator,
    kPlugCategMaxCount
};

// Each bit vouches for a group of fields in VstParameterProperties;
// kVstParameterUsesIntegerMinMax, for instance, for minInteger and maxInteger.
enum VstParameterFlags : VstInt32
{
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6
};

struct VstParameterProperties
{
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 minInteger;
    VstInt32 maxInteger;
    VstInt32 stepInteger;
    VstInt32 largeStepInteger;
    char shortLabel[kVstMaxShortLabelLen];
    VstInt16 displayIndex;
    VstInt16 category;
    VstInt16 numParametersInCategory;
    VstInt16 reserved;
    char categoryLabel[kVstMaxCategLabelLen];
    char future[16];
};

// 12 + 64 + 20 + 8 + 8 + 24 + 16 = 152, with no padding in between.
static_assert(sizeof(VstParameterProperties) == 152);

enum VstProcessLevels : VstInt32
{
    kVstProcessLevelUnknown = 0,
    kVstProcessLevelUser,
    kVstProcessLevelRealtime,
    kVstProcessLevelPrefetch,
    kVstProcessLevelOffline
};

enum VstAutomationStates : VstInt32
{
    kVstAutomationUnsupported = 0,
    kVstAutomationOff,
    kVstAutomationRead,
    kVstAutomationWrite,
    kVstAutomationReadWrite
};

// The value of effSetProcessPrecision: 32 goes with the float entry processReplacing, 64 with
// processDoubleReplacing.
enum VstProcessPrecision : VstInt32
{
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64
};

// What a host asks of a plug-in through effCanDo (answers 1 yes, -1 no, 0
// don't know).
namespace PlugCanDos
{
// The host sends these as plain text, so spelling and case are part of the interface.
constexpr const char* canDoSendVstEvents = "sendVstEvents";
constexpr const char* canDoSendVstMidiEvent = "sendVstMidiEvent";
constexpr const char* canDoReceiveVstEvents = "receiveVstEvents";
// AudioEffectX::resume puts this same question to its own canDo to decide whether to ask the host
// for events.
constexpr const char* canDoReceiveVstMidiEvent = "receiveVstMidiEvent";
constexpr const char* canDoReceiveVstTimeInfo = "receiveVstTimeInfo";
constexpr const char* canDoOffline = "offline";
constexpr const char* canDoMidiProgramNames = "midiProgramNames";
constexpr const char* canDoBypass = "bypass";
constexpr const char* canDoPlugAsChannelInsert = "plugAsChannelInsert";
constexpr const char* canDoPlugAsSend = "plugAsSend";
} // namespace PlugCanDos

// What a plug-in asks of a host through audioMasterCanDo.
namespace HostCanDos
{
// Same text as in PlugCanDos, but the direction turns with the one asked: here the host is the
// sender.
constexpr const char* canDoSendVstEvents = "sendVstEvents";
constexpr const char* canDoSendVstMidiEvent = "sendVstMidiEvent";
constexpr const char* canDoSendVstTimeInfo = "sendVstTimeInfo";
constexpr const char* canDoReceiveVstEvents = "receiveVstEvents";
constexpr const char* canDoReceiveVstMidiEvent = "receiveVstMidiEvent";
constexpr const char* canDoReportConnectionChanges = "reportConnectionChanges";
constexpr const char* canDoAcceptIOChanges = "acceptIOChanges";
constexpr const char* canDoSizeWindow = "sizeWindow";
constexpr const char* canDoOffline = "offline";
constexpr const char* canDoOpenFileSelector = "openFileSelector";
constexpr const char* canDoCloseFileSelector = "closeFileSelector";
constexpr const char* canDoStartStopProcess = "startStopProcess";
constexpr const char* canDoShellCategory = "shellCategory";
constexpr const char* canDoSendVstMidiEventFlagIsRealtime = "sendVstMidiEventFlagIsRealtime";
} // namespace HostCanDos
} // namespace Vst2
