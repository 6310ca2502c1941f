#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/YBoundedQueue.h"
#include "framework/platform/YCompressedXMLWriter.h"
#include "framework/platform/YLock.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/YPluginNotifications.h"
#include "plugin/core/YPluginRequest.h"
#include "plugin/formats/shared/YAutomationGestures.h"
#include "plugin/formats/shared/YHostBlockEntry.h"
#include "plugin/formats/shared/YHostTransport.h"
#include "plugin/formats/shared/YParameterValueSlots.h"
#include "sdk/vst2/AudioEffect.h"

namespace Vst2
{
// The plug-in as a VST 2.4 host sees it: the effect record and its
// dispatcher around the one plug-in it owns, and the plug-in's way back to
// the host. Plug-in parameter i is VST parameter i; there are no programs
// (the settings travel as one chunk).
//
// Threads: processReplacing and processEvents run on the host's audio
// thread, the rest on its other threads; hosts also call setParameter on the
// audio thread, where it is held and applied at the start of the next block
// that runs (the block tries the plug-in's set-up and processing locks, and
// takes its parameter changes and MIDI only when both were free). The host
// hears of the plug-in's edits (audioMasterAutomate, begin and end) on its
// GUI thread: a block's edits through the plug-in's notifications. The MIDI
// queues never wait; the channel layout is written by the host while it does
// not process.
class YAudioPluginVSTAdapter final : public AudioEffectX, public YAudioPluginAdapter, public YPluginNotificationSink
{
public:
    // The editor glue (YVST2Editor.h).
    class YEditor;

    static constexpr VstInt32 kUniqueID = FourCharCode('V', 'b', 'r', 'a');

    // What VSTPluginMain does: asks the host for its version (none: no
    // effect), counts a new adapter, creates the plug-in over the interface
    // function (null: the product's effect) and the adapter around it. The
    // effect record, owned by the host (it closes it), or null with nothing
    // counted.
    static AEffect* Create(audioMasterCallback audioMaster,
                           YPluginInterfaceFunction interfaceFunction = nullptr) noexcept;

    YTarovineStudiosAudioEffectPlugin& GetPlugin() noexcept { return *plugin_; }
    static YAudioPluginVSTAdapter* FromEffect(AEffect* effect) noexcept;

    // AudioEffect
    void resume() override;
    void setSampleRate(float rate) override;
    void setBlockSize(VstInt32 size) override;
    // Processing stops: every open gesture ends.
    void suspend() override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void processDeprecated(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setProgram(VstInt32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    VstInt32 getChunk(void** data, bool isPreset) override;
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;

    // AudioEffectX
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    bool getInputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) override;
    bool getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output) override;
    bool setBypass(bool onOff) override;
    VstInt32 getAutomationState() override;
    VstInt32 processEvents(VstEvents* events) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(char* text) override;
    // Without an editor, the plug-in's notifications (a program change in a
    // block among them) reach the main thread here.
    VstInt32 idle() override;
    // The plug-in's tail; 1 for none, 0 (the host's own rule) for an endless one.
    VstInt32 getTailSize() override;
    // The full name as the label (the name above holds only what the
    // interface's 8 bytes take), the parameter's own name cut short, and
    // whether it is an on/off switch.
    bool getParameterProperties(VstInt32 index, VstParameterProperties* properties) override;

    // YAudioPluginAdapter. While the editor is open, a parameter the plug-in
    // changes is a gesture for the host (audioMasterBeginEdit, then
    // audioMasterAutomate for each change, audioMasterEndEdit once a second of
    // audio passes without one, or as the user's drag in it ends).
    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    void SendBypassAutomation() override {}
    void BeginAutomationGesture(int32_t index) override;
    void EndAutomationGesture(int32_t index) override;
    void EndAllAutomationGestures() override;
    void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message) override;
    void ReportLatency() override;
    // With the editor in the host's window: audioMasterSizeWindow, and true.
    bool ChangeEditorSize(const YPluginEditorSize& size) override;

    // Host GUI thread: the plug-in's notifications reach the host; every open
    // gesture ends (the editor closes).
    void DeliverNotifications();
    void EndEditorGestures();
    // The open gestures, for tests.
    int32_t GetOpenGestureCount() { return gestures_.GetOpenCount(); }

    ~YAudioPluginVSTAdapter() override;

private:
    YAudioPluginVSTAdapter(audioMasterCallback audioMaster, std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin);
    // The construction steps that may fail; a failure leaves what was set.
    void SetUp();
    // The host now has every parameter's current value.
    void HearAllValues();

    // One block: transport, incoming MIDI, channel mapping, the plug-in,
    // outgoing MIDI.
    void PerformProcessing(float** inputs, float** outputs, VstInt32 frames, bool replace);
    void ReadTransport(VstInt32 frames);
    void ReceiveHostMIDIEvents(VstInt32 frames);
    void SendHostMIDIEvents();
    // Main thread: a gesture's end reaches the host; after each delivery the
    // gestures no block counts down end by time.
    void OnPluginNotification(const YPluginNotification& notification) override;
    void OnNotificationsDelivered() override;
    // The host's channels in the plug-in's slots (8 per bus).
    void MapChannels(float** host, int32_t hostCount, int32_t channels, float** slots) const noexcept;

    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin_;
    // The last chunk handed to each host thread: a host may save from two
    // threads at once, and a chunk must stay readable until the thread that
    // asked for it asks again.
    std::mutex heldChunksLock_;
    std::map<std::thread::id, std::vector<uint8_t>> heldChunks_;
    YCompressedXMLWriter chunkWriter_; // an unchanged state is not compressed again
    // MIDI between the host's threads and the audio thread: bounded, never
    // waiting, allocated once; what does not fit in a block is dropped.
    static constexpr uint32_t kMIDIQueueRoom = 1024;
    YBoundedQueue<VstMidiEvent, kMIDIQueueRoom> midiOutput_;
    std::vector<VstMidiEvent> midiOutputSending_; // audio thread
    std::vector<VstIntPtr> eventBlock_;           // audio thread: the VstEvents handed to the host
    YBoundedQueue<VstMidiEvent, kMIDIQueueRoom> midiInput_;
    std::vector<VstMidiEvent> midiInputReceived_; // audio thread
    YHostTransport::Memory transport_;            // audio thread
    YAutomationGestures gestures_;
    // setParameter on the audio thread (room for one per parameter).
    YHeldParameterChanges heldChanges_;
    YAudioThreadMark audioThread_;
    YHostEchoes echoes_;
    YHostHeardValues heard_; // in single precision, as the host keeps them
    int32_t hostInputs_ = 0;
    int32_t hostOutputs_ = 0;
    bool layoutMatches_ = true;
};
} // namespace Vst2
