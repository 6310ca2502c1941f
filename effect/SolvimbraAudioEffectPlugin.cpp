/*
 * Runs the stereo widener over each audio block and keeps its design in step with the parameter
 * records. InitProcessing stores the layout and rate and clears the generators' states; Update
 * then designs the bands and the comb and gives the delay lines their lengths. Process feeds the
 * inputs through the spectral generator, the comb and the output stage in that order, the last two
 * in place on the outputs. The rate, channel count and ring lengths pass between threads as
 * atomics, while the generators change only under the plug-in lock.
 */
#include "effect/SolvimbraAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>

#include "effect/SolvimbraGainPan.h"
#include "effect/SolvimbraWidening.h"
#include "framework/core/YException.h"
#include "framework/dsp/YPhaseScopeFeed.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/core/AcquirePluginLock.h"
#include "sdk/signal/SigDenormals.h"
#include "sdk/signal/SigVector.h"

namespace
{
using namespace SolvimbraParameter;

constexpr double kSpectralQ = 1.0;

YString LoadWideningHelp()
{
    // Without a module instance the effect is still constructed, with an empty help text.
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation("P_Widening") : YString();
}

double FrequencyOfLog(double exponent) noexcept
{
    // The comb's frequency records hold base-10 exponents: 2 stands for 100 Hz, 3 for 1000 Hz.
    return std::pow(10.0, exponent);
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
    // The records are members and are destroyed before the base class's destructor runs, so the
    // info must not point at them by then.
    GetInfo().parameters = nullptr;
    GetInfo().parameterCount = 0;
}

int32_t SolvimbraAudioEffectPlugin::InitProcessing(int32_t channels, double sampleRate)
{
    AcquirePluginLock guard(*this);
    channelCount_.store(std::max(channels, 0), std::memory_order_relaxed);
    // An infinite or NaN rate is kept as 0, which makes Update return before it divides by the
    // rate or designs a filter from it.
    sampleRate_.store(std::isfinite(sampleRate) ? sampleRate : 0.0, std::memory_order_relaxed);
    spectral_.ResetStates();
    comb_.ResetState();
    return 0;
}

void SolvimbraAudioEffectPlugin::Update()
{
    const double sampleRate = sampleRate_.load(std::memory_order_relaxed);
    // Written as a negation so that NaN fails too. Before the first InitProcessing the rate is 0,
    // and the ring lengths then stay as they are.
    if (!(sampleRate > 0.0))
        return;
    AcquirePluginLock guard(*this);
    // The bands' coefficients are the same bits on whichever thread, under
    // whichever rounding mode, a host sets the plug-in up.
    sig::ScopedProcessingControl floatingPoint;
    const Design design{sampleRate,
                        EffectiveInt(records_[SpectralBands]),
                        EffectiveFloat(records_[SpectralMinFreq]),
                        EffectiveFloat(records_[SpectralFocus]),
                        EffectiveFloat(records_[CombFreq]),
                        EffectiveFloat(records_[CombSecondaryRatio]),
                        EffectiveFloat(records_[CombMinFreq])};
    // An empty design_ differs from every design, so the first Update always builds the
    // generators.
    if (design_ != design)
    {
        spectral_.SetupBands(design.bands, sampleRate, design.minFrequency, design.focus, kSpectralQ);
        comb_.Setup(sampleRate, FrequencyOfLog(design.combFrequency), design.secondaryRatio,
                    FrequencyOfLog(design.combMinFrequency));
        // The bands' ring changes with their design alone.
        spectralRing_.store(spectral_.GetRingLength(), std::memory_order_relaxed);
        design_ = design;
    }
    // The longest delays the records allow, so that moving them while audio runs never allocates.
    const int32_t longestPrimary =
        SolvimbraComb::RoundLength(sampleRate / FrequencyOfLog(records_[CombFreq].asFloat.minimum));
    // The longest secondary delay follows from the longest primary one, since the delay grows as
    // the frequency falls. If the lowest exponent were 1, that is 10 Hz, a rate of 48000 would
    // give a primary of 4800 samples, and a highest ratio of 0.5 a secondary of 2400.
    const int32_t longestSecondary =
        SolvimbraComb::RoundLength(longestPrimary * records_[CombSecondaryRatio].asFloat.maximum);
    // Must run even when the design is unchanged: InitProcessing has set both lines to length 0,
    // and only this call gives them their delays back.
    comb_.SetDelays(longestPrimary, longestSecondary);
    combRing_.store(comb_.GetRingLength(), std::memory_order_relaxed);
}

int32_t SolvimbraAudioEffectPlugin::GetTailSize()
{
    // A generator that is off counts as 0. In a stereo pair the spectral side signal cancels in
    // the mono mean that the comb reads, so the two tails do not add up and the longer one
    // decides.
    const int32_t spectral = IsSpectralEnabled() ? spectralRing_.load(std::memory_order_relaxed) : 0;
    const int32_t comb = IsCombEnabled() ? combRing_.load(std::memory_order_relaxed) : 0;
    return std::max(spectral, comb);
}

void SolvimbraAudioEffectPlugin::Process(YMIDIState* /*transport*/, const float* const* inputs, float* const* outputs,
                                         int32_t count)
{
    if (count <= 0)
        return;
    const int32_t channels = channelCount_.load(std::memory_order_relaxed);
    const auto copyInputs = [&]() noexcept
    {
        for (int32_t k = 0; k < channels; ++k)
        {
            // A channel processed in place already holds its input and needs no copy.
            if (inputs[k] != outputs[k])
                sig::Copy(inputs[k], outputs[k], count);
        }
    };
    if (channels < 2)
    {
        copyInputs();
        return; // mono passes unchanged
    }
    // A stereo pair whose buffers are its own reads the inputs straight into
    // the spectral generator; any other layout is copied first and then
    // processed in place, which is what each buffer then holds either way.
    const bool ownBuffers =
        channels == 2 && outputs[0] != outputs[1] && inputs[0] != outputs[1] && inputs[1] != outputs[0];
    const float* const* sources = inputs;
    if (!ownBuffers)
    {
        copyInputs();
        sources = outputs;
    }
    AcquirePluginLock guard(*this);
    // The output stage's settings first: the gain's power of ten is then
    // ready long before the generators' work, which does not wait on it, ends.
    const SolvimbraWidth width = SolvimbraWidth::Of(EffectiveFloat(records_[Widening]));
    const SolvimbraOutputGain gain =
        SolvimbraOutputGain::FromDecibels(TakeMove(records_[Gain]), count, 1.0, decibelConverter_);
    const YParameterMove panorama = TakeMove(records_[Panorama]);
    if (IsSpectralEnabled())
    {
        const YLinearRamp<float> spread = TakeRamp(records_[SpectralSpread], count, IsOn(records_[SpectralInvert]));
        spectral_.Process(sources, outputs, count, channels, spread, EffectiveFloat(records_[SpectralSaturation]));
    }
    else if (ownBuffers)
        copyInputs();
    // Whichever path was taken, the outputs now hold the signal: written by the spectral
    // generator, copied at the start, or copied just now because that generator is off. The comb
    // and the output stage rely on this, as they read and write the outputs only.
    if (IsCombEnabled())
    {
        const YLinearRamp<float> spread = TakeRamp(records_[CombSpread], count, IsOn(records_[CombInvert]));
        const YLinearRamp<float> depth = TakeRamp(records_[CombSecondaryDepth], count);
        comb_.Process(outputs, count, channels, spread, depth, EffectiveFloat(records_[CombSaturation]));
    }
    ApplyWidthGainAndPanorama(outputs, channels, count, width, gain, panorama, 0.0);
    // The scope sees the finished output. Both channels exist here, since fewer than two have
    // returned earlier.
    if (scope_ && GetInfo().IsEditorOpen())
        scope_->AddStereoBlock(outputs[0], outputs[1], count);
}

void SolvimbraAudioEffectPlugin::CreateGUI(const YPluginEditorPair& pair)
{
    YAudioEffectPlugin::CreateGUI(pair);
    SetScope(pair.scope);
}

void SolvimbraAudioEffectPlugin::DestroyGUI(const YPluginEditorPair& pair)
{
    YAudioEffectPlugin::DestroyGUI(pair);
    SetScope(nullptr);
}

void SolvimbraAudioEffectPlugin::SetScope(YPhaseScopeFeed* scope)
{
    // The lock makes the change wait for a running Process, so the pointer cannot turn null
    // between that method's check and its use.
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
