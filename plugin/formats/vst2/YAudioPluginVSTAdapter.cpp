/*
 * Connects a VST 2 host's calls to the plug-in and carries the plug-in's own changes back to the
 * host. Create counts an adapter instance, builds the plug-in and hands out the effect record; the
 * destructor releases both. Host values come in through setParameter, and reports go out through
 * SendAutomation and SendAllAutomation. The two directions share echoes_ and heard_, which keep a
 * report from returning as a change and spare the host values it already has. Gestures opened by
 * reports are closed explicitly or when notifications are delivered. Where YGuarded wraps a call,
 * its second argument is the result if that call fails.
 */
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "plugin/formats/vst2/YVST2Editor.h"

namespace Vst2
{
namespace
{
// Room for a busy block's MIDI; more only grows the queues.

// A text as plain 8-bit characters into a host buffer of size bytes, cut to
// fit with its terminating zero.
void CopyToHost(const YString& text, char* destination, int size) noexcept
{
    if (!destination || size <= 0)
        return;
    // Emptied first, so that a failed conversion still leaves the host a terminated text.
    destination[0] = 0;
    YGuardedVoid("YAudioPluginVSTAdapter::CopyToHost",
                 [&]
                 {
                     const YCHARBuffer plain = text.AsPlainCHARBuffer(false);
                     // One place is kept for the terminating zero: a size of 8 lets at most 7
                     // characters through.
                     CopyVstString(destination, plain.Data(), size_t(std::min(plain.Count(), size - 1)));
                 });
}

} // namespace

AEffect* YAudioPluginVSTAdapter::Create(audioMasterCallback audioMaster,
                                        YPluginInterfaceFunction interfaceFunction) noexcept
{
    if (!audioMaster)
        return nullptr;
    // No effect exists yet, so the version is asked for with a null one. A zero answer, or a
    // failed call turned into zero, ends creation before anything is counted or allocated.
    const VstIntPtr hostVersion =
        YGuarded("VST Plugin main", VstIntPtr(0),
                 [audioMaster] { return audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f); });
    if (hostVersion == 0)
        return nullptr;
    // The module has to exist before a plug-in is made, so the count goes up first. From here on a
    // failed creation must give it back.
    if (!YAdapterInstances::Add())
        return nullptr;
    YAudioPluginVSTAdapter* adapter =
        YGuarded("VST Plugin main", static_cast<YAudioPluginVSTAdapter*>(nullptr),
                 [audioMaster, interfaceFunction]
                 { return new YAudioPluginVSTAdapter(audioMaster, CreatePluginInstance(interfaceFunction)); });
    if (!adapter)
    {
        // Without a finished adapter no destructor runs to lower the count, so it is lowered here.
        // A failure inside SetUp does not come this way: the constructor contains it and the
        // adapter is still returned.
        YAdapterInstances::Remove();
        return nullptr;
    }
    return adapter->getAeffect();
}

YAudioPluginVSTAdapter* YAudioPluginVSTAdapter::FromEffect(AEffect* effect) noexcept
{
    // The magic number is compared before the object pointer is used. An effect object of another
    // class then gives null through the dynamic_cast.
    if (!effect || effect->magic != kEffectMagic)
        return nullptr;
    return dynamic_cast<YAudioPluginVSTAdapter*>(static_cast<AudioEffect*>(effect->object));
}

// The base is initialised before plugin_, so the parameter count is read while the argument still
// owns the plug-in. Moving it earlier would leave a null pointer to ask.
YAudioPluginVSTAdapter::YAudioPluginVSTAdapter(audioMasterCallback audioMaster,
                                               std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin)
    : AudioEffectX(audioMaster, 0, plugin->GetParameterCount()), plugin_(std::move(plugin))
{
    midiOutputSending_.reserve(kMIDIQueueRoom);
    eventBlock_.reserve(kMIDIQueueRoom + 2);
    midiInputReceived_.reserve(kMIDIQueueRoom);
    YGuardedVoid("YAudioPluginVSTAdapter::YAudioPluginVSTAdapter", [this] { SetUp(); });
}

