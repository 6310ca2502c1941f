/*
 * Keeps a position and a page inside an integer range and turns wheel, keys and mouse into changes
 * of that position. Steps, pages, wheel and drag all end in SetPosition, which limits the value
 * and notifies only on a real move; SetRange replaces range, page and position together.
 * Left-button input goes to the style, which calls back TrackMouse with its arrow size, and cursor
 * queries take the same way to GetCursorForPoint. Both recompute the locator first, using the
 * minimal length that the last ComputeLocator call left behind. Sums are formed in 64 bits and
 * saturated, so limits near INT32_MAX do not wrap.
 */
#include "gui/widgets/YScrollBar.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/control/xml/YXmlIntegers.h"

namespace
{
// Half-up rounding: the floor, plus one from a fraction of one half on.
int64_t RoundHalfUp(double value) noexcept
{
    // A negative half goes up as well: -2.5 has the floor -3 and the fraction 0.5, which gives -2,
    // where std::round would give -3.
    const double floor = std::floor(value);
    return int64_t(floor) + (value - floor >= 0.5 ? 1 : 0);
}
} // namespace

YScrollBar::YScrollBar(YControl* parent, const YString& identifier, YOrientation orientation, int32_t minimum,
                       int32_t maximum, int32_t position, int32_t pageSize, int32_t increase)
    : YControl(parent, identifier), pageSize_(pageSize), minimum_(minimum), maximum_(maximum), increase_(increase)
{
    EditFlags().tabStop = false;
    EditFlags().useParentHelp = true;
    SetOrientation(orientation);
    SetDefaultSizeByStyle();
    SetLayoutPlacement(YPlacement::CenterCenter);
    SetPosition(position, false);
}

void YScrollBar::SetOrientation(YOrientation orientation)
{
    const bool horizontal = orientation == YOrientation::Horizontal;
    SetControlType(horizontal ? YControlType::HScrollBar : YControlType::VScrollBar);
    SetLayoutRatio(horizontal ? YPoint{100, 0} : YPoint{0, 100});
    SetDefaultSizeByStyle();
}

int32_t YScrollBar::Add(int64_t a, int64_t b) noexcept
{
    // The callers negate in 64 bits too, so even an increase of INT32_MIN has a valid opposite
    // before the sum is saturated.
    return Saturate32(a + b);
}

void YScrollBar::SetRange(int32_t minimum, int32_t maximum, int32_t position, int32_t pageSize, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    minimum_ = minimum;
    maximum_ = maximum;
    // Both ends count, so 0 ... 100 has 101 units. A maximum below the minimum gives 0 or less,
    // and the page size then becomes 0.
    const int64_t span = int64_t(maximum) - minimum + 1;
    pageSize_ = Saturate32(std::clamp<int64_t>(pageSize, 0, std::max<int64_t>(span, 0)));
    // The minimum is applied last and wins when the range is reversed.
    position_ = Saturate32(std::max<int64_t>(minimum, std::min<int64_t>(position, int64_t(maximum) - pageSize_ + 1)));
    SetEnabled(int64_t(maximum) >= int64_t(minimum) + pageSize_);
    Invalidate();
    if (notify)
        FireNotify();
}

void YScrollBar::SetPosition(int32_t position, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    int64_t limited = position;
    // ScrollToEnd relies on this limit: it passes the maximum, and with 0 ... 100 and a page of 10
    // the position becomes 91, so that the last page ends on the maximum.
    if (position < minimum_)
        limited = minimum_;
    else if (int64_t(position) + pageSize_ - 1 > maximum_)
        limited = int64_t(maximum_) + 1 - pageSize_;
    if (limited == position_)
        return;
    position_ = Saturate32(limited);
    Invalidate();
    if (notify)
        FireNotify();
}

void YScrollBar::ScrollByWheel(int32_t delta)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A delta below 120 still counts as one full notch in its direction; larger ones count in
    // fractions. With an increase of 16, a delta of 180 is 1.5 notches and moves 24.
    const double notches = std::abs(delta) >= 120 ? double(delta) / 120.0 : double((delta > 0) - (delta < 0));
    const int64_t step = RoundHalfUp(double(increase_) * notches);
    // A positive delta moves a horizontal bar forward but a vertical one back, towards its
    // minimum.
    SetPosition(Add(position_, IsHorizontal() ? step : -step), true);
}

