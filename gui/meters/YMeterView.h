#pragma once

#include <atomic>
#include <memory>
#include <type_traits>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "gui/drawing/YColor.h"
#include "gui/meters/YMeterBar.h"
#include "gui/meters/YMeterDerivedSources.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterStereoSource.h"
#include "gui/meters/YMeterTimeGraphSingle.h"
#include "gui/meters/YMeterTransforms.h"
#include "gui/meters/YMeters.h"

class YMenu;

// The permanent handle of one measurement. While the meters panel exists it
// has parts (a source and a meter bar) that it made and handed to the block,
// which owns them; it feeds the source when the block says the bar is shown.
//
// Threads: ProcessInput runs on the audio thread inside the processing lock;
// it reads the part pointers, which are atomics, and touches the parts only
// while the block's panel exists (the block deletes them under the same
// lock). Everything else runs on the GUI thread.
class YMeters::YView : public YEventTarget
{
public:
    YView();
    ~YView() override;
    YView(const YView&) = delete;
    YView& operator=(const YView&) = delete;

    // Makes the parts; they are not fed before AttachToMeters.
    virtual void CreateParts(const YString& name, const YString& secondName) = 0;
    // Hands the parts to the block.
    virtual void AttachToMeters(YMeters& block) = 0;
    // Forgets the parts (after the block deleted them).
    virtual void Detach() = 0;
    virtual void SetShown(bool on) = 0;
    virtual void SetGroupPath(const YString& path) = 0;
    virtual void SetSecondText(const YString& text) = 0;
    virtual void SetVisible(bool on) = 0;
    // The time graph's own colour, all four bytes; nothing without one.
    virtual void SetTimeGraphColor(const YColor& /*color*/) {}
    // Audio thread: channels may be null (silence), channelCount at most 8.
    virtual void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) = 0;
    // Audio thread: one channel of a block at a time (the source's
    // AddChannelSamples).
    virtual void Process(int32_t channel, const float* samples, int32_t count) = 0;
    // A command of the view's popup menu; false when not handled.
    virtual bool OnMenuCommand(int32_t /*id*/) { return false; }
    // The popup menu's rows for the parts' current settings; none here.
    virtual void AddMenuItems(YMenu& /*menu*/) const {}
    // Replaces the last popup menu by one with this view's rows and shows it
    // without waiting when it has any; the chosen row goes to OnMenuCommand.
    void ShowMenu(YControl& owner);
    // The last menu ShowMenu made; null before the first.
    YMenu* GetMenu() const noexcept { return menu_.get(); }

    bool IsAttached() const noexcept { return attached_.load(std::memory_order_acquire); }

protected:
    // A meter bar asks for its context menu.
    void OnMeterNotify(const YOnNotifyParams& params);
    // The control the menu opens for: the meter bar's; null without one.
    virtual YControl* GetMenuOwner() const { return nullptr; }

    std::atomic<bool> attached_{false};

private:
    void OnMenuClosed(const YOnNotifyParams& params);

    std::unique_ptr<YMenu> menu_;
};

// A part a view does not have.
struct YMeterViewNoPart
{
};

// A view with a source and a meter bar, a time graph, or both (void: none).
// The meter bar takes the first name, the time graph the second (the first
// when the second is empty).
template <class SourceType, class MeterType, class TimeGraphType>
class YMeterViewParts : public YMeters::YView
{
    static constexpr bool kHasMeter = !std::is_void_v<MeterType>;
    static constexpr bool kHasTimeGraph = !std::is_void_v<TimeGraphType>;

public:
    using Source = SourceType;
    using Meter = std::conditional_t<kHasMeter, MeterType, YMeterViewNoPart>;
    using TimeGraph = std::conditional_t<kHasTimeGraph, TimeGraphType, YMeterViewNoPart>;

