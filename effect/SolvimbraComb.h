#pragma once

#include <array>
#include <cstdint>

#include "effect/SolvimbraSideSignal.h"
#include "framework/dsp/YAudioDelay.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YLinearRamp.h"

// The delay-based stereo generator: the mono mean, D1 samples late, minus a
// secondary echo D1 + D2 samples late, optionally high-passed and saturated;
// scaled by the spread, it is added to the even channels and subtracted from
// the odd ones, making complementary combs in a stereo pair. It owns its two
// delay lines and the high-pass state. Setup, SetDelays and ResetState run
// under the effect's lock; Process on the audio thread.
class SolvimbraComb
{
public:
    // D1 = round(rate/frequency), D2 = round(D1·secondaryRatio) and at least
    // 1; a high-pass at minFrequency (Hz) when it is above 20 Hz.
    void Setup(double sampleRate, double frequency, double secondaryRatio, double minFrequency) noexcept;
    // Gives the delay lines their lengths. Each line's room first grows to
    // the longest length given (a running line at a new rate too), so that
    // later changes up to those lengths never allocate.
    void SetDelays(int32_t longestPrimary, int32_t longestSecondary);
    // Empties both delay lines (length 0, their room kept for SetDelays) and
    // forgets the high-pass history, creating its state now so that Process
    // never does.
    void ResetState();

    // The spread and the secondary depth ramp across the block. Allocates
    // only for a high-pass state that was never reset.
    void Process(float* const* channels, int32_t sampleCount, int32_t channelCount, YLinearRamp<float> spread,
                 YLinearRamp<float> depth, double saturation);

    // Samples until the echoes stop sounding once the input stops: both
    // delays and the high-pass's ring.
    int32_t GetRingLength() const noexcept;

    int32_t GetPrimaryDelay() const noexcept { return primaryDelay_; }
    int32_t GetSecondaryDelay() const noexcept { return secondaryDelay_; }
    bool IsHighPassActive() const noexcept { return highPassActive_; }
    const YAudioFilters::Filter<double>& GetHighPass() const noexcept { return highPass_; }

    // Round half up: floor(x) + 1 when the fraction is at least 0.5; 0 below
    // the int32 range or for NaN, INT32_MAX above it.
    static int32_t RoundLength(double x) noexcept;

private:
    // Blocks are processed in pieces of this many samples.
    static constexpr int32_t kWorkLength = 1024;
    // The secondary echo is a plain delay: it runs through a short buffer on
    // the stack, in pieces of this many samples, instead of a second work
    // room of kWorkLength in every instance.
    static constexpr int32_t kEchoPiece = 128;

    // depth is null while the secondary echo is off.
    void ProcessPiece(float* const* channels, int32_t first, int32_t count, int32_t channelCount,
                      YLinearRamp<float>& spread, YLinearRamp<float>* depth, bool saturate);
    // side -= depth · (side through the secondary line), sample by sample.
    void SubtractEcho(float* side, int32_t count, YLinearRamp<float>& depth) noexcept;

    YAudioFilters::Filter<double> highPass_{};
    YAudioFilters::FilterState highPassState_;
    bool highPassActive_ = false;
    int32_t primaryDelay_ = 0;
    int32_t secondaryDelay_ = 0;
    YAudioFilters::Delay<float> primaryLine_;
    YAudioFilters::Delay<float> secondaryLine_;
    std::array<float, kWorkLength> work_{};
    SolvimbraSideSaturation saturation_;
};
