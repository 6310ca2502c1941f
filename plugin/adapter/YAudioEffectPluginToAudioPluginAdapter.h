#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/core/YArrayQueue.h"
#include "framework/core/YEvent.h"
#include "framework/dsp/YMIDIState.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAdapterFactory.h"
#include "plugin/adapter/YItemHostValues.h"
#include "plugin/adapter/YMIDIControllerItem.h"
#include "plugin/adapter/YParameterIndexTable.h"
#include "plugin/core/YAudioEffectPluginHost.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginEditorSize.h"
#include "plugin/core/YPluginHostContext.h"
#include "plugin/core/YPluginParameterInfo.h"

class ParameterBaseCustom;
class YADSR;
class YADSREditor;
class YSignalGenerator;
class YSignalGeneratorEditor;
template <class Object, class Editor>
class ParameterSpecialBaseCustom;
class YAudioEffectPlugin;
class YParameterPanel;
class YPluginReport;
class YPluginSystem;
class YEasyScreenView;
struct YPluginSpecialParameter;
struct YStoreContext;

// A channel and a MIDI source (a controller number, or a note), as the MIDI
// settings window learns them.
struct YMIDIReceived
{
    int32_t channel = 0; // 1-16
    int32_t source = 0;
};

// Turns an effect, reached only through its interface function, into a
// complete plug-in: it connects the effect through a host object, names the
// channels and buses, makes a parameter object for each of the effect's
// records, owns the modulators, multiparameters, MIDI controller mappings,
// meters and preset managers, maps MIDI onto parameters and hands every
// processing piece to the effect.
//
// An adapter whose effect could not be created passes audio through, has no
// parameters and reports that it is not initialised; nothing reaches a
// missing effect.
//
// Threads and locks. Construction, Initialize and destruction run on the
// thread that creates the plug-in, before the host can reach it. The
// processing operations (Process, UpdateBlockLimits,
// PrepareForProcessingOnce, FeedMeters, the MIDI operations and the report
// targets) run on the audio thread inside the processing lock and allocate
// nothing; the effect's lock is redirected to that lock, so the effect's own
// structural changes exclude processing. InitProcessing takes the set-up,
// editor and processing locks itself (any thread). ProcessUpdate and
// InitProcessingGUI run on the main thread. The controller and note mapping
// settings, the flags and the lists change on the main thread while no block
// runs; the audio thread reads them.
class YAudioEffectPluginToAudioPluginAdapter : public YAudioPlugin
{
public:
    // The names a plug-in is initialised with.
    struct Identity
    {
        YString plugin;      // also the host object's and the main presets' name
        YString editorTitle; // the editor control's name
        YString product;     // names the preset managers and parameters
        YString vendor;
    };

    // Why the effect could not be connected.
    enum class EffectHostResult : int32_t
    {
        Connected = 0,
        NoInterfaceFunction = 4,
        EffectNotCreated = 5,
        NoInformation = 6,
    };

    // The passes of CreateEffectParameters.
    enum class ParameterSet : int32_t
    {
        First = 0,
        Second = 1,
    };

    // The MIDI controller that steps through the presets.
    struct PresetController
    {
        bool enabled = false;
        int32_t controller = 0; // a source as the controller mappings number them
        int32_t channel = 0;    // 1-16, 0 for any
        double lastValue = 0.5;
    };

    static constexpr int32_t kMaxLFOBlockSize = 32;
    // The bend range that the note controllers follow, in semitones.
    static constexpr double kPitchBendSemitones = 2.0;

    explicit YAudioEffectPluginToAudioPluginAdapter(YAdapterFactory& factory = YAdapterFactory::Inert());
    ~YAudioEffectPluginToAudioPluginAdapter() override;

    // The plug-in as an effect adapter, or null when it is none.
    static YAudioEffectPluginToAudioPluginAdapter* Of(YAudioPlugin& plugin) noexcept;

    // --- Initialisation (the creating thread; never throws) ------------------
    // Connects the effect and builds everything from its description; a
    // failure leaves the adapter as far as it got (see the class comment).
    void Initialize(const Identity& identity, YPluginInterfaceFunction interfaceFunction,
                    const YPluginEditorSize& editorMinimumSize) noexcept;
    bool IsInitialized() const noexcept { return effect_ != nullptr; }
    YAudioEffectPlugin* GetEffect() const noexcept { return effect_; }
    YAudioEffectPluginHost* GetEffectHost() const noexcept { return effectHost_.get(); }

