#include "gui/widgets/YProgressBar.h"

#include <algorithm>
#include <cmath>

#include "gui/drawing/YDrawer.h"

YProgressBar::YProgressBar(YControl* parent, const YString& identifier, double minimum, double maximum)
    : YControl(parent, identifier), minimum_(minimum), maximum_(std::max(minimum, maximum)), value_(minimum)
{
    SetControlType(YControlType::ProgressBar);
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    Flags().tabStop = false;
}

void YProgressBar::SetValue(double value)
{
    const double clamped = std::isnan(value) ? minimum_ : std::clamp(value, minimum_, maximum_);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (clamped == value_)
        return;
    value_ = clamped;
    Invalidate();
}

void YProgressBar::Paint(YDrawer& drawer)
{
    const YRect inner = GetContentRect();
    const double span = maximum_ - minimum_;
    const double fraction = span > 0 ? (value_ - minimum_) / span : 0.0;
    const int32_t width = inner.right - inner.left + 1;
    const int32_t filled = int32_t(std::lround(fraction * width));
    if (filled > 0)
        drawer.FillRectangle(YRect{inner.left, inner.top, inner.left + filled - 1, inner.bottom},
                             GetStyleColor(YStdColor::Shape), YColorOp::Alphablend);
}
