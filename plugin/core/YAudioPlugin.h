#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/core/YStringHashMap.h"
#include "framework/core/YStringList.h"
#include "framework/dsp/YMIDIProcessor.h"
#include "framework/platform/YLock.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/YAudioPluginAutomation.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YParameterRamp.h"
#include "plugin/core/YPendingEventList.h"
#include "plugin/core/YPluginEditorControl.h"
#include "plugin/core/YPluginTimer.h"

class YXMLItem;
struct YStoreContext;

// The format-independent plug-in. Each host format's adapter owns one object
// of a class derived from it and drives it through its virtual operations; the
// plug-in reaches back through the adapter's callback interface. The plug-in
// is the root of its MIDI processor tree and presents every automatable value
// of its objects to the host as one flat list of normalised values (see
// YAudioPluginAutomation), mapped through its automation adapters.
//
// Threads. Construction, destruction, the automation map, the factory presets
// and the deferred notifications' handlers run on the main thread. Parameter
// access runs on the audio thread and on host threads. MIDI decoding and event
// scheduling run on the audio thread, before or inside a block. Work that must
// reach the main thread is posted to the framework's event processor.
//
// Locks: three re-entrant locks, taken in the order set-up, editor,
// processing. The adapter list and its numbering change only on the main
// thread while all three are held (the code that rebuilds them takes them);
// the audio thread reads them under the processing lock. Fields marked
// "atomic" below are written on one thread and read on another; the others
// are written on the main thread while no block runs (names, presets, the
// identifier cache and indices, which are built on first use and not locked).
class YAudioPlugin : public YEventTarget, public YAudioPluginAutomation<YMIDIProcessor>
{
public:
    using AutomationAdapter = YAutomationAdapter;
    using PendingEvent = YPendingEvent;

    // The plug-in's names, set at initialisation (main thread).
    struct Names
    {
        YString plugin;        // the product name, also reported to hosts
        YString editorCaption; // identifier of the editor control
        YString product;       // used for naming parameters and preset managers
        YString maker = "TarovineStudios";
        YString versionText;
        YString productPage;
    };

    YAudioPlugin();
    YAudioPlugin(const YAudioPlugin&) = delete;
    YAudioPlugin& operator=(const YAudioPlugin&) = delete;
    // Stops the editor timer, deletes the editor, every automation adapter and
    // the preset document; pending notifications are dropped.
    ~YAudioPlugin() override;

