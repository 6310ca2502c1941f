// Block processing of the effect adapter: set-up, the pieces, the meters and
// the effect's reports.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/ParameterMath.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YPluginParameterInfo.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A trigger fires when its value rises through this level: PrepareForProcessingOnce wants the
// previous value below it and the present one at or above. Going from 0.5 to 0.7 changes the
// preset once; going on from 0.7 to 0.9 does nothing more.
constexpr double kTriggerThreshold = 2.0 / 3.0;

void FeedView(YAdapterMeters& meters, YMeterView view, float** channels, int32_t count, int32_t channelCount)
{
    if (YMeterFeed* feed = meters.GetView(view))
        feed->Feed(channels, count, channelCount);
}
} // namespace

// --- Set-up -----------------------------------------------------------------------

void Adapter::SetBypass(bool on)
{
    YAudioPlugin::SetBypass(on);
    if (IsEditorActive())
        PostNotification({YPluginNotification::Kind::Bypass, 0, 0});
}

// Closing has an order: the size is stored while the base class still counts the editor as active,
// and the preset states are reset only after the base class and the host context know that it is
// closed.
void Adapter::SetEditorActive(bool active)
{
    if (!active)
        StoreEditorSize();
    YAudioPlugin::SetEditorActive(active);
    hostContext_.SetEditorOpen(active);
    // The sub-editors the presets' owners keep close with the editor. A
    // host's state load resets the same states under every lock.
    if (!active)
    {
        LockGuard editor(GetEditorLock());
        ResetPresetStatesForLoad();
    }
}

// Only the locked part runs under the plug-in locks; they are released before UpdateLatency is
// called.
void Adapter::InitProcessing()
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::InitProcessing",
                 [&]
                 {
                     YAllPluginLocks locks(*this);
                     InitProcessing_LockedPart();
                 });
    UpdateLatency();
}

int32_t Adapter::MeteredChannelCount()
{
    return std::min(meterChannelLimit_, GetEffectOutputChannelCount());
}

// Expects the caller to hold all the plug-in locks, as InitProcessing does, since it resets
// modulators and meters that the blocks use.
void Adapter::InitProcessing_LockedPart()
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::InitProcessing_LockedPart",
                 [&]
                 {
                     YAudioPlugin::InitProcessing();
                     heldNotes_ = 0;
                     UpdateMidSideFlag();
                     // Read after the base class is initialised and then handed to the effect,
                     // modulators, multiparameters and meters alike, so that all run at one rate.
                     const double rate = sampleRate;
                     if (effect_)
                         effect_->SetUpProcessing(GetEffectOutputChannelCount(), rate);
                     // Asked after SetUpProcessing, so that a latency that depends on the rate or
                     // the channel count is the new one.
                     const int32_t delay = GetLatency();
                     if (delay > 0)
                     {
                         const bool sideChain = GetInputChannelNames().Count() > GetChannelsPerBus();
                         const int32_t channels = std::min(MeteredChannelCount(), kMaxMeterDelayLines);
                         // The arrays only grow. After a set-up with 6 channels, one with 2 keeps
                         // the six lines and sets the first two.
                         if (channels > meterDelayCount_)
                         {
                             // Both arrays are allocated before any member changes. Should the
                             // second allocation throw, the old arrays and meterDelayCount_ still
                             // belong together.
                             auto lines = std::make_unique<YArrayQueue<float>[]>(size_t(channels));
                             auto sideChainLines = std::make_unique<YArrayQueue<float>[]>(size_t(channels));
                             meterDelays_ = std::move(lines);
                             sideChainMeterDelays_ = std::move(sideChainLines);
                             meterDelayCount_ = channels;
                         }
                         for (int32_t c = 0; c < channels; ++c)
                         {
                             meterDelays_[size_t(c)].SetCount(0.0f, delay);
                             if (sideChain)
                                 sideChainMeterDelays_[size_t(c)].SetCount(0.0f, delay);
                         }
                     }
                     PrepareModulatorsInUse();
                     for (const auto& modulator : modulators_)
                         modulator->Reinitialize(rate);
                     for (const auto& multiParameter : multiParameters_)
                         multiParameter->Prepare(rate);
                     if (arpeggiator_)
                     {
                         arpeggiator_->ResetRunningState();
                         arpeggiator_->Reset();
                     }
                     if (meters_)
                     {
                         if (extendedMeters_)
                             meters_->SetExtendedMode(true);
                         meters_->SetChannelsAndSampleRate(MeteredChannelCount(), rate);
                         meters_->Reset();
                     }
                     UpdateMidSideFlag();
                 });
}