    // Creates the host object for the interface function, connects the effect
    // and opens it; host receives it when the result is Connected.
    static EffectHostResult CreateEffectHost(YPluginSystem& system, const YString& name,
                                             YPluginInterfaceFunction interfaceFunction,
                                             std::unique_ptr<YAudioEffectPluginHost>& host);
    // Installs the host object's callbacks, enters the adapter as its client,
    // installs the report sinks the effect asks for and attaches the effect's
    // MIDI processor with the channel mask.
    void AttachToHost(int32_t reportIndex, YAudioEffectPluginHost& host, YAudioEffectPlugin& effect,
                      uint32_t channelMask);
    // Fills the channel-name lists from the declared input bus count.
    void BuildChannelNames(int32_t declaredInputBusCount);
    // Makes the parameter objects of one of the effect's parameter sets;
    // throws "Invalid plugin parameter type." for a record of an invalid type
    // and "A special parameter has no object of its kind." for a special
    // record without the object its kind needs.
    void CreateEffectParameters(ParameterSet set, const YString& prefix);
    // Makes the dynamic second set's objects again.
    virtual void RecreatePluginParameters();
    void BuildParameterLists();
    // A modulator's compound objects as parameter objects, with the group
    // prefix "LFO " and its number (modulator is 0-based) and its index as
    // their tag: the four groups of its signal generator ("Shape": order keys
    // 5, 78, 78, 78) and its envelope follower's ADSR ("Envelope", key 5).
    // They are appended to the automation list and returned for the
    // modulator's own list and its handlers. Main thread, while the lists
    // are built.
    std::array<ParameterSpecialBaseCustom<YSignalGenerator, YSignalGeneratorEditor>*, 4>
    CreateModulatorShapeParameters(int32_t modulator, YSignalGenerator& generator,
                                   YSignalGeneratorEditor* const* editorSlot);
    ParameterSpecialBaseCustom<YADSR, YADSREditor>& CreateModulatorEnvelopeParameter(int32_t modulator, YADSR& adsr,
                                                                                     YADSREditor* const* editorSlot);
    void NamePresetManagers();

    // --- Owned lists (the constructing thread) --------------------------------
    void CreateMultiParameters(int32_t count);
    void CreateModulators(int32_t count);
    void CreateControllerItems(int32_t count);
    void CreateNoteControllerItems(int32_t count);
    // Attaches the factory's arpeggiator (nothing when it makes none).
    void CreateArpeggiator();
    // Gives idle controller mappings the multiparameters as default targets.
    void AssignDefaultControllers();

    int32_t GetModulatorCount() const noexcept { return int32_t(modulators_.size()); }
    YAdapterModulator& GetModulator(int32_t i) const { return *modulators_.at(size_t(i)); }
    int32_t GetMultiParameterCount() const noexcept { return int32_t(multiParameters_.size()); }
    YAdapterMultiParameter& GetMultiParameter(int32_t i) const { return *multiParameters_.at(size_t(i)); }
    int32_t GetControllerItemCount() const noexcept { return int32_t(controllerItems_.size()); }
    YMIDIControllerItem& GetControllerItem(int32_t i) const { return *controllerItems_.at(size_t(i)); }
    int32_t GetNoteControllerItemCount() const noexcept { return int32_t(noteControllerItems_.size()); }
    YMIDINoteControllerItem& GetNoteControllerItem(int32_t i) const { return *noteControllerItems_.at(size_t(i)); }
    YAdapterArpeggiator* GetArpeggiator() const noexcept { return arpeggiator_.get(); }
    YAdapterMeters* GetMeters() const noexcept { return meters_.get(); }
    YAdapterPresetManager& GetMainPresets() const noexcept { return *mainPresets_; }
    YAdapterPresetManager& GetModulatorSetPresets() const noexcept { return *modulatorSetPresets_; }

    const YParameterIndexTable& GetMainIndexTable() const noexcept { return mainIndexTable_; }
    const YParameterIndexTable& GetDynamicIndexTable() const noexcept { return dynamicIndexTable_; }
    bool HasDynamicParameterSet() const noexcept { return dynamicSet_; }
    // The editor's generic parameter panel (not owned), or null.
    void SetParameterPanel(YParameterPanel* panel) noexcept { parameterPanel_ = panel; }
    // The context handed to the effect: the editor's visibility and, as of
    // the last set-up, whether the channel mode is a mid/side one.
    YPluginHostContext& GetHostContext() noexcept { return hostContext_; }

    // --- Settings of the MIDI features ----------------------------------------
    bool IsMIDIFeaturesEnabled() const noexcept { return midiFeatures_; }
    void SetMIDIFeaturesEnabled(bool on) noexcept { midiFeatures_ = on; }
    bool AreControllersEnabled() const noexcept { return controllersEnabled_; }
    void SetControllersEnabled(bool on) noexcept { controllersEnabled_ = on; }
    bool AreNoteControllersEnabled() const noexcept { return noteControllersEnabled_; }
    void SetNoteControllersEnabled(bool on) noexcept { noteControllersEnabled_ = on; }
    PresetController& GetPresetController() noexcept { return presetController_; }
    YPluginParameterInfo& GetPresetTrigger(bool next) noexcept
    {
        return next ? nextPresetTrigger_ : previousPresetTrigger_;
    }
    int32_t GetHeldNoteCount() const noexcept { return heldNotes_; }