    // --- State and processing set-up ---------------------------------------
    // The base keeps no settings; after a load (once an editor was built) it
    // asks the main thread to refresh the editor.
    virtual void Store(const YStoreContext& context);
    // Main thread: refreshes the editor when it is shown.
    virtual void ActualiseGUIAfterStore();
    virtual int32_t GetEffectInputChannelCount() { return effectInputChannels_; }
    virtual int32_t GetEffectOutputChannelCount() { return effectOutputChannels_; }
    virtual int32_t GetInputChannelCount() { return blockInputChannels_; }
    virtual int32_t GetOutputChannelCount() { return blockOutputChannels_; }
    virtual int32_t GetInputBusCount() { return inputBusCount_; }
    virtual int32_t GetOutputBusCount() { return outputBusCount_; }
    // Passes generated MIDI to the host.
    virtual void GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message);
    virtual void SetBypass(bool on) { bypass_.store(on, std::memory_order_relaxed); }
    // Takes the three locks, restarts the MIDI processor tree and, once an
    // editor was built, asks the main thread for InitProcessingGUI (several
    // requests before one delivery give one call). Any thread.
    virtual void InitProcessing();
    // Main thread, after InitProcessing.
    virtual void InitProcessingGUI() {}
    // Under the three locks: InitProcessing, then the ramps start afresh.
    virtual void ResetProcessing();
    // Main thread: selects a program; nothing here.
    virtual void SetProgram(int32_t /*program*/) {}
    // Passes the change to the MIDI processor tree and queues SetProgram for
    // the main thread (every change, in order).
    void ProcessProgramChange(int32_t offset, int32_t channel, int32_t program, double position) override;
    // Resets the MIDI processor tree now and ResetProcessing on the main thread.
    void ProcessPanic() override;
    // Latency and tail in internal samples; no tail is -1.
    virtual int32_t GetLatency() { return 0; }
    virtual int32_t GetTailSize() { return -1; }
    virtual void UpdateLatency() {}
    // The output limit; -1 for none.
    virtual double GetOutputClipLevel() { return -1.0; }
    // Hooks of block processing; nothing here.
    virtual void ProcessRoutedChannel(float* /*channel*/, int32_t /*count*/, bool /*delayed*/) {}
    virtual void Process(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    virtual void ProcessUpdate() {}
    virtual void UpdateBlockLimits(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/, bool /*replacing*/) {}
    virtual void FeedMeters(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    virtual void PostProcess(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    virtual void PrepareForProcessingOnce(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/) {}
    virtual void ApplyAGCGain(double /*gain*/) {}

    // --- Editor --------------------------------------------------------------
    virtual void CreateEditorContents() {}
    virtual void DestroyEditorContents() {}
    virtual void EditorPositionUpdated() {}
    // The host shows (true) or hides (false) the editor.
    virtual void SetEditorActive(bool active) { editorActive_.store(active, std::memory_order_relaxed); }
    virtual void PrepareGenerateDoc() {}
    // The editor timer's tick (main thread).
    virtual void OnTimer() {}
    // The editor side hands over its finished root control (main thread);
    // from then on the plug-in counts as having an editor.
    void AdoptEditor(std::unique_ptr<YPluginEditorControl> editor);
    // The editor side installs the main-loop timer whose tick calls OnTimer.
    void SetEditorTimer(std::unique_ptr<YPluginTimer> timer);
    YPluginEditorControl* GetEditor() const noexcept { return editor_.get(); }
    bool IsEditorCreated() const noexcept { return editorCreated_.load(std::memory_order_relaxed); }
    bool IsEditorActive() const noexcept { return editorActive_.load(std::memory_order_relaxed); }

    // --- Parameter access (global parameter indices) -------------------------
    // The values a host sees: those of adapters that are not temporary.
    int32_t GetParameterCount() override { return publishedValueCount_; }
    // Sends a value to the host unless automation is suspended or the index
    // is no parameter. Any thread.
    virtual void SendAutomation(int32_t index, double value);
    void UpdateEffect() override {}
    // An index below 0 or at or above the total value count is ignored with
    // the neutral result; failures are swallowed likewise.
    void SetParameter(int32_t index, bool quiet, double value) override;
    // Changes the value only when it differs by more than 1e-7.
    void SetParameterIfChanged(int32_t index, bool quiet, double value) override;
    double GetParameter(int32_t index) override;
    YString GetParameterName(int32_t index) override;
    // The identifier: prefix, full name and name joined with " - ".
    YString GetParameterID(int32_t index) override;
    YString GetParameterValueName(int32_t index) override;
    YString GetParameterValueNameFrom01(int32_t index, double value) override;
    double ParseParameterValueName(int32_t index, const YString& text) override;
    YString GetParameterUnitsName(int32_t index) override;
    int32_t GetParameterType(int32_t index) override;
    double GetParameterDefaultValue(int32_t index) override;
    virtual bool IsRandomTargetAllowed(int32_t /*index*/) { return true; }
    bool IsParameterRandomizable(int32_t index);

    // Look-ups (main thread). The global index whose identifier equals the
    // text (case and accents ignored), or else "Band 1 " + text; -1 when none,
    // 0 for an empty text.
    int32_t FindParameterByID(const YString& text);
    // The best match for a stored parameter name, never -1: by identifier,
    // then by the normalised identifier of the name rewritten from its
    // parenthesised form ("Low Gain (Left)" becomes "Low Left Gain", which
    // replaces the caller's text), then by containment, then by the most
    // words in common. foundIdentifier (when given) receives the identifier
    // matched in the later steps.
    int32_t FindParameterByName(YString& text, YString* foundIdentifier = nullptr);
    // A random randomisable parameter whose identifier contains none of the
    // excluded texts, or -1.
    int32_t PickRandomParameter(const YStringList& excluded);

    // --- Automation adapters (main thread, under the plug-in's locks) --------
    // The list takes ownership; call BuildAutomationMap after adding.
    void AddAutomationAdapter(std::unique_ptr<AutomationAdapter> adapter);
    // The adapter holding the global index; throws "Undefined automation
    // adapter." when no adapter does.
    AutomationAdapter& GetAutomationAdapter(int32_t index);
    // The adapter holding the global index and the value index inside it, or
    // null for an index outside 0 .. total - 1. Allocates nothing.
    AutomationAdapter* FindAutomationAdapter(int32_t index, int32_t& valueIndex) const noexcept;
    int32_t GetAutomationAdapterCount() const noexcept { return int32_t(adapters_.size()); }
    AutomationAdapter& GetAutomationAdapterAt(int32_t position) const { return *adapters_.at(size_t(position)); }
    // Orders the adapters (published before temporary, then by order key),
    // numbers their values and builds the ramp table.
    void BuildAutomationMap();
    // Deletes the temporary adapters and everything derived from the
    // numbering; call BuildAutomationMap afterwards.
    void DestroyTemporaryAutomationAdapters();
    int32_t GetTotalValueCount() const noexcept { return totalValueCount_; }
    int32_t GetPublishedValueCount() const noexcept { return publishedValueCount_; }
    bool IsAutomationMapBuilt() const noexcept { return automationMapBuilt_; }
    const std::vector<YParameterRamp>& GetRampTable() const noexcept { return ramps_; }
    const std::vector<int32_t>& GetInterpolatedIndices() const noexcept { return interpolatedIndices_; }
    int32_t GetMinimumAutomationOrder() const noexcept { return minimumAutomationOrder_; }
    void SetMinimumAutomationOrder(int32_t order) noexcept { minimumAutomationOrder_ = order; }
    void SetApplyMinimumOrder(bool apply) noexcept { applyMinimumOrder_ = apply; }

    // Asks the host to read every value again; not subject to suspension.
    void SendAllAutomation();
    // Whoever changes values that must not echo to the host raises the
    // suspension counter before and lowers it after (never below 0). Atomic.
    void SuspendAutomation() noexcept;
    void ResumeAutomation() noexcept;
    bool IsAutomationSuspended() const noexcept { return automationSuspension_.load(std::memory_order_relaxed) > 0; }
    int32_t GetAutomationSuspension() const noexcept { return automationSuspension_.load(std::memory_order_relaxed); }

    // --- MIDI and parameter events (audio thread, before the block) ----------
    // Queues a message at an offset after the block's first sample while
    // sample-accurate events are on; otherwise decodes it now.
    void ScheduleMIDIEvent(int32_t offset, const YMIDIMessage& message);
    // The same for a parameter change; now means SetParameterIfChanged.
    void ScheduleMIDIEvent(int32_t offset, int32_t index, double value);
    YPendingEventList& GetPendingEvents() noexcept { return pendingEvents_; }
    bool IsSampleAccurateEvents() const noexcept { return sampleAccurateEvents_.load(std::memory_order_relaxed); }
    void SetSampleAccurateEvents(bool on) noexcept { sampleAccurateEvents_.store(on, std::memory_order_relaxed); }

    // --- Factory presets (main thread) ---------------------------------------
    // Replaces the preset document by the XML file at the path and lists its
    // presets; a missing or broken file changes nothing.
    void LoadFactoryPresets(const YString& path);
    // The "preset" elements directly under the document's root, in document
    // order; borrowed from the document.
    const std::vector<YXMLItem*>& GetFactoryPresets() const noexcept { return factoryPresets_; }

    // --- Host side -------------------------------------------------------------
    // The format adapter's callback interface (not owned; set after creation,
    // before processing starts).
    void SetPluginAdapter(YAudioPluginAdapter* adapter) noexcept { pluginAdapter_ = adapter; }
    YAudioPluginAdapter* GetPluginAdapter() const noexcept { return pluginAdapter_; }
    Names& GetNames() noexcept { return names_; }
    const Names& GetNames() const noexcept { return names_; }
    int32_t GetVersionNumber() const noexcept { return versionNumber_; }
    void SetVersionNumber(int32_t version) noexcept { versionNumber_ = version; }
    const YString& GetHostName() const noexcept { return hostName_; }
    void SetHostName(const YString& name) { hostName_ = name; }
    const YString& GetPluginFormatName() const noexcept { return pluginFormatName_; }
    void SetPluginFormatName(const YString& name) { pluginFormatName_ = name; }
    YStringList& GetInputChannelNames() noexcept { return inputChannelNames_; }
    YStringList& GetOutputChannelNames() noexcept { return outputChannelNames_; }
    bool IsBypassed() const noexcept { return bypass_.load(std::memory_order_relaxed); }
    double GetHostSampleRate() const noexcept { return hostSampleRate_; }
    bool IsCaptureStart() const noexcept { return captureStart_; }

    YLock& GetProcessingLock() noexcept { return processingLock_; }
    YLock& GetSetupLock() noexcept { return setupLock_; }
    YLock& GetEditorLock() noexcept { return editorLock_; }

    // The generated MIDI of the processor tree goes to the host.
    void SendMessage(int32_t offset, const YMIDIMessage& message) override;

protected:
    // Set-up results that the processing set-up fills.
    int32_t effectInputChannels_ = 0;
    int32_t effectOutputChannels_ = 0;
    int32_t blockInputChannels_ = 0;
    int32_t blockOutputChannels_ = 0;
    int32_t inputBusCount_ = 0;
    int32_t outputBusCount_ = 0;

private:
    // Handlers of the deferred notifications (main thread).
    void OnSetUpPosted(const YOnNotifyParams& params);
    void OnStoreFinishedPosted(const YOnNotifyParams& params);
    void OnPanicPosted(const YOnNotifyParams& params);
    void OnProgramPosted(const YOnItemParams<int>& params);

    // Queues an event after the block's first sample while sample-accurate
    // events are on; false when it is to be delivered now.
    bool QueueIfLater(const YPendingEvent& event) noexcept;
    // Makes a parsed document the preset document and lists its presets.
    void TakeFactoryPresetsFrom(std::unique_ptr<YXMLItem> document);
    void LoadPackagedFactoryPresets();
    void ClearDerivedIdentifiers() noexcept;
    // Builds the identifier cache; false when an identifier could not be made.
    bool BuildIdentifierCache();
    YString MakeIdentifier(AutomationAdapter& adapter, int32_t valueIndex);
    void BuildIdentifierIndex();
    void BuildNormalizedIdentifierIndex();
    int32_t FindInIndex(const YStringHashMap& index, const YString& text) const noexcept;
    void SortAutomationAdapters();

    Names names_;
    int32_t versionNumber_ = 0;
    int32_t totalValueCount_ = 0;
    int32_t publishedValueCount_ = 0;
    std::vector<YXMLItem*> factoryPresets_; // borrowed from presetDocument_
    YStringList inputChannelNames_;
    YStringList outputChannelNames_;
    int32_t minimumAutomationOrder_ = 0;
    std::atomic<bool> sampleAccurateEvents_{true}; // stored as "SampleAccurateEvents"; atomic
    YString hostName_;
    YAudioPluginAdapter* pluginAdapter_ = nullptr; // not owned
    std::atomic<bool> bypass_{false};              // atomic
    double hostSampleRate_;
    std::unique_ptr<YPluginEditorControl> editor_;
    std::atomic<bool> editorCreated_{false}; // atomic: read by InitProcessing and Store on any thread
    std::atomic<bool> editorActive_{false};  // atomic
    std::unique_ptr<YPluginTimer> editorTimer_;
    std::atomic<int32_t> automationSuspension_{0}; // atomic: raised and lowered on the host-call thread
    YPendingEventList pendingEvents_;              // audio thread
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> setUpEvent_;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> storeFinishedEvent_;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> panicEvent_;
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals> programEvent_;
    YLock processingLock_;
    YLock setupLock_;
    YLock editorLock_;
    YString pluginFormatName_;
    std::unique_ptr<YXMLItem> presetDocument_;
    std::vector<std::unique_ptr<AutomationAdapter>> adapters_;
    YArray<AutomationAdapter*> editorUpdateList_; // guarded by editorUpdateLock_
    YLock editorUpdateLock_;
    bool captureStart_ = true; // processing lock
    YStringList identifierCache_;
    YStringHashMap identifierIndex_;
    bool identifierIndexBuilt_ = false;
    YStringHashMap normalizedIdentifierIndex_;
    bool normalizedIdentifierIndexBuilt_ = false;
    bool applyMinimumOrder_ = true;
    bool automationMapBuilt_ = false;
    std::vector<YParameterRamp> ramps_;
    std::vector<int32_t> interpolatedIndices_;
};
