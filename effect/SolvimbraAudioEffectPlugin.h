#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "effect/SolvimbraComb.h"
#include "effect/SolvimbraGainPan.h"
#include "effect/SolvimbraParameters.h"
#include "effect/SolvimbraSpectral.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"

class YPhaseScopeFeed;

// The product's effect: a stereo widener. A spectral and a delay-based
// generator add a side signal to the even channels and take it from the odd
// ones; a width matrix, a panorama that keeps L + R, and an output gain
// follow. Set-up, Update and the editor operations run on the main thread,
// Process on the audio thread; both sides hold the effect's lock while they
// touch the generators.
//
// Threads, per member: the records are shared as their header says (values
// through atomics). The channel count and the sample rate are written under
// the lock by InitProcessing and read before it is taken, so they are
// atomics; so are the two enable bytes, which state loads and the plug-in
// layer write through the group headers.
// The generators, the gain converter and the scope pointer are touched
// only under the lock.
class SolvimbraAudioEffectPlugin : public YAudioEffectPlugin
{
public:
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
    // Any thread: how long the generators that are on keep sounding after
    // the input stops, at the settings of the last Update (0 before one).
    int32_t GetTailSize() override;

    YPluginParameterInfo& Parameter(SolvimbraParameter::Index index) noexcept { return records_[index]; }
    const SolvimbraSpectral& GetSpectral() const noexcept { return spectral_; }
    bool IsSpectralEnabled() const noexcept
    {
        return SolvimbraParameter::IsGroupOn(records_[SolvimbraParameter::SpectralEnabled]);
    }
    bool IsCombEnabled() const noexcept
    {
        return SolvimbraParameter::IsGroupOn(records_[SolvimbraParameter::CombEnabled]);
    }

private:
    void SetScope(YPhaseScopeFeed* scope);

    std::atomic<int32_t> channelCount_{0};
    std::atomic<double> sampleRate_{0.0};
    YPluginParameterInfo records_[SolvimbraParameter::Count];
    SolvimbraSpectral spectral_;
    SolvimbraComb comb_;
    SolvimbraDecibelConverter decibelConverter_; // the output gain's
    std::atomic<uint8_t> spectralEnable_{1};
    std::atomic<uint8_t> combEnable_{0};
    YPhaseScopeFeed* scope_ = nullptr; // shown by the editor, which owns it
    // The generators' rings, kept by Update for GetTailSize.
    std::atomic<int32_t> spectralRing_{0};
    std::atomic<int32_t> combRing_{0};
    // What Update last designed the bands and the comb from: the same again
    // (a state load, a set-up at the same rate) designs nothing anew.
    struct Design
    {
        double sampleRate;
        int32_t bands;
        double minFrequency, focus, combFrequency, secondaryRatio, combMinFrequency;
        bool operator==(const Design&) const = default;
    };
    std::optional<Design> design_;
};
