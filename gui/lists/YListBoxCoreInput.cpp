// How a list box answers the mouse and the keyboard: presses select rows
// or toggle their check boxes, dragging moves rows or starts a drag and
// drop, the wheel scrolls (or steps the selection without a shown scroll
// bar), and the keys move the current row, select all or confirm.
#include <algorithm>
#include <cstdlib>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/lists/YListBoxCore.h"
#include "gui/widgets/YScrollBar.h"

namespace
{
constexpr uint32_t kKeyA = 'A';

// Decides which keys the list keeps for itself: ProcessKey passes a key that fails this test to
// the base class. A key added here also needs a case in ProcessKey's switch, or it lands in the
// default branch, which treats it as Left or Right.
bool IsNavigationKey(uint32_t key) noexcept
{
    switch (key)
    {
    case YKeyCode::Home:
    case YKeyCode::End:
    case YKeyCode::PageUp:
    case YKeyCode::PageDown:
    case YKeyCode::Left:
    case YKeyCode::Right:
    case YKeyCode::Up:
    case YKeyCode::Down:
        return true;
    default:
        return false;
    }
}

// Whole notches, or one step for a smaller turn.
int32_t WheelSteps(int32_t delta) noexcept
{
    // Widened to 64 bits because the absolute value of the lowest 32-bit number does not fit into
    // 32 bits. The division drops the rest of a notch: 300 gives 2 steps, -300 gives -2.
    if (std::abs(int64_t(delta)) >= 120)
        return delta / 120;
    // The sign of the turn: 50 gives 1, -50 gives -1 and 0 gives 0.
    return (delta > 0) - (delta < 0);
}
} // namespace

bool YListBoxCore::IsInsideRows(YPoint point) const noexcept
{
    return RectContainsPoint(GetClientRect(), point);
}

int32_t YListBoxCore::ProcessMessage(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // An empty list has no row to act on, so the base class gets the message.
    if (GetCount() == 0)
        return YControl::ProcessMessage(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        PressAt(message);
        return 1;
    case YMessageKind::LeftUp:
    {
        YWindowLockGuard change(*this, YERWLock::kWrite);
        // Comes before the test of the point, so that a drag released outside the client is still
        // reported and mouseDown_ is cleared.
        PostPendingItemEvent();
        const YPoint point = GetLocalPoint(message);
        if (!IsInsideRows(point))
            return YControl::ProcessMessage(message);
        const int32_t row = GetItemAt(point);
        // The release counts only over the current row. Letting go over another row, or after
        // ticking the box of a row that is not current, selects nothing.
        if (IsValidIndex(row) && row == currentIndex_)
            SelectByInput(message, row);
        return 1;
    }
    case YMessageKind::MouseMove:
        if (selectOnMove_)
            PressAt(message);
        else if (mouseDown_)
            DragTo(message);
        return 1;
    case YMessageKind::Wheel:
        StepByWheel(message);
        return 1;
    case YMessageKind::KeyDown:
    case YMessageKind::KeyUp:
        return ProcessKey(message);
    default:
        return YControl::ProcessMessage(message);
    }
}

// Serves the left press and, with selectOnMove_, each mouse move as well. Whichever it is, the
// traces of an earlier drag are wiped first, even when the point turns out to lie outside the
// client.
void YListBoxCore::PressAt(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    dragOrigin_ = dragCurrent_ = -1;
    const YPoint point = GetLocalPoint(message);
    if (!IsInsideRows(point))
        return;
    mouseDown_ = true;
    // GetItemAt returns the nearest row, so a press in the free space below the last row acts on
    // the last row.
    const int32_t row = GetItemAt(point);
    if (!IsValidIndex(row))
        return;
    const YListItemFlag flags = ItemFlags(row);
    // Only a real press may toggle a box. Without the test of the kind, merely moving over a check
    // box would flip it when selectOnMove_ is set.
    if (message.kind == YMessageKind::LeftDown && HasCheckBoxAt(row) && RectContainsPoint(GetCheckBoxRect(row), point))
        ToggleItemCheck(row, true);
    else if (!skipDisabledItems_ || HasAnyFlag(flags, YListItemFlag::Enabled))
        SelectByInput(message, row);
}