    // Raised with -1 (previous preset) or +1 (next preset); handled on the
    // main thread. Without a handler the main presets step themselves.
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals>& GetPresetChangeEvent() noexcept { return presetChangeEvent_; }
    // A controller (or aftertouch, bend, note) and a note arrived; for the
    // MIDI settings window.
    // A MIDI settings window that asks for these events listens from then
    // on (until a delivery finds no handler left). Main thread.
    YEvent<YOnItemParams<YMIDIReceived>, YHandlerNoAdditionals>& GetControllerReceivedEvent() noexcept
    {
        heardListened_.store(true, std::memory_order_relaxed);
        return controllerReceivedEvent_;
    }
    YEvent<YOnItemParams<YMIDIReceived>, YHandlerNoAdditionals>& GetNoteReceivedEvent() noexcept
    {
        heardListened_.store(true, std::memory_order_relaxed);
        return noteReceivedEvent_;
    }
    YEvent<YOnNotifyParams, YHandlerNoAdditionals>& GetBypassChangedEvent() noexcept { return bypassChangedEvent_; }

    // --- Channels ----------------------------------------------------------------
    // Each is at least the minimum channel count.
    int32_t GetEffectInputChannelCount() override;
    int32_t GetEffectOutputChannelCount() override;
    int32_t GetInputChannelCount() override;
    int32_t GetOutputChannelCount() override;
    int32_t GetMaxChannelsPerBus() const noexcept { return maxChannelsPerBus_; }
    void SetMaxChannelsPerBus(int32_t count) noexcept { maxChannelsPerBus_ = count; }
    int32_t GetMinimumChannelCount() const noexcept { return minimumChannelCount_; }
    void SetMinimumChannelCount(int32_t count) noexcept { minimumChannelCount_ = count; }

    // --- Processing -----------------------------------------------------------------
    void SetBypass(bool on) override;
    void SetEditorActive(bool active) override;
    // The editor's hooks (main thread): the standard editor into the
    // editor's control, and before its controls go, the sizes kept and
    // every link of the processing side to them cut.
    void CreateEditorContents() override;
    void DestroyEditorContents() override;
    void InitProcessing() override;
    void InitProcessingGUI() override;
    int32_t GetLatency() override;
    int32_t GetTailSize() override;
    double GetOutputClipLevel() override { return -1.0; }
    // One piece: the modulation, a pending Update of the effect, the effect,
    // the meters.
    void Process(float** inputs, float** outputs, int32_t count) override;
    void ProcessUpdate() override;
    void UpdateBlockLimits(float** inputs, float** outputs, int32_t count, bool replacing) override;
    void FeedMeters(float** inputs, float** outputs, int32_t count) override;
    void PrepareForProcessingOnce(float** inputs, float** outputs, int32_t count) override;
    // Adds 20 log10(gain) dB to the effect's output gain parameter; false for
    // a gain that is not above 0 or an effect without such a parameter.
    bool ApplyAGCGain(double gain) override;
    // After new settings (randomisation): with input channels the live
    // measurement restarts from the present settings (ResetProcessing);
    // without, the offline computation runs.
    void ComputeAGCGain() override;
    void UpdateEffect() override;
    bool IsRandomTargetAllowed(int32_t /*index*/) override { return true; }

    // The targets of the effect's report sinks (audio thread).
    virtual void ReportGain(YPluginReport& reporter, int32_t channel, const float* samples, int32_t count);
    virtual void ReportGainAll(YPluginReport& reporter, float** samplesPerChannel, int32_t count, int32_t channels);
    virtual void ReportLevelDetector(YPluginReport& reporter, int32_t channel, const float* samples, int32_t count);
    virtual void ReportLevelDetectorAll(YPluginReport& reporter, float** samplesPerChannel, int32_t count,
                                        int32_t channels);
    // InitProcessing's work, under the three locks.
    virtual void InitProcessing_LockedPart();
    // The effect's longest piece from its description.
    virtual void UpdateMaxBlockSize();
    virtual void UpdateMeterViews(int32_t channels, int32_t count);
    virtual void FinishBlockProcessing(float** outputs, int32_t count);
    // Before the effect, per piece: the input meters, the transport copy and
    // the modulation.
    void PrepareForProcessing(float** inputs, int32_t count);
    // Whether the meters read the audio: the editor is open with its panel.
    bool AreMetersFed() const noexcept { return IsEditorActive() && metersEnabled_ && meters_; }