// Runs once, from the constructor, with the plug-in already owned. The per-parameter stores are
// sized before HearAllValues, which reads only as many parameters as heard_ has slots. The channel
// names are trimmed before their counts are taken as the host's layout.
void YAudioPluginVSTAdapter::SetUp()
{
    plugin_->SetPluginFormatName("VST");
    plugin_->SetPluginAdapter(this);
    plugin_->SetNotificationSink(this);
    const int32_t parameters = std::max(plugin_->GetParameterCount(), 0);
    gestures_.Reserve(size_t(parameters));
    heldChanges_.Reserve(size_t(parameters));
    echoes_ = YHostEchoes(parameters);
    heard_ = YHostHeardValues(parameters);
    // Takes the starting values as known to the host, so that SendAllAutomation later reports only
    // what differs from them.
    HearAllValues();
    setEditor(std::make_unique<YEditor>(*this));
    YStringList& inputNames = plugin_->GetInputChannelNames();
    YStringList& outputNames = plugin_->GetOutputChannelNames();
    if (audioMaster)
    {
        const VstInt32 hostVersion = getMasterVersion();
        char product[256] = {};
        if (callHost(audioMasterGetProductString, 0, 0, product) != 0)
        {
            // A host might fill all 256 bytes, so the last one is forced to zero before the text
            // is read.
            product[sizeof(product) - 1] = 0;
            plugin_->SetHostName(YString::CopyText(product));
        }
        const int32_t inputs = inputNames.Count();
        int32_t announcedInputs = inputs;
        int32_t announcedOutputs = outputNames.Count();
        if (hostVersion <= 2299 && inputs > 0)
        {
            // Hosts before 2.3 know stereo buses only.
            const int32_t perBus = std::max(plugin_->GetChannelsPerBus(), 1);
            // Each bus is reduced to a stereo pair: 12 inputs at 6 per bus are 2 buses, so 4
            // inputs remain. The minimum keeps this from adding channels, so a single input at 1
            // per bus stays 1 and not 2.
            announcedInputs = std::min(inputs, 2 * (inputs / perBus));
            announcedOutputs = std::min(announcedOutputs, 2);
            // The lists are cut from the end to the announced sizes, because their counts later
            // serve as the plug-in's channel counts, here and in setSpeakerArrangement.
            while (inputNames.Count() > announcedInputs)
                inputNames.RemoveAt(inputNames.Count() - 1);
            while (outputNames.Count() > announcedOutputs)
                outputNames.RemoveAt(outputNames.Count() - 1);
            plugin_->SetChannelsPerBus(2);
        }
        // Only the number told to the host is raised for versions up to 99; hostInputs_ below
        // still takes the real count of names.
        setNumInputs(hostVersion <= 99 ? std::max(announcedInputs, 2) : announcedInputs);
        setNumOutputs(announcedOutputs);
    }
    // Until setSpeakerArrangement says otherwise, the host is taken to use the full layout.
    hostInputs_ = inputNames.Count();
    hostOutputs_ = outputNames.Count();
    layoutMatches_ = true;
    setUniqueID(kUniqueID);
    canProcessReplacing();
    programsAreChunks();
    // MIDI input without any audio input makes the plug-in an instrument; with audio inputs it
    // stays an effect even if it accepts MIDI.
    isSynth(plugin_->AcceptsMIDIInput() && inputNames.Count() == 0);
    if (audioMaster)
    {
        ReportLatency();
        resume();
    }
    plugin_->InitProcessing();
    suspend();
}

YAudioPluginVSTAdapter::~YAudioPluginVSTAdapter()
{
    YGuardedVoid("YAudioPluginVSTAdapter::~YAudioPluginVSTAdapter",
                 [this]
                 {
                     // The editor glue outlives the plug-in (the SDK base
                     // deletes it): it lets go of the host's window first.
                     if (AEffEditor* glue = getEditor())
                         glue->close();
                     // The plug-in is detached from the adapter before it is destroyed, so that
                     // nothing it does on the way out calls back into an object that is already
                     // being destroyed.
                     plugin_->SetNotificationSink(nullptr);
                     plugin_->SetPluginAdapter(nullptr);
                     plugin_.reset();
                 });
    // This comes after the plug-in is gone, because the last removal destroys the module. It
    // stands outside the guard so that a failure above does not leave the count too high.
    YAdapterInstances::Remove();
}

