/*
 * Turns mouse, wheel and key messages into value steps, resets, menus or a text prompt. A press
 * either starts a drag or is left for the release to act on; the dragging flag set by the press
 * tells the release which it was. During a drag each move is measured from an anchor, converted to
 * whole steps with the leftover pixels carried over, and the pointer is put back. Messages not
 * handled here go on to the base class.
 */
#include "gui/widgets/YControlValueVerticalDragging.h"

#include <algorithm>
#include <cmath>

#include "framework/values/YValue.h"
#include "gui/widgets/YWidgetHelp.h"

namespace
{
constexpr int32_t kCoarseFactor = 4;

bool Has(uint8_t modifiers, uint8_t bit) noexcept
{
    return (modifiers & bit) != 0;
}

bool IsRestoreKey(uint32_t key) noexcept
{
    return key == YKeyCode::Backspace || key == YKeyCode::Escape;
}
} // namespace

YControlValueVerticalDragging::YControlValueVerticalDragging(YControl* parent, const YString& identifier,
                                                             YValueBinding value)
    : YControlValue(parent, identifier, std::move(value), YValueBinding())
{
    // With the menu and cycle flags off, a plain left press starts a drag; turning either on makes
    // the release open the menu or cycle instead.
    SetValueFlag(kDragging | kMenuOnClick | kCycleOnClick, false);
    // An item list moves one item per several pixels, fewer the more items.
    const int32_t items = GetValue() ? GetValue()->GetItemCount() : 0;
    // 2 items give 9 pixels a step (the root of 99, rounded down), 97 give 2, and 98 or 99 give 1.
    // Longer lists and values without items keep the default of 1.
    if (items >= 1 && items <= 99)
        pixelsPerStep_ = std::max(1, int32_t(std::sqrt(double(101 - items))));
}

bool YControlValueVerticalDragging::AsksForText(YPoint point, uint8_t modifiers)
{
    return HasValueFlag(kTextEntry) && (Has(modifiers, YModifier::Shift) || IsInTextArea(point));
}

void YControlValueVerticalDragging::BeginDrag(YPoint point, bool fromLeft)
{
    BeginDragging();
    anchor_ = point;
    // A middle-button drag keeps the leftover pixels of the drag before it.
    if (fromLeft)
        remainder_ = 0;
    // Every drag remembers where it started, so Escape always has a place
    // to return to.
    startPosition_ = GetValue() ? GetValue()->GetNormalized() : 0.0;
}

void YControlValueVerticalDragging::DragTo(YPoint point, uint8_t modifiers)
{
    // Upward travel is positive. At 9 pixels a step, moving up 20 gives 2 steps and a remainder of
    // 2, so 7 more pixels complete the next step. The remainder keeps the sign of the travel, so
    // downward drags work alike.
    const int64_t travel = int64_t(anchor_.y) - point.y + remainder_;
    int64_t steps = travel / pixelsPerStep_;
    remainder_ = int32_t(travel - steps * pixelsPerStep_);
    // Multiplied after the remainder is taken, which therefore stays in pixels: 3 pixels up make
    // 12 steps.
    if (!Has(modifiers, YModifier::Command) && !Flags().middlePressed && pixelsPerStep_ < 2)
        steps *= kCoarseFactor;
    // Limits the 64-bit count before it is narrowed, so an extreme travel can't wrap round and
    // change direction.
    StepValue(int32_t(std::clamp<int64_t>(steps, INT32_MIN / 2, INT32_MAX / 2)));
    // Moves the pointer back and takes the returned position as the new anchor, so the next move
    // doesn't count this travel again.
    if (point.x != anchor_.x || point.y != anchor_.y)
        anchor_ = SetMousePosition(anchor_);
}

void YControlValueVerticalDragging::AskForValue()
{
    // ShowValueMenu does nothing without an item list and the value button, so both are tested
    // here and the text prompt opens in their absence. Lists of 98 items or more have 1 pixel a
    // step and get the prompt too.
    if (pixelsPerStep_ >= 2 && HasItemList() && HasValueFlag(kValueButton))
        ShowValueMenu();
    else
        EnterValue(kValue);
}