void YScrollBar::ResetRange(bool notify)
{
    SetRange(0, 100, 0, 100, notify);
    // Needed because SetRange enables the bar here: 101 units are one more than the page of 100.
    SetEnabled(false);
}

int32_t YScrollBar::GetLength() const noexcept
{
    const YSize size = GetDisplayedSize();
    return IsHorizontal() ? size.width : size.height;
}

int32_t YScrollBar::AlongBar(YPoint point) const noexcept
{
    return IsHorizontal() ? point.x : point.y;
}

void YScrollBar::ComputeLocator(int32_t a, int32_t b, int32_t& start, int32_t& end)
{
    // Kept for TrackMouse and GetCursorForPoint, which are given the arrow size but no minimal
    // length.
    minimalLocator_ = b;
    // With a reversed range these defaults stay, and the locator covers the whole track. The test
    // below also keeps the divisor from being 0.
    double s = 0.0;
    double e = 1.0;
    if (int64_t(maximum_) - minimum_ >= 0)
    {
        const double r = 1.0 / (double(maximum_) - double(minimum_) + 1.0);
        s = std::clamp((double(position_) - minimum_) * r, 0.0, 1.0);
        e = std::clamp((double(position_) - minimum_ + pageSize_) * r, 0.0, 1.0);
    }
    // The track is what the two arrow areas leave. Length 232 with arrows of 16 leaves 200;
    // position 50 and page 10 in 0 ... 99 then give 100 to 120, stored as 116 to 136.
    const double track = double(GetLength()) - 2.0 * a;
    double from = s * track;
    double to = e * track;
    if (b > to - from + 1)
    {
        // A locator that is too short grows equally on both sides: with a minimal length of 41,
        // the 100 to 120 above becomes 90 to 130.
        const double d = (b - (to - from + 1)) * 0.5;
        from -= d;
        to += d;
    }
    // Growing can push the locator past an end of the track. It is moved back as a whole and keeps
    // its length: -5 to 15 becomes 0 to 20. The next block does the same at the far end.
    if (from < 0)
    {
        to -= from;
        from = 0;
    }
    if (to > track)
    {
        from -= to - track;
        to = track;
    }
    // Below 0 only if the locator is longer than the track; it is then cut off at the start.
    from = std::max(from, 0.0);
    locatorStart_ = Saturate32(a + RoundHalfUp(from));
    locatorEnd_ = Saturate32(a + RoundHalfUp(to));
    start = locatorStart_;
    end = locatorEnd_;
}

void YScrollBar::TrackMouse(int32_t a, const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t length = GetLength();
    // The locator as the bar stands now (the last paint may be older).
    int32_t start = 0;
    int32_t end = 0;
    ComputeLocator(a, minimalLocator_, start, end);
    // A pointer beyond the bar counts as its first or last pixel, so a drag goes on outside. The
    // inner maximum keeps the bounds of std::clamp in order when the length is 0.
    const int32_t p = std::clamp(AlongBar(GetLocalPoint(message)), 0, std::max(length - 1, 0));
    // These tests are skipped during a drag, so the pointer can cross the arrow areas without
    // stepping.
    if (!dragging_)
    {
        if (p < a)
        {
            StepBack(true);
            return;
        }
        if (p > length - a)
        {
            StepForward(true);
            return;
        }
        if (p < start || p > end)
        {
            grabOffset_ = -1;
            if (p < start)
                PageBack(true);
            else
                PageForward(true);
            return;
        }
    }
    switch (message.kind)
    {
    case YMessageKind::MouseMove:
        if (grabOffset_ >= 0)
        {
            // The pointer less the arrow area and the grab offset is where the locator should
            // start, scaled from track pixels to units. With the track of 200 and range 0 ... 99
            // above, pointer 120 and grab offset 4 give 100 * 100 / 200 = 50.
            const int64_t track = int64_t(length) - 2 * int64_t(a);
            if (track > 0)
                SetPosition(
                    Saturate32(minimum_ + (int64_t(p) - a - grabOffset_) * (int64_t(maximum_) - minimum_ + 1) / track),
                    true);
        }
        else if (p < start)
            PageBack(true);
        else
            PageForward(true);
        break;
    case YMessageKind::LeftUp:
        grabOffset_ = -1;
        dragging_ = false;
        break;
    case YMessageKind::LeftDown:
        // Remembers where inside the locator it was grabbed, so that its start does not jump to
        // the pointer on the first move.
        grabOffset_ = p - start;
        dragging_ = true;
        break;
    default:
        break;
    }
}