// --- Set-up --------------------------------------------------------------------------

void YAudioPluginVSTAdapter::resume()
{
    YGuardedVoid("YAudioPluginVSTAdapter::resume",
                 [this]
                 {
                     AudioEffectX::resume();
                     plugin_->InitProcessing();
                     // For a host that gives no song position, the running count starts again from
                     // zero on each resume.
                     transport_.runningQuarterNotes = 0.0;
                 });
}

void YAudioPluginVSTAdapter::suspend()
{
    // The host's thread may be any: the ends reach the host at the next
    // delivery on its GUI thread.
    gestures_.EndAllIntoNotifications(*plugin_);
}

void YAudioPluginVSTAdapter::setSampleRate(float rate)
{
    AudioEffectX::setSampleRate(rate);
    // The negated comparison refuses NaN as well as rates of 100 or less, and the second test
    // refuses infinity. The base has been given the rate by then, but the plug-in keeps its former
    // one.
    if (!(rate > 100.0f) || !std::isfinite(rate))
        return;
    YGuardedVoid("YAudioPluginVSTAdapter::setSampleRate",
                 [this, rate]
                 {
                     plugin_->SetSampleRate(rate);
                     plugin_->InitProcessing();
                 });
}

void YAudioPluginVSTAdapter::setBlockSize(VstInt32 size)
{
    AudioEffectX::setBlockSize(size);
    // Buffers are sized for the longest block before it comes.
    if (size > 0)
        plugin_->SetMaximumBlockSize(size);
}

// --- Parameters and programs --------------------------------------------------------------

void YAudioPluginVSTAdapter::setParameter(VstInt32 index, float value)
{
    YGuardedVoid("YAudioPluginVSTAdapter::setParameter",
                 [&]
                 {
                     // NaN has to be turned away before the clamp, which would pass it through. An
                     // out-of-range number is accepted and limited instead: 1.2 becomes 1.0.
                     if (std::isnan(value) || index < 0 || index >= plugin_->GetParameterCount())
                         return;
                     const double position = std::clamp(double(value), 0.0, 1.0);
                     // Noted before the echo test, so that an echo counts as heard too. It is
                     // rounded to single precision because IsNews compares exactly, with values
                     // rounded the same way.
                     heard_.Heard(index, float(position));
                     // The echo of the plug-in's own report of this parameter is ignored.
                     if (echoes_.IsEcho(index, position))
                         return;
                     // The audio thread never waits for the plug-in's locks.
                     if (audioThread_.IsCurrent())
                         heldChanges_.Hold(uint32_t(index), position);
                     else
                         plugin_->SetParameter(index, false, position);
                 });
}

float YAudioPluginVSTAdapter::getParameter(VstInt32 index)
{
    return YGuarded("YAudioPluginVSTAdapter::getParameter", 0.0f,
                    [&]
                    {
                        const auto value = float(plugin_->GetParameter(index));
                        // A value the host has read is one it has, so a later report of the same
                        // value is not news.
                        heard_.Heard(index, value);
                        return value;
                    });
}

void YAudioPluginVSTAdapter::getParameterName(VstInt32 index, char* text)
{
    CopyToHost(
        YGuarded("YAudioPluginVSTAdapter::getParameterName", YString(), [&] { return plugin_->GetParameterID(index); }),
        text, kVstMaxParamStrLen);
}

void YAudioPluginVSTAdapter::getParameterDisplay(VstInt32 index, char* text)
{
    CopyToHost(YGuarded("YAudioPluginVSTAdapter::getParameterDisplay", YString(),
                        [&] { return plugin_->GetParameterValueName(index); }),
               text, kVstMaxParamStrLen);
}

void YAudioPluginVSTAdapter::getParameterLabel(VstInt32 index, char* label)
{
    CopyToHost(YGuarded("YAudioPluginVSTAdapter::getParameterLabel", YString(),
                        [&] { return plugin_->GetParameterUnitsName(index); }),
               label, kVstMaxParamStrLen);
}