void YControlValueVerticalDragging::RestoreStartPosition()
{
    if (!GetValue())
        return;
    {
        // The change scope closes before the repaint. The dragging flag stays set, so the drag can
        // go on from the restored value.
        ChangeScope change(*this);
        GetValue()->SetNormalized(startPosition_);
        ExecuteOnChange();
    }
    Repaint();
}

int32_t YControlValueVerticalDragging::ProcessMessage(const YControlMessage& message)
{
    const YPoint p = GetLocalPoint(message);
    const uint8_t modifiers = message.modifiers;
    const bool command = Has(modifiers, YModifier::Command);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        // Nothing happens until the release, which finds no drag running and repeats these tests
        // to pick the action.
        if (HasValueFlag(kMenuOnClick) || HasValueFlag(kCycleOnClick) || AsksForText(p, modifiers))
            return 1;
        BeginDrag(p, true);
        return 1;
    case YMessageKind::RightDown:
        if (HasValueFlag(kCycleOnClick) && !command)
            CycleItem(-1);
        else
            ResetToDefault();
        return 1;
    case YMessageKind::MiddleDown:
        BeginDrag(p, false);
        return 1;
    case YMessageKind::LeftUp:
        // Ignores a release whose press isn't recorded in the flags.
        if (!Flags().leftPressed)
            return 1;
        if (IsDragging())
            EndDragging();
        else if (HasValueFlag(kCycleOnClick) && !command)
            CycleItem(+1);
        else if (HasValueFlag(kMenuOnClick))
            ShowValueMenu();
        else if (AsksForText(p, modifiers))
            AskForValue();
        return 1;
    case YMessageKind::MiddleUp:
        EndDragging();
        return 1;
    case YMessageKind::LeftDoubleClick:
        if (!HasValueFlag(kTextEntry))
            break;
        EndDragging();
        AskForValue();
        return 1;
    case YMessageKind::MouseMove:
        if (!IsDragging())
            break;
        DragTo(p, modifiers);
        return 1;
    case YMessageKind::Wheel:
        StepValue(WheelSteps(message.wheel));
        return 1;
    case YMessageKind::KeyDown:
    case YMessageKind::KeyUp:
        // Step keys come first; only a key they leave unhandled can restore the start position.
        if (const int32_t handled = ProcessStepKeys(message, kValue))
            return handled;
        if (!IsRestoreKey(message.key) || !IsDragging())
            break;
        if (message.kind == YMessageKind::KeyDown)
            RestoreStartPosition();
        // The release of the key is consumed as well, though only the press restores the value.
        return 1;
    case YMessageKind::FocusLost:
        EndDragging();
        // Ends the drag but still lets the base class see the loss of focus.
        break;
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

YStdCursor YControlValueVerticalDragging::GetCursorAt(YPoint point, YCursor*& /*cursor*/)
{
    // Follows the tests of the left press, so the link cursor appears where a click acts and the
    // arrows where it would drag.
    if (HasValueFlag(kMenuOnClick) || HasValueFlag(kCycleOnClick))
        return YStdCursor::Link;
    if (HasValueFlag(kTextEntry) && (Has(GetModifierKeys(), YModifier::Shift) || IsInTextArea(point)))
        return YStdCursor::Link;
    return IsDragging() ? YStdCursor::Hollow : YStdCursor::ArrowUD;
}

void YControlValueVerticalDragging::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControlValue::CollectHelpInfo(element);
    AddDraggedValueHelpItems(element);
    if (HasValueFlag(kTextEntry))
        AddWidgetHelpItem(element, "<control>Shift + left mouse button</control> or <control>double-click using left "
                                   "mouse button</control> lets you edit the value as text. In some cases this shows "
                                   "a menu with all possible values instead.");
}