YStdCursor YScrollBar::GetCursorForPoint(int32_t a, YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The pointer may leave the locator during a drag; the cursor stays the same until the
    // release.
    if (dragging_)
        return YStdCursor::Move;
    int32_t start = 0;
    int32_t end = 0;
    ComputeLocator(a, minimalLocator_, start, end);
    const int32_t p = AlongBar(point);
    if (p < a || p > GetLength() - a)
        return YStdCursor::Link;
    if (p >= start && p <= end)
        return YStdCursor::Move;
    return YStdCursor::Arrow;
}

YStdCursor YScrollBar::GetCursorAt(YPoint point, YCursor*& /*cursor*/)
{
    return GetStyle().ScrollBarHitTest(*this, point);
}

void YScrollBar::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    int32_t vertical = 1;
    ReadXmlInteger(element, "vertical", INT32_MIN, INT32_MAX, vertical);
    SetOrientation(vertical != 0 ? YOrientation::Vertical : YOrientation::Horizontal);
    ReadXmlInteger(element, "mmin", INT32_MIN, INT32_MAX, minimum_);
    ReadXmlInteger(element, "mmax", INT32_MIN, INT32_MAX, maximum_);
    ReadXmlInteger(element, "pagesize", INT32_MIN, INT32_MAX, pageSize_);
    ReadXmlInteger(element, "increase", INT32_MIN, INT32_MAX, increase_);
    ReadXmlInteger(element, "position", INT32_MIN, INT32_MAX, position_);
}

bool YScrollBar::SaveState(YXMLItem& element)
{
    YControl::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    SetAttributeInteger(element, "mmin", minimum_);
    SetAttributeInteger(element, "mmax", maximum_);
    // Saved as "pos", the name LoadState reads, whereas LoadFromXML reads "position".
    SetAttributeInteger(element, "pos", position_);
    SetAttributeInteger(element, "pagesize", pageSize_);
    return true;
}

void YScrollBar::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Read into locals first, because the limits of page and position depend on the new range;
    // SetRange then applies all four at once, without notifying.
    int32_t minimum = minimum_;
    int32_t maximum = maximum_;
    int32_t position = position_;
    int32_t pageSize = pageSize_;
    ReadXmlInteger(element, "mmin", INT32_MIN, INT32_MAX, minimum);
    ReadXmlInteger(element, "mmax", INT32_MIN, INT32_MAX, maximum);
    ReadXmlInteger(element, "pos", INT32_MIN, INT32_MAX, position);
    ReadXmlInteger(element, "pagesize", INT32_MIN, INT32_MAX, pageSize);
    SetRange(minimum, maximum, position, pageSize, false);
}

int32_t YScrollBar::ProcessMessage(const YControlMessage& message)
{
    if (message.kind == YMessageKind::Wheel)
    {
        ScrollByWheel(message.wheel);
        return 1;
    }
    // A mouse move counts only while the left button is held; other moves go to the base class.
    const bool leftDrag = message.kind == YMessageKind::LeftDown || message.kind == YMessageKind::LeftUp ||
                          (message.kind == YMessageKind::MouseMove && Flags().leftPressed);
    if (leftDrag)
    {
        GetStyle().TrackScrollBar(*this, message);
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
    // The release of a handled key is consumed as well but does not step, so one key press moves
    // the bar once.
    if (message.kind == YMessageKind::KeyDown)
        (this->*step)(true);
    return 1;
}
