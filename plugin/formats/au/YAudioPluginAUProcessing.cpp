/*
 * Runs one host block through the plug-in. MIDI arriving from the host is only queued; Render
 * pulls the input buses, points the channel slots at the buffers, reads the transport, schedules
 * the queued MIDI, processes, and then hands the MIDI the plug-in generated to the host's
 * callback. The order matters: buffers, transport and MIDI must be in place before
 * ProcessFromHost, and the output queue is drained after it. The received and sending lists are
 * members filled from the queues and emptied once their messages are passed on.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/formats/au/YAudioPluginAUAdapter.h"

OSStatus YAudioPluginAUAdapter::MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame)
{
    QueueMIDIInput(offsetSampleFrame, uint8_t(status), uint8_t(data1), uint8_t(data2));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID,
                                          NoteInstanceID* outNoteInstanceID, UInt32 offsetSampleFrame,
                                          const MusicDeviceNoteParams& params)
{
    const auto pitch = int32_t(params.mPitch);
    const auto velocity = int32_t(params.mVelocity);
    // The pitch serves as the instance ID, so StopNote can turn the ID straight back into a note
    // number without a table of sounding notes. A pitch of 60.7 is cut to 60, the host gets ID 60,
    // and two notes of one pitch share an ID.
    if (outNoteInstanceID)
        *outNoteInstanceID = NoteInstanceID(pitch);
    QueueMIDIInput(offsetSampleFrame, 0x90, uint8_t(pitch), uint8_t(velocity));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::StopNote(MusicDeviceGroupID, NoteInstanceID noteInstanceID, UInt32 offsetSampleFrame)
{
    QueueMIDIInput(offsetSampleFrame, 0x80, uint8_t(noteInstanceID), 0);
    return noErr;
}

void YAudioPluginAUAdapter::QueueMIDIInput(UInt32 offset, uint8_t status, uint8_t data1, uint8_t data2)
{
    midiInput_.Push({int32_t(offset), YMIDIMessage{status, data1, data2, 0}});
}

void YAudioPluginAUAdapter::TakeQueuedMIDIInput() noexcept
{
    QueuedMIDI queued{};
    // The room is tested before the pop, so a full list leaves the message in the queue; the other
    // way round it would be popped and lost.
    while (midiInputReceived_.size() < kMIDIQueueRoom && midiInput_.Pop(queued))
        midiInputReceived_.push_back(queued);
}

std::vector<std::pair<int32_t, YMIDIMessage>> YAudioPluginAUAdapter::PendingMIDIInput()
{
    // What is moved here stays in the received list, since only Render clears it; the next block
    // still schedules these messages.
    TakeQueuedMIDIInput();
    std::vector<std::pair<int32_t, YMIDIMessage>> pending;
    for (const QueuedMIDI& entry : midiInputReceived_)
        pending.emplace_back(entry.offset, entry.message);
    return pending;
}

void YAudioPluginAUAdapter::GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    // With no host callback the message is not queued. Relaxed order is enough for a null test;
    // DeliverMIDIOutput loads the function again with acquire before calling it.
    if (midiOutputFunction_.load(std::memory_order_relaxed))
        midiOutput_.Push({offset, message});
}

OSStatus YAudioPluginAUAdapter::MapChannels(AUIOElement& element, size_t bus, float** slots, UInt32 frames,
                                            bool prepare) noexcept
{
    const AudioStreamBasicDescription& format = element.GetStreamFormat();
    // Each slot is one float pointer for one channel, which only works when every buffer of the
    // list holds a single channel.
    if (format.mFormatID != kAudioFormatLinearPCM || ASBD::IsInterleaved(format))
        return kAudioUnitErr_FormatNotSupported;
    AudioBufferList& list = prepare ? element.PrepareBuffer(frames) : element.GetBufferList();
    float** first = slots + bus * YAudioPlugin::kSlotsPerBus;
    const UInt32 count = std::min<UInt32>(list.mNumberBuffers, YAudioPlugin::kSlotsPerBus);
    // Slots past the element's buffers are set to null because the pointer arrays outlive the
    // block and would otherwise keep an earlier block's addresses.
    for (UInt32 k = 0; k < UInt32(YAudioPlugin::kSlotsPerBus); ++k)
        first[k] = k < count ? static_cast<float*>(list.mBuffers[k].mData) : nullptr;
    return noErr;
}

void YAudioPluginAUAdapter::ReadTransport(int32_t frames)
{
    YHostTransport::Input input;
    input.tempoValid = true;
    input.signatureValid = true;
    input.barStartValid = true;
    Float64 tempo = 0.0;
    Float64 beat = 0.0;
    if (CallHostBeatAndTempo(&beat, &tempo) == noErr)
    {
        if (tempo > 0.0)
            input.tempo = tempo;
        input.position = beat;
    }
    UInt32 delta = 0;
    Float32 numerator = 4.0f;
    UInt32 denominator = 4;
    Float64 downBeat = 0.0;
    // Both parts of the signature must be at least 1, as they enter the bar length below and a
    // zero denominator would divide by zero.
    if (CallHostMusicalTimeLocation(&delta, &numerator, &denominator, &downBeat) == noErr && numerator >= 1.0f &&
        denominator > 0)
    {
        input.numerator = int32_t(numerator);
        input.denominator = int32_t(denominator);
    }
    Boolean playing = false;
    Boolean changed = false;
    Float64 sample = -1.0;
    Boolean cycling = false;
    Float64 cycleStart = 0.0;
    Float64 cycleEnd = 0.0;
    if (CallHostTransportState(&playing, &changed, &sample, &cycling, &cycleStart, &cycleEnd) == noErr)
    {
        input.playing = playing;
        input.samplePosition = sample;
        // A loop counts only when its end lies past its start: a cycle from 4 to 4 is inactive,
        // and both ends are then reported as -1.
        input.loopActive = cycling && cycleStart < cycleEnd - 1e-20;
        input.loopStart = input.loopActive ? cycleStart : -1.0;
        input.loopEnd = input.loopActive ? cycleEnd : -1.0;
    }
    else
    {
        // Without the transport state the position is unknown.
        input.position = 0.0;
        input.samplePosition = -1.0;
    }
    input.positionValid = true;
    // The bar length in quarter notes: 6/8 gives 6 * 4 / 8 = 3.
    const double bar = input.numerator * 4.0 / input.denominator;
    // This is the bar line nearest to the position, which may lie ahead of it: in 4/4, position 5
    // gives 4 and position 7 gives 8.
    input.barStart = bar * std::floor(input.position / bar + 0.5);
    YHostTransport::Fill(input, frames, plugin_->GetHostSampleRate(), true, transport_, *plugin_);
}

OSStatus YAudioPluginAUAdapter::Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp,
                                       UInt32 frames)
{
    if (!plugin_)
        return kAudioUnitErr_Uninitialized;
    YBlockScope block; // the audio thread: nothing below waits
    // Comes before the returns below, so a refused or bypassed block still counts its frames off
    // the open gestures.
    YGuardedVoid("YAudioPluginAUAdapter::FinishAutomation", [this, frames] { CountDownGestures(int32_t(frames)); });
    const auto inputBuses = size_t(std::max(plugin_->GetInputBusCount(), 0));
    const auto outputBuses = size_t(std::max(plugin_->GetOutputBusCount(), 0));
    if (inputBuses > 0)
    {
        AUInputElement* main = GetInput(0);
        if (!main || !main->IsActive())
            return kAudioUnitErr_NoConnection;
    }
    // The loops below index the element lists by bus number, so a bus count that differs from the
    // lists' sizes must stop the block here.
    if (inputElements_.size() != inputBuses || outputElements_.size() != outputBuses || !IsInitialized())
        return kAudioUnitErr_NoConnection;

    for (size_t i = 0; i < inputBuses; ++i)
    {
        AUInputElement* element = inputElements_[i];
        const OSStatus pulled = element->IsActive()
                                    ? element->PullInput(ioActionFlags, timeStamp, AudioUnitElement(i), frames)
                                    : OSStatus(kAudioUnitErr_NoConnection);
        // Without the main input there is nothing to stand in for a failed side chain, so its
        // failure ends the block; past this point entry 0 is a delivered input.
        if (pulled != noErr && i == 0)
            return pulled;
        // A side chain that cannot deliver is replaced by the main input.
        pulledInputs_[i] = pulled == noErr ? element : pulledInputs_[0];
    }
    if (inPlace_ && inputBuses > 0)
        for (size_t j = 0; j < outputBuses; ++j)
            if (outputElements_[j]->WillAllocateBuffer())
                outputElements_[j]->SetBufferList(pulledInputs_[j % inputBuses]->GetBufferList());

    if (plugin_->IsBypassed())
    {
        if (!inPlace_ && inputBuses > 0)
            for (size_t j = 0; j < outputBuses; ++j)
            {
                // Outputs beyond the inputs start over at the first one: with two input buses,
                // output 2 gets a copy of input 0.
                AUOutputElement& output = *outputElements_[j];
                pulledInputs_[j % inputBuses]->CopyBufferContentsTo(output.PrepareBuffer(frames));
            }
        ioActionFlags &= ~AudioUnitRenderActionFlags(kAudioUnitRenderAction_OutputIsSilence);
        return noErr;
    }

    for (size_t i = 0; i < inputBuses; ++i)
        if (const OSStatus status = MapChannels(*pulledInputs_[i], i, inputPointers_, frames, false); status != noErr)
            return status;
    for (size_t j = 0; j < outputBuses; ++j)
    {
        // An output that was given an input's buffer list above must keep it; PrepareBuffer would
        // point it at a buffer without that audio.
        const bool external = inPlace_ && inputBuses > 0 && outputElements_[j]->WillAllocateBuffer();
        if (const OSStatus status = MapChannels(*outputElements_[j], j, outputPointers_, frames, !external);
            status != noErr)
            return status;
    }

    YGuardedVoid("YAudioPluginAUAdapter::ReadTransport", [this, frames] { ReadTransport(int32_t(frames)); });
    TakeQueuedMIDIInput();
    for (const QueuedMIDI& entry : midiInputReceived_)
        plugin_->ScheduleMIDIEvent(entry.offset, entry.message);
    // Without this the next block would schedule the same messages again.
    midiInputReceived_.clear();

    plugin_->ProcessFromHost(inputPointers_, outputPointers_, int32_t(frames), true);
    DeliverMIDIOutput(timeStamp);
    // The input pulls were passed the same flags and may have left the silence flag set, though
    // the plug-in has now written output.
    ioActionFlags &= ~AudioUnitRenderActionFlags(kAudioUnitRenderAction_OutputIsSilence);
    return noErr;
}

void YAudioPluginAUAdapter::DeliverMIDIOutput(const AudioTimeStamp& timeStamp)
{
    QueuedMIDI queued{};
    while (midiOutputSending_.size() < kMIDIQueueRoom && midiOutput_.Pop(queued))
        midiOutputSending_.push_back(queued);
    // The acquire load pairs with the function being published after its data, so the relaxed load
    // of the data below cannot miss the pointer that belongs to it. With no callback the drained
    // messages are discarded, so they do not reach one set later.
    const AUMIDIOutputCallback callback = midiOutputFunction_.load(std::memory_order_acquire);
    if (midiOutputSending_.empty() || !callback)
    {
        midiOutputSending_.clear();
        return;
    }
    // A packet takes 8 + 2 + 4 = 14 bytes, so three messages need 4 + 42 = 46. The second packet
    // starts at byte 18, where a 64-bit stamp is unaligned, hence the memcpy for each field.
    packetList_.assign(sizeof(UInt32) + midiOutputSending_.size() * kMIDIPacketSize, std::byte{0});
    std::byte* cursor = packetList_.data();
    const auto count = UInt32(midiOutputSending_.size());
    std::memcpy(cursor, &count, sizeof count);
    cursor += sizeof count;
    for (const QueuedMIDI& entry : midiOutputSending_)
    {
        // The stamp holds the frame offset within the block. It is unsigned, so a negative offset
        // is raised to 0 instead of wrapping to a huge one.
        const auto stamp = MIDITimeStamp(std::max(entry.offset, 0));
        const UInt16 length = 4;
        const uint8_t bytes[4] = {entry.message.status, entry.message.data1, entry.message.data2, entry.message.extra};
        std::memcpy(cursor, &stamp, sizeof stamp);
        std::memcpy(cursor + sizeof stamp, &length, sizeof length);
        std::memcpy(cursor + kMIDIPacketHeader, bytes, 4);
        cursor += kMIDIPacketSize;
    }
    YGuardedVoid("YAudioPluginAUAdapter::DeliverMIDIOutput",
                 [&]
                 {
                     callback(midiOutputData_.load(std::memory_order_relaxed), &timeStamp, 0,
                              reinterpret_cast<const MIDIPacketList*>(packetList_.data()));
                 });
    midiOutputSending_.clear();
}
