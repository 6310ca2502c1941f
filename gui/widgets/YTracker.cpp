/*
 * Implements a slider that edits one value, or the two limits of an interval, by mouse, wheel and
 * keys. Incoming messages are first reduced to a target value and a question whether text entry is
 * wanted; presses then record the starting value and begin one of two drags. In a position drag
 * the value follows the pointer's x, while in a relative drag vertical movement changes it in
 * steps. Moves continue the drag, releases end it or open the text entry, and Escape or Backspace
 * returns to the recorded start.
 */
#include "gui/widgets/YTracker.h"

#include <algorithm>
#include <cmath>

#include "framework/values/YValue.h"
#include "gui/widgets/YWidgetHelp.h"

namespace
{
bool HasModifier(uint8_t modifiers, uint8_t bit) noexcept
{
    return (modifiers & bit) != 0;
}

} // namespace

YTracker::YTracker(YControl* parent, const YString& identifier, YValueBinding value, YValueBinding maximum)
    : YControlValue(parent, identifier, std::move(value), std::move(maximum))
{
    SetControlType(YControlType::Tracker);
    EndDrags();
    EditFlags().pressedLook = true;
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetDefaultSizeByStyle();
}

double YTracker::PositionAt(int32_t x)
{
    return GetStyle().TrackerValueFromPosition(*this, x).fraction;
}

// The anchor is the point from which the next move is measured and to which the pointer is
// returned.
void YTracker::StartRelativeDrag(YPoint point)
{
    BeginDragging();
    anchor_ = point;
}

// Writes back the normalized value recorded at the press, and does nothing if that value does not
// exist. The inner block closes the change scope before the repaint. The drag itself is not ended
// here.
void YTracker::RestoreStartPosition(int32_t target)
{
    YValue* object = ValueObject(target);
    if (!object)
        return;
    {
        ChangeScope change(*this);
        object->SetNormalized(startPosition_);
        ExecuteOnChange();
    }
    Repaint();
}

// Has to run before the press changes the value, or Escape would return to the changed one. The
// target is remembered too, because Option may be pressed or released during the drag. A missing
// value gives a start of 0.
void YTracker::TakeStartPosition(int32_t target)
{
    YValue* object = ValueObject(target);
    startPosition_ = object ? object->GetNormalized() : 0.0;
    dragObject_ = target;
}

// Command starts a relative drag of the target. A request for text entry changes nothing yet, as
// the entry opens on release. Otherwise the value jumps to the pointer; that always concerns
// kValue, even with Option held, and so does the recorded start.
int32_t YTracker::ProcessLeftDown(YPoint p, int32_t target, bool command, bool ask)
{
    TakeStartPosition(command || ask ? target : kValue);
    if (command)
        StartRelativeDrag(p);
    else if (!ask)
    {
        BeginDragging(kMenuOnClick);
        SetNormalizedValue(kValue, PositionAt(p.x));
    }
    return 1;
}

// With a maximum, a plain press drags that limit. Without one it resets the value to its default,
// unless Command or text entry takes precedence.
int32_t YTracker::ProcessRightDown(YPoint p, int32_t target, bool command, bool ask)
{
    // Every drag start remembers where it started, so Escape always has a
    // place to return to.
    TakeStartPosition(GetMaximum() && !command ? kMaximum : target);
    if (command)
        StartRelativeDrag(p);
    else if (ask)
        return 1;
    else if (GetMaximum())
    {
        BeginDragging(kMenuOnClick);
        SetNormalizedValue(kMaximum, PositionAt(p.x));
    }
    else
        ResetToDefault();
    return 1;
}

