// The processing side of the VST 3 adapter: one host block, with its
// gestures, parameter changes, transport, events and MIDI output.
#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/signal/SigDenormals.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Channel pointers of the host's buses into the plug-in's slots (8 per bus):
// at most the buses both sides have, at most 8 channels, null buffers skipped.
void FillChannelSlots(float** slots, const AudioBusBuffers* buses, int32 hostBuses, int32 pluginBuses)
{
    if (!buses)
        return;
    const int32 count = std::min({hostBuses, pluginBuses, YAudioPlugin::kMaxBuses});
    for (int32 b = 0; b < count; ++b)
    {
        const AudioBusBuffers& bus = buses[b];
        if (!bus.channelBuffers32 || bus.numChannels <= 0)
            continue;
        const int32 channels = std::min(bus.numChannels, YAudioPlugin::kSlotsPerBus);
        for (int32 k = 0; k < channels; ++k)
            slots[b * YAudioPlugin::kSlotsPerBus + k] = bus.channelBuffers32[k];
    }
}
} // namespace

tresult YAudioPluginVST3Adapter::process(ProcessData& data)
{
    YGuardedVoid("YAudioPluginVST3Adapter::process", [this, &data] { ProcessBlock(data); });
    return kResultOk;
}

void YAudioPluginVST3Adapter::ProcessBlock(ProcessData& data)
{
    YBlockScope block; // the audio thread: nothing below waits
    // The host's changes as well as the audio run under the block's
    // floating-point modes, whatever the host's thread has.
    sig::ScopedProcessingControl floatingPoint;
    const int32 frames = data.numSamples;
    if (frames <= 0)
        return;
    if (Handler())
        YGuardedVoid("YAudioPluginVST3Adapter::FinishAutomation", [this, frames] { CountDownGestures(frames); });
    const YHostBlockEntry entry(*plugin_);
    const bool blockRuns = entry.Runs();
    if (blockRuns)
        heldChanges_.ApplyAll([this](uint32_t id, double value) { ApplyParameterChange(ParamID(id), 0, value); });
    if (data.inputParameterChanges)
        ApplyParameterChanges(*data.inputParameterChanges, frames, blockRuns);
    // While a set-up runs the block passes its input through; its transport
    // and MIDI input are not taken.
    if (blockRuns && data.processContext)
        YVST3::ReadTransport(*data.processContext, frames, plugin_->GetHostSampleRate(), plugin_->UsesTransport(),
                             transport_, *plugin_);
    if (blockRuns && data.inputEvents)
        ScheduleInputEvents(*data.inputEvents, frames);
    if (data.numInputs <= 0 && data.numOutputs <= 0)
        return;

    float* inputs[YAudioPlugin::kChannelSlots] = {};
    float* outputs[YAudioPlugin::kChannelSlots] = {};
    // Buffers of another sample size are never read as floats.
    if (data.symbolicSampleSize == kSample32)
    {
        FillChannelSlots(inputs, data.inputs, data.numInputs, plugin_->GetInputBusCount());
        FillChannelSlots(outputs, data.outputs, data.numOutputs, plugin_->GetOutputBusCount());
    }
    plugin_->ProcessFromHost(inputs, outputs, frames, true);
    if (data.outputEvents)
        DeliverMIDIOutput(*data.outputEvents);
}

void YAudioPluginVST3Adapter::CountDownGestures(int32_t frames)
{
    // The host hears of the end on its UI thread, at the next delivery.
    gestures_.CountDownIntoNotifications(frames, *plugin_);
}

void YAudioPluginVST3Adapter::OnPluginNotification(const YPluginNotification& notification)
{
    if (!gestures_.DeliverEnd(notification))
        return;
    if (IComponentHandler* handler = Handler())
        handler->endEdit(ParamID(notification.value));
}

void YAudioPluginVST3Adapter::OnNotificationsDelivered()
{
    IComponentHandler* handler = Handler();
    gestures_.CountDownWhileIdle(plugin_->GetHostSampleRate(),
                                 [handler](uint32_t id)
                                 {
                                     if (handler)
                                         handler->endEdit(ParamID(id));
                                 });
}

void YAudioPluginVST3Adapter::ApplyParameterChanges(IParameterChanges& changes, int32_t frames, bool blockRuns)
{
    const int32 count = changes.getParameterCount();
    for (int32 q = 0; q < count; ++q)
    {
        IParamValueQueue* queue = changes.getParameterData(q);
        if (!queue)
            continue;
        const int32 points = queue->getPointCount();
        if (points <= 0)
            continue;
        // Only the last point counts.
        int32 offset = 0;
        ParamValue value = 0.0;
        if (queue->getPoint(points - 1, offset, value) != kResultOk || std::isnan(value))
            continue;
        if (blockRuns)
            ApplyParameterChange(queue->getParameterId(), std::clamp(offset, 0, frames - 1),
                                 std::clamp(value, 0.0, 1.0));
        else if (IsAppliedId(queue->getParameterId()))
            heldChanges_.Hold(queue->getParameterId(), std::clamp(value, 0.0, 1.0));
    }
}

bool YAudioPluginVST3Adapter::IsAppliedId(ParamID id) const noexcept
{
    return id == YVST3::kBypassId || id < ParamID(heard_.GetCount()) || YVST3::IsControllerId(id);
}

void YAudioPluginVST3Adapter::ApplyParameterChange(ParamID id, int32_t offset, double value)
{
    // Inside a running block: the caller holds the set-up and processing locks.
    if (id == YVST3::kBypassId)
    {
        plugin_->SetBypass(value > 0.5);
        hostValues_.Forget(id);
        return;
    }
    if (id < YVST3::kControllerBaseId)
    {
        heard_.Heard(int32_t(id), value);
        // The echo of the plug-in's own report of this parameter is ignored.
        if (!echoes_.IsEcho(int32_t(id), value))
        {
            plugin_->ScheduleMIDIEvent(offset, int32_t(id), value);
            hostValues_.Forget(id);
        }
        return;
    }
    YMIDIMessage message;
    if (YVST3::ControllerToMIDI(id, value, message))
        plugin_->ScheduleMIDIEvent(offset, message);
}

void YAudioPluginVST3Adapter::ScheduleInputEvents(IEventList& events, int32_t frames)
{
    const int32 count = events.getEventCount();
    for (int32 i = 0; i < count; ++i)
    {
        Event event{};
        if (events.getEvent(i, event) != kResultOk)
            continue;
        YMIDIMessage message;
        if (YVST3::EventToMIDI(event, message))
            plugin_->ScheduleMIDIEvent(std::clamp(event.sampleOffset, 0, frames - 1), message);
    }
}

void YAudioPluginVST3Adapter::DeliverMIDIOutput(IEventList& events)
{
    GeneratedNote note{};
    Event event{};
    while (midiOutput_.Pop(note))
        if (YVST3::MIDIToEvent(note.offset, note.message, event))
            events.addEvent(event);
}

void YAudioPluginVST3Adapter::GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    YGuardedVoid("YAudioPluginVST3Adapter::GenerateMIDIEvent",
                 [&]
                 {
                     if (YVST3::IsEventMessage(message))
                         midiOutput_.Push({offset, message});
                 });
}
