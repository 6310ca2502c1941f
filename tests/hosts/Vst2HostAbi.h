/*
 * Fixes the byte layouts and numbers by which a host and a VST 2 effect call each other. A
 * MainFunction takes the host's callback and returns an Effect record; the host then calls through
 * the function pointers in that record, and the plug-in calls back with the same record as first
 * argument. Requests to the plug-in use the numbers in op, those to the host the numbers in
 * master, so a number means something only together with its direction: 8 is kGetParamName one way
 * and kProcessEvents the other. Field order and widths are the contract, which the static_asserts
 * pin for 8-byte pointers.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The test host's own declarations of the VST 2.4 interface, written apart
// from the plug-in's layer so that a mistake there cannot hide itself here:
// the effect record, the opcode numbers the host uses, and the event,
// transport and pin records.
namespace vst2host::wire
{
// Declared ahead because the function types below take an Effect pointer while Effect itself holds
// members of those types.
struct Effect;

using HostCallback = intptr_t (*)(Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
using DispatchFunction = intptr_t (*)(Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                      float opt);
using ProcessFunction = void (*)(Effect* effect, float** inputs, float** outputs, int32_t frames);
using ProcessDoubleFunction = void (*)(Effect* effect, double** inputs, double** outputs, int32_t frames);
using SetParameterFunction = void (*)(Effect* effect, int32_t index, float value);
using GetParameterFunction = float (*)(Effect* effect, int32_t index);
using MainFunction = Effect* (*)(HostCallback host);

constexpr int32_t kMagic = 0x56737450; // "VstP"

// With 8-byte pointers the compiler pads four bytes after magic and four after flags, which puts
// dispatcher at offset 8 and hostReserved1 at 64. Reordering or resizing a field shifts what
// follows it.
struct Effect
{
    int32_t magic;
    DispatchFunction dispatcher;
    ProcessFunction process;
    SetParameterFunction setParameter;
    GetParameterFunction getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    // Wide enough for a pointer, so a plain callback function that receives just the Effect can
    // get from it to its host object.
    intptr_t hostReserved1; // ours: the host object
    intptr_t hostReserved2;
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32_t uniqueID;
    int32_t version;
    ProcessFunction processReplacing;
    ProcessDoubleFunction processDoubleReplacing;
    // Starts at offset 136 and fills the record up to 192 bytes.
    char future[56];
};

// Offset 120 comes out right when the fields before it have the expected widths and padding; the
// two function pointers and the tail then add 16 + 56 to give 192.
static_assert(sizeof(Effect) == 192 && offsetof(Effect, processReplacing) == 120);

namespace flags
{
// Single bits of Effect::flags, combined with OR: kCanReplacing and kProgramChunks together read
// 48.
constexpr int32_t kHasEditor = 1;
constexpr int32_t kCanReplacing = 16;
constexpr int32_t kProgramChunks = 32;
constexpr int32_t kIsSynth = 256;
} // namespace flags

// Host to plug-in.
namespace op
{
// Goes in the opcode argument of Effect::dispatcher; what index, value, ptr and opt carry depends
// on the opcode.
constexpr int32_t kOpen = 0;
constexpr int32_t kClose = 1;
constexpr int32_t kGetParamLabel = 6;
constexpr int32_t kGetParamDisplay = 7;
constexpr int32_t kGetParamName = 8;
constexpr int32_t kSetSampleRate = 10;
constexpr int32_t kSetBlockSize = 11;
constexpr int32_t kMainsChanged = 12;
constexpr int32_t kEditGetRect = 13;
constexpr int32_t kEditOpen = 14; // ptr: the host's window (an X11 Window id on Linux)
constexpr int32_t kEditClose = 15;
constexpr int32_t kEditIdle = 19;
constexpr int32_t kGetChunk = 23;
constexpr int32_t kSetChunk = 24;
constexpr int32_t kProcessEvents = 25;
constexpr int32_t kString2Parameter = 27;
constexpr int32_t kGetInputProperties = 33;
constexpr int32_t kGetOutputProperties = 34;
constexpr int32_t kGetPlugCategory = 35;
constexpr int32_t kGetEffectName = 45;
constexpr int32_t kGetVendorString = 47;
constexpr int32_t kGetProductString = 48;
constexpr int32_t kGetVendorVersion = 49;
constexpr int32_t kCanDo = 51;
constexpr int32_t kGetTailSize = 52;
constexpr int32_t kGetParameterProperties = 56;
constexpr int32_t kGetVstVersion = 58;
constexpr int32_t kStartProcess = 71;
constexpr int32_t kStopProcess = 72;
} // namespace op

// The editor's rectangle, as effEditGetRect hands it out.
struct EditorRect
{
    // Vertical comes before horizontal: {0, 0, 300, 400} is 400 wide and 300 high.
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(EditorRect) == 8);

// Plug-in to host.
namespace master
{
// Goes in the opcode argument of HostCallback, a number space separate from op.
constexpr int32_t kAutomate = 0;
constexpr int32_t kVersion = 1;
constexpr int32_t kCurrentId = 2;
constexpr int32_t kIdle = 3;
constexpr int32_t kWantMidi = 6;
constexpr int32_t kGetTime = 7;
constexpr int32_t kProcessEvents = 8;
constexpr int32_t kIOChanged = 13;
constexpr int32_t kSizeWindow = 15;
constexpr int32_t kGetSampleRate = 16;
constexpr int32_t kGetBlockSize = 17;
constexpr int32_t kGetInputLatency = 18;
constexpr int32_t kGetOutputLatency = 19;
constexpr int32_t kGetCurrentProcessLevel = 23;
constexpr int32_t kGetAutomationState = 24;
constexpr int32_t kGetVendorString = 32;
constexpr int32_t kGetProductString = 33;
constexpr int32_t kGetVendorVersion = 34;
constexpr int32_t kCanDo = 37;
constexpr int32_t kGetLanguage = 38;
constexpr int32_t kUpdateDisplay = 42;
constexpr int32_t kBeginEdit = 43;
constexpr int32_t kEndEdit = 44;
} // namespace master

// Shares its first four fields and its size with EventHeader, so a receiver can read type through
// an EventHeader pointer before treating the event as MIDI.
struct MidiEvent
{
    int32_t type;     // 1
    int32_t byteSize; // 32
    // Position of the event in frames from the start of the block it is delivered with.
    int32_t deltaFrames;
    int32_t flags;
    int32_t noteLength;
    int32_t noteOffset;
    uint8_t midiData[4];
    int8_t detune;
    uint8_t noteOffVelocity;
    uint8_t reserved1;
    uint8_t reserved2;
};

struct EventHeader
{
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    // Covers the 16 bytes that hold noteLength to reserved2 in a MidiEvent.
    char data[16];
};

// The block the host hands over: count, a reserved word and the pointers.
template <size_t N>
struct Events
{
    // How many entries of events are filled; N is just the room reserved at compile time.
    int32_t numEvents;
    intptr_t reserved;
    EventHeader* events[N];
};

// The pointers begin at 16: four bytes of count, four of padding, eight of reserved.
static_assert(sizeof(MidiEvent) == 32 && sizeof(EventHeader) == 32 && offsetof(Events<2>, events) == 16);

// The doubles come first, so no padding arises: 8 * 8 + 6 * 4 = 88 bytes.
struct TimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};

static_assert(sizeof(TimeInfo) == 88);

namespace timeinfo
{
// Bits of TimeInfo::flags that tell which fields hold usable values; a plug-in's request for the
// time names the fields it wants with the same bits.
constexpr int32_t kPlaying = 2;
constexpr int32_t kPpqPosValid = 512;
constexpr int32_t kTempoValid = 1024;
constexpr int32_t kBarsValid = 2048;
constexpr int32_t kTimeSigValid = 8192;
} // namespace timeinfo

struct PinProperties
{
    char label[64];
    int32_t flags; // 1 active, 2 stereo, 4 use speaker
    int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};

// 64 + 4 + 4 + 8 + 48 = 128.
static_assert(sizeof(PinProperties) == 128);

struct ParameterProperties
{
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[64];
    int32_t flags; // 1 switch, 2 integer range, 4 float step, 8 integer step, ...
    int32_t minInteger;
    int32_t maxInteger;
    int32_t stepInteger;
    int32_t largeStepInteger;
    char shortLabel[8];
    int16_t displayIndex;
    int16_t category;
    int16_t numParametersInCategory;
    int16_t reserved;
    char categoryLabel[24];
    char future[16];
};

// No member needs more than 4-byte alignment and the four 16-bit fields fill 8 bytes, so the sum
// of the fields is the size.
static_assert(sizeof(ParameterProperties) == 152);
} // namespace vst2host::wire
