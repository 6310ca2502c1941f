#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlLink.h"
#include "gui/meters/YBarMeter.h"
#include "gui/meters/YMeters.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"

struct YStoreContext;

// What meter bars and time graphs share: the name (also the settings key),
// the group path and second text of their view, the shown channel count,
// the visibility flags that the audio thread's feed test reads, the order of
// the time graphs, and the notify event of a context click (the view's menu).
// Threads: GUI thread, except the two visibility flags, which are atomics
// that the audio thread reads.
class YMeters::YMeterBase : public YEventTarget
{
public:
    explicit YMeterBase(const YString& name) : name_(name) {}

    YMeters* GetBlock() const noexcept { return block_; }
    void SetBlock(YMeters* block) noexcept { block_ = block; }
    YMeters::YSource* GetSource() const noexcept { return source_; }
    void SetSource(YMeters::YSource* source) noexcept { source_ = source; }
    const YString& GetName() const noexcept { return name_; }
    int32_t GetChannels() const noexcept { return channels_.load(std::memory_order_relaxed); }
    bool IsViewVisible() const noexcept { return viewVisible_.load(std::memory_order_relaxed); }
    void SetViewVisible(bool on) noexcept { viewVisible_.store(on, std::memory_order_relaxed); }
    // The "Visible" flag.
    bool IsShown() const noexcept { return shown_.load(std::memory_order_relaxed); }
    const YString& GetGroupPath() const noexcept { return groupPath_; }
    void SetGroupPath(const YString& path) { groupPath_ = path; }
    int32_t GetOrder() const noexcept { return order_; }
    void SetOrder(int32_t order) noexcept { order_ = order; }
    const YString& GetSecondText() const noexcept { return secondText_; }
    void SetSecondText(const YString& text) { secondText_ = text; }
    YControlNotifyEvent& GetNotifyEvent() noexcept { return notifyEvent_; }

    virtual void SetChannelsAndSampleRate(int32_t channels, double rate);
    // Applies the display settings to the controls.
    virtual void UpdateControl() = 0;
    virtual void SetShown(bool on) { shown_.store(on, std::memory_order_relaxed); }
    virtual void Reset();
    virtual YString FormatValue(double value) const;
    // The source's settings in the child "Source", when it has any.
    virtual void Store(const YStoreContext& context);

protected:
    YMeters* block_ = nullptr;           // not owned
    YMeters::YSource* source_ = nullptr; // not owned
    YString name_;
    // Set while processing is set up (a host's thread, under the processing
    // lock), read by the GUI's paints and refreshes.
    std::atomic<int32_t> channels_{kMaxShownChannels};

private:
    std::atomic<bool> viewVisible_{true};
    std::atomic<bool> shown_{true};
    YString groupPath_;
    int32_t order_ = 0;
    YString secondText_;
    YControlNotifyEvent notifyEvent_;
};

// A meter bar: a control in the "Meters" container, moved by the periodic
// update. GUI thread.
class YMeters::YMeter : public YMeters::YMeterBase
{
public:
    using YMeterBase::YMeterBase;

    // Builds the meter's controls in the parent; returns their panel.
    virtual YControl* CreateControl(YControl& parent) = 0;
    // Takes the source's values into the bars and texts; true when what they
    // show changed (an equal value repaints nothing).
    virtual bool UpdateDisplay() = 0;
};

// The common meter bar: a name, one segmented bar per value with a hold
// mark, and the largest value since the reset as a clickable text (a click
// resets all meters, with Ctrl only this one). GUI thread.
class YMeters::YMeterClassic : public YMeters::YMeter
{
public:
    using YMeter::YMeter;
    // Bars that outlive the meter stop drawing its ranges.
    ~YMeterClassic() override;

    YControl* CreateControl(YControl& parent) override;
    void UpdateControl() override;
    bool UpdateDisplay() override;
    // Applied after the source's ToMeter; identity here.
    virtual double TransformValue(double value) const { return value; }
    // Moves the ranges of one bar to the value and the held value.
    virtual void SetBarValues(int32_t bar, double value, double held);

    YControl* GetPanel() const noexcept { return panel_; }
    YBarMeter* GetBar(int32_t bar) const noexcept;
    YButton* GetValueDisplay() const noexcept { return valueDisplay_; }
    const YBarMeter::Range2Colors& GetBarRange2(int32_t bar) const { return bars2_[size_t(bar)]; }
    const YBarMeter::Range2Colors& GetHoldRange2(int32_t bar) const { return holds2_[size_t(bar)]; }
    const YBarMeter::Range3Colors& GetBarRange3(int32_t bar) const { return bars3_[size_t(bar)]; }
    const YBarMeter::Range3Colors& GetHoldRange3(int32_t bar) const { return holds3_[size_t(bar)]; }

    bool twoColorRanges = true;
    bool threeColorRanges = false;
    // Colour-band bounds on the bar's 0..1 scale.
    double bandBound1 = 0.5;
    double bandBound2 = 0.8888888888888888;

protected:
    void OnValueClick(const YOnNotifyParams& params);
    void OnValueButtonClick(const YOnClickParams& params);
    void OnContextClick(const YOnClickParams& params);
    void ResetOnClick(uint8_t modifiers);

    std::array<YBarMeter::Range2Colors, kMaxShownChannels> bars2_;
    std::array<YBarMeter::Range2Colors, kMaxShownChannels> holds2_;
    std::array<YBarMeter::Range3Colors, kMaxShownChannels> bars3_;
    std::array<YBarMeter::Range3Colors, kMaxShownChannels> holds3_;

private:
    void BuildControls();
    // SetBarValues, and whether the bar's ranges moved.
    bool MoveBar(int32_t bar, double value, double held);
    // The ends of the bar's ranges that its next paint takes.
    std::array<double, 8> RangeEnds(int32_t bar) const noexcept;

    YControlLinkTo<YPanel> panel_;
    std::array<YControlLinkTo<YBarMeter>, kMaxShownChannels> bars_;
    YControlLinkTo<YButton> valueDisplay_;
    bool displayed_ = false; // the first update shows the ranges' colours too
};

// Bars that grow down from the top (values 1 at the top), red below the
// threshold: excess and gain reduction.
class YMeters::YMeterFromTop : public YMeters::YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;
    void SetBarValues(int32_t bar, double value, double held) override;
};

// Bars that grow up or down from the source's floor (the 0 dB position of a
// gain), red in the outer quarters of each side.
class YMeters::YMeterFromZero : public YMeters::YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;
    void UpdateControl() override;
    void SetBarValues(int32_t bar, double value, double held) override;

    float GetZeroPosition() const noexcept { return zero_; }

private:
    float zero_ = 0.0f;
};

// The stereo width bar: green, blue beyond the first bound, red beyond the second.
class YMeters::YMeterStereo : public YMeters::YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;
    void SetBarValues(int32_t bar, double value, double held) override;
};
