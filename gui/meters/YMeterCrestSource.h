#pragma once

#include <atomic>
#include <memory>

#include "framework/dsp/YCrestAnalyzer.h"
#include "gui/meters/YMeterSourceKinds.h"

// The crest factor (peak over RMS) per channel, the largest of all channels
// per period. Kept as the RMS-to-peak ratio r, so the minimum-following base
// and the inverting display serve; the text shows the held crest.
// Threads as YSource. The GUI thread writes Prefiltering (read once per
// channel and chunk); a new RMS length takes effect through
// SetChannelsAndSampleRate under the processing lock.
class YMeters::YSourceCrest : public YMeters::YSourceSingleValueMultiChannelMinimize
{
public:
    static constexpr double kDefaultRMSLength = 0.1;
    // Longer windows would size their buffers from a damaged setting.
    static constexpr double kMaxRMSLength = 10.0;

    bool HasSettings(const YStoreContext& context) const override;
    // "Prefiltering" (written as 0 when off, missing on load means on) and
    // "RMSLength" (seconds, written unless 0.1).
    void StoreSettings(const YStoreContext& context) override;
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    double GetMaximum() const override { return GetSecondValue(); }
    float ComputeChannelValue(int32_t channel, const float* samples, int32_t count) const noexcept override;

    bool GetPrefiltering() const noexcept { return prefiltering_.load(std::memory_order_relaxed); }
    void SetPrefiltering(bool on) noexcept { prefiltering_.store(on, std::memory_order_relaxed); }
    double GetRMSLength() const noexcept { return rmsLength_.load(std::memory_order_relaxed); }
    // Takes effect at the next SetChannelsAndSampleRate. A length that is
    // not positive gives the default; a longer one than kMaxRMSLength is cut.
    void SetRMSLength(double seconds) noexcept;

protected:
    // Each period is measured once, whatever runs a host's blocks cut it into.
    void BeginPeriod() noexcept override;
    void AccumulateChannel(int32_t channel, const float* samples, int32_t count) noexcept override;
    float FinishChannel(int32_t channel, int32_t count) noexcept override;
    void ProcessValue(double value, int32_t count) noexcept override;

private:
    // The windows and followers change with every chunk the const
    // measurement reads, so they live behind a pointer the source owns.
    std::unique_ptr<YCrestAnalyzer> analyzer_ = std::make_unique<YCrestAnalyzer>();
    std::atomic<bool> prefiltering_{false};
    std::atomic<double> rmsLength_{kDefaultRMSLength};
};
