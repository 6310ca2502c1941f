#pragma once

#include <algorithm>
#include <array>
#include <atomic>

#include "framework/core/YEnumNameTable.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YAudioIntegratedLoudnessComputer.h"
#include "framework/dsp/YLoudnessScale.h"
#include "framework/dsp/YMovingAverage.h"
#include "gui/meters/YMeterSource.h"

// The "+18" display scale of loudness sources: −36 LU at position 0, +18 LU
// at 1, 0 LU being −23 LUFS. Values reach meter and time graph already as
// positions, so the transforms are the identity.
template <class Base>
class YMeters::YSourceLoudnessEBUBaseT : public Base
{
public:
    static constexpr double kScaleLow = -36.0;
    static constexpr double kScaleHigh = 18.0;
    // LU added to every measured loudness.
    static constexpr double kOffset = 0.0;

    // The position of a loudness in LU, unclamped.
    static constexpr double ToPosition(double loudness) noexcept
    {
        return (loudness - kScaleLow) / (kScaleHigh - kScaleLow);
    }
    static constexpr double FromPosition(double position) noexcept
    {
        return position * (kScaleHigh - kScaleLow) + kScaleLow;
    }

protected:
    // A reset may come from the GUI thread while the audio thread feeds (a
    // click on the readout): the measurement itself restarts on the audio
    // thread, at the next run it feeds.
    void RequestMeasurementReset() noexcept { resetPending_.store(true, std::memory_order_release); }
    bool TakeMeasurementReset() noexcept { return resetPending_.exchange(false, std::memory_order_acq_rel); }

    // Feeds a run of the source's channels to a block computer; missing
    // channels are silence.
    void FeedBlocks(YAudioBlockProcessor& computer, const float* const* channels, int32_t offset, int32_t count,
                    int32_t channelCount) const noexcept
    {
        const float* table[YAudioBlockProcessor::kMaxChannels] = {};
        for (int32_t c = 0; c < std::min(this->channels_, YAudioBlockProcessor::kMaxChannels); ++c)
            table[c] = this->ChannelAt(channels, c, channelCount, offset);
        computer.AddSamples(table, count);
    }

private:
    std::atomic<bool> resetPending_{false};
};

// EBU loudness in one of three modes: momentary (0.4 s window), short-term
// (3 s) or integrated (gated, since the reset). The text shows the loudness
// in LU with one decimal, or its maximum when asked.
// Threads as YSource. The GUI thread writes the mode and the two flags
// (atomics, read once per period); set-up and Reset run under the processing
// lock.
class YMeters::YSourceLoudnessEBU : public YMeters::YSourceLoudnessEBUBaseT<YMeters::YSourceSingleValue>
{
public:
    enum class Mode : int32_t
    {
        Momentary = 0,
        ShortTerm = 1,
        Integrated = 2,
    };

    // "Momentary", "ShortTerm", "Integrated".
    static const YEnumNameTable& ModeNames();

    bool HasSettings(const YStoreContext& context) const override;
    // "Mode" always, by name (missing keeps it); "Prefiltering" written as 0
    // when off (missing means on); "DetectMaximum" written as 1 when on
    // (missing means off).
    void StoreSettings(const YStoreContext& context) override;
    void SetChannelsAndSampleRate(int32_t channels, double rate) override;
    // The value state to the floor; the windows are emptied and a new
    // integrated measurement starts before the next run is measured.
    void Reset() override;
    // "silence", or the loudness in LU with one decimal.
    YString FormatValue(double value) const override;

    Mode GetMode() const noexcept { return Mode(mode_.load(std::memory_order_relaxed)); }
    void SetMode(Mode mode) noexcept { mode_.store(int32_t(mode), std::memory_order_relaxed); }
    bool GetPrefiltering() const noexcept { return prefiltering_.load(std::memory_order_relaxed); }
    void SetPrefiltering(bool on) noexcept { prefiltering_.store(on, std::memory_order_relaxed); }
    bool GetDetectMaximum() const noexcept { return detectMaximum_.load(std::memory_order_relaxed); }
    void SetDetectMaximum(bool on) noexcept { detectMaximum_.store(on, std::memory_order_relaxed); }

protected:
    void BeginPeriod() noexcept override;
    void AccumulateChunk(const float* const* channels, int32_t offset, int32_t count,
                         int32_t channelCount) noexcept override;
    void FinishPeriod(int32_t count) noexcept override;
    void ProcessValue(double value, int32_t count) noexcept override;

private:
    static constexpr int32_t kStages = 2;
    static constexpr int32_t kScratchLength = 256;

    // Pushes the squares of a channel's (optionally K-weighted) samples into
    // its window; null samples are silence.
    void FeedWindow(YMovingAverage& window, int32_t channel, const float* samples, int32_t count,
                    bool prefilter) noexcept;
    void RestartFilters();
    void RestartMeasurement() noexcept;

    YAudioFilters::Filter<double> sections_[kStages];
    std::array<YAudioFilters::FilterState, kMaxShownChannels * kStages> states_;
    std::array<YMovingAverage, kMaxShownChannels> momentary_;
    std::array<YMovingAverage, kMaxShownChannels> shortTerm_;
    YAudioIntegratedLoudnessComputer integrated_;
    std::array<float, kScratchLength> scratch_{};
    std::atomic<int32_t> mode_{int32_t(Mode::Momentary)};
    std::atomic<bool> prefiltering_{true};
    std::atomic<bool> detectMaximum_{false};
    // What the current period measures, read once when it begins.
    Mode periodMode_ = Mode::Momentary;
    bool periodPrefilter_ = true;
};