bool YAudioPluginVSTAdapter::getParameterProperties(VstInt32 index, VstParameterProperties* properties)
{
    if (!properties)
        return false;
    return YGuarded("YAudioPluginVSTAdapter::getParameterProperties", false,
                    [&]
                    {
                        if (index < 0 || index >= plugin_->GetParameterCount())
                            return false;
                        // Cleared first, so that the fields not filled below reach the host as
                        // zero; flags stays zero for any type but Bool.
                        std::memset(properties, 0, sizeof(VstParameterProperties));
                        CopyToHost(plugin_->GetParameterID(index), properties->label, kVstMaxLabelLen);
                        CopyToHost(plugin_->GetParameterName(index), properties->shortLabel, kVstMaxShortLabelLen);
                        if (plugin_->GetParameterType(index) == YPluginParameterType::Bool)
                            properties->flags = kVstParameterIsSwitch;
                        return true;
                    });
}

VstInt32 YAudioPluginVSTAdapter::getAutomationState()
{
    return plugin_->GetParameterCount() > 0 ? 4 : 0;
}

// The base is constructed with zero programs, so selecting or naming one changes nothing and the
// current name reads as empty.
void YAudioPluginVSTAdapter::setProgram(VstInt32) {}

void YAudioPluginVSTAdapter::setProgramName(char*) {}

void YAudioPluginVSTAdapter::getProgramName(char* name)
{
    if (name)
        *name = 0;
}

bool YAudioPluginVSTAdapter::getProgramNameIndexed(VstInt32, VstInt32, char*)
{
    return false;
}

// --- Identity ----------------------------------------------------------------------------

bool YAudioPluginVSTAdapter::getEffectName(char* name)
{
    if (!name)
        return false;
    CopyToHost(plugin_->GetNames().plugin, name, kVstMaxEffectNameLen);
    return true;
}

bool YAudioPluginVSTAdapter::getProductString(char* text)
{
    if (!text)
        return false;
    CopyToHost(plugin_->GetNames().plugin, text, kVstMaxProductStrLen);
    return true;
}

bool YAudioPluginVSTAdapter::getVendorString(char* text)
{
    if (!text)
        return false;
    CopyToHost(plugin_->GetNames().maker, text, kVstMaxVendorStrLen);
    return true;
}

VstInt32 YAudioPluginVSTAdapter::getTailSize()
{
    return YGuarded("YAudioPluginVSTAdapter::getTailSize", VstInt32(0),
                    [this]
                    {
                        const int32_t tail = plugin_->GetTailSamples();
                        // In VST 2 a result of 0 means that the tail is not known and 1 means that
                        // there is none. A negative tail therefore becomes 0, a tail of 0 becomes
                        // 1, and 4800 samples go through unchanged.
                        if (tail < 0)
                            return VstInt32(0);
                        return tail == 0 ? VstInt32(1) : VstInt32(tail);
                    });
}

VstInt32 YAudioPluginVSTAdapter::getVendorVersion()
{
    return GetPluginProduct().version;
}

VstInt32 YAudioPluginVSTAdapter::canDo(char* text)
{
    if (!text)
        return 0;
    // The answers are 1 for yes, -1 for no and 0 for not known, which is what a text not listed
    // here gets.
    const auto is = [text](const char* name) { return std::strcmp(text, name) == 0; };
    if (is("receiveVstEvents") || is("receiveVstEvent") || is("receiveVstMidiEvents") || is("receiveVstMidiEvent"))
        return plugin_->AcceptsMIDIInput() ? 1 : -1;
    // The plug-in's MIDI output goes nowhere in this format's description.
    if (is("sendVstEvents") || is("sendVstEvent") || is("sendVstMidiEvents") || is("sendVstMidiEvent"))
        return -1;
    if (is("plugAsChannelInsert") || is("canMono") || is("plugAsSend") || is("receiveVstTimeInfo"))
        return 1;
    // Agrees with setBypass, which refuses the host's bypass.
    if (is("bypass"))
        return -1;
    return 0;
}