    // UpdateBlockLimits sets the plug-in's piece limits (GetLongestPiece,
    // GetRampPieceLength) from the longest piece the effect and the
    // modulation allow and from the modulators' block size.
    int32_t GetEffectLongestPiece() const noexcept { return effectLongestPiece_; }
    bool IsModulationActive() const noexcept { return modulationActive_; }
    int32_t GetMaxLFOBlockSize() const noexcept { return maxLFOBlockSize_; }
    void SetMaxLFOBlockSize(int32_t size) noexcept { maxLFOBlockSize_ = size > 0 ? size : 1; }
    bool AreMetersEnabled() const noexcept { return metersEnabled_; }
    void SetMetersEnabled(bool on) noexcept { metersEnabled_ = on; }
    // Whether the editor showed its meter panel when it was last laid out
    // or closed (main thread).
    bool IsMeterPanelShown() const noexcept { return meterPanelShown_; }
    void EditorPositionUpdated() override;
    int32_t GetMeterChannelLimit() const noexcept { return meterChannelLimit_; }
    void SetMeterChannelLimit(int32_t limit) noexcept { meterChannelLimit_ = limit; }
    // The delay line that aligns a channel's metering with the effect's
    // latency; sideChain picks the side chain's. The lines are made at
    // set-up, for the metered channels, once the effect has a latency;
    // another channel throws std::out_of_range.
    YArrayQueue<float>& GetMeterDelayLine(bool sideChain, int32_t channel)
    {
        if (channel < 0 || channel >= meterDelayCount_)
            throw std::out_of_range("meter delay line");
        return (sideChain ? sideChainMeterDelays_ : meterDelays_)[size_t(channel)];
    }

    // Which meters the editor shows (the meter selection).
    struct MeterSelection
    {
        bool input = true;
        bool output = true;
        bool truePeak = false;
        bool loudness = false;
        bool loudnessRange = false;
        bool crest = false;
        bool stereoWidth = false;
        bool midSide = false;
        bool stereoWidthOption = false;
        bool gainReduction = false;
        bool gain = false;
        bool levelDetector = false;
        bool saturation = false;
    };
    MeterSelection& GetMeterSelection() noexcept { return meterSelection_; }
    bool AreExtendedMetersOn() const noexcept { return extendedMeters_; }
    void SetExtendedMeters(bool on) noexcept { extendedMeters_ = on; }
    void SetLevelDetectorView(bool on) noexcept { levelDetectorView_ = on; }

    // --- MIDI (audio thread) -----------------------------------------------------
    bool ProcessMIDIController(int32_t offset, int32_t channel, int32_t controller, double position,
                               double value) override;
    void ProcessAftertouch(YMIDINoteEvent& event) override;
    void ProcessPitchBend(int32_t offset, int32_t channel, double position, double bend) override;
    void ProcessNotePerform(YMIDINoteEvent& event, bool deliver) override;
    void ProcessSustain(int32_t offset, int32_t channel, bool down, double position) override;
    void ProcessNote(YMIDINoteEvent& event) override;
    // A parameter moved by the user: sent to the host, then learnt by every
    // learning modulator and multiparameter.
    void SendAutomation(int32_t index, double value) override;

    // Every enabled controller mapping on channel c (1-16) and the source
    // sets its parameter from the position (0..1).
    void MapControllerToParameters(int32_t c, int32_t source, double value);
    // The preset controller: down through 1/3 steps back, up through 2/3
    // steps forward.
    void UpdatePresetTrigger(int32_t c, int32_t source, double value);
    // The target value of a note controller for a note bent by offset
    // semitones: the note's frequency between 20 Hz and 20 kHz, linearly or
    // logarithmically, between the off and on values; kept within 0..1.
    static double NoteToTargetValue(const YMIDINoteControllerItem& item, int32_t note, double offset) noexcept;

    // --- The settings document (main thread; see YAdapterStateDocument.cpp) ------
    // The state version a new plug-in writes, and what a document without
    // one counts as.
    static constexpr uint32_t kStateVersion = 0x80A00;
    static constexpr uint32_t kOldestStateVersion = 0x50300;