void Adapter::UpdateMidSideFlag() noexcept
{
    hostContext_.SetMidSide(IsMidSideMode(GetChannelMode()));
}

void Adapter::InitProcessingGUI()
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::InitProcessingGUI",
                 [&]
                 {
                     if (effect_)
                         effect_->UpdateGroupPresetCaptions();
                     if (meters_)
                         meters_->ResetMeasurement();
                 });
}

int32_t Adapter::GetLatency()
{
    return effect_ ? effect_->GetLatency() : 0;
}

int32_t Adapter::GetTailSize()
{
    return effect_ ? effect_->GetTailSize() : YAudioPlugin::GetTailSize();
}

void Adapter::UpdateEffect()
{
    if (effect_)
        effect_->Update();
}

// --- Blocks -----------------------------------------------------------------------

void Adapter::UpdateBlockLimits(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/, bool /*replacing*/)
{
    bool active = false;
    if (modulatorsOn_ && AreModulatorsEnabled())
        for (const auto& modulator : modulators_)
            active = active || (modulator->IsEnabled() && !modulator->IsLearning());
    for (const auto& multiParameter : multiParameters_)
        active = active || (multiParameter->IsMoving() && !multiParameter->IsLearning());
    modulationActive_ = active;
    // INT_MAX stands for no limit from modulation. With an effect limit of 512 and
    // maxLFOBlockSize_ at 64, pieces go up to 64 samples while something modulates and up to 512
    // otherwise.
    SetLongestPiece(std::min(effectLongestPiece_, active ? maxLFOBlockSize_ : INT_MAX));
    SetRampPieceLength(maxLFOBlockSize_);
}

void Adapter::PrepareForProcessingOnce(float** /*inputs*/, float** /*outputs*/, int32_t /*count*/)
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::PrepareForProcessingOnce",
                 [&]
                 {
                     if (midiControllerFeature_)
                     {
                         // Index k pairs the previous trigger with step -1 and the next one with
                         // +1. The change is posted rather than loaded here, which keeps the
                         // loading out of the block.
                         const int directions[2] = {-1, +1};
                         YPluginParameterInfo* triggers[2] = {&previousPresetTrigger_, &nextPresetTrigger_};
                         for (int k = 0; k < 2; ++k)
                         {
                             YPluginParameterInfo& trigger = *triggers[k];
                             const double value = trigger.GetFloatValue();
                             if (trigger.GetPreviousValue() < kTriggerThreshold && value >= kTriggerThreshold)
                                 PostPresetChange(directions[k]);
                             // Stored after the test. Stored before it, the previous value would
                             // equal the present one and no rise through the threshold would be
                             // seen.
                             if (trigger.type == YPluginParameterType::Float)
                                 trigger.SetPreviousValue(value);
                         }
                     }
                     if (!modulatorsOn_)
                         return;
                     for (size_t i = 0; i < modulators_.size(); ++i)
                     {
                         YAdapterModulator& modulator = *modulators_[i];
                         modulator.BeginBlock();
                         const bool enabled = modulator.IsEnabled();
                         // Compares with the last block, so targets are restored once, in the
                         // block where the modulator is first found off. Flags 1 then 0 restore; 0
                         // then 0 do nothing. The flag is therefore updated after this test.
                         // modulatorsWereEnabled_ needs an entry for each modulator.
                         if (!enabled && modulatorsWereEnabled_[i] && modulator.RestoresWhenDisabled())
                             modulator.RestoreTargets();
                         modulatorsWereEnabled_[i] = enabled ? 1 : 0;
                     }
                 });
}

