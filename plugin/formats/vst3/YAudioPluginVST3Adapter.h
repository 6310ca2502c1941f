#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YBoundedQueue.h"
#include "framework/platform/YCompressedXMLWriter.h"
#include "framework/platform/YLock.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/YPluginRequest.h"
#include "plugin/formats/shared/YAutomationGestures.h"
#include "plugin/formats/shared/YHostBlockEntry.h"
#include "plugin/formats/shared/YParameterValueSlots.h"
#include "plugin/formats/vst3/YVST3Conversions.h"
#include "plugin/formats/vst3/YVST3HostValues.h"
#include "plugin/formats/vst3/YVST3ParameterList.h"
#include "sdk/vst3/Bus.h"
#include "sdk/vst3/EditController.h"
#include "sdk/vst3/IAudioProcessor.h"
#include "sdk/vst3/IComponent.h"

// The plug-in as a VST 3 host sees it: one object that is the component, the
// audio processor, the edit controller and the MIDI mapping, around the one
// plug-in it owns, and the plug-in's way back to the host.
//
// Threads: process, and GenerateMIDIEvent inside a block, run on the host's
// audio thread; everything else on its main (UI) thread, where the host also
// hears of every edit: a block's edits reach it through the plug-in's
// notifications. The MIDI output queue and the gesture list each have their
// own lock, held only for list work and the host calls named with them,
// never while the plug-in processes. The component handler and the
// activation flag are published atomically; the rest is main-thread state
// that process only reads while the host keeps the set-up still.
class YAudioPluginVST3Adapter final : public Steinberg::Vst::EditControllerEx1,
                                      public Steinberg::Vst::IComponent,
                                      public Steinberg::Vst::IAudioProcessor,
                                      public Steinberg::Vst::IMidiMapping,
                                      public YAudioPluginAdapter,
                                      public YPluginNotificationSink
{
public:
    using tresult = Steinberg::tresult;
    using int32 = Steinberg::int32;
    using uint32 = Steinberg::uint32;
    using ParamID = Steinberg::Vst::ParamID;
    using ParamValue = Steinberg::Vst::ParamValue;
    using SpeakerArrangement = Steinberg::Vst::SpeakerArrangement;

    // The editor view (YVST3EditorView.h).
    class YEditor;

    // The one class the factory offers.
    static constexpr Steinberg::FUID kClassId = Steinberg::FUID::FromText("TarovineVbraVbra");

    // Counts a new adapter, creates the plug-in over the interface function
    // (null: the product's effect) and the adapter around it: one reference,
    // owned by the caller. Null, with nothing counted, when anything fails.
    static YAudioPluginVST3Adapter* Create(YPluginInterfaceFunction interfaceFunction = nullptr) noexcept;

    YTarovineStudiosAudioEffectPlugin& GetPlugin() noexcept { return *plugin_; }

    // FUnknown
    tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    uint32 addRef() override { return EditControllerEx1::addRef(); }
    uint32 release() override { return EditControllerEx1::release(); }

    // IPluginBase
    tresult initialize(Steinberg::FUnknown* context) override;
    tresult terminate() override;

    // IComponent
    tresult getControllerClassId(Steinberg::TUID classId) override;
    tresult setIoMode(Steinberg::Vst::IoMode mode) override;
    int32 getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
    tresult getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                       Steinberg::Vst::BusInfo& bus) override;
    tresult getRoutingInfo(Steinberg::Vst::RoutingInfo& inInfo, Steinberg::Vst::RoutingInfo& outInfo) override;
    tresult activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir, int32 index,
                        Steinberg::TBool state) override;
    tresult setActive(Steinberg::TBool state) override;
    // Component and controller state are the same chunk.
    tresult setState(Steinberg::IBStream* state) override;
    tresult getState(Steinberg::IBStream* state) override;

    // IAudioProcessor
    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                               int32 numOuts) override;
    tresult getBusArrangement(Steinberg::Vst::BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    tresult canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 getLatencySamples() override;
    tresult setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    tresult setProcessing(Steinberg::TBool state) override;
    tresult process(Steinberg::Vst::ProcessData& data) override;
    uint32 getTailSamples() override;

    // IEditController (the rest is the base's). The plug-in's parameters
    // come first, then the bypass and the MIDI controllers. A value the host sets
    // reaches the plug-in at once (unless it is the echo of the plug-in's own
    // report, or the call comes on the audio thread, where process brings
    // it), whether or not audio runs; the controller answers with the host's
    // value until the plug-in's own value changes.
    int32 getParameterCount() override;
    tresult getParameterInfo(int32 paramIndex, Steinberg::Vst::ParameterInfo& info) override;
    ParamValue getParamNormalized(ParamID id) override;
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, Steinberg::Vst::String128 string) override;
    tresult getParamValueByString(ParamID id, Steinberg::Vst::TChar* string, ParamValue& valueNormalized) override;
    tresult setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
    // A new editor view for the name "editor" (one reference, the caller's),
    // which becomes the view that editor size requests address; null for any
    // other name.
    Steinberg::IPlugView* createView(Steinberg::FIDString name) override;

    // IMidiMapping: controller n (0 or more) of any bus and channel is
    // parameter 10000 + n.
    tresult getMidiControllerAssignment(int32 busIndex, Steinberg::int16 channel,
                                        Steinberg::Vst::CtrlNumber midiControllerNumber, ParamID& id) override;

    // YAudioPluginAdapter
    void SendAutomation(int32_t index, double value) override;
    void SendAllAutomation() override;
    void SendBypassAutomation() override;
    void BeginAutomationGesture(int32_t index) override;
    void EndAutomationGesture(int32_t index) override;
    void EndAllAutomationGestures() override;
    void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message) override;
    void ReportLatency() override;
    // Asks the frame of the view created last to take the size; true while
    // such a request runs (the host's answer comes back through onSize).
    bool ChangeEditorSize(const YPluginEditorSize& size) override;

    // The open gestures, for tests.
    int32_t GetOpenGestureCount();

