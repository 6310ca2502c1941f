#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/core/YObject.h"
#include "framework/dsp/YMIDIProcessorBase.h"
#include "plugin/adapter/YParameterTarget.h"

class YADSR;
class YADSREditor;
struct YMultiParameterRecords;
class YAdapterPresetManager;
class YAudioPlugin;
class YAutomationAdapter;
class YSignalGenerator;
class YSignalGeneratorEditor;
struct YPluginParameterInfo;

// What the adapter does when a published modulator record moves.
enum class YPublishedRecordRole : int32_t
{
    Plain = 0,    // nothing beyond the value
    Enable = 1,   // the modulator's "Enabled": the switch is applied at once
    Follower = 2, // a follower time or filter: the modulators start afresh
    Repaint = 3,  // a setting its editor shows: the modulators' open editors are repainted
};

// What an entry of a modulator's published list stands for.
enum class YPublishedKind : int32_t
{
    Record = 0,   // the record
    Shape = 1,    // the signal generator's four groups ("Shape"), in this place of the list
    Envelope = 2, // the envelope's ADSR ("Envelope"), in this place of the list
};

// One of a modulator's records that the adapter publishes to the host, with
// the order key its parameter object sorts by; or the place of one of its
// compound objects (no record, the adapter's own order keys).
struct YPublishedRecord
{
    YPluginParameterInfo* record = nullptr; // the modulator's; not owned
    int32_t orderKey = 0;
    YPublishedRecordRole role = YPublishedRecordRole::Plain;
    YPublishedKind kind = YPublishedKind::Record;
};
class YMIDIState;
struct YStoreContext;

// What the adapter needs of the modulation subsystem's objects: the
// modulators, the multiparameters and the arpeggiator. The adapter owns them
// (made by its YAdapterFactory) and drives them through these operations; the
// modulation subsystem implements them.
//
// Threads: set-up, learning and the preset managers on the main thread (or
// while no block runs); the per-piece and per-block operations on the audio
// thread inside the plug-in's processing lock, allocating nothing.

// A modulator: an LFO, an envelope, a follower, a randomiser or a pitch
// tracker that moves its target parameters. It owns its preset manager and
// its target list, which is the one list the host's parameters, the settings
// document and processing all see.
//
// Locks: whoever changes the targets, or writes target parameters from
// outside a block, takes the plug-in's processing lock before
// ModulatorTargetListLock.
class YAdapterModulator : public YObject
{
public:
    virtual bool IsEnabled() const noexcept = 0;
    // While learning, every parameter the user moves becomes a target.
    virtual bool IsLearning() const noexcept = 0;
    // Whether switching the modulator off puts its targets back.
    virtual bool RestoresWhenDisabled() const noexcept = 0;
    // Puts every target back to its value from before modulation.
    virtual void RestoreTargets() = 0;
    // Starts afresh at the internal sample rate.
    virtual void Reinitialize(double sampleRate) = 0;
    // A parameter moved by the user while the modulator learns (nothing
    // otherwise): becomes a target, or widens its learned range.
    virtual void LearnTarget(int32_t parameterIndex, double value) = 0;
    // The processor that restarts the modulator on MIDI; attached to the
    // plug-in's MIDI tree. Null when there is none.
    virtual YMIDIProcessorBase* GetMIDIResetProcessor() noexcept = 0;
    virtual YAdapterPresetManager* GetPresetManager() noexcept = 0;
    // The presets of its target list; null when it keeps none.
    virtual YAdapterPresetManager* GetTargetListPresetManager() noexcept { return nullptr; }
    // The buffers a running modulator needs (signal generators, FFTs) are
    // made when first wanted. PrepareBuffers makes them (any thread outside a
    // block: it allocates, then puts them in place as a settings change;
    // nothing when they exist); HasBuffers tells any thread. A modulator without them does not
    // run: a block that finds it enabled asks the main thread for them once
    // (RequestBuffers: audio thread, true the first time it is asked); a
    // request that could not be passed on is handed back
    // (ReturnBufferRequest), so a later block asks again.
    virtual void PrepareBuffers() {}
    virtual bool HasBuffers() const noexcept { return true; }
    virtual bool RequestBuffers() noexcept { return false; }
    virtual void ReturnBufferRequest() noexcept {}
    // What a piece does with the modulator: skips it (off or learning), runs
    // it, or has it ask for its buffers. The three checks in one call, made
    // for every modulator in every piece.
    enum class PieceRole : uint8_t
    {
        Skip,
        Run,
        AskForBuffers
    };
    virtual PieceRole GetPieceRole() const noexcept { return PieceRoleOf(*this); }
    // Runs over one piece of count samples and moves the targets.
    virtual void ProcessPiece(float* const* inputs, int32_t count, const YMIDIState& transport) = 0;

