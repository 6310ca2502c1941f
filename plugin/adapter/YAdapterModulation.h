#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YObject.h"
#include "framework/dsp/YMIDIProcessorBase.h"
#include "plugin/adapter/YMultiParameterState.h"
#include "plugin/adapter/YParameterTarget.h"

class YAdapterPresetManager;
class YAudioPlugin;
struct YPluginParameterInfo;

// What the adapter does when a published modulator record moves.
enum class YPublishedRecordRole : int32_t
{
    Plain = 0,    // nothing beyond the value
    Enable = 1,   // the modulator's "Enabled": the switch is applied at once
    Follower = 2, // a follower time or filter: the modulators start afresh
};

// One of a modulator's records that the adapter publishes to the host, with
// the order key its parameter object sorts by.
struct YPublishedRecord
{
    YPluginParameterInfo* record = nullptr; // the modulator's; not owned
    int32_t orderKey = 0;
    YPublishedRecordRole role = YPublishedRecordRole::Plain;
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
    // Points every target at the parameter its name identifies; a target
    // whose parameter is gone is dropped (the first one takes over the next
    // one, or is switched off when alone).
    virtual void ValidateTargets(YAudioPlugin& plugin) = 0;

    // Whether the settings document keeps the modulator.
    bool IsInUse() const noexcept { return HasStoredTargets(); }

    // Called for every modulator, in list order, at the start of each piece
    // before any modulator runs (audio thread).
    virtual void BeginPiece() noexcept {}

    // Settings. Whether the modulator has anything worth storing (more than
    // one target, or an enabled one); the settings exchange with the
    // context's item, full with Enabled and the targets (the plug-in's
    // state), else without them (a modulator preset).
    virtual bool HasStoredTargets() const noexcept = 0;
    virtual void StoreSettings(const YStoreContext& /*context*/, bool /*full*/) {}
};

// One control (a position 0..1) that drives a list of target parameters.
class YAdapterMultiParameter : public YObject
{
public:
    // The multiparameter's name (its state's "Name").
    virtual YString GetName() const { return state_.name; }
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

    // The settings, the targets and the value rules.
    YMultiParameterState& GetState() noexcept { return state_; }
    const YMultiParameterState& GetState() const noexcept { return state_; }

    // The settings exchange with the context's item (a multiparameter preset,
    // the menu's reordering).
    virtual void StoreSettings(const YStoreContext& /*context*/) {}

    // The settings document's side: whether it keeps the multiparameter
    // (more than one target, or an enabled one), its element both ways, and
    // back to a fresh multiparameter when the element is missing. This base
    // keeps them in its state; a multiparameter with settings and targets of
    // its own overrides all three.
    virtual bool IsInUse() const noexcept { return state_.targets.IsInUse(); }
    virtual void StoreSettings(const YStoreContext& context, YAudioPlugin& plugin) { state_.Store(context, plugin); }
    virtual void ResetSettings() { state_.Reset(); }

private:
    YMultiParameterState state_;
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
