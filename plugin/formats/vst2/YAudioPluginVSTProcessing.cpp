// The processing side of the VST 2 adapter: one host block with its
// transport, MIDI in and out, and the host's channels in the plug-in's slots.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "sdk/signal/SigDenormals.h"

namespace Vst2
{
namespace
{
// The transport fields asked of the host.
constexpr VstInt32 kTimeInfoRequest = 0x3EC7;

// An event block holds numEvents pointers where its layout declares two, so
// they are reached through the block's bytes: indexing the declared array
// past its second entry is undefined, and an optimiser may assume it never
// happens.
char* BlockEventSlot(VstEvents& block, size_t index) noexcept
{
    return reinterpret_cast<char*>(&block) + offsetof(VstEvents, events) + index * sizeof(VstEvent*);
}

const VstEvent* ReadBlockEvent(VstEvents& block, size_t index) noexcept
{
    VstEvent* event = nullptr;
    std::memcpy(&event, BlockEventSlot(block, index), sizeof event);
    return event;
}

void WriteBlockEvent(VstEvents& block, size_t index, VstEvent* event) noexcept
{
    std::memcpy(BlockEventSlot(block, index), &event, sizeof event);
}
} // namespace

void YAudioPluginVSTAdapter::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    YGuardedVoid("YAudioPluginVSTAdapter::processReplacing",
                 [&] { PerformProcessing(inputs, outputs, sampleFrames, true); });
}

// The accumulating entry of older hosts adds to the outputs.
void YAudioPluginVSTAdapter::processDeprecated(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    YGuardedVoid("YAudioPluginVSTAdapter::process", [&] { PerformProcessing(inputs, outputs, sampleFrames, false); });
}

VstInt32 YAudioPluginVSTAdapter::processEvents(VstEvents* events)
{
    if (!events || events->numEvents <= 0)
        return 1;
    YGuardedVoid("YAudioPluginVSTAdapter::processEvents",
                 [&]
                 {
                     for (VstInt32 i = 0; i < events->numEvents; ++i)
                     {
                         const VstEvent* event = ReadBlockEvent(*events, size_t(i));
                         if (event && event->type == kVstMidiType)
                             midiInput_.Push(*reinterpret_cast<const VstMidiEvent*>(event));
                     }
                 });
    return 1;
}

void YAudioPluginVSTAdapter::GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    YGuardedVoid("YAudioPluginVSTAdapter::GenerateMIDIEvent",
                 [&]
                 {
                     VstMidiEvent event{};
                     event.type = kVstMidiType;
                     event.byteSize = sizeof(VstMidiEvent);
                     event.deltaFrames = offset;
                     std::memcpy(event.midiData, &message, 4);
                     midiOutput_.Push(event);
                 });
}

void YAudioPluginVSTAdapter::PerformProcessing(float** inputs, float** outputs, VstInt32 frames, bool replace)
{
    if (frames <= 0 || !outputs)
        return;
    YBlockScope block; // the audio thread: nothing below waits
    // The host's changes as well as the audio run under the block's
    // floating-point modes, whatever the host's thread has.
    sig::ScopedProcessingControl floatingPoint;
    audioThread_.MarkCurrent();
    // The host hears of an end on its GUI thread, at the editor's next idle call.
    gestures_.CountDownIntoNotifications(frames, *plugin_);
    // While a set-up or a load keeps the block out, it passes its input
    // through; held changes and MIDI wait for the next block that runs.
    const YHostBlockEntry entry(*plugin_);
    if (entry.Runs())
    {
        heldChanges_.ApplyAll([this](uint32_t index, double value)
                              { plugin_->ScheduleMIDIEvent(0, int32_t(index), value); });
        ReadTransport(frames);
        ReceiveHostMIDIEvents(frames);
    }

    float* in[YAudioPlugin::kChannelSlots] = {};
    float* out[YAudioPlugin::kChannelSlots] = {};
    // The host's arrays hold the channels announced, whatever it arranged.
    MapChannels(inputs, std::min(hostInputs_, cEffect.numInputs), plugin_->GetInputChannelNames().Count(), in);
    MapChannels(outputs, std::min(hostOutputs_, cEffect.numOutputs), plugin_->GetOutputChannelNames().Count(), out);
    plugin_->ProcessFromHost(in, out, frames, replace);
    SendHostMIDIEvents();
}

