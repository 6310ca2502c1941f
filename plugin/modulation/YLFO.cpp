/*
 * Sets up, switches and resets one modulator, and turns MIDI notes into starts and releases of its
 * envelope voice. The large buffers are made on demand: PrepareBuffers publishes them through
 * buffersReady_, and code that needs the voice or the detector checks HasBuffers first. Switching
 * on saves the targets' current values as backups, and switching off writes them back; both take
 * the settings access before the target list's lock. Notes pass the MIDI reset first and go on to
 * the envelope only in its MIDI mode.
 */
#include "plugin/modulation/YLFO.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/platform/LockGuard.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YModulatorRandomizer.h"

// shared_ is never null after construction, which lets BeginPiece use it without a test.
YLFO::YLFO(YAudioPlugin* plugin, int32_t index, std::shared_ptr<YModulationShared> shared)
    : YParameterToEditContainer<YLFOParameter>(ModulatorTargetListLock()), index_(index),
      shared_(shared ? std::move(shared) : std::make_shared<YModulationShared>()), midiReset_(*this)
{
    plugin_ = plugin;
    // The first modulator starts the shared phase-sync pass of each piece.
    SetBeginsPieces(index_ == 0);
    CreateLFOParameters();
    auto first = std::make_unique<YLFOParameter>();
    // A negative backup means that no value has been saved; the restoring loops skip such entries
    // by testing for backup >= 0.
    first->backup = -1.0;
    first->enabled = false;
    AppendTarget(std::move(first));
    hostSync.DeclareParameters(&hostSync.ownEnable, &hostSync.ownLength, &hostSync.ownType, &hostSync.ownPhase,
                               YString(), false);
    hostSync.UpdateSyncLength();
    ResetVoice();
    // The two weights add up to 1, about 0.9961 and 0.0039. Applied 256 times in a row, the first
    // one decays to 1/e.
    gateK = std::exp(-1.0 / 256.0);
    gateOneMinusK = 1.0 - gateK;
    UsePresetManagers(std::make_unique<YNamedPresetManager>(), std::make_unique<YNamedPresetManager>());
}

// Neither manager may be null: both are attached through their pointers at once.
void YLFO::UsePresetManagers(std::unique_ptr<YAdapterPresetManager> settings,
                             std::unique_ptr<YAdapterPresetManager> targetList)
{
    presets_ = std::move(settings);
    targetListPresets_ = std::move(targetList);
    presets_->Attach(this, kPresetManagerName);
    targetListPresets_->Attach(this, YString());
}

YLFO::~YLFO() = default;

void YLFO::Reinitialize(double rate)
{
    // The negated comparison refuses NaN as well as zero and negative rates.
    if (!(rate > 0.0))
        return;
    sampleRate = rate;
    sideChainPresent_ = HasSideChainInputs();
    adsr.sampleRate = rate;
    adsr.Update();
    PrepareVoice();
    quantizer.rate = rate;
    UpdatePitchQuantizerSpeeds(quantizer);
    // Before the buffers are made there is no detector; PrepareBuffers then gives the new one the
    // rate stored here.
    if (pitchDetector_)
        pitchDetector_->SetSampleRate(rate);
    sideChainFilter.SetSampleRate(rate);
    UpdateFollower();
    appliedOverlap_ = -1.0;
    automationAdapter = automatedValue.parameterObject;
}

void YLFO::UpdateFollower()
{
    // UpdateFollower can run before Reinitialize has set a rate, so 44100 stands in for the zero.
    followerSettings.sampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    CopyFollowerTimes(followerSettings);
    levelFollower.Setup(followerSettings);
    // Follows Setup because InitChannel prepares the detector from the follower just set up.
    // Without buffers the step is left to PrepareBuffers.
    if (HasBuffers())
        ResetDetector();
    sideChainFilter.EnabledSideChain = true;
    sideChainFilter.SetupSideChainFilters(followerSettings.sampleRate);
    if (filterStates_)
        for (auto& state : *filterStates_)
            sideChainFilter.ReleaseChannel(state);
}

void YLFO::PrepareVoice()
{
    if (HasBuffers())
        adsr.PrepareVoice(voice);
}

void YLFO::ResetDetector()
{
    YDynamicsProcessorFollower::ClearChannel(detector_);
    levelFollower.InitChannel(detector_);
}