    void CreateParts(const YString& name, const YString& secondName) override
    {
        auto source = std::make_unique<Source>();
        std::unique_ptr<Meter> meter;
        std::unique_ptr<TimeGraph> timeGraph;
        YMeterViewNoPart none;
        Meter* meterPart = nullptr;
        TimeGraph* timeGraphPart = nullptr;
        if constexpr (kHasMeter)
        {
            meter = std::make_unique<Meter>(name);
            meter->SetSource(source.get());
            meter->GetNotifyEvent().AddHandler(static_cast<YMeters::YView*>(this), &YMeterViewParts::OnMeterNotify);
            meterPart = meter.get();
        }
        else
            meterPart = &none;
        if constexpr (kHasTimeGraph)
        {
            timeGraph = std::make_unique<TimeGraph>(secondName.IsEmpty() ? name : secondName);
            timeGraph->SetSource(source.get());
            timeGraphPart = timeGraph.get();
        }
        else
            timeGraphPart = &none;
        ConfigureParts(*source, *meterPart, *timeGraphPart);
        newSource_ = std::move(source);
        newMeter_ = std::move(meter);
        newTimeGraph_ = std::move(timeGraph);
    }
    void AttachToMeters(YMeters& block) override
    {
        if (!newSource_ || (kHasMeter && !newMeter_) || (kHasTimeGraph && !newTimeGraph_))
            return;
        source_.store(&static_cast<Source&>(block.AddSource(std::move(newSource_))), std::memory_order_relaxed);
        if constexpr (kHasMeter)
            meter_.store(&static_cast<Meter&>(block.AddMeter(std::move(newMeter_))), std::memory_order_relaxed);
        if constexpr (kHasTimeGraph)
        {
            TimeGraph* timeGraph = newTimeGraph_.get();
            block.AddTimeGraph(std::move(newTimeGraph_));
            timeGraph_.store(timeGraph, std::memory_order_relaxed);
        }
        block_.store(&block, std::memory_order_relaxed);
        attached_.store(true, std::memory_order_release);
    }
    void Detach() override
    {
        attached_.store(false, std::memory_order_release);
        block_.store(nullptr, std::memory_order_relaxed);
        source_.store(nullptr, std::memory_order_relaxed);
        meter_.store(nullptr, std::memory_order_relaxed);
        timeGraph_.store(nullptr, std::memory_order_relaxed);
        newSource_.reset();
        newMeter_.reset();
        newTimeGraph_.reset();
    }
    void SetShown(bool on) override
    {
        ForEachPart([on](YMeters::YMeterBase& part) { part.SetShown(on); });
    }
    void SetGroupPath(const YString& path) override
    {
        ForEachPart([&path](YMeters::YMeterBase& part) { part.SetGroupPath(path); });
    }
    void SetSecondText(const YString& text) override
    {
        ForEachPart([&text](YMeters::YMeterBase& part) { part.SetSecondText(text); });
    }
    void SetVisible(bool on) override
    {
        ForEachPart([on](YMeters::YMeterBase& part) { part.SetViewVisible(on); });
    }
    void SetTimeGraphColor(const YColor& color) override
    {
        if constexpr (requires(TimeGraph & graph) { graph.SetColor(color); })
            if (TimeGraph* timeGraph = GetTimeGraph())
                timeGraph->SetColor(color);
    }
    void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) override
    {
        YMeters* block = nullptr;
        if (Source* source = FedSource(block))
        {
            source->ProcessInput(channels, count, channelCount);
            block->MarkNewData();
        }
    }
    void Process(int32_t channel, const float* samples, int32_t count) override
    {
        YMeters* block = nullptr;
        if (Source* source = FedSource(block))
        {
            source->AddChannelSamples(channel, samples, count);
            block->MarkNewData();
        }
    }

    // GUI thread, while attached (null otherwise).
    Source* GetSource() const noexcept { return IsAttached() ? source_.load(std::memory_order_relaxed) : nullptr; }
    Meter* GetMeter() const noexcept { return IsAttached() ? meter_.load(std::memory_order_relaxed) : nullptr; }
    TimeGraph* GetTimeGraph() const noexcept
    {
        return IsAttached() ? timeGraph_.load(std::memory_order_relaxed) : nullptr;
    }

