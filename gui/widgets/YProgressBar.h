#pragma once

#include "gui/control/YControl.h"
#include "gui/styles/YStyledValueControls.h"

// A bar that shows how far a value lies between a minimum and a maximum,
// with the percentage written over it; the style paints the bar. Values
// outside the range are shown as they are (below 0 % or above 100 %); a
// NaN reads as the minimum. It grows horizontally only. Passive, no tab
// stop. Threads: GUI thread only; SetValue takes the window lock for writing.
class YProgressBar : public YControl, public YStyledBar
{
public:
    YProgressBar(YControl* parent, const YString& identifier, double minimum, double maximum);

    double GetMinimum() const noexcept { return minimum_; }
    double GetMaximum() const noexcept { return maximum_; }
    double GetValue() const noexcept { return value_; }
    // (value - minimum) / (maximum - minimum), not limited; 1 when the two
    // ends are equal.
    double GetFraction() const noexcept;
    // The percentage shown: round(100 x fraction), half up, then "%".
    YString GetPercentText() const;
    // Repaints only the columns between the old and the new end of the bar
    // while the percentage stays, else the whole bar.
    void SetValue(double value);

    // The control's attributes, then "min", "max" and "value".
    void LoadFromXML(YXMLItem& element) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Horizontal; }
    void Paint(YDrawer& drawer) override;
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }

    // The bar from 0 to the fraction, without pointers or a value button.
    Positions GetBarPositions() override;
    bool HasValueButtonFlag() const override { return false; }

private:
    double FractionOf(double value) const noexcept;

    double minimum_;
    double maximum_;
    double value_;
};
