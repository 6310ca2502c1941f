#pragma once

#include <atomic>

#include <array>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/core/YPublishedOnce.h"
#include "gui/control/YControlLink.h"
#include "gui/meters/YMeters.h"
#include "plugin/adapter/YAdapterMeters.h"
#include "plugin/meters/YAdapterMeterKinds.h"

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
    // Which kinds the panel shows.
    struct Selection
    {
        std::array<bool, kMeterKindCount> shown = DefaultShown();
        double gainLow = -48.0;
        double gainHigh = 48.0;
        bool widthPrefiltering = false; // the width view's until settings say otherwise

        bool IsShown(YMeterKind kind) const noexcept { return size_t(kind) < shown.size() && shown[size_t(kind)]; }
        Selection& Show(YMeterKind kind, bool on = true) noexcept
        {
            if (size_t(kind) < shown.size())
                shown[size_t(kind)] = on;
            return *this;
        }
        static constexpr std::array<bool, kMeterKindCount> DefaultShown() noexcept
        {
            std::array<bool, kMeterKindCount> byDefault{};
            std::apply([&byDefault](const auto&... kind)
                       { ((byDefault[size_t(kind.kind)] = kind.shownByDefault), ...); },
                       kAdapterMeterKinds);
            return byDefault;
        }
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
    // The view of a kind.
    template <YMeterKind Kind>
    auto& View() noexcept
    {
        return std::get<size_t(Kind)>(views_);
    }

private:
    // Hands a view's feed to the adapter; without a view there is no feed.
    class ViewFeed final : public YMeterFeed
    {
    public:
        void SetView(YMeters::YView& view) noexcept { view_ = &view; }
        bool HasView() const noexcept { return view_ != nullptr; }
        void Feed(const float* const* channels, int32_t count, int32_t channelCount) override
        {
            view_->ProcessInput(channels, count, channelCount);
        }
        void FeedChannel(int32_t channel, const float* samples, int32_t count) override
        {
            view_->Process(channel, samples, count);
        }

    private:
        YMeters::YView* view_ = nullptr; // one of views_
    };

    // Calls action(kind, view) for every kind in the table's order.
    template <class Action>
    void ForEachKind(Action&& action)
    {
        [&]<size_t... I>(std::index_sequence<I...>)
        {
            (action(std::get<I>(kAdapterMeterKinds), std::get<I>(views_)), ...);
        }
        (std::make_index_sequence<kMeterKindCount>{});
    }
    // Makes the view's parts with the kind's names and hands them to the block.
    template <class ViewType>
    void Attach(ViewType& view, const YAdapterMeterKind<ViewType>& kind);
    // The views' help goes after the host's own.
    static void AppendHelp(YControl& host, const Selection& selection);

    YMeters block_;
    YAdapterMeterViews views_;
    std::array<ViewFeed, size_t(YMeterView::Count)> feeds_{};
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
