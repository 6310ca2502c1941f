#pragma once

#include <array>
#include <cstdint>

#include "effect/SolvimbraSideSignal.h"
#include "framework/dsp/YAudioDelay.h"
#include "framework/dsp/YAudioFilter.h"

// The running state of the comb generator, owned by the effect: the primary
// and secondary delay lines and the high-pass filter state.
struct SolvimbraCombDelayPair
{
    YAudioFilters::Delay<float> delays[2];
    YAudioFilters::FilterState highPassState;
};

// The delay-based stereo generator: the mono mean, D1 samples late, minus a
// secondary echo D1 + D2 samples late, optionally high-passed and saturated;
// scaled by the spread, it is added to the even channels and subtracted from
// the odd ones, making complementary combs in a stereo pair. Setup and
// SetDelays run under the effect's lock; Process on the audio thread.
class SolvimbraComb
{
public:
    // D1 = round(rate/frequency), D2 = round(D1·secondaryRatio) and at least
    // 1; a high-pass at minFrequency (Hz) when it is above 20 Hz.
    void Setup(double sampleRate, double frequency, double secondaryRatio, double minFrequency) noexcept;
    // Gives the delay lines their lengths. Lines without storage (new or
    // emptied) are first sized for the longest lengths given, so that later
    // changes up to those lengths never allocate.
    void SetDelays(SolvimbraCombDelayPair& pair, int32_t longestPrimary, int32_t longestSecondary) const;
    // Makes the high-pass state run its section now, so that Process never creates it.
    void PrepareState(SolvimbraCombDelayPair& pair) const;

    // The spread starts at spreadStart and moves by spreadStep per sample;
    // the secondary depth likewise. Allocates only for a state that was
    // never prepared.
    void Process(SolvimbraCombDelayPair& pair, float* const* channels, int32_t sampleCount, int32_t channelCount,
                 float spreadStart, float spreadStep, float depthStart, float depthStep, double saturation);

    int32_t GetPrimaryDelay() const noexcept { return primaryDelay_; }
    int32_t GetSecondaryDelay() const noexcept { return secondaryDelay_; }
    bool IsHighPassActive() const noexcept { return highPassActive_; }
    const YAudioFilters::Filter<double>& GetHighPass() const noexcept { return highPass_; }

    // Round half up: floor(x) + 1 when the fraction is at least 0.5.
    static int32_t RoundLength(double x) noexcept;

private:
    // Blocks are processed in pieces of this many samples.
    static constexpr int32_t kWorkLength = 1024;

    struct Depth
    {
        float value;
        float step;
    };

    void ProcessPiece(SolvimbraCombDelayPair& pair, float* const* channels, int32_t first, int32_t count,
                      int32_t channelCount, SolvimbraSpreadRamp& spread, Depth* depth, bool saturate);

    YAudioFilters::Filter<double> highPass_{};
    bool highPassActive_ = false;
    int32_t primaryDelay_ = 0;
    int32_t secondaryDelay_ = 0;
    std::array<float, kWorkLength> workA_{};
    std::array<float, kWorkLength> workB_{};
    SolvimbraSideSaturation saturation_;
};
