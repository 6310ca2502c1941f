#pragma once

#include <cstdint>
#include <vector>

#include "gui/control/YControl.h"
#include "gui/drawing/YColor.h"

class YButton;
class YDrawer;

// One meter bar: a segmented bar over a value scale from low to high, with
// coloured ranges on top (a level, a hold mark), and optionally a value
// display button beside it. Bars wider than tall grow from left to right,
// others from bottom to top. The owner keeps the ranges alive and moves
// their ends; the control only draws them, in the order they were added.
// Threads: GUI thread only.
class YBarMeter : public YControl
{
public:
    class Range;
    class RangeBase;
    class Range2Colors;
    class Range3Colors;

    // valueDisplay adds the "text" button (right of a horizontal bar, below a
    // vertical one) whose click fires the notify event.
    YBarMeter(YControl* parent, const YString& identifier, bool valueDisplay, bool horizontal, YStdFont valueFont,
              int32_t valueTextWidth, int32_t valueTextHeight);

    double GetLow() const noexcept { return low_; }
    double GetHigh() const noexcept { return high_; }
    void SetScale(double low, double high) noexcept
    {
        low_ = low;
        high_ = high;
    }
    int32_t GetSegmentPitch() const noexcept { return segmentPitch_; }
    void SetSegmentPitch(int32_t pitch) noexcept { segmentPitch_ = pitch; }
    // Not owned: the range must outlive the control's paints.
    void AddRange(Range& range) { ranges_.push_back(&range); }
    void RemoveRanges() noexcept { ranges_.clear(); }
    YButton* GetValueDisplay() const noexcept { return valueDisplay_; }
    // Fired when the value display is clicked.
    YControlNotifyEvent& GetNotifyEvent() noexcept { return notifyEvent_; }

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }
    void Paint(YDrawer& drawer) override;

    // Lights the segments between the values a and b in the colour.
    void DrawRange(YDrawer& drawer, YColor color, double a, double b);
    // The segment's far colour: bright colours 32 darker, dark ones 32 lighter.
    static YColor Shade(YColor color) noexcept;
    // The drawer's standard colour of the index (the style's when the drawer has none).
    YColor StdColor(YDrawer& drawer, YStdColor index);

private:
    void OnValueDisplayClick(const YOnClickParams& params);

    double low_ = 0.0;
    double high_ = 1.0;
    YButton* valueDisplay_ = nullptr; // owned by the control tree
    int32_t segmentPitch_ = 3;
    std::vector<Range*> ranges_; // not owned
    YControlNotifyEvent notifyEvent_;
};

// What the bar meter asks of a range: take its values, then draw them.
class YBarMeter::Range
{
public:
    virtual ~Range() = default;
    virtual void Paint(YBarMeter& meter, YDrawer& drawer) = 0;
    virtual void Update() = 0;

    // Disabled ranges are neither updated nor drawn.
    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool on) noexcept { enabled_ = on; }

private:
    bool enabled_ = true;
};

// A range from one value to another. Each end reads its own value, or an
// outside double it was bound to; Update takes both into from and to.
class YBarMeter::RangeBase : public YBarMeter::Range
{
public:
    // Writes the value through the end (into the bound value when bound).
    void SetFrom(double value) noexcept { *fromSource_ = value; }
    void SetTo(double value) noexcept { *toSource_ = value; }
    // Follows an outside value (not owned; it must outlive the range's use).
    void BindFrom(const double& value) noexcept { fromSource_ = const_cast<double*>(&value); }
    void BindTo(const double& value) noexcept { toSource_ = const_cast<double*>(&value); }
    // Returns to the own values.
    void Unbind() noexcept
    {
        fromSource_ = &ownFrom_;
        toSource_ = &ownTo_;
    }
    void Update() override
    {
        from_ = *fromSource_;
        to_ = *toSource_;
    }
    // The values the next Update takes.
    double GetFromValue() const noexcept { return *fromSource_; }
    double GetToValue() const noexcept { return *toSource_; }
    // The values drawn at the last paint.
    double GetFrom() const noexcept { return from_; }
    double GetTo() const noexcept { return to_; }

    RangeBase() = default;
    RangeBase(const RangeBase&) = delete;
    RangeBase& operator=(const RangeBase&) = delete;

protected:
    // Colour of an own colour, or of the standard index when its alpha is 0.
    static YColor Pick(YBarMeter& meter, YDrawer& drawer, YColor own, YStdColor index);

    double from_ = 0.0;
    double to_ = 0.0;

private:
    double ownFrom_ = 0.0;
    double ownTo_ = 0.0;
    double* fromSource_ = &ownFrom_;
    double* toSource_ = &ownTo_;
};

// Colour 1 up to the threshold, colour 2 beyond it.
class YBarMeter::Range2Colors : public YBarMeter::RangeBase
{
public:
    void Paint(YBarMeter& meter, YDrawer& drawer) override;

    YStdColor colorIndex[2] = {YStdColor::Shape, YStdColor::Red};
    YColor color[2] = {YColor(255, 255, 255, 0), YColor(255, 255, 255, 0)};
    double threshold = 0.5;
};

// Colour 1 up to threshold 1, colour 2 up to threshold 2, colour 3 beyond.
class YBarMeter::Range3Colors : public YBarMeter::RangeBase
{
public:
    void Paint(YBarMeter& meter, YDrawer& drawer) override;

    YStdColor colorIndex[3] = {YStdColor::Shape, YStdColor::Shape, YStdColor::Red};
    YColor color[3] = {YColor(255, 255, 255, 0), YColor(255, 255, 255, 0), YColor(255, 255, 255, 0)};
    double threshold1 = 1.0 / 3.0;
    double threshold2 = 2.0 / 3.0;
};