    // Everything a host keeps with a project (both directions). A load takes
    // the plug-in's three locks for the settings part.
    void Store(const YStoreContext& context) override;
    // The part that presets, A-H slots, active presets and the clipboard
    // carry.
    virtual void StoreSettings(const YStoreContext& context);
    void StoreStandardSettings(const YStoreContext& context);
    // Every modulator, multiparameter and the arpeggiator forget their
    // current presets and delete the editor objects they own (a load, the
    // editor's close). Main thread.
    void ResetPresetStatesForLoad();
    void StoreLFO(const YStoreContext& context);
    // The preset triggers' levels with the "PreviousNextPresetController" element.
    void StorePresetTriggers(const YStoreContext& context);
    void StoreControllers(const YStoreContext& context);
    void StoreMultiParameters(const YStoreContext& context);
    void StoreActivePresets(const YStoreContext& context);
    void StoreArp(const YStoreContext& context);
    void ActualiseGUIAfterStore() override;
    // The editor's size into the stored size of the screen it shows (the
    // edit screen, or the easy screen when active presets exist and no edit
    // mode is asked for); nothing without an editor. Main thread only (the
    // editor's controls are its own): the editor's close and its end record
    // it under the editor lock, and saves on any thread write what was
    // recorded.
    void StoreEditorSize();

    // The secondary editor windows (a modulator's, the arpeggiator's, the
    // MIDI settings window), kept by the editor library in one object that
    // belongs to the adapter; DiscardEditorWindows deletes it with them, when
    // the plug-in's editor goes away. Main thread.
    YObject* GetEditorWindows() const noexcept { return editorWindows_.get(); }
    void SetEditorWindows(std::unique_ptr<YObject> windows) noexcept { editorWindows_ = std::move(windows); }
    void DiscardEditorWindows() noexcept { editorWindows_.reset(); }

    uint32_t GetStateVersion() const noexcept { return stateVersion_; }
    YPluginEditorSize& GetStoredEditorSize(bool easy) noexcept { return easy ? editorSizeEasy_ : editorSize_; }
    bool IsEditorSizePending() const noexcept { return editorSizePending_.load(std::memory_order_relaxed); }
    // The switch of all modulators: blocks run none while it is off. Any thread.
    bool AreModulatorsEnabled() const noexcept { return modulatorsEnabled_.load(std::memory_order_relaxed); }
    void SetModulatorsEnabled(bool on) noexcept { modulatorsEnabled_.store(on, std::memory_order_relaxed); }
    bool IsDoNotLoadControllersFromPresets() const noexcept { return doNotLoadFromPresets_; }
    void SetDoNotLoadControllersFromPresets(bool on) noexcept { doNotLoadFromPresets_ = on; }
    bool IsProgramChangeEnabled() const noexcept { return programChangeEnabled_; }
    void SetProgramChange(bool on, const YString& folder)
    {
        programChangeEnabled_ = on;
        programChangeFolder_ = folder;
    }
    const YString& GetProgramChangeFolder() const noexcept { return programChangeFolder_; }
    bool IsRightPanelCollapsed() const noexcept { return collapsedRightPanel_; }
    bool IsMultiParameterPanelCollapsed() const noexcept { return collapsedMultiParamLFOPanel_; }
    void SetMultiParameterPanelCollapsed(bool on) noexcept { collapsedMultiParamLFOPanel_ = on; }
    // The current main preset ("CurrentPresetID", "CurrentPresetName").
    YString& GetCurrentPresetID() noexcept { return currentPresetID_; }
    YString& GetCurrentPresetName() noexcept { return currentPresetName_; }
    // The current controller preset, kept with the controllers so that it
    // outlives the MIDI settings window whose preset manager points at it.
    YString& GetControllersPresetID() noexcept { return controllersPresetID_; }
    YString& GetControllersPresetName() noexcept { return controllersPresetName_; }

    // --- Presets (main thread; see YAdapterPresets.cpp) ----------------------------
    // The preset's "name", or "Unnamed preset".
    virtual YString GetPresetName(YXMLItem& preset);
    // Names the preset (unless quiet) and writes the settings into it; false
    // when the user cancels the name.
    virtual bool SavePreset(YXMLItem& preset, int32_t presetCount, bool quiet);
    // Applies the preset's settings and sends every value to the host; false
    // when the settings did not load whole (what loaded stays).
    virtual bool LoadPreset(YXMLItem& preset);
    // The calling thread's SavePreset and LoadPreset under way: a state that
    // a host loads on another thread meanwhile is no preset.
    int32_t GetPresetLoadDepth() const noexcept;
    // Program changes select presets of the program-change folder, when that
    // is on; false when it is off or the folder takes no change (missing or
    // empty): the program change is then someone else's.
    virtual bool SelectProgramInFolder(int32_t program);

