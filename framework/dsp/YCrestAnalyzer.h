#pragma once

#include <array>
#include <cstdint>

#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YMeterPeakFollower.h"
#include "framework/dsp/YMovingAverage.h"

// Per channel, the ratio r of the RMS over a sliding window to a held and
// released peak (0 < r ≤ 1; the crest factor is 1/r). The RMS may be taken
// on K-weighted samples; the peak never is.
// A period is measured once, however many runs it arrives in: Accumulate
// each run, then Finish gives r of the whole period.
// Threads: Setup in set-up (allocates); the rest on the audio thread
// (allocates nothing).
class YCrestAnalyzer
{
public:
    static constexpr int32_t kMaxChannels = 8;

    // RMS windows of rmsLength seconds (at least one sample), 100 ms peak
    // release, filters for the rate restarted from silence.
    void Setup(int32_t channels, double rate, double rmsLength);
    // Forgets the runs of an unfinished period.
    void BeginPeriod() noexcept;
    // The channel's next count samples join its period.
    void Accumulate(int32_t channel, const float* samples, int32_t count, bool prefilter) noexcept;
    // r for the channel's period, which ends here; 1 when it got no samples.
    double Finish(int32_t channel) noexcept;
    // r for the channel's next count samples as a period of their own.
    double Ratio(int32_t channel, const float* samples, int32_t count, bool prefilter) noexcept;

private:
    struct Period
    {
        float peak = 0.0f;
        int32_t count = 0;
    };

    static constexpr int32_t kStages = 2;
    static constexpr int32_t kScratchLength = 256;

    YAudioFilters::Filter<double> sections_[kStages];
    std::array<YAudioFilters::FilterState, kMaxChannels * kStages> states_;
    std::array<YMovingAverage, kMaxChannels> windows_;
    std::array<YMeterPeakFollower, kMaxChannels> followers_;
    std::array<Period, kMaxChannels> periods_{};
    std::array<float, kScratchLength> scratch_{};
};