bool YAudioPluginVSTAdapter::setBypass(bool)
{
    return false; // the plug-in's own bypass is a parameter
}

// --- Chunk -------------------------------------------------------------------------------

VstInt32 YAudioPluginVSTAdapter::getChunk(void** data, bool)
{
    if (!data)
        return 0;
    return YGuarded("YAudioPluginVSTAdapter::getChunk", VstInt32(0),
                    [&]
                    {
                        // Built before the lock is taken, so that saving the settings does not
                        // hold up another thread's getChunk.
                        std::vector<uint8_t> chunk = YHostStateChunk::Produce(*plugin_, chunkWriter_);
                        // The size is returned as a signed 32-bit number, so a chunk beyond that
                        // range is reported as nothing instead of with a wrapped size.
                        if (chunk.size() > size_t(INT32_MAX))
                            return VstInt32(0);
                        // The host gets a pointer, not a copy, so the bytes must outlive this
                        // call. One buffer is held per calling thread: a thread's next getChunk
                        // replaces its own bytes, while those handed to another thread stay.
                        const std::lock_guard<std::mutex> guard(heldChunksLock_);
                        std::vector<uint8_t>& held = heldChunks_[std::this_thread::get_id()];
                        held = std::move(chunk);
                        *data = held.data();
                        return VstInt32(held.size());
                    });
}

VstInt32 YAudioPluginVSTAdapter::setChunk(void* data, VstInt32 byteSize, bool)
{
    if (byteSize == 0)
        return 1; // nothing saved, nothing changes
    if (!data || byteSize < 0)
        return 0;
    return YGuarded("YAudioPluginVSTAdapter::setChunk", VstInt32(0),
                    [&]
                    {
                        // A refused chunk returns before HearAllValues, so heard_ keeps describing
                        // the settings that are still in force.
                        if (!YHostStateChunk::Load(*plugin_, static_cast<const uint8_t*>(data), size_t(byteSize)))
                            return VstInt32(0);
                        HearAllValues(); // the host that loaded them reads them
                        return VstInt32(1);
                    });
}

// --- Channels ----------------------------------------------------------------------------

namespace
{
// Describes one channel by its place in the name list; false for an index outside it. The width of
// a bus chooses the layout, not the index, so all channels in a list get the same flags and
// arrangement.
bool PinProperties(YStringList& names, int32_t channelsPerBus, VstInt32 index, VstPinProperties* properties)
{
    if (!properties || index < 0 || index >= names.Count())
        return false;
    CopyToHost(names[index], properties->label, kVstMaxLabelLen);
    switch (channelsPerBus)
    {
    case 2:
        properties->flags = kVstPinIsActive | kVstPinIsStereo;
        properties->arrangementType = kSpeakerArrStereo;
        break;
    case 1:
        properties->flags = kVstPinIsActive;
        properties->arrangementType = kSpeakerArrMono;
        break;
    default:
        properties->flags = kVstPinIsActive | kVstPinUseSpeaker;
        properties->arrangementType = 25;
        break;
    }
    return true;
}
} // namespace

bool YAudioPluginVSTAdapter::getInputProperties(VstInt32 index, VstPinProperties* properties)
{
    return YGuarded(
        "YAudioPluginVSTAdapter::getInputProperties", false,
        [&]
        { return PinProperties(plugin_->GetInputChannelNames(), plugin_->GetChannelsPerBus(), index, properties); });
}

bool YAudioPluginVSTAdapter::getOutputProperties(VstInt32 index, VstPinProperties* properties)
{
    return YGuarded(
        "YAudioPluginVSTAdapter::getOutputProperties", false,
        [&]
        { return PinProperties(plugin_->GetOutputChannelNames(), plugin_->GetChannelsPerBus(), index, properties); });
}

