/*
 * Connects the C record that a host calls to a C++ object. The constructor fills the record with
 * the entry functions and stores the object's address in it; each entry finds the object again,
 * calls the matching method and stops exceptions. Opcodes are sorted in two stages:
 * AudioEffectX::dispatcher takes the extended ones and hands the rest to AudioEffect::dispatcher.
 * Requests to the host all go through callHost, which sends the record along. The object and its
 * record live until effClose, when the dispatcher entry deletes them.
 */
#include "sdk/vst2/AudioEffect.h"

#include <cstdint>
#include <cstring>

namespace Vst2
{
namespace
{
// Null for a missing record or an empty object field; the entries then do nothing or answer 0. The
// cast is exact because the constructor stores this as an AudioEffect*, not as a pointer to a
// derived class.
AudioEffect* EffectOf(AEffect* effect) noexcept
{
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

// The record's entries: no exception reaches the host.
VstIntPtr DispatchEntry(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    AudioEffect* object = EffectOf(effect);
    if (!object)
        return 0;
    VstIntPtr result = 0;
    try
    {
        result = object->dispatcher(opcode, index, value, ptr, opt);
    }
    catch (...)
    {
        // A request that failed is answered like one that is not supported.
        result = 0;
    }
    // Deleting here, after the dispatcher has returned or thrown, means that no method of the
    // object is still running. The record is a member of the object and goes with it, so neither
    // this function nor the host may touch effect afterwards.
    if (opcode == effClose)
    {
        delete object;
        // Reports the close as done even when close() threw.
        return 1;
    }
    return result;
}

void ProcessEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* object = EffectOf(effect))
        try
        {
            object->processDeprecated(inputs, outputs, sampleFrames);
        }
        catch (...)
        {
        }
}

// After an exception the output buffers keep whatever had been written up to then.
void ProcessReplacingEntry(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* object = EffectOf(effect))
        try
        {
            object->processReplacing(inputs, outputs, sampleFrames);
        }
        catch (...)
        {
        }
}

void ProcessDoubleReplacingEntry(AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames)
{
    if (AudioEffect* object = EffectOf(effect))
        try
        {
            object->processDoubleReplacing(inputs, outputs, sampleFrames);
        }
        catch (...)
        {
        }
}

void SetParameterEntry(AEffect* effect, VstInt32 index, float value)
{
    if (AudioEffect* object = EffectOf(effect))
        try
        {
            object->setParameter(index, value);
        }
        catch (...)
        {
        }
}

float GetParameterEntry(AEffect* effect, VstInt32 index)
{
    if (AudioEffect* object = EffectOf(effect))
        try
        {
            return object->getParameter(index);
        }
        catch (...)
        {
        }
    // Reached without an object and after an exception.
    return 0;
}
} // namespace

// Writes up to maxLength + 1 bytes, so the buffer must hold that many. strnlen stops at the limit,
// so a longer text is cut: with a limit of 8 "Resonance" becomes "Resonanc" with the terminator at
// index 8. A null text gives an empty string.
void CopyVstString(char* destination, const char* text, size_t maxLength) noexcept
{
    if (!destination)
        return;
    const size_t length = text ? strnlen(text, maxLength) : 0;
    if (length > 0)
        std::memcpy(destination, text, length);
    destination[length] = 0;
}