void YListBoxCore::DragTo(const YControlMessage& message)
{
    // The point may lie outside the client: GetItemAt then reckons on to rows beyond the edge, and
    // MoveRowsTo scrolls to them, so dragging past the edge scrolls the list.
    const int32_t row = GetItemAt(GetLocalPoint(message));
    if (!IsValidIndex(row))
        return;
    if (dragSource_)
        StartDragDrop();
    // The moved row becomes current, so further mouse moves within the same row do nothing.
    if (itemMovable_ && row != currentIndex_)
        MoveRowsTo(row);
}

void YListBoxCore::MoveRowsTo(int32_t target)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Kept from the first step of a drag to its end, while dragCurrent_ follows the mouse.
    // Dragging row 2 over 3 to 4 calls OnItemMoving with (2, 3) and (2, 4), and the release posts
    // OnItemMoved once with (2, 4).
    if (dragOrigin_ < 0)
        dragOrigin_ = currentIndex_;
    const int32_t count = GetCount();
    if (!multiSelect_)
        MoveItem(currentIndex_, target);
    else if (const int32_t distance = target - currentIndex_; distance < 0)
    {
        // Upwards, first to last: each selected row goes up by the distance,
        // but never above the row moved before it.
        int32_t next = 0;
        // The order matters: a row moved up does not disturb the rows after it, which are still to
        // be visited. With rows 1 and 3 selected, row 3 current and target 1, the distance is -2:
        // row 1 goes to 0, as -1 is out of range, and row 3 goes to 1.
        for (int32_t p = 0; p < count; ++p)
            if (HasAnyFlag(ItemFlags(p), YListItemFlag::Selected))
            {
                const int32_t to = std::clamp(std::max(p + distance, next), 0, count - 1);
                MoveItem(p, to);
                next = to + 1;
            }
    }
    else if (distance > 0)
    {
        int32_t limit = count - 1;
        // The mirror case, last to first, with limit as the lowest place still free. Of 5 rows
        // with 1 and 3 selected, row 1 current and target 3, row 3 goes to 4 and then row 1 goes
        // to 3.
        for (int32_t p = count - 1; p >= 0; --p)
            if (HasAnyFlag(ItemFlags(p), YListItemFlag::Selected))
            {
                const int32_t to = std::clamp(std::min(p + distance, limit), 0, count - 1);
                MoveItem(p, to);
                limit = to - 1;
            }
    }
    currentIndex_ = anchorIndex_ = dragCurrent_ = target;
    EnsureVisible(target);
    Invalidate();
    OnItemMoving.CallHandlers(MakeItemParams(YVector2DT<int32_t>{dragOrigin_, dragCurrent_}, this));
}

void YListBoxCore::PostPendingItemEvent()
{
    mouseDown_ = false;
    // A negative origin means that no row was moved, so a plain click posts nothing. Resetting it
    // after the post keeps one drag from being reported twice.
    if (dragOrigin_ < 0)
        return;
    OnItemMoved.Post(GetGlobalEventProcessor(), MakeItemParams(YVector2DT<int32_t>{dragOrigin_, dragCurrent_}, this));
    dragOrigin_ = -1;
}

void YListBoxCore::DragFinished(YControl* /*target*/, YPoint /*point*/, int8_t result)
{
    // A nonzero result drops the pending move, and the call below then only clears mouseDown_.
    if (result != 0)
        dragOrigin_ = -1;
    PostPendingItemEvent();
}

void YListBoxCore::StepByWheel(const YControlMessage& message)
{
    if (selectOnMove_)
        return;
    if (YScrollBar* bar = GetVScrollBar(); bar && bar->IsShown())
    {
        bar->ProcessMessage(message);
        return;
    }
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Turning the wheel up, a positive value, goes towards the start. From row 10 in a grid of 3
    // columns, one notch gives 10 - 1 * 3 = 7.
    SelectByInput(message, Saturate32(int64_t(currentIndex_) - int64_t(WheelSteps(message.wheel)) * GetColumnStep()));
}