bool YAudioPluginVSTAdapter::setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output)
{
    if (!input || !output)
        return false;
    return YGuarded("YAudioPluginVSTAdapter::setSpeakerArrangement", false,
                    [&]
                    {
                        const int32_t inputs = plugin_->GetInputChannelNames().Count();
                        const int32_t outputs = plugin_->GetOutputChannelNames().Count();
                        // The host may use fewer channels than the plug-in has, but not more.
                        // Nothing has been changed yet when this refuses, so the former layout
                        // stays in force.
                        if (input->numChannels < 0 || output->numChannels < 0 || input->numChannels > inputs ||
                            output->numChannels > outputs)
                            return false;
                        const int32_t perBus = plugin_->GetChannelsPerBus();
                        int32_t hostInputs = 0;
                        int32_t inputCount = 0;
                        // The host's counts are kept whole, while the plug-in is given at most one
                        // bus each way. With 4 inputs and 2 outputs at 2 per bus, a host offering
                        // 2 and 1 gives inputCount 2 and outputCount 1, and layoutMatches_ is
                        // false because 2 is not 4. Without an input bus both input counts stay 0.
                        if (plugin_->GetInputBusCount() >= 1)
                        {
                            hostInputs = input->numChannels;
                            inputCount = std::min(perBus, hostInputs);
                        }
                        const int32_t hostOutputs = output->numChannels;
                        // The plug-in is given at least one output even when the host connects
                        // none; hostOutputs_ still records the 0.
                        const int32_t outputCount = std::max(1, std::min(perBus, hostOutputs));
                        hostInputs_ = hostInputs;
                        hostOutputs_ = hostOutputs;
                        layoutMatches_ = hostInputs == inputs && hostOutputs == outputs;
                        plugin_->SetChannelCounts(inputCount, outputCount);
                        return true;
                    });
}

bool YAudioPluginVSTAdapter::getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output)
{
    // The host's pointers are cleared along with the refusal, so that it is not left with an old
    // address to follow.
    if (input)
        *input = nullptr;
    if (output)
        *output = nullptr;
    return false;
}

// --- The plug-in's reports -------------------------------------------------------------------

void YAudioPluginVSTAdapter::SendAutomation(int32_t index, double value)
{
    YGuardedVoid("YAudioPluginVSTAdapter::SendAutomation",
                 [&]
                 {
                     if (index < 0 || index >= plugin_->GetParameterCount())
                         return;
                     // Gestures only while the editor's idle calls can end them;
                     // inside one the host hears each value once (a drag step
                     // reports its parameter, then the values of its whole group).
                     const bool gesture = plugin_->IsEditorActive();
                     // Touch answers true when it opens a gesture for this parameter, and false
                     // when one is already open. Without an active editor no gesture is started
                     // and the value goes out by itself.
                     const bool began = gesture && gestures_.Touch(uint32_t(index), plugin_->GetHostSampleRate());
                     // Only a value inside an already open gesture can be dropped. The one that
                     // opens a gesture is sent even if the host has it, so that beginEdit is
                     // followed by a value.
                     if (gesture && !began && !heard_.IsNews(index, float(value)))
                         return;
                     // Both notes must be made before the host is called, because it may pass the
                     // value back through setParameter during that call. Without the expectation
                     // the report would be applied as a change by the host.
                     echoes_.Expect(index, value);
                     heard_.Heard(index, float(value));
                     if (began)
                         beginEdit(index);
                     setParameterAutomated(index, float(value));
                 });
}

void YAudioPluginVSTAdapter::SendAllAutomation()
{
    YGuardedVoid("YAudioPluginVSTAdapter::SendAllAutomation",
                 [this]
                 {
                     // Only what the host does not have yet, each change a gesture of
                     // its own (one already open, a drag's, takes it and ends below).
                     const int32_t count = plugin_->GetParameterCount();
                     for (int32_t i = 0; i < count; ++i)
                     {
                         const double value = plugin_->GetParameter(i);
                         // Compared in single precision, as the values were recorded; comparing
                         // the double itself would make a value such as 0.1 look new each time.
                         if (!heard_.IsNews(i, float(value)))
                             continue;
                         echoes_.Expect(i, value);
                         heard_.Heard(i, float(value));
                         const bool began = gestures_.Touch(uint32_t(i), plugin_->GetHostSampleRate());
                         if (began)
                             beginEdit(i);
                         setParameterAutomated(i, float(value));
                         // Only a gesture opened in this pass is ended here. One that was open
                         // before takes the value and is closed by the call after the loop.
                         if (began && gestures_.End(uint32_t(i)))
                             endEdit(i);
                     }
                     EndAllAutomationGestures();
                 });
}

