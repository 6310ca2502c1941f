/*
 * Keeps a visible window, given by a position and a page size, within a floating-point range and
 * shows it on an integer scroll bar. Setters, zoom steps and loading store raw values and then
 * call Update, which clamps them, sets the scroll bar and buttons, writes the outputs and may
 * notify. Scroll-bar changes travel the other way: OnScrollBarChanged converts the integer
 * position back and calls Update as well. Code that changes the window must therefore end in
 * Update.
 */
#include "gui/widgets/YZoomer.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YWidgetHelp.h"

namespace
{
// Too small to alter an ordinary double: 0.1 + kTiny is still 0.1. It counts only when the value
// beside it is zero or extremely small.
constexpr double kTiny = 2.3e-308;
constexpr int32_t kButtonBorder = 4;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. The value must be finite and fit
// 64 bits, or the conversion is undefined.
int64_t RoundZoomHalfUp(double value) noexcept
{
    const double floor = std::floor(value);
    return int64_t(floor) + (value - floor >= 0.5 ? 1 : 0);
}

// A scroll-bar unit from a double (a NaN reads as 0).
int32_t ToUnits(double value) noexcept
{
    // std::clamp would let a NaN through, and converting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

YZoomer::YZoomer(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    EditFlags().tabStop = false;
    SetControlType(YControlType::Empty);
    SetDefaultSizeByStyle();
}

YZoomer::YZoomer(YControl* parent, const YString& identifier, YOrientation orientation, int32_t buttons, double minimum,
                 double maximum, double minimalPageSize)
    : YControl(parent, identifier), minimum_(minimum), maximum_(maximum), minimalPageSize_(minimalPageSize),
      position_(minimum), pageSize_(maximum - minimum)
{
    EditFlags().tabStop = false;
    SetControlType(YControlType::Empty);
    // The scroll bar must exist before the buttons, because AddZoomButton asks it for the
    // orientation.
    CreateScrollBar(orientation);
    CreateButtons(buttons);
    Update(false);
}

bool YZoomer::IsHorizontalBar() const noexcept
{
    return scrollBar_ && scrollBar_->IsHorizontal();
}

void YZoomer::CreateScrollBar(YOrientation orientation)
{
    // These numbers are provisional; Update sets the real range, position, page and step.
    scrollBar_ = &Make<YScrollBar>(
        "ScrollBar", orientation == YOrientation::Horizontal ? YOrientation::Horizontal : YOrientation::Vertical, 0,
        100, 0, 10, 1);
    SetClientControl(scrollBar_);
    scrollBar_->EditFlags().useParentHelp = true;
    scrollBar_->GetChangeEvent().AddHandler(this, &YZoomer::OnScrollBarChanged);
}

void YZoomer::CreateButtons(int32_t buttons)
{
    if (buttons & kZoomDefault)
        zoomDefault_ = AddZoomButton("ZoomDefault", "zoomdefault", &YZoomer::OnZoomDefault);
    if (buttons & kZoomOut)
        zoomOut_ = AddZoomButton("ZoomOut", "zoomout", &YZoomer::OnZoomOut);
    if (buttons & kZoomIn)
        zoomIn_ = AddZoomButton("ZoomIn", "zoomin", &YZoomer::OnZoomIn);
}

YButton* YZoomer::AddZoomButton(const char* identifier, const char* icon,
                                void (YZoomer::*handler)(const YOnClickParams&))
{
    const bool horizontal = IsHorizontalBar();
    YContent content(std::make_unique<YContentData>());
    YContentData& data = YContentData::ForChange(content);
    data.SetStdIcon(ParseStdIconName(icon));
    data.SetBorders(horizontal ? YPoint{kButtonBorder, 0} : YPoint{0, kButtonBorder});
    YButton* button = YButton::ConstructWithContent(this, identifier, content, this, handler);
    button->EditFlags().useParentHelp = true;
    button->SetShowBackground(false);
    button->EditFlags().tabStop = false;
    button->SetLayoutPlacement(YPlacement::CenterCenter);
    // The cast gives both branches of the conditional the common type YLayout*; without it the two
    // layout pointers have no common type.
    YLayout* layout = horizontal ? static_cast<YLayout*>(&MakeLayout<YLayoutRight>()) : &MakeLayout<YLayoutBottom>();
    layout->Add(*button);
    layout->SetLayoutSpace(0);
    return button;
}

void YZoomer::Update(bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const double range = maximum_ - minimum_;
    // The page is clamped before the position, because the position's upper limit depends on it.
    // In the range 0 to 1, position 0.9 with page 0.3 becomes 0.7. If the minimal page exceeds the
    // range, the minimal page wins and the position falls back to the minimum.
    pageSize_ = std::max(minimalPageSize_, std::min(range, pageSize_));
    position_ = std::max(minimum_, std::min(maximum_ - pageSize_, position_));
    // An empty range would divide by zero, so the scale factor becomes 1 instead.
    const double g = std::fabs(range) < 1e-20 ? 1.0 : 1.0 / range;
    if (scrollBar_)
    {
        // For the range 0 to 1, position 0.25 is 268435455.75 units and is cut to 268435455, while
        // page 0.5 is 536870911.5 units and rounds up to 536870912.
        const int32_t position = ToUnits(std::trunc((position_ - minimum_) * g * kScale));
        // Clamped before rounding: a page far beyond the range would not fit an integer.
        const double page = std::min(std::max(1.0, pageSize_ * g * kScale), double(INT32_MAX));
        const int32_t pageUnits = std::isnan(page) ? 1 : int32_t(std::min<int64_t>(RoundZoomHalfUp(page), INT32_MAX));
        scrollBar_->SetRange(0, kScale, position, pageUnits, false);
        // A step is 15% of the visible page, so it shrinks as the user zooms in: page 0.5 of the
        // range 0 to 1 gives 80530636 units.
        scrollBar_->SetIncrease(ToUnits(std::trunc(g * increaseFraction_ * pageSize_ * kScale)));
    }
    if (zoomIn_)
        zoomIn_->SetEnabled(pageSize_ > minimalPageSize_ + kTiny);
    for (YButton* button : {zoomOut_, zoomDefault_})
        if (button)
            button->SetEnabled(pageSize_ < range - kTiny);
    if (startOutput_)
        *startOutput_ = position_;
    if (endOutput_)
        *endOutput_ = position_ + pageSize_;
    // Comes last, so handlers see the clamped values and the written outputs. They run while the
    // write lock taken above is still held.
    if (notify)
        FireNotify();
}

void YZoomer::OnScrollBarChanged(const YOnNotifyParams&)
{
    {
        // The inner scope ends this lock before Update takes its own. Only the position is read
        // back; the page size keeps its full precision.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        position_ = minimum_ + (maximum_ - minimum_) * scrollBar_->GetPosition() * (1.0 / kScale);
    }
    Update(true);
}

// The comparison is with the clamped value. With page 0.3 in the range 0 to 1, setting 0.9 stores
// 0.7, so setting 0.9 again runs Update, and notifies, once more.
void YZoomer::SetPosition(bool notify, double position)
{
    if (position == position_)
        return;
    position_ = position;
    Update(notify);
}

// The start of the window stays put unless the larger page no longer fits: position 0.5 with a new
// page of 0.8 in the range 0 to 1 moves to 0.2.
void YZoomer::SetPageSize(bool notify, double pageSize)
{
    if (pageSize == pageSize_)
        return;
    pageSize_ = pageSize;
    Update(notify);
}

// Stores all four values before the single Update, so the position and page are clamped against
// the new range and not the old one.
void YZoomer::SetView(bool notify, double minimum, double maximum, double position, double pageSize)
{
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = position;
    pageSize_ = pageSize;
    Update(notify);
}

// Moves the start by half of what the page loses, which keeps the centre: position 0 and page 1
// become 0.1 and 0.8, both centred on 0.5.
void YZoomer::ZoomIn(bool notify)
{
    const double page = pageSize_;
    pageSize_ = zoomFactor_ * page;
    position_ = position_ + (1.0 - zoomFactor_) * page * 0.5;
    Update(notify);
}

void YZoomer::ZoomOut(bool notify)
{
    // This is the new, larger page, which makes the step the inverse of ZoomIn: 0.1 and 0.8 go
    // back to 0 and 1.
    const double page = pageSize_ / zoomFactor_;
    pageSize_ = page;
    position_ = position_ - (1.0 - zoomFactor_) * page * 0.5;
    Update(notify);
}

// x is a value in the range, and it keeps its relative place in the window. From position 0 and
// page 1, x = 0.25 gives position 0.05 and page 0.8, where x is still a quarter of the way in.
void YZoomer::ZoomInAt(bool notify, double x)
{
    pageSize_ = zoomFactor_ * pageSize_;
    position_ = x - (x - position_) * zoomFactor_;
    Update(notify);
}

void YZoomer::ZoomOutAt(bool notify, double x)
{
    pageSize_ = pageSize_ / zoomFactor_;
    position_ = x - (x - position_) / zoomFactor_;
    Update(notify);
}

void YZoomer::ZoomDefault(bool notify)
{
    pageSize_ = maximum_ - minimum_;
    position_ = minimum_;
    Update(notify);
}

void YZoomer::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        int32_t vertical = 1;
        ReadXmlInteger(element, "vertical", INT32_MIN, INT32_MAX, vertical);
        minimum_ = ReadXmlDouble(element, "mmin", 0.0);
        maximum_ = ReadXmlDouble(element, "mmax", 1.0);
        minimalPageSize_ = ReadXmlDouble(element, "minpagesize", 0.1);
        pageSize_ = ReadXmlDouble(element, "pagesize", 1.0);
        position_ = ReadXmlDouble(element, "position", 0.0);
        // A description loaded again replaces the parts it built before.
        if (!scrollBar_)
        {
            // Built only when there is no scroll bar yet. A later load keeps the existing bar, its
            // buttons and its orientation, and takes over just the numbers.
            CreateScrollBar(vertical != 0 ? YOrientation::Vertical : YOrientation::Horizontal);
            CreateButtons(kZoomIn | kZoomOut | kZoomDefault);
        }
    }
    Update(false);
}

