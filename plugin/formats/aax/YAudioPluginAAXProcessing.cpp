/*
 * Carries one host audio call into the plug-in of each instance in turn. ProcessCallback finds the
 * adapter behind an instance's context and hands the context to Process, which works in a fixed
 * order: playback position, gesture countdown, incoming MIDI, audio, outgoing MIDI. ReadPlayback
 * fills the plug-in's own host record, so it has to run before the audio is processed. The
 * transport memory and wasPlaying_ carry over from block to block.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/formats/aax/YAudioPluginAAXAdapter.h"

namespace
{
// Converts the host's tick positions to quarter notes: 1440000 ticks are 1.5 quarters.
constexpr double kTicksPerQuarter = 960000.0;
} // namespace

void YAudioPluginAAXAdapter::ProcessCallback(void* const instancesBegin[], const void* instancesEnd)
{
    // One instance's failure does not keep the others from processing.
    for (void* const* instance = instancesBegin; instance < instancesEnd; ++instance)
    {
        auto* const* context = static_cast<void* const*>(*instance);
        if (!context || !context[kPrivateField])
            continue;
        // The private field points at memory holding the adapter's address, not at the adapter
        // itself, so the pointer is copied out. A null one skips the instance.
        YAudioPluginAAXAdapter* adapter = nullptr;
        std::memcpy(&adapter, context[kPrivateField], sizeof adapter);
        if (adapter)
            YGuardedVoid("YAudioPluginAAXAdapter::Process", [adapter, context] { adapter->Process(context); });
    }
}

void YAudioPluginAAXAdapter::Process(void* const* context)
{
    const auto* framesField = static_cast<const int32_t*>(context[kFramesField]);
    const int32_t frames = framesField ? *framesField : 0;
    if (frames <= 0)
        return;
    ReadPlayback(frames);
    FinishAutomation(frames);

    if (plugin_->AcceptsMIDIInput())
        if (auto* node = static_cast<AAX_IMIDINode*>(context[kMIDIInputField]))
            if (const AAX_CMidiStream* stream = node->GetNodeBuffer())
                for (uint32_t k = 0; k < stream->mBufferSize; ++k)
                {
                    const AAX_CMidiPacket& packet = stream->mBuffer[k];
                    plugin_->ScheduleMIDIEvent(
                        int32_t(packet.mTimestamp),
                        YMIDIMessage{packet.mData[0], packet.mData[1], packet.mData[2], packet.mData[3]});
                }

    // The first kSlotsPerBus slots are the main input and the next ones the side-chain. A slot
    // that is not filled stays null.
    float* inputs[2 * YAudioPlugin::kSlotsPerBus] = {};
    auto* const* hostInputs = static_cast<float* const*>(context[kInputField]);
    // The clamp keeps the channel loops inside one bus's slots.
    const int32_t channels = std::clamp(inputChannels_, 0, YAudioPlugin::kSlotsPerBus);
    if (hostInputs)
    {
        for (int32_t k = 0; k < channels; ++k)
            inputs[k] = hostInputs[k];
        const auto* sideChain = static_cast<const int32_t*>(context[kSideChainField]);
        if (plugin_->GetInputBusCount() >= 2 && sideChain && *sideChain >= 0)
            for (int32_t k = 0; k < channels; ++k)
                inputs[YAudioPlugin::kSlotsPerBus + k] = hostInputs[*sideChain + k];
    }
    float* allInputs[YAudioPlugin::kChannelSlots] = {};
    std::copy(std::begin(inputs), std::end(inputs), allInputs);
    plugin_->ProcessFromHost(allInputs, static_cast<float**>(context[kOutputField]), frames, true);

    // The output node's field exists only when the description declared it.
    auto* node = plugin_->SendsMIDI() ? static_cast<AAX_IMIDINode*>(context[kMIDIOutputField]) : nullptr;
    // The queue is emptied even without a node, so that old events do not turn up in a later
    // block.
    AAX_CMidiPacket packet{};
    while (midiOutput_.Pop(packet))
        if (node)
            node->PostMIDIPacket(&packet);
}

void YAudioPluginAAXAdapter::ReadPlayback(int32_t frames)
{
    // The two flags are set even when the transport is not read; the rest of the record is then
    // left alone here.
    YMIDIState& record = *plugin_;
    record.hostInfoA = true;
    record.hostInfoB = true;
    AAX_ITransport* transport = Transport();
    if (!plugin_->UsesTransport() || !transport)
        return;
    YHostTransport::Input input;
    int64_t sample = 0;
    input.samplePosition = transport->GetCurrentNativeSampleLocation(&sample) == AAX_SUCCESS ? double(sample) : -1.0;
    // A host that gives no tempo plays at 120 beats per minute.
    double tempo = 0.0;
    input.tempoValid = true;
    input.tempo = transport->GetCurrentTempo(&tempo) == AAX_SUCCESS && tempo > 0.0 ? tempo : 120.0;
    int64_t ticks = 0;
    transport->GetCurrentTickPosition(&ticks);
    input.positionValid = true;
    input.position = double(ticks) / kTicksPerQuarter;
    int32_t numerator = 4;
    int32_t denominator = 4;
    // A failed or unusable meter becomes 4/4 as a pair; a numerator of zero would also break the
    // remainder taken below.
    if (transport->GetCurrentMeter(&numerator, &denominator) != AAX_SUCCESS || numerator <= 0 || denominator <= 0)
    {
        numerator = 4;
        denominator = 4;
    }
    input.signatureValid = true;
    input.numerator = numerator;
    input.denominator = denominator;
    const auto whole = int64_t(input.position);
    input.barStartValid = true;
    input.barStart = double(whole - whole % numerator);
    bool looping = false;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
    transport->GetCurrentLoopPosition(&looping, &loopStart, &loopEnd);
    input.loopActive = looping;
    // Loop bounds are in quarters like the position, and -1 when the loop is off.
    input.loopStart = looping ? double(loopStart) / kTicksPerQuarter : -1.0;
    input.loopEnd = looping ? double(loopEnd) / kTicksPerQuarter : -1.0;
    bool playing = false;
    transport->IsTransportPlaying(&playing);
    input.playing = playing;
    YHostTransport::Fill(input, frames, plugin_->GetHostSampleRate(), false, transport_, record);
    // Compared with the last block that read the transport, so this is true just for a block where
    // playing starts or stops.
    record.transportChanged = playing != wasPlaying_;
    wasPlaying_ = playing;
}
