#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "effect/SolvimbraSideSignal.h"
#include "framework/core/YPublishedOnce.h"
#include "framework/dsp/YAudioDelay.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YLinearRamp.h"

// The delay-based stereo generator: the mono mean, D1 samples late, minus a
// secondary echo D1 + D2 samples late, optionally high-passed and saturated;
// scaled by the spread, it is added to the even channels and subtracted from
// the odd ones, making complementary combs in a stereo pair. It owns its two
// delay lines and the high-pass state. Setup, SetDelays, ResetState and
// AdoptLines run under the effect's lock; Process on the audio thread.
//
// The delay lines and their work room are most of the comb's size, so they
// are made when the comb is first wanted (MakeLines, then AdoptLines) and
// published once; until then the comb processes nothing.
class SolvimbraComb
{
    // Blocks are processed in pieces of this many samples.
    static constexpr int32_t kWorkLength = 1024;

public:
    struct Lines
    {
        YAudioFilters::Delay<float> primary;
        YAudioFilters::Delay<float> secondary;
        std::array<float, kWorkLength> workA{};
        std::array<float, kWorkLength> workB{};
    };

    // New lines with room for the longest lengths (none below 2). Any
    // thread but the audio thread, outside the effect's lock: it allocates.
    static std::unique_ptr<Lines> MakeLines(int32_t longestPrimary, int32_t longestSecondary);
    // Gives lines from MakeLines the room and the delays the last SetDelays
    // asked for and publishes them, unless the comb has lines already. Off
    // the audio thread: it allocates only when a set-up came in between.
    void AdoptLines(std::unique_ptr<Lines> lines);
    // Any thread.
    bool HasLines() const noexcept { return lines_.IsPublished(); }

    // D1 = round(rate/frequency), D2 = round(D1·secondaryRatio) and at least
    // 1; a high-pass at minFrequency (Hz) when it is above 20 Hz.
    void Setup(double sampleRate, double frequency, double secondaryRatio, double minFrequency) noexcept;
    // Gives the delay lines their lengths. Lines without storage (new or
    // emptied) are first sized for the longest lengths given, so that later
    // changes up to those lengths never allocate. The lengths are kept for
    // lines adopted later.
    void SetDelays(int32_t longestPrimary, int32_t longestSecondary);
    // Empties both delay lines (length 0, storage freed) and forgets the
    // high-pass history, creating its state now so that Process never does.
    void ResetState();

    // The spread and the secondary depth ramp across the block; nothing
    // without lines. Allocates only for a high-pass state that was never
    // reset.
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
    // depth is null while the secondary echo is off.
    void ProcessPiece(Lines& lines, float* const* channels, int32_t first, int32_t count, int32_t channelCount,
                      YLinearRamp<float>& spread, YLinearRamp<float>* depth, bool saturate);
    void SizeLines(Lines& lines);

    YAudioFilters::Filter<double> highPass_{};
    YAudioFilters::FilterState highPassState_;
    bool highPassActive_ = false;
    int32_t primaryDelay_ = 0;
    int32_t secondaryDelay_ = 0;
    // The room SetDelays last asked for; 0 before the first.
    int32_t longestPrimary_ = 0;
    int32_t longestSecondary_ = 0;
    YPublishedOnce<Lines> lines_;
    SolvimbraSideSaturation saturation_;
};
