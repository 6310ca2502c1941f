#include "gui/widgets/YScrollBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Half-up rounding: the floor, plus one from a fraction of one half on.
int64_t RoundHalfUp(double value) noexcept
{
    const double floor = std::floor(value);
    return int64_t(floor) + (value - floor >= 0.5 ? 1 : 0);
}

int32_t Clamp32(int64_t value) noexcept
{
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

YScrollBar::YScrollBar(YControl* parent, const YString& identifier, int32_t orientation, int32_t minimum,
                       int32_t maximum, int32_t position, int32_t pageSize, int32_t increase)
    : YControl(parent, identifier), pageSize_(pageSize), minimum_(minimum), maximum_(maximum), increase_(increase)
{
    Flags().tabStop = false;
    Flags().useParentHelp = true;
    SetOrientation(orientation);
    SetDefaultSizeByStyle();
    SetLayoutPlacement(YPlacement::CenterCenter);
    SetPosition(position, false);
}

void YScrollBar::SetOrientation(int32_t orientation)
{
    const bool horizontal = orientation == kHorizontal;
    SetControlType(horizontal ? YControlType::HScrollBar : YControlType::VScrollBar);
    SetLayoutRatio(horizontal ? YPoint{100, 0} : YPoint{0, 100});
    SetDefaultSizeByStyle();
}

int32_t YScrollBar::Add(int64_t a, int64_t b) noexcept
{
    return Clamp32(a + b);
}

void YScrollBar::SetRange(int32_t minimum, int32_t maximum, int32_t position, int32_t pageSize, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    minimum_ = minimum;
    maximum_ = maximum;
    const int64_t span = int64_t(maximum) - minimum + 1;
    pageSize_ = Clamp32(std::clamp<int64_t>(pageSize, 0, std::max<int64_t>(span, 0)));
    position_ = Clamp32(std::max<int64_t>(minimum, std::min<int64_t>(position, int64_t(maximum) - pageSize_ + 1)));
    SetEnabled(int64_t(maximum) >= int64_t(minimum) + pageSize_);
    Invalidate();
    if (notify)
        FireNotify();
}

void YScrollBar::SetPosition(int32_t position, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    int64_t limited = position;
    if (position < minimum_)
        limited = minimum_;
    else if (int64_t(position) + pageSize_ - 1 > maximum_)
        limited = int64_t(maximum_) + 1 - pageSize_;
    if (limited == position_)
        return;
    position_ = Clamp32(limited);
    Invalidate();
    if (notify)
        FireNotify();
}

void YScrollBar::ScrollByWheel(int32_t delta)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const double notches = std::abs(delta) >= 120 ? double(delta) / 120.0 : double((delta > 0) - (delta < 0));
    const int64_t step = RoundHalfUp(double(increase_) * notches);
    SetPosition(Add(position_, IsHorizontal() ? step : -step), true);
}

int32_t YScrollBar::ProcessMessage(const YControlMessage& message)
{
    if (message.kind == YMessageKind::Wheel)
    {
        ScrollByWheel(message.wheel);
        return 1;
    }
    if (message.kind != YMessageKind::KeyDown && message.kind != YMessageKind::KeyUp)
        return YControl::ProcessMessage(message);
    void (YScrollBar::*step)(bool) = nullptr;
    switch (message.key)
    {
    case YKeyCode::Home:
        step = &YScrollBar::ScrollToStart;
        break;
    case YKeyCode::End:
        step = &YScrollBar::ScrollToEnd;
        break;
    case YKeyCode::PageUp:
        step = &YScrollBar::PageBack;
        break;
    case YKeyCode::PageDown:
        step = &YScrollBar::PageForward;
        break;
    case YKeyCode::Left:
    case YKeyCode::Up:
        step = &YScrollBar::StepBack;
        break;
    case YKeyCode::Right:
    case YKeyCode::Down:
        step = &YScrollBar::StepForward;
        break;
    default:
        return YControl::ProcessMessage(message);
    }
    if (message.kind == YMessageKind::KeyDown)
        (this->*step)(true);
    return 1;
}
