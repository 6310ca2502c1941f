/*
 * Turns mouse and key messages into calls that move the current item, open branches or toggle
 * checks. ProcessMessage takes the read lock and picks the handler; a handler that changes the
 * tree takes the write lock itself, inside the read lock, so the window lock must allow that on
 * one thread. Result 1 means the message was used up; the rest, and everything while there is no
 * root, goes to YControl.
 */
#pragma once

// YTreeControlT: the mouse and the keyboard. Included by YTreeControlT.h only.

template <class Item>
int32_t YTreeControlT<Item>::ProcessMessage(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!root_)
        return YControl::ProcessMessage(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    case YMessageKind::LeftDoubleClick:
    {
        if (!RectContainsPoint(GetClientRect(), this->GetLocalPoint(message)))
            return YControl::ProcessMessage(message);
        PressAt(message, message.kind == YMessageKind::LeftDoubleClick);
        return 1;
    }
    case YMessageKind::Wheel:
        StepByWheel(message);
        return 1;
    case YMessageKind::KeyDown:
        return ProcessKeyDown(message);
    case YMessageKind::KeyUp:
        // These are the keys ProcessKeyDown handles; the two lists must match, or YControl would
        // see the release of a key whose press it never got.
        switch (message.key)
        {
        case YKeyCode::Home:
        case YKeyCode::End:
        case YKeyCode::PageUp:
        case YKeyCode::PageDown:
        case YKeyCode::Return:
        case YKeyCode::Up:
        case YKeyCode::Down:
        case YKeyCode::Space:
            return 1;
        default:
            return YControl::ProcessMessage(message);
        }
    default:
        return YControl::ProcessMessage(message);
    }
}

template <class Item>
void YTreeControlT<Item>::PressAt(const YControlMessage& message, bool doubleClick)
{
    const YPoint point = this->GetLocalPoint(message);
    Item* item = GetItemAtY(point.y);
    if (!item)
        return;
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The check box is tested first because its left edge also belongs to the open box's area. A
    // press on either box leaves the current item alone, unless it closes a branch that holds it.
    if (HasCheckBox(item) && IsOnCheckBox(item->level, point.x))
        ToggleCheck(item);
    else if (HasChildren(item) && IsOnOpenBox(item->level, point.x))
        ToggleOpen(item);
    else if (IsAutoExpand())
    {
        SetBranchOpen(root_, false, false);
        // Must follow the closing of all branches, which would otherwise shut the path just
        // opened.
        SetOpenWithAncestors(item, true, false);
        SetCurrentItem(item, true);
        Repaint();
        EnsureVisible(item);
    }
    else
    {
        SetCurrentItem(item, true);
        if (doubleClick)
            ToggleOpen(item);
    }
}

template <class Item>
void YTreeControlT<Item>::StepByWheel(const YControlMessage& message)
{
    // A shown scroll bar takes the wheel message, and the current item is not stepped here.
    if (YScrollBar* bar = GetVScrollBar(); bar && bar->IsShown())
    {
        bar->ProcessMessage(message);
        return;
    }
    if (message.wheel == 0 || !current_)
        return;
    // One item per message, whatever the turn.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    MakeCurrentAndShow(message.wheel < 0 ? GetNextShownItem(current_) : GetPreviousShownItem(current_));
}

template <class Item>
int32_t YTreeControlT<Item>::ProcessKeyDown(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    switch (message.key)
    {
    case YKeyCode::Home:
    case YKeyCode::End:
    {
        // A hidden root without children gives null here, which leaves no current item.
        Item* item = message.key == YKeyCode::Home ? GetFirstItem() : GetLastItem();
        SetCurrentItem(item, true);
        SetFirstVisibleItem(item);
        return 1;
    }
    case YKeyCode::PageUp:
        PageUp();
        return 1;
    case YKeyCode::PageDown:
        PageDown();
        return 1;
    case YKeyCode::Return:
        if (current_)
            ToggleOpen(current_);
        return 1;
    case YKeyCode::Up:
    case YKeyCode::Down:
        if (current_)
            MakeCurrentAndShow(message.key == YKeyCode::Up ? GetPreviousShownItem(current_)
                                                           : GetNextShownItem(current_));
        return 1;
    case YKeyCode::Space:
        // A disabled item with a check box ends in ToggleCheck, which ignores it; Space does not
        // open it instead.
        if (current_ && HasCheckBox(current_))
            ToggleCheck(current_);
        else if (current_)
            ToggleOpen(current_);
        return 1;
    default:
        return YControl::ProcessMessage(message);
    }
}

template <class Item>
YStdCursor YTreeControlT<Item>::GetCursorAt(YPoint point, YCursor*& cursor)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The same tests as in PressAt, so the link cursor shows where a press would reach ToggleCheck
    // or ToggleOpen.
    if (root_ && RectContainsPoint(GetClientRect(), point))
        if (Item* item = GetItemAtY(point.y))
            if ((HasCheckBox(item) && IsOnCheckBox(item->level, point.x)) ||
                (HasChildren(item) && IsOnOpenBox(item->level, point.x)))
                return YStdCursor::Link;
    return YControl::GetCursorAt(point, cursor);
}