    // --- Active presets (main thread; see YAdapterActivePresets.cpp) ---------------
    struct ActivePreset
    {
        YString name;
        YString data; // a settings document: hexadecimal of zlib-compressed or plain XML
    };
    // Reads the active-preset file once; told whether no default settings
    // were loaded (then the first active preset is loaded).
    virtual void LoadActivePresets(bool noDefaultSettings);
    // Loads the active preset at the current active index.
    void LoadActivePreset();
    void ActualiseActivePresetsAfterLoading();
    // The active-preset file: the global data folder and the product name
    // followed by "presets.active"; may be changed (before Initialize).
    YString GetActivePresetsPath() const;
    void SetActivePresetsFolder(const YString& folder) { activePresetsFolder_ = folder; }
    bool AreActivePresetsEnabled() const noexcept { return activePresetsOn_; }
    const std::vector<ActivePreset>& GetActivePresets() const noexcept { return activePresets_; }
    int32_t GetCurrentActivePreset() const noexcept { return currentActivePreset_; }
    void SetCurrentActivePreset(int32_t index) noexcept { currentActivePreset_ = index; }
    const YString& GetCurrentActivePresetName() const noexcept { return currentActivePresetName_; }
    bool IsEditMode() const noexcept { return editMode_; }
    void SetEditMode(bool on) noexcept { editMode_ = on; }
    bool IsActivePresetAutoLoad() const noexcept { return activePresetAutoLoad_; }
    void SetActivePresetAutoLoad(bool on) noexcept { activePresetAutoLoad_ = on; }
    // The easy screen of the editor, while one exists (null: none).
    void SetEasyScreenView(YEasyScreenView* view) noexcept { easyScreenView_ = view; }
    YEasyScreenView* GetEasyScreenView() const noexcept { return easyScreenView_; }
    // Brings the editor into the requested mode: on a change of mode the
    // size of the screen left is kept and the other screen's size applied;
    // the easy screen is built afresh each time it is shown. Nothing without
    // active presets or an editor that shows them.
    void ActualiseEditMode();
    // Gives an open editor the kept size of the screen it shows (a size never
    // kept leaves the editor as it is).
    void ApplyEditorSize();
    // Brings the controls of the multiparameter (an index outside the list:
    // nothing) in step with it.
    void UpdateMultiParameterControls(int32_t index);

    // --- Documentation (GUI thread, documentation mode; see YAdapterDocumentation.cpp)
    // Before each screenshot of the editor the easy screen is shown.
    void PrepareGenerateDoc() override;
    // With active presets, unless the edit screen's page is being made: the
    // easy screen, with the active presets' help after the editor's own (the
    // editor's own help is kept once, until ForgetDocumentedHelp).
    void DocumentActivePresets() override;
    // While the edit screen's page is being made DocumentActivePresets
    // leaves the screen and the help alone.
    void SetDocumentingEditScreen(bool on) noexcept { documentingEditScreen_ = on; }
    // Gives the editor the help kept by DocumentActivePresets back (nothing
    // when none is kept).
    void RestoreDocumentedHelp();
    void ForgetDocumentedHelp() noexcept { documentedHelp_.reset(); }

    // --- Randomisation (main thread; see YAdapterRandomize.cpp) -----------------------
    virtual void GenerateRandomLFOSettings();
    virtual void GenerateRandomSettings(double amount);
    virtual void GenerateRandomSettingsSmart(bool full);
    virtual void GenerateRandomSettingsForMultiParameters(double amount);
    // Modulators, multiparameters and the arpeggiator made up afresh.
    void GenerateSubSystemRandomSettings();
    int32_t GetRandomizingDepth() const noexcept { return randomizingDepth_; }

    // --- Target upkeep -------------------------------------------------------------
    // The effect's dynamic parameters changed: their objects are made again
    // and every modulation target and mapping follows its parameter's name.
    virtual void RefreshParameterReferences();
    // The effect loaded settings of its dynamic parameters.
    virtual void NotifyParameterObjectsAfterLoad();
    // Every modulator's and multiparameter's targets, every mapping's and
    // note controller's parameter looked up again by name.
    void ValidateTargets();

protected:
    YAdapterFactory& Factory() const noexcept { return factory_; }

private:
    // PrepareForProcessing's steps. A piece of every modulator, in list
    // order, under the shared target lock.
    void ProcessModulatorsPiece(float** inputs, int32_t count);
    // The input's and the side chain's views (and the true-peak view while
    // no output meters are chosen) read a piece before the effect; called
    // only while the meters are fed, with inputs, which it does not check.
    void FeedInputMeters(float** inputs, int32_t count);

    // Kept with the plug-in, so that its editor finds the adapter.
    struct Self
    {
        YAudioEffectPluginToAudioPluginAdapter* adapter = nullptr;
    };