protected:
    YControl* GetMenuOwner() const override
    {
        if constexpr (kHasMeter)
            if (Meter* meter = GetMeter())
                return meter->GetPanel();
        return nullptr;
    }
    // The initial settings of new parts; a missing part is a YMeterViewNoPart.
    virtual void ConfigureParts(Source& /*source*/, Meter& /*meter*/, TimeGraph& /*timeGraph*/) {}

private:
    template <class Action>
    void ForEachPart(Action action)
    {
        if constexpr (kHasMeter)
            if (Meter* meter = GetMeter())
                action(*meter);
        if constexpr (kHasTimeGraph)
            if (TimeGraph* timeGraph = GetTimeGraph())
                action(*timeGraph);
    }
    // Audio thread: the source while the panel exists and its bar or curve
    // is on show, with the block it was read from (one read: a detach may
    // clear it meanwhile); null otherwise.
    Source* FedSource(YMeters*& block) const noexcept
    {
        if (!attached_.load(std::memory_order_acquire))
            return nullptr;
        block = block_.load(std::memory_order_relaxed);
        // Only a panel that exists has parts to feed.
        if (!block || !block->IsPanelCreated())
            return nullptr;
        Source* source = source_.load(std::memory_order_relaxed);
        return source && IsFed(*block) ? source : nullptr;
    }
    // Audio thread: the bar or the curve is on show.
    bool IsFed(const YMeters& block) const noexcept
    {
        if constexpr (kHasMeter)
            if (const Meter* meter = meter_.load(std::memory_order_relaxed); meter && block.IsViewProcessed(*meter))
                return true;
        if constexpr (kHasTimeGraph)
            if (const TimeGraph* timeGraph = timeGraph_.load(std::memory_order_relaxed);
                timeGraph && block.IsTimeGraphProcessed(*timeGraph))
                return true;
        return false;
    }

    std::unique_ptr<Source> newSource_; // made, not attached yet
    std::unique_ptr<Meter> newMeter_;
    std::unique_ptr<TimeGraph> newTimeGraph_;
    std::atomic<YMeters*> block_{nullptr};
    std::atomic<Source*> source_{nullptr}; // owned by the block
    std::atomic<Meter*> meter_{nullptr};
    std::atomic<TimeGraph*> timeGraph_{nullptr};
};

// Source and meter bar.
template <class Source, class Meter>
using YMeterViewM = YMeterViewParts<Source, Meter, void>;
// Source, meter bar and time graph: the common view.
template <class Source, class Meter, class TimeGraph>
using YMeterViewMT = YMeterViewParts<Source, Meter, TimeGraph>;
// Source and time graph, no meter bar.
template <class Source, class TimeGraph>
using YMeterViewT = YMeterViewParts<Source, void, TimeGraph>;

