#pragma once

#include <atomic>

#include <array>
#include <cstdint>
#include <vector>

#include "framework/core/YPublishedOnce.h"
#include "gui/control/YControlLink.h"
#include "gui/meters/YMeterLoudnessViews.h"
#include "gui/meters/YMeterView.h"
#include "gui/meters/YMeters.h"
#include "plugin/adapter/YAdapterMeters.h"

class YAudioPlugin;
class YControl;
class YSynchronizer;

// The meters an effect adapter owns: the block and the views it feeds, with
// the buffers that take the effect's gain reports. Those are only read by a
// panel's views, so they are made when the first panel is built; until then
// GetGainReportBuffer gives null and the reports are dropped.
//
// Threads: set-up (SetChannelsAndSampleRate, Reset) under the processing
// lock; the feeds (GetView's Feed, GetGainReportBuffer) on the audio thread
// inside it, allocating nothing; the panel, settings and Refresh on the GUI
// thread.
class YAdapterMetersBlock final : public YAdapterMeters
{
public:
    // Which views the panel shows.
    struct Selection
    {
        bool outputPeak = false;
        bool outputWaveform = false;
        bool truePeak = false;
        bool loudness = false;
        bool loudnessRange = false;
        bool crest = false;
        bool stereoWidth = true;
        bool midSide = true;
        bool gainReduction = false;
        bool gain = false;
        bool saturation = false;
        bool levelDetector = false;
        double gainLow = -48.0;
        double gainHigh = 48.0;
    };

    // The owner's longest block sizes the gain report buffers at set-up.
    explicit YAdapterMetersBlock(YAudioPlugin* owner = nullptr);
    ~YAdapterMetersBlock() override;

    void SetExtendedMode(bool on) override { extendedMode_ = on; }
    bool IsExtendedMode() const noexcept { return extendedMode_; }
    // Gain report buffers take blocks of up to maximumBlock samples (set-up,
    // under the editor lock too: resizes those already made).
    void SetMaximumBlockSize(int32_t maximumBlock);
    // Makes the gain report buffers unless they exist (GUI thread; BuildPanel
    // does it).
    void PrepareGainReports();
    bool HasGainReports() const noexcept { return gainReports_.IsPublished(); }
    void SetChannelsAndSampleRate(int32_t channels, double sampleRate) override;
    void Reset() override;
    void ResetMeasurement() override;
    // The periodic update; applies settings loaded meanwhile first.
    void Refresh() override;
    void Feed(const float* const* channels, int32_t count) override;
    YMeterFeed* GetView(YMeterView view) noexcept override;
    float* GetGainReportBuffer(int32_t channel) noexcept override;
    int32_t GetGainReportLength() const noexcept override;
    void StoreSettings(const YStoreContext& context) override;
    bool HasPanel() const noexcept override { return block_.IsPanelCreated() && block_.GetHost(); }
    bool IsPanelShown() const noexcept override;
    void ShowInEditMode(bool editMode) override;

    // GUI thread: builds the meters panel in the host with the selected views
    // and takes it down again (the views forget their parts).
    void BuildPanel(YControl& host, YSynchronizer* processingLock, const Selection& selection);
    void DestroyPanel();
    // GUI thread: the meter areas of the editor's edit and easy screens;
    // BuildPanel makes its host both.
    void SetScreenHosts(YControl* editScreen, YControl* easyScreen) noexcept;

    YMeters& GetBlock() noexcept { return block_; }
    YMeterViewSamplePeak& GetOutputPeakView() noexcept { return outputPeak_; }
    YMeterViewWaveform& GetOutputWaveformView() noexcept { return outputWaveform_; }
    YMeterViewTruePeak& GetTruePeakView() noexcept { return truePeak_; }
    YMeterViewLoudnessEBU& GetLoudnessView() noexcept { return loudness_; }
    YMeterViewLoudnessRangeEBU& GetLoudnessRangeView() noexcept { return loudnessRange_; }
    YMeterViewCrest& GetCrestView() noexcept { return crest_; }
    YMeterViewStereo& GetStereoView() noexcept { return stereo_; }
    YMeterViewMidSide& GetMidSideView() noexcept { return midSide_; }
    YMeterViewGainReduction& GetGainReductionView() noexcept { return gainReduction_; }
    YMeterViewGain& GetGainView() noexcept { return gain_; }
    YMeterViewSaturation& GetSaturationView() noexcept { return saturation_; }
    YMeterViewLevelDetector& GetLevelDetectorView() noexcept { return levelDetector_; }

private:
    // Hands a view's feed to the adapter.
    class ViewFeed final : public YMeterFeed
    {
    public:
        explicit ViewFeed(YMeters::YView& view) noexcept : view_(view) {}
        void Feed(const float* const* channels, int32_t count, int32_t channelCount) override
        {
            view_.ProcessInput(channels, count, channelCount);
        }
        void FeedChannel(int32_t channel, const float* samples, int32_t count) override
        {
            view_.Process(channel, samples, count);
        }

    private:
        YMeters::YView& view_;
    };

    void Attach(YMeters::YView& view, const char* name, const char* longName, const char* groupPath);
    // The loudness views' help goes after the host's own.
    static void AppendLoudnessHelp(YControl& host, const Selection& selection);

    // Every view the panel may show, in the order of attachment.
    std::array<YMeters::YView*, 12> Views() noexcept;

    YMeters block_;
    YMeterViewSamplePeak outputPeak_;
    YMeterViewWaveform outputWaveform_;
    YMeterViewTruePeak truePeak_;
    YMeterViewLoudnessEBU loudness_;
    YMeterViewLoudnessRangeEBU loudnessRange_;
    YMeterViewCrest crest_;
    YMeterViewStereo stereo_;
    YMeterViewMidSide midSide_;
    YMeterViewGainReduction gainReduction_;
    YMeterViewGain gain_;
    YMeterViewSaturation saturation_;
    YMeterViewLevelDetector levelDetector_;
    ViewFeed outputPeakFeed_{outputPeak_};
    ViewFeed outputWaveformFeed_{outputWaveform_};
    ViewFeed truePeakFeed_{truePeak_};
    ViewFeed loudnessFeed_{loudness_};
    ViewFeed loudnessRangeFeed_{loudnessRange_};
    ViewFeed crestFeed_{crest_};
    ViewFeed stereoFeed_{stereo_};
    ViewFeed midFeed_{midSide_.first};
    ViewFeed sideFeed_{midSide_.second};
    ViewFeed gainReductionFeed_{gainReduction_};
    ViewFeed gainFeed_{gain_};
    ViewFeed levelDetectorFeed_{levelDetector_};
    using GainReports = std::array<std::vector<float>, YMeters::kMaxShownChannels>;
    static void SizeGainReports(GainReports& reports, size_t length);

    YPublishedOnce<GainReports> gainReports_;
    std::atomic<int32_t> gainReportLength_{0}; // what set-up asked for
    YControlLink editScreenHost_;
    YControlLink easyScreenHost_;
    YAudioPlugin* owner_; // not owned
    bool extendedMode_ = false;
    std::atomic<bool> settingsToApply_{false}; // a load asks, the GUI thread applies
};
