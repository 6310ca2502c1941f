#pragma once

#include <atomic>
#include <memory>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "gui/meters/YMeterBar.h"
#include "gui/meters/YMeterDerivedSources.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterStereoSource.h"
#include "gui/meters/YMeterTransforms.h"
#include "gui/meters/YMeters.h"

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
    // Audio thread: channels may be null (silence), channelCount at most 8.
    virtual void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) = 0;
    // A command of the view's popup menu; false when not handled.
    virtual bool OnMenuCommand(int32_t /*id*/) { return false; }

    bool IsAttached() const noexcept { return attached_.load(std::memory_order_acquire); }

protected:
    std::atomic<bool> attached_{false};
};

// A view with a source and a meter bar.
template <class SourceType, class MeterType>
class YMeterViewM : public YMeters::YView
{
public:
    using Source = SourceType;
    using Meter = MeterType;

    void CreateParts(const YString& name, const YString& /*secondName*/) override
    {
        auto source = std::make_unique<Source>();
        auto meter = std::make_unique<Meter>(name);
        meter->SetSource(source.get());
        ConfigureParts(*source, *meter);
        newSource_ = std::move(source);
        newMeter_ = std::move(meter);
    }
    void AttachToMeters(YMeters& block) override
    {
        if (!newSource_ || !newMeter_)
            return;
        source_.store(&static_cast<Source&>(block.AddSource(std::move(newSource_))), std::memory_order_relaxed);
        meter_.store(&static_cast<Meter&>(block.AddMeter(std::move(newMeter_))), std::memory_order_relaxed);
        block_.store(&block, std::memory_order_relaxed);
        attached_.store(true, std::memory_order_release);
    }
    void Detach() override
    {
        attached_.store(false, std::memory_order_release);
        block_.store(nullptr, std::memory_order_relaxed);
        source_.store(nullptr, std::memory_order_relaxed);
        meter_.store(nullptr, std::memory_order_relaxed);
        newSource_.reset();
        newMeter_.reset();
    }
    void SetShown(bool on) override
    {
        if (Meter* meter = AttachedMeter())
            meter->SetShown(on);
    }
    void SetGroupPath(const YString& path) override
    {
        if (Meter* meter = AttachedMeter())
            meter->SetGroupPath(path);
    }
    void SetSecondText(const YString& text) override
    {
        if (Meter* meter = AttachedMeter())
            meter->SetSecondText(text);
    }
    void SetVisible(bool on) override
    {
        if (Meter* meter = AttachedMeter())
            meter->SetViewVisible(on);
    }
    void ProcessInput(const float* const* channels, int32_t count, int32_t channelCount) override
    {
        if (!attached_.load(std::memory_order_acquire))
            return;
        const YMeters* block = block_.load(std::memory_order_relaxed);
        // Only a panel that exists has parts to feed.
        if (!block || !block->IsPanelCreated())
            return;
        Meter* meter = meter_.load(std::memory_order_relaxed);
        Source* source = source_.load(std::memory_order_relaxed);
        if (meter && source && block->IsViewProcessed(*meter))
            source->ProcessInput(channels, count, channelCount);
    }

    // GUI thread, while attached (null otherwise).
    Source* GetSource() const noexcept { return IsAttached() ? source_.load(std::memory_order_relaxed) : nullptr; }
    Meter* GetMeter() const noexcept { return AttachedMeter(); }

protected:
    // The initial settings of a new source and meter bar.
    virtual void ConfigureParts(Source& /*source*/, Meter& /*meter*/) {}

private:
    Meter* AttachedMeter() const noexcept { return IsAttached() ? meter_.load(std::memory_order_relaxed) : nullptr; }

    std::unique_ptr<Source> newSource_; // made, not attached yet
    std::unique_ptr<Meter> newMeter_;
    std::atomic<YMeters*> block_{nullptr};
    std::atomic<Source*> source_{nullptr}; // owned by the block
    std::atomic<Meter*> meter_{nullptr};
};

// Two views acting as one (mid and side): every operation goes to both.
template <class First, class Second>
class YMeterViewCompound : public YMeters::YView
{
public:
    void CreateParts(const YString&, const YString&) override {}
    // Makes and attaches both members' parts.
    void CreatePartsAndAttach(YMeters& block, const YString& name1, const YString& name2)
    {
        first.CreateParts(name1, name1);
        second.CreateParts(name2, name2);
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
    bool OnMenuCommand(int32_t id) override { return first.OnMenuCommand(id) || second.OnMenuCommand(id); }

    First first;
    Second second;
};

// The mid and side peak views.
using YMeterViewMidPeak = YMeterViewM<YMeters::YSourceTransformLog1<YMeters::YSourcePeakMid>, YMeters::YMeterClassic>;
using YMeterViewSidePeak = YMeterViewM<YMeters::YSourceTransformLog1<YMeters::YSourcePeakSide>, YMeters::YMeterClassic>;
using YMeterViewMidSide = YMeterViewCompound<YMeterViewMidPeak, YMeterViewSidePeak>;

// Excess over full scale ("Saturation"), from the top, bands at 0.25 and 0.5.
class YMeterViewSaturation
    : public YMeterViewM<YMeters::YSourceTransformLog2<YMeters::YSourceExcessOver1>, YMeters::YMeterFromTop>
{
protected:
    void ConfigureParts(Source& source, Meter& meter) override;
};

// The gain reduction the effect reports, from the top, bands at 0.25 and 0.5.
class YMeterViewGainReduction
    : public YMeterViewM<YMeters::YSourceTransformLog2<YMeters::YSourceGainReduction>, YMeters::YMeterFromTop>
{
protected:
    void ConfigureParts(Source& source, Meter& meter) override;
};

// The effect's gain from its 0 dB position, over a range in dB (−48 to +48).
class YMeterViewGain
    : public YMeterViewM<YMeters::YSourceTransformLogSpecifiedRange<YMeters::YSourceSingleValueMultiChannelMaximize>,
                         YMeters::YMeterFromZero>
{
public:
    // Takes effect at the next CreateParts.
    void SetRange(double low, double high) noexcept
    {
        low_ = low;
        high_ = high;
    }

protected:
    void ConfigureParts(Source& source, Meter& meter) override;

private:
    double low_ = -48.0;
    double high_ = 48.0;
};

// The stereo width, with the menu command that turns its loudness
// prefiltering on and off.
class YMeterViewStereo : public YMeterViewM<YMeters::YSourceStereo, YMeters::YMeterStereo>
{
public:
    static constexpr int32_t kPrefilteringCommand = 110;
    bool OnMenuCommand(int32_t id) override;

protected:
    void ConfigureParts(Source& source, Meter& meter) override;
};