// Two views acting as one (mid and side): every operation goes to both.
template <class First, class Second>
class YMeterViewCompound : public YMeters::YView
{
public:
    void CreateParts(const YString&, const YString&) override {}
    // Makes and attaches both members' parts.
    // An empty second name takes the member's first.
    void CreatePartsAndAttach(YMeters& block, const YString& name1, const YString& name2,
                              const YString& secondName1 = YString(), const YString& secondName2 = YString())
    {
        first.CreateParts(name1, secondName1.IsEmpty() ? name1 : secondName1);
        second.CreateParts(name2, secondName2.IsEmpty() ? name2 : secondName2);
        AttachToMeters(block);
    }
    void AttachToMeters(YMeters& block) override
    {
        first.AttachToMeters(block);
        second.AttachToMeters(block);
    }
    void Detach() override
    {
        first.Detach();
        second.Detach();
    }
    void SetShown(bool on) override
    {
        first.SetShown(on);
        second.SetShown(on);
    }
    void SetTimeGraphColor(const YColor& color) override
    {
        first.SetTimeGraphColor(color);
        second.SetTimeGraphColor(color);
    }
    void SetGroupPath(const YString& path) override
    {
        first.SetGroupPath(path);
        second.SetGroupPath(path);
    }
    void SetSecondText(const YString& text) override
    {
        first.SetSecondText(text);
        second.SetSecondText(text);
    }
    void SetVisible(bool on) override
    {
        first.SetVisible(on);
        second.SetVisible(on);
    }
    void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) override
    {
        first.ProcessInput(channels, count, channelCount);
        second.ProcessInput(channels, count, channelCount);
    }
    void Process(int32_t channel, const float* samples, int32_t count) override
    {
        first.Process(channel, samples, count);
        second.Process(channel, samples, count);
    }
    bool OnMenuCommand(int32_t id) override { return first.OnMenuCommand(id) || second.OnMenuCommand(id); }
    void AddMenuItems(YMenu& menu) const override
    {
        first.AddMenuItems(menu);
        second.AddMenuItems(menu);
    }

    First first;
    Second second;
};

// The mid and side peak views.
using YMeterViewMidPeak = YMeterViewMT<YMeters::YSourceTransformLog1<YMeters::YSourcePeakMid>, YMeters::YMeterClassic,
                                       YMeters::YTimeGraphSingle>;
using YMeterViewSidePeak = YMeterViewMT<YMeters::YSourceTransformLog1<YMeters::YSourcePeakSide>, YMeters::YMeterClassic,
                                        YMeters::YTimeGraphSingle>;
using YMeterViewMidSide = YMeterViewCompound<YMeterViewMidPeak, YMeterViewSidePeak>;

// Excess over full scale ("Saturation"), from the top, bands at 0.25 and 0.5.
class YMeterViewSaturation : public YMeterViewMT<YMeters::YSourceTransformLog2<YMeters::YSourceExcessOver1>,
                                                 YMeters::YMeterFromTop, YMeters::YTimeGraphSingle>
{
protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;
};

// The gain reduction the effect reports, from the top, bands at 0.25 and 0.5;
// its curve is a thinner line.
class YMeterViewGainReduction : public YMeterViewMT<YMeters::YSourceTransformLog2<YMeters::YSourceGainReduction>,
                                                    YMeters::YMeterFromTop, YMeters::YTimeGraphSingle>
{
protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;
};

// The effect's gain from its 0 dB position, over a range in dB (−48 to +48).
class YMeterViewGain
    : public YMeterViewMT<YMeters::YSourceTransformLogSpecifiedRange<YMeters::YSourceSingleValueMultiChannelMaximize>,
                          YMeters::YMeterFromZero, YMeters::YTimeGraphSingle>
{
public:
    // Takes effect at the next CreateParts.
    void SetRange(double low, double high) noexcept
    {
        low_ = low;
        high_ = high;
    }

protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;

private:
    double low_ = -48.0;
    double high_ = 48.0;
};

// The stereo width, with the menu command that turns its loudness
// prefiltering on and off.
class YMeterViewStereo : public YMeterViewMT<YMeters::YSourceStereo, YMeters::YMeterStereo, YMeters::YTimeGraphSingle>
{
public:
    static constexpr int32_t kPrefilteringCommand = 110;
    bool OnMenuCommand(int32_t id) override;
    void AddMenuItems(YMenu& menu) const override;
    // Whether new parts measure K-weighted signals until settings say
    // otherwise; takes effect at the next CreateParts.
    void SetPrefilteringByDefault(bool on) noexcept { prefilteringByDefault_ = on; }

protected:
    void ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph) override;

private:
    bool prefilteringByDefault_ = false;
};

// The effect's level detector as a time graph only.
using YMeterViewLevelDetector =
    YMeterViewT<YMeters::YSourceTransformLog2<YMeters::YSourceSingleValueMaximize>, YMeters::YTimeGraphSingle>;
