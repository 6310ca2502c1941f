#pragma once

#include "sdk/au/AUHostRecord.h"
#include "sdk/au/AudioUnitProperties.h"
#include "sdk/au/MIDIServices.h"
#include "sdk/au/MusicDevice.h"

#include <memory>
#include <vector>

namespace AUHost
{
// The host's transport as its callbacks report it. A callback marked absent
// is not registered; a result other than noErr is returned without values.
struct Transport
{
    bool hasBeatAndTempo = true;
    OSStatus beatAndTempoResult = noErr;
    Float64 beat = 0.0;
    Float64 tempo = 120.0;

    bool hasMusicalTimeLocation = true;
    OSStatus musicalTimeLocationResult = noErr;
    UInt32 deltaSampleOffsetToNextBeat = 0;
    Float32 numerator = 4.0f;
    UInt32 denominator = 4;
    Float64 measureDownBeat = 0.0;

    bool hasTransportState = true;
    OSStatus transportStateResult = noErr;
    bool playing = false;
    bool stateChanged = false;
    Float64 sampleInTimeLine = 0.0;
    bool cycling = false;
    Float64 cycleStartBeat = 0.0;
    Float64 cycleEndBeat = 0.0;
};

struct MIDIOutputPacket
{
    MIDITimeStamp timeStamp;
    std::vector<Byte> data;
};

// One call of the unit's MIDI output callback.
struct MIDIOutputCall
{
    Float64 sampleTime;
    UInt32 outputNumber;
    std::vector<MIDIOutputPacket> packets;
};

// Reads a packet list as Core MIDI lays it out.
std::vector<MIDIOutputPacket> ReadPacketList(const MIDIPacketList& list);

// Plays the host of one unit: registers and opens it from its factory, sets
// bus formats, feeds input buses through render callbacks, renders into its
// own buffers (advancing the sample time by each block), reports a transport
// through the host callbacks and records the unit's MIDI output. Single
// threaded, as a test drives it.
class Session
{
public:
    Session(AudioComponentFactoryFunction factory, const AudioComponentDescription& description);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Null when opening failed (OpenResult says why).
    AudioUnit Unit() const noexcept { return mUnit; }
    OSStatus OpenResult() const noexcept { return mOpenResult; }
    ComponentInstanceRecord& Record() const noexcept { return *mUnit; }

    template <typename Value>
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, Value& value) const
    {
        UInt32 size = sizeof value;
        return AudioUnitGetProperty(mUnit, id, scope, element, &value, &size);
    }
    template <typename Value>
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         const Value& value) const
    {
        return AudioUnitSetProperty(mUnit, id, scope, element, &value, sizeof value);
    }

    // A 32-bit float, one-buffer-per-channel format on a bus.
    OSStatus SetChannels(AudioUnitScope scope, AudioUnitElement bus, UInt32 channels, Float64 sampleRate = 44100.0);
    OSStatus Initialize() const { return AudioUnitInitialize(mUnit); }

    // Makes the session the render callback of an input bus; the bus then
    // plays InputChannels(bus) (one vector per channel, at least as long as
    // the block), or fails with failure when that is not noErr.
    OSStatus ConnectInput(AudioUnitElement bus);
    std::vector<std::vector<float>>& InputChannels(AudioUnitElement bus);
    void SetInputFailure(AudioUnitElement bus, OSStatus failure);
    UInt32 InputPulls(AudioUnitElement bus) const;

    // Registers the host callbacks that report Transport().
    OSStatus InstallTransport();
    Transport& GetTransport() noexcept { return mTransport; }

    // Registers a MIDI output callback that records every call.
    OSStatus RegisterMIDIOutput();
    const std::vector<MIDIOutputCall>& MIDIOutput() const noexcept { return mMIDIOutput; }

    // Renders frames frames of an output bus into the session's buffers
    // (one per channel of the bus's format); with hostBuffers false the unit
    // supplies the memory and the session copies from it.
    OSStatus Render(UInt32 frames, AudioUnitElement bus = 0, bool hostBuffers = true);
    const std::vector<std::vector<float>>& Output() const noexcept { return mOutput; }
    AudioUnitRenderActionFlags LastRenderFlags() const noexcept { return mLastFlags; }
    Float64 SampleTime() const noexcept { return mSampleTime; }

private:
    struct InputBus
    {
        Session* session = nullptr;
        AudioUnitElement bus = 0;
        std::vector<std::vector<float>> channels;
        OSStatus failure = noErr;
        UInt32 pulls = 0;
    };

    static OSStatus InputCallback(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp,
                                  UInt32 bus, UInt32 frames, AudioBufferList* data);
    static OSStatus BeatAndTempo(void* user, Float64* beat, Float64* tempo);
    static OSStatus MusicalTimeLocation(void* user, UInt32* delta, Float32* numerator, UInt32* denominator,
                                        Float64* downBeat);
    static OSStatus TransportState(void* user, Boolean* playing, Boolean* changed, Float64* sample, Boolean* cycling,
                                   Float64* start, Float64* end);
    static OSStatus MIDIOutputCallback(void* user, const AudioTimeStamp* timeStamp, UInt32 outputNumber,
                                       const MIDIPacketList* list);
    InputBus& Bus(AudioUnitElement bus);

    AudioUnit mUnit = nullptr;
    OSStatus mOpenResult = noErr;
    std::vector<std::unique_ptr<InputBus>> mInputs;
    Transport mTransport;
    std::vector<MIDIOutputCall> mMIDIOutput;
    std::vector<std::vector<float>> mOutput;
    std::vector<std::byte> mOutputList;
    Float64 mSampleTime = 0.0;
    AudioUnitRenderActionFlags mLastFlags = 0;
};
} // namespace AUHost
