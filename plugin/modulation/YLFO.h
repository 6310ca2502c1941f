#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YDynamicsProcessorFollower.h"
#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "framework/dsp/YMIDIResetProcessor.h"
#include "framework/dsp/YMIDIState.h"
#include "framework/dsp/YPitchDetectorFFT.h"
#include "framework/dsp/YPitchQuantizer.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "plugin/adapter/YAdapterFactory.h"
#include "plugin/adapter/YAdapterModulation.h"
#include "plugin/core/YAudioPluginHostSync.h"
#include "plugin/modulation/YLFOEnums.h"
#include "plugin/modulation/YModulationShared.h"
#include "plugin/modulation/YModulationTarget.h"
#include "plugin/modulation/YParameterToEditContainer.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YAutomationAdapter;
class YXMLItem;

// A modulator: once per processing piece it computes one control value in
// −1..1 from its source (the LFO shape, the audio level follower, the ADSR
// envelope, the random generator or the pitch follower) and writes it into
// its target parameters.
//
// Threads: ProcessPiece, BeginPiece and the MIDI part run on the audio thread
// inside the plug-in's processing lock and allocate nothing; the settings
// (records, flags, the settings exchange, learning, Reinitialize) change on
// the main thread or the host's state calls while no block runs, except the
// target lists, which both sides change or read under the modulator lock.
class YLFO final : public YAdapterModulator, public YParameterToEditContainer<YLFOParameter>
{
public:
    static constexpr int32_t kTableSize = YSignalGeneratorSettings::kTableSize;
    static constexpr int32_t kMaxChannels = 8;
    static constexpr int32_t kSideChainOffset = 8; // where the side-chain inputs start
    static constexpr int32_t kWorkLength = 1024;   // samples the follower handles at once
    // The note-60 reference frequency of the pitch follower.
    static constexpr double kNoteReferenceFrequency = 523.2511306011972;

    // The follower's records and switches.
    struct Follower
    {
        YPluginParameterInfo lfoModulation, levelMin, levelMax, attack, release, hold, rmsLength, phaseShift,
            intervalSize, threshold, bandPassMin, bandPassMax, bandPassQ;
        bool project = false;
        bool maximize = false;
        YLFOFollowerMode mode = YLFOFollowerMode::Logarithmic;
    };
    // The ADSR envelope's records and switches.
    struct Envelope
    {
        YPluginParameterInfo lfoModulation, thresholdOn, thresholdOff, rmsLength, phaseShift, intervalSize;
        bool project = false;
        YLFOEnvelopeMode trigger = YLFOEnvelopeMode::Audio;
        YLFOEnvelopeAction actionOn = YLFOEnvelopeAction::StartSingle;
        YLFOEnvelopeAction actionOff = YLFOEnvelopeAction::StopSingle;
    };
    struct Random
    {
        YPluginParameterInfo lfoModulation, speed, smoothness, phaseShift, intervalSize;
        YLFORandomMode mode = YLFORandomMode::Smooth;
        bool syncToLFO = false;
        bool project = false;
    };
    struct Pitch
    {
        YPluginParameterInfo lfoModulation, shiftOctaves, shiftSemitones, shiftCents, minFrequency, maxFrequency,
            minFrequencyRec, maxFrequencyRec, stabilization, speed, threshold, accuracy, autoTuneSpeed, autoTuneDepth;
        bool autoTuneEnable = false;
    };

    // The name of its settings' preset manager (and store file).
    static constexpr const char* kPresetManagerName = "YModulator";

    // plugin may be null (a modulator without a plug-in moves nothing);
    // shared is the adapter's shared state (made afresh when null).
    YLFO(YAudioPlugin* plugin, int32_t index, std::shared_ptr<YModulationShared> shared = nullptr);
    ~YLFO() override;