    // Settings (main thread, under the plug-in's locks). The element of the
    // modulator in the settings document, both directions, targets included.
    virtual void StoreSettings(const YStoreContext& context, YAudioPlugin& plugin) = 0;
    // Back to the settings of a new modulator (its element was missing).
    virtual void ResetSettings() = 0;
    // Switches the modulator on or off; off gives a running modulator's
    // targets their values from before modulation back.
    virtual void SetEnabled(bool /*on*/) {}
    // The "Enabled" record moved: when it differs from the state last
    // applied, applies it (on backs the targets' values up, off puts them
    // back). Whether anything changed.
    virtual bool ApplyEnableChange() { return false; }
    // Draws new targets and settings for the modulator.
    virtual void Randomize() {}
    // Forgets its current preset and deletes the editor object it owns.
    virtual void ForgetPreset() {}
    // The records the host sees as the modulator's parameters, in their
    // order ("Enabled", the target values, "Frequency", ...); none here.
    virtual void ListPublishedRecords(std::vector<YPublishedRecord>& /*records*/) {}
    // The compound objects behind the list's Shape and Envelope entries: the
    // LFO shape's generator and the envelope's ADSR (null when there is
    // none), with the slots where the open editor keeps the controls that
    // show them (the slots stay valid for the modulator's life).
    virtual YSignalGenerator* GetShapeGenerator() noexcept { return nullptr; }
    virtual YSignalGeneratorEditor* const* GetShapeEditorSlot() const noexcept { return nullptr; }
    virtual YADSR* GetEnvelopeADSR() noexcept { return nullptr; }
    virtual YADSREditor* const* GetEnvelopeEditorSlot() const noexcept { return nullptr; }
    // Keeps one of the parameter objects made for its compound objects (not
    // owned: the plug-in owns it and outlives the modulator's use of it), so
    // an editor that opens can connect them.
    virtual void AddSpecialParameter(YAutomationAdapter& /*object*/) {}
    // The one of them made for the envelope's ADSR, whose last value (a
    // reserved number the ADSR does not hold) the modulator's settings keep.
    virtual void SetEnvelopeParameter(YAutomationAdapter& /*object*/) {}
    // Main thread: repaints the modulator's editor controls that are open.
    virtual void RepaintEditor() {}
    // Points every target at the parameter its name identifies; a target
    // whose parameter is gone is dropped (the first one takes over the next
    // one, or is switched off when alone).
    virtual void ValidateTargets(YAudioPlugin& plugin) = 0;

    // Whether the settings document keeps the modulator.
    bool IsInUse() const noexcept { return HasStoredTargets(); }

    // Called for every modulator at the start of each host block, before its
    // first piece (audio thread).
    virtual void BeginBlock() noexcept {}
    // Called for every modulator that begins pieces, in list order, at the
    // start of each piece before any modulator runs (audio thread).
    virtual void BeginPiece() noexcept {}
    // Whether BeginPiece has work to do; fixed when the modulator is made,
    // so that a piece calls only those that have.
    bool BeginsPieces() const noexcept { return beginsPieces_; }

    // Settings. Whether the modulator has anything worth storing (more than
    // one target, or an enabled one); the settings exchange with the
    // context's item, full with Enabled and the targets (the plug-in's
    // state), else without them (a modulator preset).
    virtual bool HasStoredTargets() const noexcept = 0;
    virtual void StoreSettings(const YStoreContext& /*context*/, bool /*full*/) {}

protected:
    void SetBeginsPieces(bool on) noexcept { beginsPieces_ = on; }