// Runs for each piece before the effect does: what the modulators, multiparameters and arpeggiator
// change must be in place when Process goes on to the effect. Null inputs skip the input meters,
// and the modulators are handed the null pointer.
void Adapter::PrepareForProcessing(float** inputs, int32_t count)
{
    if (inputs && AreMetersFed())
        FeedInputMeters(inputs, count);
    // A copy of the MIDI state for this piece; the modulators, the arpeggiator and the effect are
    // given the copy and not the plug-in's own state.
    transport_ = static_cast<const YMIDIState&>(*this);
    if (modulatorsOn_)
        ProcessModulatorsPiece(inputs, count);
    for (const auto& multiParameter : multiParameters_)
        if (multiParameter->IsMoving())
            multiParameter->ProcessPiece(count);
    if (arpeggiator_ && arpeggiator_->IsOn())
        arpeggiator_->ProcessPiece(count, transport_);
}

void Adapter::ProcessModulatorsPiece(float** inputs, int32_t count)
{
    // Comes before the check below, so these modulators begin their piece even while modulators
    // are disabled as a whole.
    for (const auto& modulator : modulators_)
        if (modulator->BeginsPieces())
            modulator->BeginPiece();
    if (!AreModulatorsEnabled())
        return;
    // The modulators share one target lock: tried once, before the first
    // running one, and then only re-entered by each. Busy, each tries
    // again on its own.
    std::optional<YBlockAwareLock> targets;
    // Counts positions in modulators_, skipped ones included, because the notification names a
    // modulator by it. If the first is skipped and the second asks for buffers, index is 1.
    int32_t index = 0;
    for (const auto& pointer : modulators_)
    {
        YAdapterModulator& modulator = *pointer;
        switch (modulator.GetPieceRole())
        {
        case YAdapterModulator::PieceRole::Skip:
            break;
        case YAdapterModulator::PieceRole::Run:
            if (!targets)
                targets.emplace(ModulatorTargetListLock());
            modulator.ProcessPiece(inputs, count, transport_);
            break;
        case YAdapterModulator::PieceRole::AskForBuffers:
            // The request is made first and posted only if RequestBuffers agrees. When posting
            // fails it is handed back, so that a later piece can ask again; kept, it would wait
            // for an answer to a notification that never went out.
            if (modulator.RequestBuffers() &&
                !PostNotification({YPluginNotification::Kind::ModulatorBuffers, index, 0}))
                modulator.ReturnBufferRequest();
            break;
        }
        ++index;
    }
}

void Adapter::Process(float** inputs, float** outputs, int32_t count)
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::Process",
                 [&]
                 {
                     if (count <= 0)
                         return;
                     // Channels processed in place (same pointer) need no copy, and memcpy must
                     // not be given overlapping memory. Neither modulators nor meters run without
                     // an effect.
                     if (!effect_)
                     {
                         // No effect: the audio passes unchanged.
                         for (int32_t c = 0; c < GetEffectOutputChannelCount(); ++c)
                             if (inputs[c] && outputs[c] && inputs[c] != outputs[c])
                                 std::memcpy(outputs[c], inputs[c], sizeof(float) * size_t(count));
                         return;
                     }
                     // The order matters: preparing may change parameters, the pending update lets
                     // the effect take them in, the effect then fills the outputs, and the output
                     // meters read them.
                     PrepareForProcessing(inputs, count);
                     effect_->RunPendingUpdate();
                     effect_->Process(&transport_, inputs, outputs, count);
                     FinishBlockProcessing(outputs, count);
                 });
}

