#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/YBoundedQueue.h"
#include "framework/core/YString.h"
#include "framework/platform/YLock.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/formats/shared/YAutomationGestures.h"
#include "plugin/formats/shared/YHostTransport.h"
#include "sdk/au/AUPlugInDispatch.h"
#include "sdk/au/AudioUnitUtilities.h"
#include "sdk/au/MIDIServices.h"
#include "sdk/au/MusicDeviceBase.h"

// The plug-in as an Audio Unit host sees it: a music device (an effect that
// also takes MIDI) around the one plug-in it owns. Plug-in parameter i is
// global parameter i; the settings travel as one chunk in the class-info
// dictionary.
//
// Threads: Render and what the plug-in asks of the host inside a block run
// on the host's audio thread, the rest on its main thread. The MIDI input
// queue, the MIDI output queue and the gesture list each have their own lock,
// held only to hand a queue over.
class YAudioPluginAUAdapter final : public MusicDeviceBase, public YAudioPluginAdapter
{
public:
    static constexpr UInt32 kMaxChannelsPerBus = 8;

    explicit YAudioPluginAUAdapter(AudioComponentInstance instance);
    ~YAudioPluginAUAdapter() override;

    // Null when construction failed; the unit then refuses to initialise.
    YTarovineStudiosAudioEffectPlugin* GetPlugin() noexcept { return plugin_.get(); }
    const YString& GetPresetName() const noexcept { return presetName_; }
    // The MIDI input waiting for the next render: {frame offset, message}.
    std::vector<std::pair<int32_t, YMIDIMessage>> PendingMIDIInput();
    // Moves the MIDI queued by the host's threads into the block's list (audio thread).
    void TakeQueuedMIDIInput() noexcept;

    // AUBase
    UInt32 Version() override;
    OSStatus Initialize() override;
    void Cleanup() override;
    OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) override;
    bool StreamFormatWritable(AudioUnitScope scope, AudioUnitElement element) override;
    UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) override;
    bool SupportsTail() override { return true; }
    Float64 GetLatency() override;
    Float64 GetTailTime() override;
    OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outParameterList,
                              UInt32& outNumParameters) override;
    OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterInfo& outInfo) override;
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue& outValue) override;
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value, UInt32 bufferOffsetInFrames) override;
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& outDataSize, Boolean& outWritable) override;
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         void* outData) override;
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* inData,
                         UInt32 inDataSize) override;
    OSStatus SaveState(CFPropertyListRef* outData) override;
    OSStatus RestoreState(CFPropertyListRef data) override;
    OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp, UInt32 frames) override;

    // AUMIDIBase / MusicDeviceBase
    OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame) override;
    OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupID,
                       NoteInstanceID* outNoteInstanceID, UInt32 offsetSampleFrame,
                       const MusicDeviceNoteParams& params) override;
    OSStatus StopNote(MusicDeviceGroupID groupID, NoteInstanceID noteInstanceID, UInt32 offsetSampleFrame) override;

    // YAudioPluginAdapter
    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    void SendBypassAutomation() override {}
    void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message) override;
    void ReportLatency() override;
    bool ChangeEditorSize(const YPluginEditorSize&) override { return false; }

private:
    struct QueuedMIDI
    {
        int32_t offset;
        YMIDIMessage message;
    };

    void SetUp();
    void SetHostName(const AUHostVersionIdentifier& identifier);
    OSStatus SetBypassProperty(const void* data, UInt32 size);
    void QueueMIDIInput(UInt32 offset, uint8_t status, uint8_t data1, uint8_t data2);
    void SendParameterEvent(AudioUnitEventType type, AudioUnitParameterID id);
    void CountDownGestures(int32_t frames);
    void ReadTransport(int32_t frames);
    OSStatus MapChannels(AUIOElement& element, size_t bus, float** slots, UInt32 frames, bool prepare) noexcept;
    void DeliverMIDIOutput(const AudioTimeStamp& timeStamp);

    bool inPlace_ = false;
    std::vector<AUInputElement*> inputElements_;
    std::vector<AUInputElement*> pulledInputs_;
    std::vector<AUOutputElement*> outputElements_;
    std::vector<AUChannelInfo> channelInfo_;
    float* inputPointers_[YAudioPlugin::kChannelSlots] = {};
    float* outputPointers_[YAudioPlugin::kChannelSlots] = {};
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin_;
    bool counted_ = false;
    YHostTransport::Memory transport_;
    // MIDI between the host's threads and the audio thread: bounded, never
    // waiting, allocated once; what does not fit in a block is dropped.
    static constexpr uint32_t kMIDIQueueRoom = 1024;
    YBoundedQueue<QueuedMIDI, kMIDIQueueRoom> midiOutput_;
    std::vector<QueuedMIDI> midiOutputSending_; // audio thread
    // Core MIDI's packet as the output list holds it: time stamp, length,
    // then the bytes, unpadded.
    static constexpr size_t kMIDIPacketHeader = sizeof(MIDITimeStamp) + sizeof(UInt16);
    static constexpr size_t kMIDIPacketSize = kMIDIPacketHeader + 4;
    std::vector<std::byte> packetList_; // audio thread
    YBoundedQueue<QueuedMIDI, kMIDIQueueRoom> midiInput_;
    std::vector<QueuedMIDI> midiInputReceived_; // audio thread
    YString presetName_;
    YAutomationGestures gestures_;
    // The host's MIDI output callback: set on a host thread, called on the
    // audio thread (its data first, the function published after it).
    std::atomic<AUMIDIOutputCallback> midiOutputFunction_{nullptr};
    std::atomic<void*> midiOutputData_{nullptr};
    UInt32 bytesPerFrame_ = 0;
};

// The library's entry points: the Component Manager entry and the component
// factory through which a host opens instances of the adapter.
extern "C" OSStatus YAudioPluginAUAdapterEntry(ComponentParameters* params, YAudioPluginAUAdapter* obj);
extern "C" AudioComponentPlugInInterface* YAudioPluginAUAdapterFactory(const AudioComponentDescription* inDesc);
