/*
 * Plays the host's side for one audio unit: the constructor opens the unit, and the other calls
 * configure it, render it and collect what it emits. Callbacks are registered as properties and
 * come back with a Session or InputBus pointer as user data, so those objects must keep their
 * address while the unit can call them. During Render the unit pulls its connected inputs through
 * InputCallback and may ask for the transport or send MIDI. Rendered samples land in mOutput and
 * MIDI in mMIDIOutput.
 */
#include "sdk/au/AUHostSession.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace AUHost
{
std::vector<MIDIOutputPacket> ReadPacketList(const MIDIPacketList& list)
{
    // Packets follow each other without padding, so most of them are not
    // aligned: they are read through byte offsets, never through members.
    std::vector<MIDIOutputPacket> packets;
    const Byte* packet = reinterpret_cast<const Byte*>(&list) + offsetof(MIDIPacketList, packet);
    for (UInt32 i = 0; i < list.numPackets; ++i)
    {
        MIDIOutputPacket copy;
        std::memcpy(&copy.timeStamp, packet + offsetof(MIDIPacket, timeStamp), sizeof copy.timeStamp);
        UInt16 length;
        std::memcpy(&length, packet + offsetof(MIDIPacket, length), sizeof length);
        const Byte* data = packet + offsetof(MIDIPacket, data);
        // Only length bytes belong to the packet, whatever size the data member is declared with.
        // Copying the whole member could read past the end of the list.
        copy.data.assign(data, data + length);
        packets.push_back(std::move(copy));
        packet = data + length;
    }
    return packets;
}

Session::Session(AudioComponentFactoryFunction factory, const AudioComponentDescription& description)
{
    AudioComponent component = AudioComponentRegister(&description, nullptr, 0, factory);
    // The result is kept, not thrown. Callers must look at it before using the unit, because the
    // property and render calls pass mUnit on unchecked.
    mOpenResult = AudioComponentInstanceNew(component, &mUnit);
}

Session::~Session()
{
    if (mUnit != nullptr)
        AudioComponentInstanceDispose(mUnit);
}

OSStatus Session::SetChannels(AudioUnitScope scope, AudioUnitElement bus, UInt32 channels, Float64 sampleRate)
{
    return SetProperty(kAudioUnitProperty_StreamFormat, scope, bus, ASBD::CreateCommonFloat32(sampleRate, channels));
}

// Finds the record of a bus or creates it on first use, so channels and failures can be set before
// or after ConnectInput. The records are held by unique_ptr because ConnectInput hands their
// addresses to the unit: growing mInputs moves the pointers, not the records.
Session::InputBus& Session::Bus(AudioUnitElement bus)
{
    for (auto& input : mInputs)
        if (input->bus == bus)
            return *input;
    mInputs.push_back(std::make_unique<InputBus>());
    mInputs.back()->session = this;
    mInputs.back()->bus = bus;
    return *mInputs.back();
}

OSStatus Session::ConnectInput(AudioUnitElement bus)
{
    const AURenderCallbackStruct callback{&InputCallback, &Bus(bus)};
    return SetProperty(kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, bus, callback);
}

std::vector<std::vector<float>>& Session::InputChannels(AudioUnitElement bus)
{
    return Bus(bus).channels;
}

void Session::SetInputFailure(AudioUnitElement bus, OSStatus failure)
{
    Bus(bus).failure = failure;
}

// Searches by itself instead of calling Bus, which would create a record. A bus without one reads
// 0.
UInt32 Session::InputPulls(AudioUnitElement bus) const
{
    for (const auto& input : mInputs)
        if (input->bus == bus)
            return input->pulls;
    return 0;
}

// Plays the bus's channels into the unit's buffers: one buffer per channel,
// or one interleaved buffer. Missing samples are silence.
OSStatus Session::InputCallback(void* refCon, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                                AudioBufferList* data)
{
    auto& input = *static_cast<InputBus*>(refCon);
    // Counted before the failure check, so failed pulls show up in InputPulls too.
    ++input.pulls;
    if (input.failure != noErr)
        return input.failure;
    for (UInt32 b = 0; b < data->mNumberBuffers; ++b)
    {
        AudioBuffer& buffer = data->mBuffers[b];
        if (buffer.mData == nullptr)
            return kAudio_ParamError; // the session supplies samples, not memory
        auto* samples = static_cast<float*>(buffer.mData);
        // The stride is the distance between two samples of one channel. A channel count of 0 is
        // treated as 1, so the buffer is still filled.
        const UInt32 stride = std::max<UInt32>(buffer.mNumberChannels, 1);
        for (UInt32 c = 0; c < stride; ++c)
        {
            // With several buffers the buffer index is the channel; with a single one the position
            // inside the frame is.
            const UInt32 channel = data->mNumberBuffers > 1 ? b : c;
            const std::vector<float>* source = channel < input.channels.size() ? &input.channels[channel] : nullptr;
            // The byte check keeps writes inside the buffer even if it is shorter than frames.
            // With stride 2, frame 3 of channel 1 is sample 7 and needs (3 * 2 + 1 + 1) * 4 = 32
            // bytes.
            for (UInt32 i = 0; i < frames && (i * stride + c + 1) * sizeof(float) <= buffer.mDataByteSize; ++i)
                samples[i * stride + c] = source != nullptr && i < source->size() ? (*source)[i] : 0.0f;
        }
    }
    return noErr;
}

OSStatus Session::InstallTransport()
{
    HostCallbackInfo info{};
    info.hostUserData = this;
    // The has... flags are read only here, so changing one later takes another InstallTransport.
    // The values and results are read at each callback and can change between blocks without it.
    info.beatAndTempoProc = mTransport.hasBeatAndTempo ? &BeatAndTempo : nullptr;
    info.musicalTimeLocationProc = mTransport.hasMusicalTimeLocation ? &MusicalTimeLocation : nullptr;
    info.transportStateProc = mTransport.hasTransportState ? &TransportState : nullptr;
    return SetProperty(kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, info);
}

OSStatus Session::BeatAndTempo(void* user, Float64* beat, Float64* tempo)
{
    const Transport& t = static_cast<Session*>(user)->mTransport;
    if (t.beatAndTempoResult != noErr)
        return t.beatAndTempoResult;
    // Each output pointer is optional: the unit passes null for what it does not want.
    if (beat != nullptr)
        *beat = t.beat;
    if (tempo != nullptr)
        *tempo = t.tempo;
    return noErr;
}

OSStatus Session::MusicalTimeLocation(void* user, UInt32* delta, Float32* numerator, UInt32* denominator,
                                      Float64* downBeat)
{
    const Transport& t = static_cast<Session*>(user)->mTransport;
    if (t.musicalTimeLocationResult != noErr)
        return t.musicalTimeLocationResult;
    if (delta != nullptr)
        *delta = t.deltaSampleOffsetToNextBeat;
    if (numerator != nullptr)
        *numerator = t.numerator;
    if (denominator != nullptr)
        *denominator = t.denominator;
    if (downBeat != nullptr)
        *downBeat = t.measureDownBeat;
    return noErr;
}

OSStatus Session::TransportState(void* user, Boolean* playing, Boolean* changed, Float64* sample, Boolean* cycling,
                                 Float64* start, Float64* end)
{
    const Transport& t = static_cast<Session*>(user)->mTransport;
    if (t.transportStateResult != noErr)
        return t.transportStateResult;
    if (playing != nullptr)
        *playing = t.playing;
    if (changed != nullptr)
        *changed = t.stateChanged;
    // The timeline position is in samples, while the cycle bounds below are in beats.
    if (sample != nullptr)
        *sample = t.sampleInTimeLine;
    if (cycling != nullptr)
        *cycling = t.cycling;
    if (start != nullptr)
        *start = t.cycleStartBeat;
    if (end != nullptr)
        *end = t.cycleEndBeat;
    return noErr;
}

OSStatus Session::RegisterMIDIOutput()
{
    const AUMIDIOutputCallbackStruct callback{&MIDIOutputCallback, this};
    return SetProperty(kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, callback);
}

OSStatus Session::MIDIOutputCallback(void* user, const AudioTimeStamp* timeStamp, UInt32 outputNumber,
                                     const MIDIPacketList* list)
{
    auto* session = static_cast<Session*>(user);
    if (list == nullptr)
        return kAudio_ParamError;
    // The packets are copied out, so the record does not depend on the list after the callback
    // returns. A sample time of -1 marks a call that came without a time stamp.
    session->mMIDIOutput.push_back(
        {timeStamp != nullptr ? timeStamp->mSampleTime : -1.0, outputNumber, ReadPacketList(*list)});
    return noErr;
}

OSStatus Session::Render(UInt32 frames, AudioUnitElement bus, bool hostBuffers)
{
    AudioStreamBasicDescription format{};
    if (const OSStatus result = GetProperty(kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, bus, format);
        result != noErr)
        return result;
    const UInt32 buffers = ASBD::NumberChannelStreams(format);
    // Sized and zeroed before the render, so a failed render leaves silence and not the previous
    // block.
    mOutput.assign(format.mChannelsPerFrame, std::vector<float>(frames, 0.0f));
    std::vector<std::vector<std::byte>> memory(buffers, std::vector<std::byte>(size_t(format.mBytesPerFrame) * frames));
    // AudioBufferList declares room for one buffer only; raw bytes of the computed size hold as
    // many as the format needs.
    mOutputList.assign(AudioBufferListSize(buffers), std::byte{0});
    auto* list = reinterpret_cast<AudioBufferList*>(mOutputList.data());
    list->mNumberBuffers = buffers;
    // In a non-interleaved format mBytesPerFrame covers one channel. Stereo float at 512 frames
    // thus gives two buffers of 4 * 512 = 2048 bytes, and interleaved stereo one buffer of 8 * 512
    // = 4096.
    for (UInt32 b = 0; b < buffers; ++b)
        list->mBuffers[b] = {ASBD::IsInterleaved(format) ? format.mChannelsPerFrame : 1, format.mBytesPerFrame * frames,
                             hostBuffers ? memory[b].data() : nullptr};

    AudioTimeStamp timeStamp{};
    timeStamp.mSampleTime = mSampleTime;
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    mLastFlags = 0;
    const OSStatus result = AudioUnitRender(mUnit, &mLastFlags, &timeStamp, bus, frames, list);
    if (result != noErr)
        return result;
    // Time moves on only after success, so a block that failed is rendered again at the same
    // sample time.
    mSampleTime += frames;

    // Float samples only; other formats leave the output silent.
    if ((format.mFormatFlags & kAudioFormatFlagIsFloat) == 0 || format.mBitsPerChannel != 32)
        return noErr;
    for (UInt32 b = 0; b < buffers; ++b)
    {
        // The pointer is read back from the list, not from memory, because the unit may have put
        // its own buffer there; with hostBuffers false it has to. A buffer still null leaves its
        // channels silent.
        const auto* samples = static_cast<const float*>(list->mBuffers[b].mData);
        const UInt32 stride = list->mBuffers[b].mNumberChannels;
        for (UInt32 c = 0; c < stride && samples != nullptr; ++c)
            for (UInt32 i = 0; i < frames; ++i)
                mOutput[buffers > 1 ? b : c][i] = samples[i * stride + c];
    }
    return noErr;
}
} // namespace AUHost