private:
    explicit YAudioPluginVST3Adapter(std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin);
    ~YAudioPluginVST3Adapter() override;

    Steinberg::Vst::BusList* ListOf(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) noexcept;
    void BuildAudioBuses();
    void BuildEventBuses();
    void BuildParameters();
    Steinberg::Vst::IComponentHandler* Handler() const noexcept { return handler_.load(std::memory_order_acquire); }

    // The steps of process.
    void ProcessBlock(Steinberg::Vst::ProcessData& data);
    void CountDownGestures(int32_t frames);
    // The last point of each queue; while a set-up keeps the block out, the
    // changes are held and applied at the start of the next block that runs.
    void ApplyParameterChanges(Steinberg::Vst::IParameterChanges& changes, int32_t frames, bool blockRuns);
    void ApplyParameterChange(ParamID id, int32_t offset, double value);
    // Whether a change of the identifier moves anything: a parameter of the
    // plug-in, the bypass or a MIDI controller.
    bool IsAppliedId(ParamID id) const noexcept;
    // Main thread: a gesture's end reaches the host; after each delivery the
    // gestures no block counts down end by time.
    void OnPluginNotification(const YPluginNotification& notification) override;
    void OnNotificationsDelivered() override;
    void DeliverPendingNotifications();
    void ScheduleInputEvents(Steinberg::Vst::IEventList& events, int32_t frames);
    void DeliverMIDIOutput(Steinberg::Vst::IEventList& events);

    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin_;
    // Main thread: the view createView made last (cleared as it goes) and the
    // mark of a resize request inside the host's frame.
    YEditor* currentView_ = nullptr;
    bool resizeRunning_ = false;
    int32 processMode_ = -1;
    SpeakerArrangement inputArrangement_ = Steinberg::Vst::SpeakerArr::kStereo;
    SpeakerArrangement outputArrangement_ = Steinberg::Vst::SpeakerArr::kStereo;
    YHostTransport::Memory transport_; // audio thread
    int32_t lastLatency_ = 0;
    int32_t lastTail_ = 0;
    std::atomic<Steinberg::Vst::IComponentHandler*> handler_{nullptr}; // referenced by the base
    // Generated MIDI, bounded and allocated once (any thread fills, the
    // audio thread empties); a block's surplus is dropped. The notes wait
    // as messages, a fraction of a host event's size, and become events
    // when delivered.
    struct GeneratedNote
    {
        int32 offset;
        YMIDIMessage message;
    };
    YBoundedQueue<GeneratedNote, 1024> midiOutput_;
    // Parameter changes that met a busy set-up (audio thread; room for one
    // per identifier that moves anything, reserved by initialize).
    YHeldParameterChanges heldChanges_;
    YAutomationGestures gestures_;
    YVST3HostValues hostValues_; // sized by initialize
    YHostEchoes echoes_;         // sized by initialize
    YHostHeardValues heard_;     // sized by initialize
    // getState's: an unchanged state is not compressed again.
    YCompressedXMLWriter stateWriter_;
    // The plug-in's parameters as the host sees them (the base's container
    // lists the bypass and the MIDI controllers).
    YVST3ParameterList pluginParameters_;
    std::atomic<bool> activationRunning_{false};
    Steinberg::Vst::ProcessSetup setup_{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 1024, 44100.0};
    Steinberg::Vst::BusList audioInputs_{Steinberg::Vst::kAudio, Steinberg::Vst::kInput};
    Steinberg::Vst::BusList audioOutputs_{Steinberg::Vst::kAudio, Steinberg::Vst::kOutput};
    Steinberg::Vst::BusList eventInputs_{Steinberg::Vst::kEvent, Steinberg::Vst::kInput};
    Steinberg::Vst::BusList eventOutputs_{Steinberg::Vst::kEvent, Steinberg::Vst::kOutput};
};
