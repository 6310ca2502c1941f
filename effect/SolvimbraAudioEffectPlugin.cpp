#include "effect/SolvimbraAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>

#include "effect/SolvimbraGainPan.h"
#include "effect/SolvimbraHelpTexts.h"
#include "effect/SolvimbraWidening.h"
#include "effect/YPhaseScopeFeed.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/core/AcquirePluginLock.h"
#include "sdk/signal/SigVector.h"

namespace
{
using namespace SolvimbraParameter;

constexpr double kSpectralQ = 1.0;
constexpr int32_t kScopeOption = 257;
constexpr int32_t kScopeBorder = 4;

YString LoadWideningHelp()
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation("P_Widening") : YString();
}

double FrequencyOfLog(double exponent) noexcept
{
    return std::pow(10.0, exponent);
}

// A ramp as the generators take it; inverting a spread swaps the channels' roles.
struct Ramp
{
    float start;
    float step;
};

Ramp TakeRamp(YPluginParameterInfo& record, int32_t count, bool invert) noexcept
{
    const Move move = TakeMove(record);
    Ramp ramp{float(move.Start()), float(move.Step(count))};
    if (invert)
    {
        ramp.start = -ramp.start;
        ramp.step = -ramp.step;
    }
    return ramp;
}
} // namespace

SolvimbraAudioEffectPlugin::SolvimbraAudioEffectPlugin()
{
    Declare(records_, &spectralEnable_, &combEnable_, LoadWideningHelp());
    YPluginInfo& info = GetInfo();
    info.parameters = records_;
    info.parameterCount = Count;
}

SolvimbraAudioEffectPlugin::~SolvimbraAudioEffectPlugin()
{
    GetInfo().parameters = nullptr;
    GetInfo().parameterCount = 0;
}

int32_t SolvimbraAudioEffectPlugin::InitProcessing(int32_t channels, double sampleRate)
{
    AcquirePluginLock guard(*this);
    channelCount_ = std::max(channels, 0);
    sampleRate_ = std::isfinite(sampleRate) ? sampleRate : 0.0;
    // Fresh states with no history; creating them now keeps Process from allocating.
    for (YAudioFilters::FilterState& state : spectralStates_)
        YAudioFilters::Filter<double>::FreeStates(state);
    YAudioFilters::Filter<double>::FreeStates(combDelays_.highPassState);
    spectral_.PrepareStates(spectralStates_);
    comb_.PrepareState(combDelays_);
    for (YAudioFilters::Delay<float>& delay : combDelays_.delays)
        delay.Clear();
    return 0;
}

void SolvimbraAudioEffectPlugin::Update()
{
    if (!(sampleRate_ > 0.0))
        return;
    AcquirePluginLock guard(*this);
    spectral_.SetupBands(EffectiveInt(records_[SpectralBands]), sampleRate_, EffectiveFloat(records_[SpectralMinFreq]),
                         EffectiveFloat(records_[SpectralFocus]), kSpectralQ);
    comb_.Setup(sampleRate_, FrequencyOfLog(EffectiveFloat(records_[CombFreq])),
                EffectiveFloat(records_[CombSecondaryRatio]), FrequencyOfLog(EffectiveFloat(records_[CombMinFreq])));
    // The longest delays the records allow, so that moving them while audio runs never allocates.
    const int32_t longestPrimary =
        SolvimbraComb::RoundLength(sampleRate_ / FrequencyOfLog(records_[CombFreq].asFloat.minimum));
    const int32_t longestSecondary =
        SolvimbraComb::RoundLength(longestPrimary * records_[CombSecondaryRatio].asFloat.maximum);
    comb_.SetDelays(combDelays_, longestPrimary, longestSecondary);
}

void SolvimbraAudioEffectPlugin::Process(YMIDIState* /*transport*/, const float* const* inputs, float* const* outputs,
                                         int32_t count)
{
    if (count <= 0)
        return;
    const int32_t channels = channelCount_;
    for (int32_t k = 0; k < channels; ++k)
    {
        if (inputs[k] != outputs[k])
            sig::Copy(inputs[k], outputs[k], count);
    }
    if (channels < 2)
        return; // mono passes unchanged
    AcquirePluginLock guard(*this);
    if (spectralEnable_)
        RunSpectral(outputs, count);
    if (combEnable_)
        RunComb(outputs, count);
    ApplyWidening(outputs[0], outputs[1], count, EffectiveFloat(records_[Widening]));
    ApplyOutputStages(outputs, count);
    if (scope_ && GetInfo().IsEditorOpen())
        scope_->AddStereoBlock(outputs[0], outputs[1], count);
}

void SolvimbraAudioEffectPlugin::RunSpectral(float* const* outputs, int32_t count)
{
    const Ramp spread = TakeRamp(records_[SpectralSpread], count, IsOn(records_[SpectralInvert]));
    spectral_.Process(spectralStates_, outputs, count, channelCount_, spread.start, spread.step,
                      EffectiveFloat(records_[SpectralSaturation]));
}

void SolvimbraAudioEffectPlugin::RunComb(float* const* outputs, int32_t count)
{
    const Ramp spread = TakeRamp(records_[CombSpread], count, IsOn(records_[CombInvert]));
    const Ramp depth = TakeRamp(records_[CombSecondaryDepth], count, false);
    comb_.Process(combDelays_, outputs, count, channelCount_, spread.start, spread.step, depth.start, depth.step,
                  EffectiveFloat(records_[CombSaturation]));
}

void SolvimbraAudioEffectPlugin::ApplyOutputStages(float* const* outputs, int32_t count)
{
    const Move gain = TakeMove(records_[Gain]);
    const Move panorama = TakeMove(records_[Panorama]);
    const SolvimbraGainRamp gainRamp = SolvimbraGainRamp::FromDecibels(gain.previous, gain.value, count, 1.0);
    ApplyGainAndPanorama(outputs, channelCount_, count, gainRamp, {panorama.previous, panorama.value, 0.0});
}

void SolvimbraAudioEffectPlugin::CreateGUI(const YPluginEditorPair& pair)
{
    YAudioEffectPlugin::CreateGUI(pair);
    const YPhaseScopeFactory factory = GetPhaseScopeFactory();
    if (!factory || !pair.area)
        return;
    YPhaseScopePlacement placement;
    placement.area = pair.area;
    placement.name = "scope";
    placement.option = kScopeOption;
    placement.border = kScopeBorder;
    placement.help = YTranslate(SolvimbraHelp::PhaseScope);
    SetScope(factory(placement));
}

void SolvimbraAudioEffectPlugin::DestroyGUI(const YPluginEditorPair& pair)
{
    YAudioEffectPlugin::DestroyGUI(pair);
    SetScope(nullptr);
}

void SolvimbraAudioEffectPlugin::SetScope(YPhaseScopeFeed* scope)
{
    AcquirePluginLock guard(*this);
    scope_ = scope;
}

void SolvimbraAudioEffectPlugin::ProcessUpdate()
{
    YGuardedVoid("SolvimbraAudioEffectPlugin::ProcessUpdate",
                 [this]
                 {
                     if (scope_)
                         scope_->Invalidate();
                 });
}