void Adapter::ProcessUpdate()
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::ProcessUpdate",
                 [&]
                 {
                     if (!IsEditorActive())
                         return;
                     if (effect_)
                         effect_->ProcessUpdate();
                     if (metersEnabled_ && meters_)
                         meters_->Refresh();
                 });
}

void Adapter::ComputeAGCGain()
{
    // With input channels the processing is only reset; the base class's own computation is left
    // to a plug-in without inputs.
    if (GetInputChannelNames().Count() > 0)
        ResetProcessing();
    else
        YAudioPlugin::ComputeAGCGain();
}

// Adds the gain to the first parameter flagged GainParameter; later ones with the flag keep their
// values. Returns false when there is no effect, the gain is unusable or no parameter has the
// flag.
bool Adapter::ApplyAGCGain(double gain)
{
    return YGuarded(
        "YAudioEffectPluginToAudioPluginAdapter::ApplyAGCGain", false,
        [&]
        {
            // Written as !(gain > 0.0), the test also turns away a NaN, for which gain <= 0.0
            // would be false. Zero and infinity have no finite decibel value.
            if (!effect_ || !(gain > 0.0) || !std::isfinite(gain))
                return false;
            YPluginInfo& info = effect_->GetInfo();
            for (int32_t i = 0; i < info.parameterCount && info.parameters; ++i)
            {
                YPluginParameterInfo& record = info.parameters[i];
                if (!(record.flagsC & YParameterFlagsC::GainParameter))
                    continue;
                const YPluginParameterInfo::FloatArea& area = record.asFloat;
                // A factor of 2 is about +6.02 dB. With the parameter at 3 and its maximum at 6,
                // the sum 9.02 is clamped to 6.
                const double decibels = 20.0 * std::log10(gain);
                // One atomic step: a host's write meanwhile is not lost.
                double old = record.GetFloatValue();
                // The exchange succeeds only if the record still holds old. After a host's write
                // the loop reads the new value and adds the decibels to that, so the clamping is
                // computed afresh on each try.
                while (!record.ReplaceFloatValue(old, ClampToRange(old + decibels, area.minimum, area.maximum)))
                    old = record.GetFloatValue();
                effect_->OnParameterChange(i);
                // The audio thread runs the effect's Update before its next block.
                effect_->GetInfo().RequestUpdate();
                if (IsEditorActive())
                    if (YPluginEditorControl* editor = GetEditor())
                        editor->Update();
                return true;
            }
            return false;
        });
}

// --- Meters -----------------------------------------------------------------------

void Adapter::FeedMeters(float** /*inputs*/, float** outputs, int32_t count)
{
    if (!AreMetersFed())
        return;
    const int32_t channels = GetEffectOutputChannelCount();
    FeedView(*meters_, YMeterView::StereoWidth, outputs, count, channels);
    if (meterSelection_.midSide)
    {
        FeedView(*meters_, YMeterView::MidPeak, outputs, count, channels);
        FeedView(*meters_, YMeterView::SidePeak, outputs, count, channels);
    }
}

void Adapter::FeedInputMeters(float** inputs, int32_t count)
{
    // Held to one bus, so that the main input views do not read on into the side chain's channels.
    const int32_t n = std::min(MeteredChannelCount(), GetChannelsPerBus());
    FeedView(*meters_, YMeterView::InputPeak, inputs, count, n);
    FeedView(*meters_, YMeterView::InputWaveform, inputs, count, n);
    // True peak has one source at a time: the input here, or the output in FinishBlockProcessing
    // when the output is selected.
    if (!meterSelection_.output)
        FeedView(*meters_, YMeterView::TruePeak, inputs, count, n);
    // The side chain is the second input bus.
    if (GetInputBusCount() > 1)
    {
        // Each bus has a fixed number of pointer slots, so the side chain starts at
        // inputs[kSlotsPerBus] even if the main bus uses fewer channels.
        float** sideChain = inputs + kSlotsPerBus;
        FeedView(*meters_, YMeterView::SideChainPeak, sideChain, count, n);
        FeedView(*meters_, YMeterView::SideChainWaveform, sideChain, count, n);
    }
}

