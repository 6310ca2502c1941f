/*
 * Turns a value into its fraction of the range, from which the bar's length, the percentage text
 * and the area to repaint all follow. SetValue compares the old and new rounded percentage to
 * decide how much to invalidate. Paint writes only the text; the style gets the bar's length
 * through GetBarPositions.
 */
#include "gui/widgets/YProgressBar.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentDrawing.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/drawing/YDrawer.h"
#include "gui/widgets/YWidgetHelp.h"

namespace
{
constexpr uint8_t kBarCentredSingleLine = 25;

// Half-up rounding of a percentage; a NaN or an overflow reads as 0.
int64_t RoundPercent(double fraction) noexcept
{
    // A fraction of 0.125 gives floor(12.5 + 0.5) = 13. The bound of 1e15 keeps the cast within
    // int64_t, where a larger double could not be converted.
    const double percent = std::floor(100.0 * fraction + 0.5);
    return std::isfinite(percent) && std::fabs(percent) < 1e15 ? int64_t(percent) : 0;
}
} // namespace

YProgressBar::YProgressBar(YControl* parent, const YString& identifier, double minimum, double maximum)
    : YControl(parent, identifier), minimum_(minimum), maximum_(maximum), value_(minimum)
{
    SetControlType(YControlType::ProgressBar);
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    EditFlags().tabStop = false;
    EditFlags().staticLook = true;
    SetDefaultSizeByStyle();
}

double YProgressBar::FractionOf(double value) const noexcept
{
    // An empty range would divide by zero; it counts as finished, so 100% is shown.
    if (minimum_ == maximum_)
        return 1.0;
    return (value - minimum_) / (maximum_ - minimum_);
}

double YProgressBar::GetFraction() const noexcept
{
    return FractionOf(value_);
}

YString YProgressBar::GetPercentText() const
{
    return YString::Printf("%lld%%", static_cast<long long>(RoundPercent(GetFraction())));
}

void YProgressBar::SetValue(double value)
{
    // A stored NaN would never compare equal to itself, so the test for an unchanged value below
    // would fail on every call.
    if (std::isnan(value))
        value = minimum_;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (value == value_)
        return;
    const double before = FractionOf(value_);
    const double after = FractionOf(value);
    value_ = value;
    // The text is written across the bar, so a new percentage can touch columns outside the moved
    // end.
    if (RoundPercent(before) != RoundPercent(after))
    {
        Invalidate();
        return;
    }
    const YSize size = GetDisplayedSize();
    const double span = double(size.width - 1);
    // With a width of 201, going from 0.096 to 0.104 keeps 10% and moves the end from column 19 to
    // 20, so only that strip is invalidated.
    auto column = [&](double fraction)
    {
        // Limited before the cast, since a fraction far outside 0 to 1 would not fit an int32_t;
        // -1 and the width lie just beyond the control's columns.
        const double x = std::trunc(fraction * span);
        return int32_t(std::clamp(x, -1.0, double(size.width)));
    };
    const int32_t a = column(before);
    const int32_t b = column(after);
    InvalidateRect(YRect{std::min(a, b), 0, std::max(a, b), size.height - 1});
}

YStyledBar::Positions YProgressBar::GetBarPositions()
{
    Positions positions;
    positions.from = 0.0;
    positions.to = GetFraction();
    return positions;
}

void YProgressBar::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    minimum_ = ReadXmlDouble(element, "min", minimum_);
    maximum_ = ReadXmlDouble(element, "max", maximum_);
    value_ = ReadXmlDouble(element, "value", value_);
}

void YProgressBar::Paint(YDrawer& drawer)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled)
        return;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    AlignedTextOut(drawer, styled->GetStdFont(YStdFont::ControlFont), GetContentRect(), GetPercentText(),
                   kBarCentredSingleLine, styled->GetStdColor(YStdColor::Text));
}

void YProgressBar::CollectHelpInfo(YXMLItem& element)
{
    YControl::CollectHelpInfo(element);
    SetWidgetHelp(element, "Progress-bar",
                  "Progressbar shows state during a time consuming operation. The operation shall finish when the "
                  "percentage reaches 100%.");
}