void YAudioPluginVSTAdapter::HearAllValues()
{
    // The host hears single precision.
    plugin_->ReadParameters(heard_.GetCount(),
                            [this](int32_t first, const double* values, int32_t count)
                            {
                                // Values arrive in runs that begin at first, so the parameter
                                // index is first + k. Each is rounded on its own, since the range
                                // form of Heard would store the doubles unrounded.
                                for (int32_t k = 0; k < count; ++k)
                                    heard_.Heard(first + k, float(values[k]));
                            });
}

void YAudioPluginVSTAdapter::ReportLatency()
{
    YGuardedVoid("YAudioPluginVSTAdapter::ReportLatency",
                 [this]
                 {
                     // The delay is stored before ioChanged, which tells the host to look at the
                     // effect's figures again; the other way round it could read the old delay. A
                     // negative latency counts as 0.
                     setInitialDelay(std::max(plugin_->GetLatencySamples(), 0));
                     ioChanged();
                 });
}

bool YAudioPluginVSTAdapter::ChangeEditorSize(const YPluginEditorSize& size)
{
    return YGuarded("YAudioPluginVSTAdapter::ChangeEditorSize", false,
                    [&]
                    {
                        // There is no window to resize unless the editor exists and is open, so
                        // the request is refused.
                        if (!plugin_->GetEditor() || !plugin_->IsEditorActive())
                            return false;
                        sizeWindow(size.width, size.height);
                        return true;
                    });
}

void YAudioPluginVSTAdapter::DeliverNotifications()
{
    plugin_->DeliverNotifications();
}

VstInt32 YAudioPluginVSTAdapter::idle()
{
    YGuardedVoid("YAudioPluginVSTAdapter::idle", [this] { DeliverNotifications(); });
    return 0;
}

void YAudioPluginVSTAdapter::EndEditorGestures()
{
    // Pending notifications go first, so that gesture ends already queued, such as those from
    // suspend, reach the host through OnPluginNotification. Whatever is still open is closed
    // afterwards.
    DeliverNotifications();
    EndAllAutomationGestures();
}

void YAudioPluginVSTAdapter::BeginAutomationGesture(int32_t index)
{
    YGuardedVoid("YAudioPluginVSTAdapter::BeginAutomationGesture",
                 [this, index]
                 {
                     // An explicit gesture, like those of SendAutomation, is begun only while the
                     // editor is active.
                     if (index < 0 || index >= plugin_->GetParameterCount() || !plugin_->IsEditorActive())
                         return;
                     // The host hears beginEdit only when Hold reports a new gesture, so one that
                     // a report has already opened is not begun twice.
                     if (gestures_.Hold(uint32_t(index)))
                         beginEdit(index);
                 });
}

void YAudioPluginVSTAdapter::EndAutomationGesture(int32_t index)
{
    // The host gets endEdit only if End confirms it, so an end without a matching begin sends
    // nothing.
    if (gestures_.End(uint32_t(index)))
        endEdit(index);
}

void YAudioPluginVSTAdapter::EndAllAutomationGestures()
{
    gestures_.EndAll([this](uint32_t id) { endEdit(VstInt32(id)); });
}

void YAudioPluginVSTAdapter::OnPluginNotification(const YPluginNotification& notification)
{
    // Completes what suspend began: an end queued there arrives here, on the delivering thread,
    // with the parameter index as the notification's value. Other notifications are left alone.
    if (gestures_.DeliverEnd(notification))
        endEdit(notification.value);
}

void YAudioPluginVSTAdapter::OnNotificationsDelivered()
{
    // SendAutomation opens gestures without ending them; this countdown, run after deliveries,
    // closes them once reports stop coming.
    gestures_.CountDownWhileIdle(plugin_->GetHostSampleRate(), [this](uint32_t id) { endEdit(VstInt32(id)); });
}
} // namespace Vst2