    void InitializeSteps(YPluginSystem& system, const Identity& identity, YPluginInterfaceFunction interfaceFunction,
                         const YPluginEditorSize& editorMinimumSize);
    // Objects of one plain record; null when the record makes none.
    std::unique_ptr<ParameterBase> CreatePlainParameter(YPluginParameterInfo& record, YString& groupPath,
                                                        YString& sectionPrefix);
    // The objects of one special record (kinds above 6 make none); throws
    // "A special parameter has no object of its kind." for a record without
    // an object of the class its kind names.
    void CreateSpecialParameters(YPluginSpecialParameter& record, const YString& prefix, bool dynamic);
    // The objects of a record of kinds 0 to 5 whose object is of its kind's
    // class; false for other objects.
    bool CreateKnownSpecialParameter(YPluginSpecialParameter& record, const YString& prefix, bool dynamic);
    void CreatePresetTriggerParameters();
    void CreateModulatorParameters();
    void CreateMultiParameterParameters();
    void CreateControllerParameters();
    // A plain parameter object over one of the adapter's records, under the
    // group prefix with the order key; the record links back to it.
    ParameterBaseCustom& CreateCustomParameter(YPluginParameterInfo& record, const YString& groupPrefix,
                                               int32_t orderKey);
    // A multiparameter's value was set: its targets follow at once.
    void OnMultiParameterValueSet(const YOnNotifyParams& params);
    // The effect reports a change of what it makes of the host context (main
    // thread): a plug-in without inputs computes its output gain again.
    void OnHostContextChanged(const YOnNotifyParams& params);
    // A modulator's "Enabled" was set (any thread): every modulator applies
    // a changed switch under the processing lock, and the host hears of it.
    void OnModulatorEnableSet(const YOnNotifyParams& params);
    // Makes the buffers of every modulator that is on or has targets, so that
    // a host's automation of its switch finds it ready (set-up and state
    // loads, main or host thread).
    void PrepareModulatorsInUse();
    // A follower setting of a modulator changed (main thread): the editors
    // repaint, and one restart of the modulators is posted for all changes
    // until it runs.
    void OnModulatorFollowerChanged(const YOnNotifyParams& params);
    void RestartModulatorsForFollower(const YOnNotifyParams& params);
    // The parameter objects of one of a modulator's compound objects, with
    // the editor repaint as their changed handler, kept by the modulator too.
    void CreateModulatorObjectParameters(int32_t index, YPublishedKind kind);
    // Repaints every modulator's open editor (main thread).
    void OnModulatorEditorsChanged(const YOnNotifyParams& params);
    // The effect's output channels that meters take.
    int32_t MeteredChannelCount();
    // The host context's mid/side flag from the requested channel mode.
    void UpdateMidSideFlag() noexcept;
    // A controller-heard or note-heard record for the main thread, while a
    // MIDI settings window listens. Any thread (the audio thread as MIDI arrives).
    void PostReceived(YPluginNotification::Kind kind, int32_t c, int32_t source) noexcept;
    void DeliverReceived(const YPluginNotification& notification,
                         YEvent<YOnItemParams<YMIDIReceived>, YHandlerNoAdditionals>& event);
    void PostPresetChange(int direction) noexcept;
    void OnNotification(const YPluginNotification& notification) override;
    // Sets the parameter of every enabled note controller in a frequency
    // mode on channel c from the last note.
    void FollowBend(int32_t c);

    YAdapterFactory& factory_;
    std::unique_ptr<YAdapterPresetManager> modulatorSetPresets_;
    YEvent<YOnItemParams<YMIDIReceived>, YHandlerNoAdditionals> noteReceivedEvent_;
    YEvent<YOnItemParams<YMIDIReceived>, YHandlerNoAdditionals> controllerReceivedEvent_;
    std::atomic<bool> heardListened_{false}; // a MIDI settings window listens
    bool controllersEnabled_ = false;        // "ControllersEnabled"
    bool noteControllersEnabled_ = false;    // "NoteControllersEnabled"
    bool dynamicSet_ = false;                // the effect's second parameter set is rebuilt on request
    bool gainReportFlag_ = false;            // the effect asked for gain reports
    bool metersEnabled_ = true;              // the editor builds the meter panel
    bool meterPanelShown_ = true;            // the editor showed it
    MeterSelection meterSelection_;
    int32_t meterChannelLimit_ = 2;
    int32_t maxChannelsPerBus_ = 8;
    int32_t minimumChannelCount_ = 8;
    bool midiFeatures_ = true;            // the main presets, the preset triggers, program changes
    bool activePresetsAvailable_ = false; // the multiparameters were made
    bool activePresetsOn_ = false;        // made with them; off when the active-preset file is missing
    YPluginHostContext hostContext_;
    std::unique_ptr<YAudioEffectPluginHost> effectHost_;
    YAudioEffectPlugin* effect_ = nullptr; // destroyed with its host object
    YParameterPanel* parameterPanel_ = nullptr;
    YParameterIndexTable mainIndexTable_;
    YParameterIndexTable dynamicIndexTable_;
    std::unique_ptr<YAdapterMeters> meters_;
    bool extendedMeters_ = true;
    bool levelDetectorView_ = false;
    static constexpr int32_t kMaxMeterDelayLines = 128;
    std::unique_ptr<YArrayQueue<float>[]> meterDelays_;
    std::unique_ptr<YArrayQueue<float>[]> sideChainMeterDelays_;
    int32_t meterDelayCount_ = 0; // lines in each of the two

