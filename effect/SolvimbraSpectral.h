#pragma once

#include <array>
#include <cstdint>

#include "effect/SolvimbraSideSignal.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YLinearRamp.h"
#include "framework/dsp/YSectionCascade.h"

// The spectral stereo generator: the mono mean passes through a cascade of
// all-pass bands spread logarithmically over the spectrum, an optional
// high-pass and the saturation shaper; scaled by the spread, it is added to
// the even channels and subtracted from the odd ones, so the sum of a pair
// is kept. It owns the filter states that carry the sections' history.
// SetupBands and ResetStates run under the effect's lock; Process on the
// audio thread, allocation-free once the states are reset.
class SolvimbraSpectral
{
public:
    static constexpr int32_t kMinBands = 2;
    static constexpr int32_t kMaxBands = 100;

    // Rebuilds the bands: bandCount (clamped to 2..100) all-pass sections
    // from 10^minFrequencyLog Hz towards min(15000 Hz, rate/3), crowded low
    // by a negative focus and high by a positive one, none above 0.499 of
    // the rate; and a high-pass at the minimum frequency when it is above
    // 20 Hz. Nothing changes without a positive rate. The states keep their
    // history.
    void SetupBands(int32_t bandCount, double sampleRate, double minFrequencyLog, double focus, double q);

    // Forgets the history of every band and of the high-pass, and creates
    // the high-pass's state now, so that Process never allocates.
    void ResetStates();

    // L += w, R −= w (and so on for further channel pairs), with
    // w = spread · shaped(high-passed(all-passed(mean))). The spread ramps
    // across the block. Allocates only when the high-pass was never reset.
    void Process(float* const* channels, int32_t sampleCount, int32_t channelCount, YLinearRamp<float> spread,
                 double saturation);
    // The same from sources into channels: channels[k] = sources[k] ± w.
    // A source may be its own channel; otherwise no source or channel
    // overlaps another.
    void Process(const float* const* sources, float* const* channels, int32_t sampleCount, int32_t channelCount,
                 YLinearRamp<float> spread, double saturation);

    // Samples until the bands stop sounding once the input stops (60 dB of
    // an impulse's energy); the high-pass only takes the slowest part away.
    int32_t GetRingLength() const noexcept;

    int32_t GetBandCount() const noexcept { return bandCount_; }
    const YAudioFilters::Filter<double>& GetBand(int32_t index) const noexcept { return bands_[index]; }
    bool IsHighPassActive() const noexcept { return highPassActive_; }
    const YAudioFilters::Filter<double>& GetHighPass() const noexcept { return highPass_; }

private:
    // Blocks are processed in pieces of this many samples.
    static constexpr int32_t kWorkLength = 1024;

    void ProcessPiece(const float* const* sources, float* const* channels, int32_t first, int32_t count,
                      int32_t channelCount, YLinearRamp<float>& spread, bool saturate);
    // The bands and the high-pass over the side signal in one pass, each
    // output with the filters' offset, where the cascade can take the
    // high-pass as its tail (a piece as running modulation cuts them); false,
    // with nothing run, otherwise.
    bool RunBandsWithHighPass(float* side, int32_t count) noexcept;

    std::array<YAudioFilters::Filter<double>, kMaxBands> bands_{};
    YSectionCascade<kMaxBands> cascade_; // the bands' taps and history
    int32_t bandCount_ = 0;
    YAudioFilters::Filter<double> highPass_{};
    YAudioFilters::FilterState highPassState_;
    bool highPassActive_ = false;
    std::array<float, kWorkLength> work_{};
    SolvimbraSideSaturation saturation_;
};
