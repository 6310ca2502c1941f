/*
 * Fixes the memory layout and the numbers that a host and a plug-in agree on although each is
 * built on its own. The host reads the record's fields directly and calls through its function
 * pointers, passing the record back as the first argument so that the plug-in can find its object
 * again. Other requests travel in both directions as an opcode with an index, an integer, a
 * pointer and a float, whose meaning depends on the opcode. The static_asserts stop the build when
 * a field or an opcode has shifted.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The VST 2.4 effect record and its entry functions, as a host on Linux x86-64
// sees them: the record the plug-in's main function returns, the dispatcher
// opcodes in both directions and the record's flags. Natural alignment (the
// interface's 8-byte packing changes nothing on x86-64).
namespace Vst2
{
using VstInt16 = int16_t;
using VstInt32 = int32_t;
using VstInt64 = int64_t;
using VstIntPtr = intptr_t;

// Declared ahead because the function types below take a pointer to the record, and the record in
// turn holds those function types.
struct AEffect;

// The host's callback and the record's entries, all with the C calling
// convention of the platform.
using audioMasterCallback = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                          float opt);
using AEffectDispatcherProc = VstIntPtr (*)(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, VstInt32 index, float parameter);
using AEffectGetParameterProc = float (*)(AEffect* effect, VstInt32 index);

// A four-character code, first character in the most significant byte.
constexpr VstInt32 FourCharCode(char a, char b, char c, char d) noexcept
{
    // The step through unsigned char keeps a character above 0x7F from spreading its sign over the
    // higher bytes, and the shift by 24 is done unsigned so that it cannot overflow. 'V', 's',
    // 't', 'P' gives 0x56737450.
    return static_cast<VstInt32>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                 (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                 (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                 static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

constexpr VstInt32 kEffectMagic = FourCharCode('V', 's', 't', 'P');
constexpr VstInt32 kVstVersion = 2400;

// The host finds each field by its offset, so no field may be inserted, removed, reordered or
// resized, the deprecated ones included.
struct AEffect
{
    // Four bytes of padding follow, because the pointer after it needs an offset divisible by 8.
    VstInt32 magic; // kEffectMagic
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc processDeprecated; // accumulating; hosts of 2.4 do not call it
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 numInputs;
    VstInt32 numOutputs;
    VstInt32 flags;   // VstAEffectFlags
    VstIntPtr resvd1; // the host's; the plug-in leaves it 0
    VstIntPtr resvd2;
    VstInt32 initialDelay; // latency in samples
    VstInt32 realQualitiesDeprecated;
    VstInt32 offQualitiesDeprecated;
    float ioRatioDeprecated;
    // AudioEffect's constructor stores its this pointer here, and the entry functions cast it
    // back.
    void* object; // the plug-in's own object
    void* user;
    VstInt32 uniqueID;
    VstInt32 version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // Pads the record to its agreed 192 bytes; zeroed by the constructor's cEffect{}.
    char future[56];
};

// numPrograms lands on 40: 8 bytes for magic and its padding, then four pointers of 8 bytes.
static_assert(offsetof(AEffect, dispatcher) == 8 && offsetof(AEffect, numPrograms) == 40);
// flags ends at 60, and the pointer-sized resvd1 moves up to the next multiple of 8, which is 64.
static_assert(offsetof(AEffect, flags) == 56 && offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80 && offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112 && offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, future) == 136 && sizeof(AEffect) == 192);

// Bits that are combined with | in AEffect::flags. The values are part of the interface, so the
// gaps between them must stay.
enum VstAEffectFlags : VstInt32
{
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12
};

// Host to plug-in, through the dispatcher.
enum AEffectOpcodes : VstInt32
{
    // The numbers count up from here without being written out, so the deprecated entries have to
    // stay as place holders: removing one would lower every opcode after it by one.
    effOpen = 0,
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effGetVuDeprecated,
    effSetSampleRate,
    effSetBlockSize,
    // value other than 0 switches processing on (resume), 0 switches it off (suspend).
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effEditDrawDeprecated,
    effEditMouseDeprecated,
    effEditKeyDeprecated,
    effEditIdle,
    effEditTopDeprecated,
    effEditSleepDeprecated,
    effIdentifyDeprecated,
    // ptr is a void** that receives the address of the data, and the answer is its size in bytes;
    // index other than 0 asks for the current program alone, 0 for the whole bank.
    effGetChunk,
    // Here ptr is the data itself and value its size in bytes; index is used as for effGetChunk.
    effSetChunk,
    // The extended opcodes of 2.x.
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategoriesDeprecated,
    effGetProgramNameIndexed,
    effCopyProgramDeprecated,
    effConnectInputDeprecated,
    effConnectOutputDeprecated,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effGetCurrentPositionDeprecated,
    effGetDestinationBufferDeprecated,
    effOfflineNotify,
    effOfflinePrepare,
    effOfflineRun,
    effProcessVarIo,
    // Two records in one call: the input arrangement comes as an address in value, the output
    // arrangement in ptr.
    effSetSpeakerArrangement,
    effSetBlockSizeAndSampleRateDeprecated,
    effSetBypass,
    effGetEffectName,
    effGetErrorTextDeprecated,
    effGetVendorString,
    effGetProductString,
    effGetVendorVersion,
    effVendorSpecific,
    effCanDo,
    effGetTailSize,
    effIdleDeprecated,
    effGetIconDeprecated,
    effSetViewPositionDeprecated,
    effGetParameterProperties,
    effKeysRequiredDeprecated,
    effGetVstVersion,
    // The key comes in pieces: the character in index, the virtual key in value and the modifier
    // in opt.
    effEditKeyDown,
    effEditKeyUp,
    effSetEditKnobMode,
    effGetMidiProgramName,
    effGetCurrentMidiProgram,
    effGetMidiProgramCategory,
    effHasMidiProgramsChanged,
    effGetMidiKeyName,
    effBeginSetProgram,
    effEndSetProgram,
    // Unlike effSetSpeakerArrangement, value and ptr are addresses of pointers, which the plug-in
    // fills in.
    effGetSpeakerArrangement,
    effShellGetNextPlugin,
    effStartProcess,
    effStopProcess,
    effSetTotalSampleToProcess,
    effSetPanLaw,
    effBeginLoadBank,
    effBeginLoadProgram,
    effSetProcessPrecision,
    effGetNumMidiInputChannels,
    effGetNumMidiOutputChannels
};

// Plug-in to host, through the host callback.
enum AudioMasterOpcodes : VstInt32
{
    audioMasterAutomate = 0,
    audioMasterVersion,
    audioMasterCurrentId,
    audioMasterIdle,
    audioMasterPinConnectedDeprecated,
    // The explicit 6 leaves number 5 unnamed; without it audioMasterGetTime and all entries after
    // it would come out one too low.
    audioMasterWantMidiDeprecated = 6,
    audioMasterGetTime,
    audioMasterProcessEvents,
    audioMasterSetTimeDeprecated,
    audioMasterTempoAtDeprecated,
    audioMasterGetNumAutomatableParametersDeprecated,
    audioMasterGetParameterQuantizationDeprecated,
    audioMasterIOChanged,
    audioMasterNeedIdleDeprecated,
    audioMasterSizeWindow,
    audioMasterGetSampleRate,
    audioMasterGetBlockSize,
    audioMasterGetInputLatency,
    audioMasterGetOutputLatency,
    audioMasterGetPreviousPlugDeprecated,
    audioMasterGetNextPlugDeprecated,
    audioMasterWillReplaceOrAccumulateDeprecated,
    audioMasterGetCurrentProcessLevel,
    audioMasterGetAutomationState,
    audioMasterOfflineStart,
    audioMasterOfflineRead,
    audioMasterOfflineWrite,
    audioMasterOfflineGetCurrentPass,
    audioMasterOfflineGetCurrentMetaPass,
    audioMasterSetOutputSampleRateDeprecated,
    audioMasterGetOutputSpeakerArrangementDeprecated,
    audioMasterGetVendorString,
    audioMasterGetProductString,
    audioMasterGetVendorVersion,
    audioMasterVendorSpecific,
    audioMasterSetIconDeprecated,
    audioMasterCanDo,
    audioMasterGetLanguage,
    audioMasterOpenWindowDeprecated,
    audioMasterCloseWindowDeprecated,
    audioMasterGetDirectory,
    audioMasterUpdateDisplay,
    audioMasterBeginEdit,
    audioMasterEndEdit,
    audioMasterOpenFileSelector,
    audioMasterCloseFileSelector,
    audioMasterEditFileDeprecated,
    audioMasterGetChunkFileDeprecated,
    audioMasterGetInputSpeakerArrangementDeprecated
};

// Text lengths the interface guarantees for the plug-in's answers (the host's
// buffer holds at least this many characters and the terminator).
constexpr int kVstMaxProgNameLen = 24;
// Passed to CopyVstString as the limit, this cuts "-12.34 dB", which has nine characters, to
// "-12.34 d".
constexpr int kVstMaxParamStrLen = 8;
constexpr int kVstMaxVendorStrLen = 64;
constexpr int kVstMaxProductStrLen = 64;
constexpr int kVstMaxEffectNameLen = 32;
// Also the size of the name array in VstSpeakerProperties, so a change here alters that record's
// layout.
constexpr int kVstMaxNameLen = 64;
// Also an array size in VstPinProperties and VstParameterProperties, where the terminator has to
// fit inside the 64 bytes.
constexpr int kVstMaxLabelLen = 64;
constexpr int kVstMaxShortLabelLen = 8;
constexpr int kVstMaxCategLabelLen = 24;
constexpr int kVstMaxFileNameLen = 100;

// Copies text into a host buffer: at most maxLength characters and the
// terminator.
void CopyVstString(char* destination, const char* text, size_t maxLength) noexcept;
} // namespace Vst2

namespace Vst2
{
// Checks opcodes at several places along the list, so that an entry added or lost is caught and
// the first failing value shows roughly where. An entry added before effEditIdle, for example,
// makes it 20 and fails at once.
static_assert(effEditIdle == 19 && effGetChunk == 23 && effProcessEvents == 25 && effGetInputProperties == 33);
static_assert(effSetSpeakerArrangement == 42 && effCanDo == 51 && effGetVstVersion == 58);
static_assert(effGetSpeakerArrangement == 69 && effGetNumMidiOutputChannels == 79);
static_assert(audioMasterGetTime == 7 && audioMasterIOChanged == 13 && audioMasterSizeWindow == 15);
static_assert(audioMasterGetProductString == 33 && audioMasterCanDo == 37 && audioMasterBeginEdit == 43);
// The last entry; with it an insertion anywhere in the host list fails the build.
static_assert(audioMasterGetInputSpeakerArrangementDeprecated == 49);
} // namespace Vst2