void Adapter::FinishBlockProcessing(float** outputs, int32_t count)
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::FinishBlockProcessing",
                 [&]
                 {
                     if (!AreMetersFed())
                         return;
                     const int32_t n = MeteredChannelCount();
                     FeedView(*meters_, YMeterView::OutputPeak, outputs, count, n);
                     if (extendedMeters_)
                     {
                         if (meterSelection_.output)
                             FeedView(*meters_, YMeterView::TruePeak, outputs, count, n);
                         FeedView(*meters_, YMeterView::OutputWaveform, outputs, count, n);
                         meters_->Feed(outputs, count);
                     }
                     // The views are fed from what ReportGain left in the report buffers, so this
                     // comes after the effect has processed the piece.
                     if (meterSelection_.gainReduction || meterSelection_.levelDetector)
                         UpdateMeterViews(n, count);
                     FeedView(*meters_, YMeterView::Loudness, outputs, count, n);
                     FeedView(*meters_, YMeterView::LoudnessRange, outputs, count, n);
                     FeedView(*meters_, YMeterView::Crest, outputs, count, n);
                     FeedView(*meters_, YMeterView::Saturation, outputs, count, n);
                 });
}

void Adapter::UpdateMeterViews(int32_t channels, int32_t count)
{
    if (!meters_)
        return;
    float* buffers[128] = {};
    const int32_t n = std::min(channels, int32_t(std::size(buffers)));
    for (int32_t c = 0; c < n; ++c)
        buffers[c] = meters_->GetGainReportBuffer(c);
    if (n > 0 && !buffers[0])
        return; // no panel was built: nothing shows them
    // Matches the cut in ReportGain: with a report length of 512, a block of 1024 samples shows
    // 512.
    count = std::min(count, meters_->GetGainReportLength());
    FeedView(*meters_, YMeterView::GainReduction, buffers, count, n);
    FeedView(*meters_, YMeterView::Gain, buffers, count, n);
}

// --- Reports ----------------------------------------------------------------------

void Adapter::ReportGain(YPluginReport& /*reporter*/, int32_t channel, const float* samples, int32_t count)
{
    // The samples are kept here and shown later, when UpdateMeterViews reads the same buffers. A
    // channel without a buffer is ignored.
    if (!meters_ || !samples || count <= 0)
        return;
    // A host that breaks its own largest block gets the block's start shown.
    if (float* buffer = meters_->GetGainReportBuffer(channel))
        std::memcpy(buffer, samples, sizeof(float) * size_t(std::min(count, meters_->GetGainReportLength())));
}

void Adapter::ReportGainAll(YPluginReport& reporter, float** samplesPerChannel, int32_t count, int32_t channels)
{
    for (int32_t c = 0; samplesPerChannel && c < channels; ++c)
        ReportGain(reporter, c, samplesPerChannel[c], count);
}

// Unlike the gain, level-detector samples are not kept in a report buffer; they go straight to the
// view, one channel per call.
void Adapter::ReportLevelDetector(YPluginReport& /*reporter*/, int32_t channel, const float* samples, int32_t count)
{
    if (!levelDetectorView_ || !meters_ || !samples)
        return;
    // The view measures the block once its last channel has come.
    if (YMeterFeed* view = meters_->GetView(YMeterView::LevelDetector))
        view->FeedChannel(channel, samples, count);
}

void Adapter::ReportLevelDetectorAll(YPluginReport& /*reporter*/, float** samplesPerChannel, int32_t count,
                                     int32_t channels)
{
    if (!levelDetectorView_ || !meters_ || !samplesPerChannel)
        return;
    if (YMeterFeed* view = meters_->GetView(YMeterView::LevelDetector))
        view->Feed(samplesPerChannel, count, channels);
}