    // --- The adapter's seam -----------------------------------------------------
    bool IsEnabled() const noexcept override { return enabledRecord.GetBoolValue() != 0; }
    bool IsLearning() const noexcept override { return learning_; }
    bool RestoresWhenDisabled() const noexcept override { return restoreWhenDisabled; }
    // Gives every enabled target with a backup its backup back.
    void RestoreTargets() override;
    void Reinitialize(double sampleRate) override;
    void LearnTarget(int32_t parameterIndex, double value) override { LearnTargetParameter(parameterIndex, value); }
    void PrepareBuffers() override;
    bool HasBuffers() const noexcept override { return buffersReady_.load(std::memory_order_acquire); }
    bool RequestBuffers() noexcept override { return !buffersRequested_.exchange(true, std::memory_order_relaxed); }
    PieceRole GetPieceRole() const noexcept override { return PieceRoleOf(*this); }
    void ReturnBufferRequest() noexcept override { buffersRequested_.store(false, std::memory_order_relaxed); }
    YMIDIProcessorBase* GetMIDIResetProcessor() noexcept override { return &midiReset_; }
    YAdapterPresetManager* GetPresetManager() noexcept override { return presets_.get(); }
    YAdapterPresetManager* GetTargetListPresetManager() noexcept override { return targetListPresets_.get(); }
    // Replaces the managers of its settings' and its target list's presets
    // (the preset subsystem's); the settings' one is named "YModulator".
    void UsePresetManagers(std::unique_ptr<YAdapterPresetManager> settings,
                           std::unique_ptr<YAdapterPresetManager> targetList);
    void ProcessPiece(float* const* inputs, int32_t count, const YMIDIState& transport) override;
    void BeginBlock() noexcept override { shapeUpdateDue_ = true; }
    void BeginPiece() noexcept override;
    bool HasStoredTargets() const noexcept override;
    void ResetSettings() override { CreateLFOParameters(); }
    void StoreSettings(const YStoreContext& context, bool full) override;
    // Switching on makes the buffers and backs up the targets' values;
    // switching off gives a running modulator's targets their backups back.
    // Takes the processing lock, then the modulator lock.
    void SetEnabled(bool on) override;
    bool ApplyEnableChange() override;
    // New random targets and settings (see RandomizeModulator).
    void Randomize() override;
    void ForgetPreset() override;
    // "Enabled", the targets' values, "Frequency", the host sync, the shape,
    // then the side-chain, automation, follower and envelope records, the
    // envelope's ADSR, the randomiser and pitch records, each record with its
    // order key.
    void ListPublishedRecords(std::vector<YPublishedRecord>& records) override;
    YSignalGenerator* GetShapeGenerator() noexcept override { return &shape; }
    YSignalGeneratorEditor* const* GetShapeEditorSlot() const noexcept override { return &shapeEditor; }
    YADSR* GetEnvelopeADSR() noexcept override { return &adsr; }
    YADSREditor* const* GetEnvelopeEditorSlot() const noexcept override { return &envelopeEditor; }
    void AddSpecialParameter(YAutomationAdapter& object) override { specialParameters_.push_back(&object); }
    void SetEnvelopeParameter(YAutomationAdapter& object) override { envelopeParameter_ = &object; }
    // The parameter objects of the shape and the envelope, in the order made.
    const std::vector<YAutomationAdapter*>& GetSpecialParameters() const noexcept { return specialParameters_; }
    // Repaints the linked shape and envelope editors.
    void RepaintEditor() override;
    void ValidateTargets(YAudioPlugin& plugin) override;
    // The settings document's element: the full exchange, targets included.
    void StoreSettings(const YStoreContext& context, YAudioPlugin& /*plugin*/) override
    {
        StoreSettings(context, true);
    }
    // The modulator presets' load hook: the partial set (neither Enabled nor
    // the targets); returns 1.
    int32_t LoadFromPreset(YXMLItem& item);