void YLFO::CopyFollowerTimes(YDynamicsProcessorFollower::Settings& settings) const noexcept
{
    settings.Attack = follower.attack.GetFloatValue();
    settings.Release = follower.release.GetFloatValue();
    settings.RMSLength = follower.rmsLength.GetFloatValue();
    settings.PeakHold = follower.hold.GetFloatValue();
}

void YLFO::PrepareBuffers()
{
    if (HasBuffers())
        return;
    shape.PrepareBuffers();
    adsr.PrepareBuffers();
    // Made before the locks (they allocate); set-ups and blocks read the
    // pointers, so they are put in place as a settings change. A thread that
    // finds them made meanwhile drops its own.
    auto detector = std::make_unique<YPitchDetectorFFT>();
    auto states = std::make_unique<FilterStates>();
    std::vector<float> work(size_t(kMaxChannels * kWorkLength), 0.0f);
    YSettingsChange access(plugin_);
    if (HasBuffers())
        return;
    if (sampleRate > 0.0)
        detector->SetSampleRate(sampleRate);
    for (auto& state : *states)
        sideChainFilter.ReleaseChannel(state); // as the follower's last set-up left them
    // The envelope's voice and the level detector as a set-up leaves them
    // (the one allocation under the locks: a few kilobytes, once).
    adsr.PrepareVoice(voice);
    ResetDetector();
    work_ = std::move(work);
    pitchDetector_ = std::move(detector);
    filterStates_ = std::move(states);
    // Stored last and with release order: a thread whose HasBuffers returns true also sees the
    // voice, work buffer, detector and filter states put in place above.
    buffersReady_.store(true, std::memory_order_release);
}

bool YLFO::HasSideChainInputs() noexcept
{
    // With two channels per bus, two input names mean no side chain and four mean there is one.
    return plugin_ && plugin_->GetInputChannelNames().Count() > plugin_->GetChannelsPerBus();
}

void YLFO::BeginPiece() noexcept
{
    if (index_ == 0)
        shared_->phaseGroups.StartPass();
}

void YLFO::RestoreTargets()
{
    if (!plugin_)
        return;
    YSettingsChange access(plugin_);
    YTargetListAccess guard(plugin_, GetTargetLock());
    if (!guard.IsHeld())
        return;
    for (const auto& entry : targets_)
        if (entry->enabled && entry->backup >= 0.0 && entry->parameterIndex >= 0)
            plugin_->SetParameter(entry->parameterIndex, false, entry->backup);
}

void YLFO::ApplyEnable(bool on)
{
    // A block that switches the modulator on leaves the buffers to the main
    // thread (see RequestBuffers); anywhere else they are made first.
    if (on && !YBlockScope::IsInsideBlock())
        PrepareBuffers();
    // Writing a target may reach a handler that takes the processing lock,
    // so it is taken first here.
    YSettingsChange access(plugin_);
    YTargetListAccess guard(plugin_, GetTargetLock());
    if (!guard.IsHeld())
        return;
    // ApplyEnableChange compares this request with enabledRecord; both are set here, so its next
    // call finds nothing to do.
    enableRequest = on;
    if (on)
    {
        // Switched-off entries are backed up too, so a target enabled while the modulator runs
        // already has a value to go back to.
        if (plugin_)
            for (const auto& entry : targets_)
                if (entry->parameterIndex >= 0)
                    entry->backup = plugin_->GetParameter(entry->parameterIndex);
        enabledRecord.SetBoolValue(1);
        return;
    }
    enabledRecord.SetBoolValue(0);
    // Only a target the modulator drove gets its value back: a switched-off
    // one never moved its parameter, whose value since is the host's.
    if (plugin_)
        for (const auto& entry : targets_)
            if (entry->enabled && entry->backup >= 0.0 && entry->parameterIndex >= 0)
                plugin_->SetParameter(entry->parameterIndex, false, entry->backup);
}

void YLFO::SetEnabled(bool on)
{
    if (on && !YBlockScope::IsInsideBlock())
        PrepareBuffers(); // before the locks: it allocates
    YSettingsChange access(plugin_);
    YTargetListAccess guard(plugin_, GetTargetLock());
    if (!guard.IsHeld())
        return;
    if (!on)
    {
        DisableModulator(*this);
        return;
    }
    // A modulator that is already on with its request applied must not go through ApplyEnable
    // again: the backups would be overwritten with values the modulator itself has written.
    // ApplyEnable takes both locks a second time on this thread.
    if (!IsEnabled() || !enableRequest)
        ApplyEnable(true);
    enabledLastPiece = true;
}