void YZoomer::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::CollectHelpInfo(element);
    SetWidgetHelp(element, "Zoomer", "Zoomer provides a simple way to zoom and move in an enlargeable view. ");
    AddWidgetHelpItem(element, "<control>Plus (+) button</control> zooms-in.");
    AddWidgetHelpItem(element, "<control>Minus (-) button</control> zooms-out.");
    AddWidgetHelpItem(
        element, "<control>Slash (/) button</control> zooms to default ratio, which typically means full zoom-out.");
}

bool YZoomer::SaveState(YXMLItem& element)
{
    YControl::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The minimal page size is not part of the state. The position is stored as "pos" here but
    // read as "position" from a GUI description.
    SetAttributeDouble(element, "mmin", minimum_);
    SetAttributeDouble(element, "mmax", maximum_);
    SetAttributeDouble(element, "pos", position_);
    SetAttributeDouble(element, "pagesize", pageSize_);
    return true;
}

void YZoomer::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    // The current values serve as fallbacks for missing attributes. Loading does not notify, but
    // Update still writes the outputs.
    SetView(false, ReadXmlDouble(element, "mmin", minimum_), ReadXmlDouble(element, "mmax", maximum_),
            ReadXmlDouble(element, "pos", position_), ReadXmlDouble(element, "pagesize", pageSize_));
}
