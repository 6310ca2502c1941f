/*
 * Steps a bound value from several inputs and opens its item menu from a click or Return. The
 * arrow buttons report through press events and the keys through ProcessMessage, and both end in
 * StepAccelerated; the wheel calls the value's plain Step instead. On either path a repaint and
 * ExecuteOnChange follow only when the value reports that it changed. The window lock is taken by
 * the callers, so StepAccelerated must be entered with it held.
 */
#include "gui/widgets/YSwitcher.h"

#include "framework/values/YValue.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YWidgetHelp.h"

YSwitcher::YSwitcher(YControl* parent, const YString& identifier, YValueBinding value, bool withButtons)
    : YControlValue(parent, identifier, std::move(value), YValueBinding())
{
    EditFlags().tabStop = true;
    SetControlType(YControlType::Switcher);
    if (withButtons)
    {
        // Both arrows go to the right side, each in a layout of its own, and the right one is made
        // first.
        right_ = AddArrowButton("Right", "righttriangle");
        left_ = AddArrowButton("Left", "lefttriangle");
        right_->GetPressEvent().AddHandler(this, &YSwitcher::OnRightButton);
        left_->GetPressEvent().AddHandler(this, &YSwitcher::OnLeftButton);
    }
    // Only the vertical ratio is zeroed; the horizontal one stays as the base class set it.
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetDefaultSizeByStyle();
}

YRepeaterButton* YSwitcher::AddArrowButton(const char* identifier, const char* icon)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    auto* button = &Make<YRepeaterButton>(identifier, content);
    button->SetControlType(YControlType::NoBackground);
    button->SetDefaultSizeByStyle();
    button->EditFlags().useParentHelp = true;
    auto* layout = &MakeLayout<YLayoutRight>();
    layout->Add(*button);
    layout->SetLayoutSpace(0);
    return button;
}

bool YSwitcher::StepAccelerated(int32_t direction)
{
    YValue* value = GetValue();
    // The button handlers do not check for a value themselves, so the null test here covers them.
    // A step the value refuses ends silently, without repaint or notification.
    if (!value || !value->StepAccelerated(direction, 0))
        return false;
    Repaint();
    ExecuteOnChange();
    return true;
}

void YSwitcher::OnRightButton(const YOnClickParams&)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    StepAccelerated(+1);
}

void YSwitcher::OnLeftButton(const YOnClickParams&)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    StepAccelerated(-1);
}

int32_t YSwitcher::ProcessMessage(const YControlMessage& message)
{
    YValue* value = GetValue();
    if (!value)
        return YControlValue::ProcessMessage(message);
    const YPoint p = GetLocalPoint(message);
    switch (message.kind)
    {
    case YMessageKind::LeftUp:
        // A release outside the content rectangle, or on a value without an item list, goes on to
        // the base class.
        if (!RectContainsPoint(GetContentRect(), p) || !HasItemList())
            break;
        ShowValueMenu();
        return 1;
    case YMessageKind::Wheel:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (value->Step(WheelSteps(message.wheel)))
        {
            Repaint();
            ExecuteOnChange();
        }
        // The wheel is consumed even when the value did not move, for instance at the end of its
        // range.
        return 1;
    }
    case YMessageKind::KeyDown:
        if (message.key == YKeyCode::Down || message.key == YKeyCode::Up)
        {
            YWindowLockGuard lock(*this, YERWLock::kWrite);
            StepAccelerated(message.key == YKeyCode::Up ? +1 : -1);
            return 1;
        }
        // Without an item list Return is not consumed and reaches the base class.
        if (message.key == YKeyCode::Return && HasItemList())
        {
            ShowValueMenu();
            return 1;
        }
        break;
    // Claims the releases of the keys that KeyDown consumes, so the base class does not get a
    // release whose press it never saw. The two conditions must be kept alike.
    case YMessageKind::KeyUp:
        if (message.key == YKeyCode::Down || message.key == YKeyCode::Up ||
            (message.key == YKeyCode::Return && HasItemList()))
            return 1;
        break;
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

YStdCursor YSwitcher::GetCursorAt(YPoint point, YCursor*& cursor)
{
    // The point is not looked at: the link cursor shows over the whole control whenever there is a
    // menu to open.
    if (HasItemList())
        return YStdCursor::Link;
    return YControlValue::GetCursorAt(point, cursor);
}

void YSwitcher::CollectHelpInfo(YXMLItem& element)
{
    YControlValue::CollectHelpInfo(element);
    SetWidgetHelp(element, "Switcher",
                  "Switcher is an alternative to tracker or knob controls, but it has only a limited set of values.");
    AddWidgetHelpItem(element, "<control>Left mouse button</control> shows a menu with list of all possible values. "
                               "This function might be unavailable in certain cases when the number of possible "
                               "values is too high.");
    AddWidgetHelpItem(element,
                      "<control>Up</control> and <control>down</control> arrow keys, <control>buttons</control> "
                      "in the control and <control>mouse-wheel</control> increase or decrease the value.");
}