bool YLFO::ApplyEnableChange()
{
    // Catches a record that was changed without ApplyEnable. With the record at 1 and the request
    // still false, the targets are backed up and the request becomes true. If the target list
    // could not be locked, the request stays as it was and the next call tries again.
    const bool on = IsEnabled();
    if (on == enableRequest)
        return false;
    ApplyEnable(on);
    return true;
}

void YLFO::Randomize()
{
    YSettingsChange access(plugin_);
    RandomizeModulator(*this);
}

void YLFO::ForgetPreset()
{
    currentPresetID = YString();
    currentPresetName = YString();
}

void YLFO::ValidateTargets(YAudioPlugin& plugin)
{
    ValidateTargetList(plugin);
}

bool YLFO::HasStoredTargets() const noexcept
{
    // A single switched-off entry, as the constructor makes it, counts as nothing stored; two
    // entries count even when both are off.
    return targets_.size() > 1 || (targets_.size() == 1 && targets_.front()->enabled);
}

YString YLFO::GetButtonCaption() const
{
    if (learning_)
        return YString("REC");
    YString caption("Mod ");
    caption.Append(YString::FromInteger(index_ + 1));
    return caption;
}

void YLFO::OnMIDIReset() noexcept
{
    if (IsEnabled())
        phase = midiReset_.GetSettings().phase;
}

void YLFO::ResetVoice() noexcept
{
    voice.inRelease = false;
    voice.releasePending = false;
    voice.finished = false;
    // The position lies far below and the release start far above any real time, so comparing them
    // cannot put a fresh voice into its release.
    voice.position = -1e50;
    voice.releaseStart = 1e50;
    voice.releaseScale = 1.0;
    voice.tremoloPhase = 0.0;
    voice.tremoloFade = 0.0;
}

void YLFO::ActOnEnvelope(YLFOEnvelopeAction action, int32_t offset)
{
    // The voice has its room from the buffers on: until then it stays silent.
    if (!HasBuffers())
        return;
    switch (action)
    {
    case YLFOEnvelopeAction::StartForced:
        // Only the forced start wipes the voice first; the other two hand it to StartVoice in
        // whatever state it is.
        ResetVoice();
        [[fallthrough]];
    case YLFOEnvelopeAction::StartSingle:
    case YLFOEnvelopeAction::Start:
        adsr.StartVoice(voice, offset);
        break;
    case YLFOEnvelopeAction::StopSingle:
    case YLFOEnvelopeAction::Stop:
        adsr.ReleaseVoice(voice, true, double(offset));
        break;
    case YLFOEnvelopeAction::Ignore:
        break;
    }
}

void YLFO::ProcessEnvelopeNote(YMIDINoteEvent& event)
{
    if (!IsEnabled())
        return;
    // The reset gets the note in every mode, since the returns below concern the envelope alone.
    // PassNote calls the base class directly; midiReset_.ProcessNote would lead straight back here
    // and never end.
    midiReset_.PassNote(event);
    if (mode != YLFOMode::MIDIEnvelope || envelope.trigger != YLFOEnvelopeMode::MIDI)
        return;
    const bool on = event.kind == YMIDINoteEvent::Kind::NoteOn;
    if (!on && event.kind != YMIDINoteEvent::Kind::NoteOff)
        return;
    const YLFOEnvelopeAction action = on ? envelope.actionOn : envelope.actionOff;
    const int32_t held = event.channelCount;
    // The single actions treat overlapping notes as one gate. A note-on with count 1 raises
    // triggerState from 0 to 1 and starts the voice, and one with count 2 is ignored. A note-off
    // that leaves count 1 is ignored too, and the one that leaves 0 lowers triggerState to 0 and
    // releases. Another note-on with count 1 in between raises it to 2 without a start, and two
    // such final note-offs are then needed.
    if (action == YLFOEnvelopeAction::StartSingle || action == YLFOEnvelopeAction::StopSingle)
    {
        if (on)
        {
            if (held > 1)
                return;
            if (triggerState++ != 0)
                return;
        }
        else
        {
            if (held > 0)
                return;
            // Stops at 0 for a note-off that was never counted as a note-on; at −1 the next
            // note-on would fail its test for 0 and start nothing.
            triggerState = std::max(0, triggerState - 1);
            if (triggerState > 0)
                return;
        }
    }
    else
        triggerState = 0;
    // The other actions arrive here for each note with triggerState cleared, so a later switch to
    // a single action counts from 0.
    ActOnEnvelope(action, event.offset);
}