    // The piece role from a modulator's own checks: a final class passes
    // itself and the three calls are direct.
    template <class Modulator>
    static PieceRole PieceRoleOf(const Modulator& modulator) noexcept
    {
        if (!modulator.IsEnabled() || modulator.IsLearning())
            return PieceRole::Skip;
        return modulator.HasBuffers() ? PieceRole::Run : PieceRole::AskForBuffers;
    }

private:
    bool beginsPieces_ = true;
};

// One control (a position 0..1) that drives a list of target parameters.
// The multiparameter keeps its settings, targets and records itself; the
// adapter publishes the records, stores the settings and applies the
// position.
class YAdapterMultiParameter : public YObject
{
public:
    // The multiparameter's name (its settings' "Name").
    virtual YString GetName() const = 0;
    // Whether its targets are still following a position change.
    virtual bool IsMoving() const noexcept = 0;
    virtual bool IsLearning() const noexcept = 0;
    // Keeps the internal sample rate and starts from the present position.
    virtual void Prepare(double sampleRate) = 0;
    virtual void LearnTarget(int32_t parameterIndex, double value) = 0;
    virtual YAdapterPresetManager* GetPresetManager() noexcept = 0;
    // Moves the targets over one piece of count samples.
    virtual void ProcessPiece(int32_t count) = 0;
    // Forgets its current preset and deletes the editor object it owns.
    virtual void ForgetPreset() {}

    // The records the host sees (false: none, the multiparameter has no
    // parameters). Main thread, once, while the adapter builds its lists.
    virtual bool GetPublishedRecords(YMultiParameterRecords& /*records*/) { return false; }
    // The parameter object the adapter made over the position record; it
    // sends the multiparameter's automation.
    virtual void SetValueParameter(YAutomationAdapter* /*parameter*/) noexcept {}
    // The position record ("Value"), or null.
    virtual YPluginParameterInfo* GetValueRecord() noexcept { return nullptr; }
    // Sends the position to every enabled target; sendAutomation also sends
    // the position to the host. Under the processing lock.
    virtual void ApplyValue(bool /*sendAutomation*/) {}
    // Points the targets at their parameters by name after the plug-in's
    // parameter set changed, dropping those whose parameter is gone.
    virtual void ValidateTargets(YAudioPlugin& /*plugin*/) {}

    // The settings exchange with the context's item: the element of the
    // settings document, a multiparameter preset, the menu's reordering.
    virtual void StoreSettings(const YStoreContext& /*context*/) {}
    // Whether the settings document keeps the multiparameter (more than one
    // target, or an enabled one).
    virtual bool IsInUse() const noexcept { return false; }
    // Back to a fresh multiparameter: its element was missing, or everything
    // was randomised.
    virtual void ResetSettings() {}
};

// The records of a multiparameter that the host sees, in the order the
// adapter publishes them; all belong to the multiparameter.
struct YMultiParameterRecords
{
    YPluginParameterInfo* value = nullptr;                 // the position, "MultiParameter " + number
    std::array<YPluginParameterInfo*, 3> firstTarget = {}; // its first target's Value, MaxValue, Range
    YPluginParameterInfo* switchTime = nullptr;
    YPluginParameterInfo* speed = nullptr;
    std::array<YPluginParameterInfo*, 9> furtherTargets = {}; // Value, MaxValue, Range of targets 2 to 4
};

// The arpeggiator: a MIDI processor that turns held notes into patterns.
class YAdapterArpeggiator : public YMIDIProcessorBase
{
public:
    // Whether notes go through the arpeggiator.
    virtual bool IsOn() const noexcept = 0;
    // Forgets its running state (start values, steps, counters).
    virtual void ResetRunningState() = 0;
    virtual void ProcessPiece(int32_t count, const YMIDIState& transport) = 0;
    // Its settings in the "Arp" element (both directions).
    virtual void StoreSettings(const YStoreContext& /*context*/) {}
    // Takes a random preset from its own presets.
    virtual void LoadRandomPreset() {}
    // Forgets its current preset and deletes its editor object.
    virtual void ForgetPreset() {}
};