void YAudioPluginVSTAdapter::MapChannels(float** host, int32_t hostCount, int32_t channels,
                                         float** slots) const noexcept
{
    if (!host || hostCount <= 0)
        return;
    const int32_t perBus = std::clamp(plugin_->GetChannelsPerBus(), 1, YAudioPlugin::kSlotsPerBus);
    const int32_t buses = std::min(channels / perBus, YAudioPlugin::kMaxBuses);
    int32_t h = 0;
    for (int32_t b = 0; b < buses; ++b, h += perBus)
    {
        if (h >= hostCount || !host[h])
            continue;
        float** bus = slots + b * YAudioPlugin::kSlotsPerBus;
        float* last = nullptr;
        for (int32_t k = 0; k < perBus; ++k)
            bus[k] = last = host[std::min(h + k, hostCount - 1)];
        for (int32_t k = perBus; k < YAudioPlugin::kSlotsPerBus; ++k)
            bus[k] = last;
    }
}

void YAudioPluginVSTAdapter::ReadTransport(VstInt32 frames)
{
    plugin_->hostInfoA = true;
    plugin_->hostInfoB = true;
    if (!plugin_->UsesTransport())
        return;
    YHostTransport::Input input;
    const VstTimeInfo* time = getTimeInfo(kTimeInfoRequest);
    if (time)
    {
        const VstInt32 flags = time->flags;
        input.samplePosition = time->samplePos;
        input.tempoValid = (flags & kVstTempoValid) != 0;
        input.tempo = time->tempo;
        input.positionValid = (flags & kVstPpqPosValid) != 0;
        input.position = time->ppqPos;
        input.signatureValid = (flags & kVstTimeSigValid) != 0;
        input.numerator = time->timeSigNumerator;
        input.denominator = time->timeSigDenominator;
        input.barStartValid = (flags & kVstBarsValid) != 0;
        input.barStart = time->barStartPos;
        // Hosts give the loop's positions whether or not they say it runs.
        input.loopActive = true;
        input.loopStart = time->cycleStartPos;
        input.loopEnd = time->cycleEndPos;
        input.playing = (flags & kVstTransportPlaying) != 0;
    }
    YHostTransport::Fill(input, frames, plugin_->GetHostSampleRate(), true, transport_, *plugin_);
    if (!time)
        plugin_->transportChanged = false;
}

void YAudioPluginVSTAdapter::ReceiveHostMIDIEvents(VstInt32 frames)
{
    VstMidiEvent received{};
    while (midiInputReceived_.size() < kMIDIQueueRoom && midiInput_.Pop(received))
        midiInputReceived_.push_back(received);
    for (const VstMidiEvent& event : midiInputReceived_)
    {
        YMIDIMessage message;
        std::memcpy(&message, event.midiData, 4);
        plugin_->ScheduleMIDIEvent(std::clamp(event.deltaFrames, 0, frames - 1), message);
    }
    midiInputReceived_.clear();
}

void YAudioPluginVSTAdapter::SendHostMIDIEvents()
{
    VstMidiEvent sent{};
    while (midiOutputSending_.size() < kMIDIQueueRoom && midiOutput_.Pop(sent))
        midiOutputSending_.push_back(sent);
    if (midiOutputSending_.empty())
        return;
    // {count, reserved, one pointer per event}.
    eventBlock_.assign(2 + midiOutputSending_.size(), 0);
    auto* block = reinterpret_cast<VstEvents*>(eventBlock_.data());
    block->numEvents = VstInt32(midiOutputSending_.size());
    block->reserved = 0;
    for (size_t i = 0; i < midiOutputSending_.size(); ++i)
        WriteBlockEvent(*block, i, reinterpret_cast<VstEvent*>(&midiOutputSending_[i]));
    if (audioMaster)
        sendVstEventsToHost(block);
    midiOutputSending_.clear();
}
} // namespace Vst2
