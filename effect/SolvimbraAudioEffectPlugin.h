#pragma once

#include <cstdint>

#include "effect/SolvimbraComb.h"
#include "effect/SolvimbraParameters.h"
#include "effect/SolvimbraSpectral.h"
#include "framework/dsp/YAudioFilter.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"

class YPhaseScopeFeed;

// The product's effect: a stereo widener. A spectral and a delay-based
// generator add a side signal to the even channels and take it from the odd
// ones; a width matrix, a panorama that keeps L + R, and an output gain
// follow. Set-up, Update and the editor operations run on the main thread,
// Process on the audio thread; both sides hold the effect's lock while they
// touch the generators.
class SolvimbraAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    static constexpr int32_t kTailSize = 2048;

    SolvimbraAudioEffectPlugin();
    ~SolvimbraAudioEffectPlugin() override;

    void Update() override;
    void CreateGUI(const YPluginEditorPair& pair) override;
    void DestroyGUI(const YPluginEditorPair& pair) override;

    // Keeps the channel count and rate and starts every filter state and
    // delay line afresh (the states are created here, never in Process); the
    // Update that set-up runs next builds the bands and delay lengths.
    int32_t InitProcessing(int32_t channels, double sampleRate) override;
    void Process(YMIDIState* transport, const float* const* inputs, float* const* outputs, int32_t count) override;
    void ProcessUpdate() override;
    int32_t GetProcessingFlags() override { return 1; }
    int32_t GetLatency() override { return 0; }
    int32_t GetTailSize() override { return kTailSize; }
    void SetProcessingOption(int32_t /*option*/) override {}

    YPluginParameterInfo& Parameter(SolvimbraParameter::Index index) noexcept { return records_[index]; }
    const SolvimbraSpectral& GetSpectral() const noexcept { return spectral_; }
    const SolvimbraComb& GetComb() const noexcept { return comb_; }
    bool IsSpectralEnabled() const noexcept { return spectralEnable_ != 0; }
    bool IsCombEnabled() const noexcept { return combEnable_ != 0; }

private:
    void RunSpectral(float* const* outputs, int32_t count);
    void RunComb(float* const* outputs, int32_t count);
    void ApplyOutputStages(float* const* outputs, int32_t count);
    void SetScope(YPhaseScopeFeed* scope);

    int32_t channelCount_ = 0;
    double sampleRate_ = 0.0;
    YPluginParameterInfo records_[SolvimbraParameter::Count];
    SolvimbraSpectral spectral_;
    YAudioFilters::FilterState spectralStates_[SolvimbraSpectral::kFilterStateCount];
    SolvimbraComb comb_;
    SolvimbraCombDelayPair combDelays_;
    uint8_t spectralEnable_ = 1;
    uint8_t combEnable_ = 0;
    YPhaseScopeFeed* scope_ = nullptr; // shown by the editor, which owns it
};