int32_t YTracker::ProcessMessage(const YControlMessage& message)
{
    const YPoint p = GetLocalPoint(message);
    const uint8_t modifiers = message.modifiers;
    const bool command = HasModifier(modifiers, YModifier::Command);
    // Option redirects the action to the upper limit, provided there is one.
    const int32_t target = GetMaximum() && HasModifier(modifiers, YModifier::Option) ? kMaximum : kValue;
    const bool onButton = RectContainsPoint(GetStyle().TrackerValueButtonRect(*this), p);
    // Shift or a point on the value button asks for text entry, but just where the control allows
    // it. This is worked out anew for each message, so letting go of Shift before the mouse button
    // opens no entry.
    const bool ask = HasValueFlag(kTextEntry) && (HasModifier(modifiers, YModifier::Shift) || onButton);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        return ProcessLeftDown(p, target, command, ask);
    case YMessageKind::RightDown:
        return ProcessRightDown(p, target, command, ask);
    case YMessageKind::MiddleDown:
        TakeStartPosition(target);
        StartRelativeDrag(p);
        return 1;
    case YMessageKind::LeftUp:
        // A release whose press did not go to this control is consumed without effect.
        if (!Flags().leftPressed)
            return 1;
        // A running drag is ended first; text entry opens only when the press started none.
        if (IsPositionDrag())
            EndDrags();
        else if (IsRelativeDrag())
            EndDragging();
        else if (ask)
            EnterValue(kValue);
        return 1;
    case YMessageKind::RightUp:
        // Without a maximum the right press started no position drag, so the release is left to
        // the base class.
        if (!Flags().rightPressed || !GetMaximum())
            break;
        if (IsPositionDrag())
            EndDrags();
        else
        {
            EndDragging();
            if (ask)
                EnterValue(kMaximum);
        }
        return 1;
    case YMessageKind::MiddleUp:
        EndDragging();
        return 1;
    case YMessageKind::LeftDoubleClick:
        // With text entry allowed, a double click opens it without Shift; otherwise the second
        // click acts as another press.
        if (HasValueFlag(kTextEntry))
        {
            EnterValue(kValue);
            return 1;
        }
        return ProcessLeftDown(p, target, command, ask);
    case YMessageKind::RightDoubleClick:
        if (HasValueFlag(kTextEntry))
        {
            EnterValue(kMaximum);
            return 1;
        }
        return ProcessRightDown(p, target, command, ask);
    case YMessageKind::MouseMove:
        if (IsRelativeDrag())
        {
            // Moving up raises the value, since y grows downwards: an anchor at 100 and a pointer
            // at 97 give 3 steps.
            StepValue(anchor_.y - p.y, target);
            // Returning the pointer to the anchor makes each move count just its own distance and
            // keeps the screen edge from stopping the drag. A move that ends on the anchor, such
            // as one caused by this return, needs no further correction.
            if (p.x != anchor_.x || p.y != anchor_.y)
                anchor_ = SetMousePosition(anchor_);
            return 1;
        }
        // The held button tells which limit a position drag changes; with both held, the left one
        // is tested first.
        if (IsPositionDrag() && HasModifier(modifiers, YModifier::LeftButton))
        {
            SetNormalizedValue(kValue, PositionAt(p.x));
            return 1;
        }
        if (IsPositionDrag() && HasModifier(modifiers, YModifier::RightButton) && GetMaximum())
        {
            SetNormalizedValue(kMaximum, PositionAt(p.x));
            return 1;
        }
        break;
    case YMessageKind::Wheel:
        StepValue(WheelSteps(message.wheel), target);
        return 1;
    case YMessageKind::KeyDown:
    case YMessageKind::KeyUp:
    {
        // Step keys are tried before the restore keys, and a nonzero result ends the handling.
        if (const int32_t handled = ProcessStepKeys(message, target))
            return handled;
        const bool restore = message.key == YKeyCode::Backspace || message.key == YKeyCode::Escape;
        if (!restore)
            break;
        // The value is restored on the key press, and only during a drag. The matching release is
        // consumed in a relative drag and otherwise goes on to the base class.
        if (message.kind == YMessageKind::KeyDown && (IsRelativeDrag() || IsPositionDrag()))
        {
            RestoreStartPosition(dragObject_);
            return 1;
        }
        if (message.kind == YMessageKind::KeyUp && IsRelativeDrag())
            return 1;
        break;
    }
    default:
        break;
    }
    return YControlValue::ProcessMessage(message);
}

YStdCursor YTracker::GetCursorAt(YPoint point, YCursor*& cursor)
{
    // Tested before the drag cursors, so the link cursor wins even during a drag. No message is at
    // hand here, so the modifiers are read from the keyboard.
    if (HasValueFlag(kTextEntry) && (HasModifier(GetModifierKeys(), YModifier::Shift) ||
                                     RectContainsPoint(GetStyle().TrackerValueButtonRect(*this), point)))
        return YStdCursor::Link;
    if (IsRelativeDrag())
        return YStdCursor::Hollow;
    if (IsPositionDrag())
        return YStdCursor::Arrow;
    return YControlValue::GetCursorAt(point, cursor);
}

// With two values the bar spans from one to the other and has a pointer at both ends. With one,
// just the upper end is set and the lower keeps its default.
YStyledBar::Positions YTracker::GetBarPositions()
{
    Positions positions;
    if (GetValue() && GetMaximum())
    {
        positions.from = GetValue()->GetNormalized();
        positions.to = GetMaximum()->GetNormalized();
        positions.pointerAtTo = positions.pointerAtFrom = true;
    }
    else if (GetValue())
    {
        positions.to = GetValue()->GetNormalized();
        positions.pointerAtTo = true;
    }
    return positions;
}

void YTracker::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControlValue::CollectHelpInfo(element);
    const bool text = HasValueFlag(kTextEntry);
    const char* description =
        "Tracker (also known an slider) is an alternative to common knob control. However the tracker is typically "
        "quite small, easy to use and capable of quite high precision and in most cases provides immediate text or "
        "similar representation of value you are editing.";
    // The interval has its own help lines and returns early, so the lines for a single value are
    // not added after them.
    if (GetMaximum())
    {
        SetWidgetHelp(element, "Interval tracker", description);
        AddWidgetHelpItem(element, "<control>Click/drag using left mouse button</control> to change the bottom limit.");
        if (text)
            AddWidgetHelpItem(element, "<control>Shift + left mouse button or double-click</control> lets you edit "
                                       "the bottom value as text.");
        AddWidgetHelpItem(element, "<control>Click/drag using right mouse button</control> to change the top limit.");
        if (text)
            AddWidgetHelpItem(element, "<control>Shift + right mouse button or double-click</control> lets you edit "
                                       "the top value as text.");
        AddWidgetHelpItem(element, "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag "
                                   "using <control>middle mouse button</control> or using <control>left mouse button "
                                   "while holding Ctrl</control> modifies the bottom limit more accurately.");
        AddWidgetHelpItem(element, "<control>Esc or Backspace keys</control> restore the original value when hit "
                                   "during dragging.");
        AddWidgetHelpItem(element, "<control>Home key</control> configures minimal possible value, conversely "
                                   "<control>End key</control> setups maximal one to the bottom limit. Hold "
                                   "<control>Alt key</control> to apply remarked tasks to the top limit.");
        return;
    }
    SetWidgetHelp(element, "Tracker", description);
    AddDraggedValueHelpItems(element);
    if (text)
        AddWidgetHelpItem(element, "<control>Shift + left mouse button or double-click</control> lets you edit the "
                                   "value as text.");
}