    // --- Settings -------------------------------------------------------------------
    // Back to a fresh modulator: records, flags and targets (the shape, the
    // ADSR, the MIDI reset and the host sync keep their settings). The first
    // call defines the records; later ones reset their values in place.
    void CreateLFOParameters();
    // Applies the enable request: on makes the buffers (outside a block)
    // and backs up every target's current value, off gives the enabled
    // targets with a backup their backups back. Takes the processing lock,
    // then the modulator lock.
    void ApplyEnable(bool on);
    // Applies the follower's time constants (Attack, Release, RMS length,
    // Hold) and sets the side chain up again, and the level detector once the
    // buffers are made; whoever changes them calls it (main thread, while no
    // block runs: it may allocate).
    void UpdateFollower();
    // Gives the envelope's voice room for the ADSR's envelope (after a
    // set-up or a load of the ADSR); a modulator that was never switched on
    // has no voice to run, and gets the room with its buffers.
    void PrepareVoice();
    // The follower's time constants as the records hold them, into settings.
    void CopyFollowerTimes(YDynamicsProcessorFollower::Settings& settings) const noexcept;
    YMIDIResetProcessor& GetMIDIReset() noexcept { return midiReset_; }
    YAdapterPresetManager& GetTargetListPresets() noexcept { return *targetListPresets_; }
    int32_t GetIndex() const noexcept { return index_; }
    // The caption of the modulator's button: "Mod " and its number, "REC" while learning.
    YString GetButtonCaption() const;

    // --- Processing pieces (audio thread) -------------------------------------------
    // One modulator's value for a piece of n samples, written into its
    // targets. The transport is the host's: what reads it takes no positions
    // while the host stands, and a missing tempo as 120 beats per minute.
    void ProcessModulatorBlock(const YMIDIState& transport, float* const* inputs, int32_t n, int32_t channels);
    // The shape table read at z cycles (linear, single precision); p wraps to
    // its fraction when above 1.
    float ShapeLookup(double z) const noexcept;
    // A note for the envelope's MIDI trigger (through the MIDI part).
    void ProcessEnvelopeNote(YMIDINoteEvent& event);
    // The phase restart of the MIDI reset, when enabled.
    void OnMIDIReset() noexcept;

    // The records (public: the adapter's parameter objects and the editor bind to them).
    YPluginParameterInfo enabledRecord, frequency, sideChain, automatedValue;
    Follower follower;
    Envelope envelope;
    Random random;
    Pitch pitch;
    bool hiSpeed = false;
    bool restoreWhenDisabled = false;
    bool automationR = false;
    bool automationW = false;
    int32_t phaseSyncGroup = 0; // 0 none, 1..4
    YLFOMode mode = YLFOMode::Normal;
    bool enableRequest = false;
    bool enabledLastPiece = false;
    // The parameter object of "Automated value", when the adapter published
    // the records (not owned; taken at Reinitialize).
    YAutomationAdapter* automationAdapter = nullptr;

    // Running state.
    double phase = 0.0; // cycles, not wrapped
    double followerValue = 0.0;
    double envelopeValue = 0.0;
    double sampleRate = 0.0;
    double lastPitchValue = 0.0;
    double randomClock = 0.0;
    int32_t triggerState = 0; // held notes (MIDI trigger) or gate 0/1 (audio trigger)
    double gateLevel = 0.0;
    double gateOneMinusK = 0.0;
    double gateK = 0.0;

    // The composed blocks.
    YSignalGenerator shape;
    // The controls of the open editor that show the shape and the envelope's
    // ADSR (not owned); set while the editor is open, null otherwise.
    YSignalGeneratorEditor* shapeEditor = nullptr;
    YADSR adsr;
    YADSREditor* envelopeEditor = nullptr;
    YADSR::Voice voice;
    YAudioPluginHostSync hostSync;
    YDynamicsProcessorFollower levelFollower;
    YDynamicsProcessorFollower::Settings followerSettings;
    YDynamicsProcessorSideChain sideChainFilter;
    YPitchQuantizer quantizer;
    YString currentPresetID, currentPresetName;       // the modulator presets'
    YString targetListPresetID, targetListPresetName; // the target-list presets'

private:
    class ResetPart final : public YMIDIResetProcessor
    {
    public:
        explicit ResetPart(YLFO& owner) : owner_(owner) { SetName("MIDI reset - (Re)Trigger"); }
        void ProcessNote(YMIDINoteEvent& event) override { owner_.ProcessEnvelopeNote(event); }
        void OnMIDIReset(YMIDINoteEvent& /*event*/) override { owner_.OnMIDIReset(); }
        void PassNote(YMIDINoteEvent& event) { YMIDIResetProcessor::ProcessNote(event); }