// cEffect{} zeroes the whole record first, so fields not set below, such as resvd1, initialDelay
// and future, start as 0.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams), cEffect{}
{
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = DispatchEntry;
    cEffect.processDeprecated = ProcessEntry;
    cEffect.setParameter = SetParameterEntry;
    cEffect.getParameter = GetParameterEntry;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    // The double entry is filled in below, but its flag is not set here, so a host that goes by
    // the flags uses the float one.
    cEffect.flags = effFlagsCanReplacing;
    cEffect.ioRatioDeprecated = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = FourCharCode('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = ProcessReplacingEntry;
    cEffect.processDoubleReplacing = ProcessDoubleReplacingEntry;
}

AudioEffect::~AudioEffect() = default;

// Handles the basic opcodes; an unknown one gets 0. Calls that need a buffer or an editor are
// skipped when it is missing, so the methods behind them can count on a pointer that is not null.
VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    case effSetProgram:
        // Compared at full 64-bit width before the cast, as 2^32 would otherwise turn into program
        // 0. With numPrograms = 0 nothing passes.
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (ptr)
            setProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetProgramName:
        if (ptr)
            getProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetParamLabel:
        if (ptr)
            getParameterLabel(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamDisplay:
        if (ptr)
            getParameterDisplay(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamName:
        if (ptr)
            getParameterName(index, static_cast<char*>(ptr));
        return 0;
    case effSetSampleRate:
        // The sample rate arrives in the float argument, the block size below in the integer one.
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
        return editor && ptr ? editor->getRect(static_cast<ERect**>(ptr)) : 0;
    case effEditOpen:
        return editor ? editor->open(ptr) : 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    case effGetChunk:
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        // setChunk takes a 32-bit size, and the cast would turn 2^32 + 16 into 16, so larger sizes
        // are refused. A null pointer passes only with size 0.
        if (value < 0 || value > INT32_MAX || (!ptr && value > 0))
            return 0;
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}

// The object's own value is set before the host is told, so a host that reads the parameter back
// from inside the callback gets the new one.
void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

// Takes ownership; an editor set earlier is destroyed by the assignment. The flag follows the
// pointer, so passing null also withdraws the editor from the host's view.
void AudioEffect::setEditor(std::unique_ptr<AEffEditor> newEditor) noexcept
{
    editor = std::move(newEditor);
    setFlag(effFlagsHasEditor, editor != nullptr);
}

VstInt32 AudioEffect::getMasterVersion()
{
    const auto version = static_cast<VstInt32>(callHost(audioMasterVersion));
    // 0 means no callback or no answer and is reported as version 1.
    return version != 0 ? version : 1;
}

VstInt32 AudioEffect::getCurrentUniqueId()
{
    return static_cast<VstInt32>(callHost(audioMasterCurrentId));
}

void AudioEffect::masterIdle()
{
    callHost(audioMasterIdle);
}

// Without a callback each request answers 0, so the callers need no check of their own. The
// const_cast is needed because the callback's type takes a record that is not const.
VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) const
{
    return audioMaster ? audioMaster(const_cast<AEffect*>(&cEffect), opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setFlag(VstInt32 flag, bool state) noexcept
{
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

// Looks at the extended opcodes first. Methods that answer with a bool are turned into 1 or 0 for
// the host, while counts, categories and versions pass through as numbers.
VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
    case effProcessEvents:
        return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter:
        return ptr && string2parameter(index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProgramNameIndexed:
        return ptr && getProgramNameIndexed(static_cast<VstInt32>(value), index, static_cast<char*>(ptr)) ? 1 : 0;
    case effGetInputProperties:
        return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
        return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetSpeakerArrangement:
        // value carries the address of the input arrangement as an integer, hence the
        // reinterpret_cast.
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr))
                   ? 1
                   : 0;
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        return ptr && getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString:
        return ptr && getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString:
        return ptr && getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effVendorSpecific:
        return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
        return ptr ? canDo(static_cast<char*>(ptr)) : 0;
    case effGetTailSize:
        return getTailSize();
    case effIdleDeprecated:
        return idle();
    case effGetParameterProperties:
        return ptr && getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effGetVstVersion:
        return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp:
        if (editor)
        {
            // Puts the key together again from the three arguments; the modifier bits come as a
            // float, so 2.0 becomes 2.
            VstKeyCode key{index, static_cast<unsigned char>(value), static_cast<unsigned char>(opt)};
            return (opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key)) ? 1 : 0;
        }
        return 0;
    case effSetEditKnobMode:
        return editor && editor->setKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
    case effGetSpeakerArrangement:
    {
        auto** input = reinterpret_cast<VstSpeakerArrangement**>(value);
        auto** output = static_cast<VstSpeakerArrangement**>(ptr);
        // getSpeakerArrangement writes through both pointers without a check, so both must be
        // there.
        if (!input || !output)
            return 0;
        return getSpeakerArrangement(input, output) ? 1 : 0;
    }
    case effStartProcess:
        return startProcess();
    case effStopProcess:
        return stopProcess();
    case effSetProcessPrecision:
        return setProcessPrecision(static_cast<VstInt32>(value)) ? 1 : 0;
    case effGetNumMidiInputChannels:
        return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
        return getNumMidiOutputChannels();
    default:
        // Basic opcodes and unknown ones end up in the base class, which answers 0 to the latter.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

void AudioEffectX::resume()
{
    // A writable copy, because canDo takes a char* and a string literal is const.
    char receiveMidi[] = "receiveVstMidiEvent";
    // A synth asks for events in any case, another effect only when canDo answers exactly 1; -1
    // and 0 both count as no.
    if ((cEffect.flags & effFlagsIsSynth) != 0 || canDo(receiveMidi) == 1)
        wantEvents();
}

VstPlugCategory AudioEffectX::getPlugCategory()
{
    return (cEffect.flags & effFlagsIsSynth) != 0 ? kPlugCategSynth : kPlugCategUnknown;
}

bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output)
{
    *input = nullptr;
    *output = nullptr;
    // Both pointers are cleared first, so a host that overlooks the false finds null and no
    // leftover address.
    return false;
}

// filter names the wanted fields by their VstTimeInfoFlags bits. The result is null without a
// callback or when the host answers 0, so check it, and then the flags, before reading.
VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter)
{
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events)
{
    // Only the answer 1 counts as accepted.
    return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::ioChanged()
{
    return callHost(audioMasterIOChanged) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height)
{
    // The width travels in index and the height in value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::updateDisplay()
{
    return callHost(audioMasterUpdateDisplay) != 0;
}

// Opens a gesture on one parameter: call it before the first setParameterAutomated, and endEdit
// with the same index after the last.
bool AudioEffectX::beginEdit(VstInt32 index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

VstInt32 AudioEffectX::getAutomationState()
{
    return static_cast<VstInt32>(callHost(audioMasterGetAutomationState));
}

VstInt32 AudioEffectX::getCurrentProcessLevel()
{
    return static_cast<VstInt32>(callHost(audioMasterGetCurrentProcessLevel));
}

bool AudioEffectX::canHostDo(char* text)
{
    return callHost(audioMasterCanDo, 0, 0, text) != 0;
}

// text must not be null and needs room for kVstMaxVendorStrLen characters and the terminator. It
// is emptied before the call, so it reads as an empty string when the host writes nothing.
bool AudioEffectX::getHostVendorString(char* text)
{
    *text = 0;
    return callHost(audioMasterGetVendorString, 0, 0, text) != 0;
}

bool AudioEffectX::getHostProductString(char* text)
{
    *text = 0;
    return callHost(audioMasterGetProductString, 0, 0, text) != 0;
}

VstInt32 AudioEffectX::getHostVendorVersion()
{
    return static_cast<VstInt32>(callHost(audioMasterGetVendorVersion));
}

// The host's answer is dropped, so nothing here depends on whether it knows this opcode.
void AudioEffectX::wantEvents(VstInt32 filter)
{
    callHost(audioMasterWantMidiDeprecated, 0, filter);
}
} // namespace Vst2
