#pragma once

#include <array>
#include <cstdint>

#include "effect/SolvimbraSideSignal.h"
#include "framework/core/YObject.h"
#include "framework/dsp/YAudioFilter.h"

// The spectral stereo generator: the mono mean passes through a cascade of
// all-pass bands spread logarithmically over the spectrum, an optional
// high-pass and the saturation shaper; scaled by the spread, it is added to
// the even channels and subtracted from the odd ones, so the sum of a pair
// is kept. SetupBands runs under the effect's lock; Process on the audio
// thread, allocation-free.
class SolvimbraSpectral : public YObject
{
public:
    static constexpr int32_t kMinBands = 2;
    static constexpr int32_t kMaxBands = 100;
    // The filter states the owner passes to Process: one per band, then the high-pass.
    static constexpr int32_t kHighPassState = kMaxBands;
    static constexpr int32_t kFilterStateCount = kMaxBands + 1;

    // Rebuilds the bands: bandCount (clamped to 2..100) all-pass sections
    // from 10^minFrequencyLog Hz towards min(15000 Hz, rate/3), crowded low
    // by a negative focus and high by a positive one, none above 0.499 of
    // the rate; and a high-pass at the minimum frequency when it is above
    // 20 Hz. Nothing changes without a positive rate.
    void SetupBands(int32_t bandCount, double sampleRate, double minFrequencyLog, double focus, double q);

    // L += w, R −= w (and so on for further channel pairs), with
    // w = spread · shaped(high-passed(all-passed(mean))). The spread starts at
    // spreadStart and moves by spreadStep per sample. Allocates only for a
    // state that was never prepared.
    void Process(YAudioFilters::FilterState* states, float* const* channels, int32_t sampleCount, int32_t channelCount,
                 float spreadStart, float spreadStep, double saturation);

    // Makes every state run its section now, so that Process never creates one.
    void PrepareStates(YAudioFilters::FilterState* states) const;

    int32_t GetBandCount() const noexcept { return bandCount_; }
    const YAudioFilters::Filter<double>& GetBand(int32_t index) const noexcept { return bands_[index]; }
    bool IsHighPassActive() const noexcept { return highPassActive_; }
    const YAudioFilters::Filter<double>& GetHighPass() const noexcept { return highPass_; }

private:
    // Blocks are processed in pieces of this many samples.
    static constexpr int32_t kWorkLength = 1024;

    void ProcessPiece(YAudioFilters::FilterState* states, float* const* channels, int32_t first, int32_t count,
                      int32_t channelCount, SolvimbraSpreadRamp& spread, bool saturate);

    std::array<YAudioFilters::Filter<double>, kMaxBands> bands_{};
    int32_t bandCount_ = 0;
    YAudioFilters::Filter<double> highPass_{};
    bool highPassActive_ = false;
    std::array<float, kWorkLength> work_{};
    SolvimbraSideSaturation saturation_;
};