int32_t YListBoxCore::ProcessKey(const YControlMessage& message)
{
    const bool press = message.kind == YMessageKind::KeyDown;
    if (message.key == kKeyA && (message.modifiers & YModifier::Command) && multiSelect_)
    {
        if (press)
        {
            YWindowLockGuard lock(*this, YERWLock::kWrite);
            SelectAll(true, true);
        }
        // The release is swallowed together with the press, so the base class does not get half of
        // the key stroke. Return and the navigation keys do the same.
        return 1;
    }
    if (message.key == YKeyCode::Return)
    {
        if (!TakesReturn())
            return YControl::ProcessMessage(message);
        if (press)
        {
            YWindowLockGuard lock(*this, YERWLock::kWrite);
            if (!IsValidIndex(currentIndex_))
                return 1;
            if (multiSelect_)
                SetItemSelected(currentIndex_, !HasAnyFlag(ItemFlags(currentIndex_), YListItemFlag::Selected), true);
            else if (HasCheckBoxAt(currentIndex_))
                ToggleItemCheck(currentIndex_, true);
            else
                PostNotify(OnEnter);
        }
        return 1;
    }
    if (!IsNavigationKey(message.key))
        return YControl::ProcessMessage(message);
    if (!press)
        return 1;
    // Counted in 64 bits so that no sum overflows. The target may leave the list, as Up on row 0
    // gives -1, and is passed to SelectByInput without being clamped to the rows.
    const int64_t current = currentIndex_;
    const int64_t step = GetColumnStep();
    int64_t target = current;
    switch (message.key)
    {
    case YKeyCode::Home:
        target = 0;
        break;
    case YKeyCode::End:
        target = int64_t(GetCount()) - 1;
        break;
    case YKeyCode::PageUp:
        target = current - touchingCount_;
        break;
    case YKeyCode::PageDown:
        target = current + touchingCount_;
        break;
    case YKeyCode::Up:
        target = current - step;
        break;
    case YKeyCode::Down:
        target = current + step;
        break;
    default: // Left and Right move between columns only.
        if (columnCount_ < 2)
            return 1;
        target = GetSideStepTarget(message.key == YKeyCode::Right);
        break;
    }
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    SelectByInput(message, Saturate32(target));
    return 1;
}

int32_t YListBoxCore::GetSideStepTarget(bool right)
{
    // The grid is filled line by line, so the neighbour in the line is the next or previous index.
    if (HasFixedHeightRows())
        return currentIndex_ + (right ? 1 : -1);
    const YRect row = GetItemRect(currentIndex_);
    const YRect& client = GetClientRect();
    // Columns of individual rows hold differing numbers of rows, so the neighbour is found by a
    // point: the middle of the row, shifted by one column at the height of its top. With columns
    // 100 wide from 0, a row from 100 to 199 has its middle at 149, and Left looks at 49. In the
    // outermost column the step goes to the first or last row in view instead.
    const int32_t middle = (row.left + row.right) / 2;
    if (!right)
        return row.left < client.left + columnWidth_ ? firstVisible_
                                                     : GetItemAt(YPoint{middle - columnWidth_, row.top});
    return row.right > client.right - columnWidth_ ? firstVisible_ + touchingCount_ - 1
                                                   : GetItemAt(YPoint{middle + columnWidth_, row.top});
}

bool YListBoxCore::TakesReturn() const
{
    // Must cover the same three cases that ProcessKey handles for Return. If none applies, the key
    // goes to the base class.
    return multiSelect_ || HasCheckBoxAt(currentIndex_) || OnEnter.HandlerCount() > 0;
}

YStdCursor YListBoxCore::GetCursorAt(YPoint point, YCursor*& cursor)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t row = GetItemAt(point);
    if (IsValidIndex(row) && HasCheckBoxAt(row) && RectContainsPoint(GetCheckBoxRect(row), point))
        return HasAnyFlag(ItemFlags(row), YListItemFlag::Enabled) ? YStdCursor::Link : YStdCursor::No;
    return YControl::GetCursorAt(point, cursor);
}
