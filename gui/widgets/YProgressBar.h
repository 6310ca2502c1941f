#pragma once

#include "gui/control/YControl.h"

// A bar that fills in proportion to its value between a minimum and a
// maximum; it grows horizontally only. GUI thread only.
class YProgressBar : public YControl
{
public:
    YProgressBar(YControl* parent, const YString& identifier, double minimum, double maximum);

    double GetMinimum() const noexcept { return minimum_; }
    double GetMaximum() const noexcept { return maximum_; }
    double GetValue() const noexcept { return value_; }
    // Clamps the value to the range (a NaN reads as the minimum) and repaints
    // when it changed.
    void SetValue(double value);

    uint8_t GetLayoutFlags() override { return 1; }
    void Paint(YDrawer& drawer) override;

private:
    double minimum_;
    double maximum_;
    double value_;
};