    // Processing (audio thread, under the processing lock).
    YMIDIState transport_; // the copy handed to the modulation and the effect
    int32_t effectLongestPiece_ = 1;
    bool modulationActive_ = false;
    int32_t maxLFOBlockSize_ = kMaxLFOBlockSize; // "MaxLFOBlockSize"

    std::vector<std::unique_ptr<YAdapterModulator>> modulators_;
    std::vector<uint8_t> modulatorsWereEnabled_; // at the previous block
    bool modulatorsOn_ = false;                  // set when the modulators are made
    bool sideChainAdded_ = false;
    std::vector<std::unique_ptr<YAdapterMultiParameter>> multiParameters_;
    std::vector<std::unique_ptr<YMIDIControllerItem>> controllerItems_;
    std::vector<std::unique_ptr<YMIDINoteControllerItem>> noteControllerItems_;
    // The host's values of each item of the four lists above, by index.
    std::vector<YItemHostValues> modulatorValues_;
    std::vector<YItemHostValues> multiParameterValues_;
    std::vector<YItemHostValues> controllerValues_;
    std::vector<YItemHostValues> noteControllerValues_;
    std::unique_ptr<YAdapterArpeggiator> arpeggiator_;

    int32_t heldNotes_ = 0;
    int8_t lastNote_ = 0;
    bool midiControllerFeature_ = true; // the preset triggers act
    PresetController presetController_; // "PreviousNextPresetController"
    YPluginParameterInfo previousPresetTrigger_;
    YPluginParameterInfo nextPresetTrigger_;
    bool programChangeEnabled_ = false;       // "ProgramChange" "Enabled"
    YString programChangeFolder_{"PROGRAMS"}; // "ProgramChange" "Folder"
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals> presetChangeEvent_;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> bypassChangedEvent_;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> followerRestartEvent_;
    // The changed event of every modulator object whose change repaints the
    // modulators' editors (OnModulatorEditorsChanged), shared by them.
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> modulatorEditorsChanged_;
    // The changed event of every follower record's object, shared by them:
    // any of their changes restarts the modulators alike
    // (OnModulatorFollowerChanged).
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> modulatorFollowerChanged_;
    std::unique_ptr<YAdapterPresetManager> mainPresets_;

    // Settings document fields (main thread).
    uint32_t stateVersion_ = kStateVersion;      // "Version"
    YPluginEditorSize editorSize_;               // "EditorSize"
    YPluginEditorSize editorSizeEasy_;           // "EditorSizeEasy"
    std::atomic<bool> editorSizePending_{false}; // a load brought sizes the editor has not taken
    std::atomic<bool> modulatorsEnabled_{true};  // "LFOs" "Enabled"
    bool doNotLoadFromPresets_ = false;          // "Controllers" "DoNotLoadFromPresets"
    YString controllersPresetID_;                // the controller set's current preset
    YString controllersPresetName_;
    YString currentPresetID_; // the current main preset
    YString currentPresetName_;
    bool collapsedRightPanel_ = true;          // "CollapsedRightPanel"
    bool collapsedMultiParamLFOPanel_ = false; // "CollapsedMultiParamLFOPanel"
    int32_t presetLoadDepth_ = 0;              // SavePreset and LoadPreset under way on presetThread_
    // The thread (YBlockScope's token) whose preset operation is under way.
    std::atomic<const void*> presetThread_{nullptr};
    // A settings load failed part-way since the last preset load began; host
    // state loads on another thread may set it too.
    std::atomic<bool> settingsLoadFailed_{false};
    int32_t randomizingDepth_ = 0; // randomisations under way

    // Active presets (main thread).
    YString activePresetsFolder_; // empty: the global data folder
    std::vector<ActivePreset> activePresets_;
    int32_t currentActivePreset_ = -1;
    YString currentActivePresetName_;
    bool editMode_ = true;
    bool activePresetAutoLoad_ = true;
    uint8_t shownEditMode_ = 255;               // nothing shown yet
    YEasyScreenView* easyScreenView_ = nullptr; // the editor's, GUI thread
    // The documentation hooks (GUI thread).
    std::optional<YString> documentedHelp_; // the editor's help before the active presets' was added
    bool documentingEditScreen_ = false;
    // Last, so the windows go before the objects they edit.
    std::unique_ptr<YObject> editorWindows_;
};
