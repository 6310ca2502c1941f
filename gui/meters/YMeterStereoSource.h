#pragma once

#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YMovingAverage.h"
#include "gui/meters/YMeterSource.h"

// Stereo width from the peaks a of L + R and b of L − R over a period:
// 0 for mono, 0.75 × b / a while the side is quieter than the mid, and from
// 0.75 up to 1 (mid silent) beyond; shown as the root mean square over the
// last 0.4 s. Optionally measured on K-weighted signals. One channel gives
// no value; missing channel buffers read as silence.
// Threads as YSource; the GUI toggles Prefiltering (an atomic) and the next
// period uses it.
class YMeters::YSourceStereo : public YMeters::YSourceSingleValue
{
public:
    bool HasSettings(const YStoreContext& context) const override;
    // "Prefiltering": written as 0 when off; missing on load means on.
    void StoreSettings(const YStoreContext& context) override;
    // Sets the filters for the rate and restarts them from silence.
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    YString FormatValue(double value) const override;

    bool GetPrefiltering() const noexcept { return prefiltering_.load(std::memory_order_relaxed); }
    void SetPrefiltering(bool on) noexcept { prefiltering_.store(on, std::memory_order_relaxed); }

    // The width figure of two peaks.
    static double ComputeWidth(double mid, double side) noexcept;

protected:
    void BeginPeriod() noexcept override;
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override;
    void ProcessValue(double value, int32_t count) noexcept override;

private:
    // The largest magnitudes of L + R and L − R run through the K-weighting.
    void FilteredPeaks(const float* left, const float* right, int32_t count, float& mid, float& side) noexcept;

    // The filters hand their histories back after runs of this length.
    static constexpr int32_t kFilterRunLength = 256;

    YAudioFilters::Filter<double> sections_[2];
    // Two stages each for the sum and the difference signal.
    YAudioFilters::FilterState sumStates_[2];
    YAudioFilters::FilterState differenceStates_[2];
    // Each stage's (sum, difference) input pairs of a run, after two pairs
    // of history.
    alignas(16) double stageInputs_[2][2 * (kFilterRunLength + 2)];
    bool filtersReady_ = false;
    YMovingAverage window_;
    std::atomic<bool> prefiltering_{false};
    float periodMid_ = 0.0f;
    float periodSide_ = 0.0f;
    bool periodHasValue_ = false;
};