    private:
        YLFO& owner_;
    };

    // ProcessModulatorBlock's work with the settings held: by the running
    // block (insideBlock), or taken for the piece by RunPieceOutsideBlock.
    void RunPiece(const YMIDIState& transport, float* const* inputs, int32_t n, int32_t channels, bool insideBlock);
    void RunPieceOutsideBlock(const YMIDIState& transport, float* const* inputs, int32_t n, int32_t channels);
    // The level detector afresh for the follower's settings (allocates).
    void ResetDetector();
    // The envelope parameter's reserved value as "Reserved" of the context's
    // item (nothing without the parameter).
    void StoreEnvelopeReserved(const YStoreContext& context);
    // Whether the mode's source reads the audio inputs.
    bool ReadsInputs() const noexcept
    {
        return mode == YLFOMode::Envelope || mode == YLFOMode::MIDIEnvelope || mode == YLFOMode::Pitch;
    }
    // The source value y (−1..1) of Modes 1 to 4.
    double FollowerSource(float* const* inputs, int32_t n, int32_t channels);
    double EnvelopeSource(float* const* inputs, int32_t n, int32_t channels, const YMIDIState& transport);
    double RandomSource(int32_t n, const YMIDIState& transport);
    double PitchSource(float* const* inputs, int32_t n);
    double Project(bool project, double value, const YPluginParameterInfo& shift,
                   const YPluginParameterInfo& size) const noexcept;
    void ActOnEnvelope(YLFOEnvelopeAction action, int32_t offset);
    void ResetVoice() noexcept;
    // Under the modulator lock: the exposed target records into their
    // entries, then every enabled target's value for the source value v;
    // owingRefresh leaves the targets' editor refreshes to the end of the
    // plug-in's block (YLFOParameter::WriteTarget). Inline into the piece:
    // the lock is mostly held already.
    inline void WriteTargets(double v, bool owingRefresh) noexcept;
    // WriteTargets when this thread does not hold the lock already.
    void WriteTargetsUnderOwnLock(double v, bool owingRefresh) noexcept;
    void WriteTargetsLocked(double v, bool owingRefresh) noexcept;
    void WriteTargetListLocked(double v, bool owingRefresh) noexcept;
    // One entry's write, when it is on and has a parameter.
    [[gnu::always_inline]] inline void WriteEntry(YLFOParameter& entry, const YLFOParameter& first, double v,
                                                  bool owingRefresh) noexcept;
    // Whether the plug-in has side-chain inputs ("SideChain" is exchanged
    // only then, and only then do the audio modes read them).
    bool HasSideChainInputs() noexcept;

    int32_t index_;
    std::shared_ptr<YModulationShared> shared_;
    ResetPart midiReset_;
    std::unique_ptr<YAdapterPresetManager> presets_;
    std::unique_ptr<YAdapterPresetManager> targetListPresets_;
    YDynamicsProcessorFollower::ChannelState detector_;
    using FilterStates = std::array<YDynamicsProcessorSideChain::ChannelState, kMaxChannels>;
    std::unique_ptr<FilterStates> filterStates_;       // made with the buffers
    std::vector<float> work_;                          // kMaxChannels × kWorkLength, made with the buffers
    std::unique_ptr<YPitchDetectorFFT> pitchDetector_; // made with the buffers
    std::atomic<bool> buffersReady_{false};
    std::atomic<bool> buffersRequested_{false};
    // A waiting shape update is rendered at the first piece of a block only:
    // a modulator that moves the shape every piece costs one render per block.
    // Audio thread; a piece run outside a block renders at once.
    bool shapeUpdateDue_ = true;
    std::array<double, 3> appliedBandPass_{};
    std::vector<YAutomationAdapter*> specialParameters_; // the plug-in's; not owned
    YAutomationAdapter* envelopeParameter_ = nullptr;    // one of them; null without a plug-in
    double appliedOverlap_ = -1.0;
    bool sideChainPresent_ = false; // taken when processing is set up
    double appliedAutoTune_[2] = {-1.0, -1.0};
    bool recordsDefined_ = false; // CreateLFOParameters ran once
};
