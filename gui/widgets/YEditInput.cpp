// The edit's keyboard and mouse input.
#include <algorithm>

#include "framework/core/YString.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/drawing/YFont.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YScrollBar.h"

namespace
{
bool IsWordCharacter(YChar c) noexcept
{
    // An accented letter is judged by its base letter and so stays part of a word. Whatever is
    // still outside the three ranges, such as an underscore, ends the word.
    const YChar base = StripDiacritic(c);
    return (base >= u'a' && base <= u'z') || (base >= u'A' && base <= u'Z') || (base >= u'0' && base <= u'9');
}

bool IsLetterOrDigitKey(uint32_t key) noexcept
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}
} // namespace

int32_t YEdit::ProcessMessage(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::KeyDown:
        return OnKeyDown(message);
    case YMessageKind::KeyUp:
        return OnKeyUp(message);
    case YMessageKind::Character:
        return OnCharacter(message);
    case YMessageKind::FocusGained:
        // The base class still gets both focus messages; the edit only adds the start and stop of
        // the blinking.
        StartCaret();
        return YControl::ProcessMessage(message);
    case YMessageKind::FocusLost:
        StopCaret();
        return YControl::ProcessMessage(message);
    default:
        // OnMouse is also the way out for message kinds the edit does not know: it hands them to
        // the base class.
        return OnMouse(message);
    }
}

// Called after the caret has moved. With Shift the selection follows it to the new place,
// otherwise it is dropped; either way the view scrolls to the caret in a multi-line edit.
void YEdit::SelectOrCollapse(bool shift)
{
    if (shift)
        ExtendSelectionToCaret();
    else
        ClearSelection();
    EnsureCaretVisible();
}

void YEdit::AfterDeleting()
{
    ClearSelection();
    // The line table still holds offsets into the text before the deletion. It must be rebuilt
    // before EnsureCaretVisible, which looks up the caret's line in it. The notification comes
    // last, so handlers find text, lines and scroll position in agreement.
    LayoutLines();
    EnsureCaretVisible();
    Invalidate();
    FireNotify();
}

void YEdit::SelectAll()
{
    // The selection runs from the start to the caret at the end. The view is not scrolled, so the
    // user keeps looking at the same lines.
    anchor_ = 0;
    caret_ = text_.Length();
    ExtendSelectionToCaret();
    Invalidate();
}

// Moves the caret to another line at about the same horizontal pixel position, not the same
// character count. Returns false, with the caret unmoved, when there is no line in that direction;
// the caller then leaves the selection alone too.
bool YEdit::MoveCaretVertically(uint32_t key)
{
    const int32_t line = GetCaretLine();
    const int32_t last = int32_t(lines_.size()) - 1;
    if (line < 0)
        return false;
    int32_t target = line;
    switch (key)
    {
    case YKeyCode::Up:
        target = line - 1;
        break;
    case YKeyCode::Down:
        target = line + 1;
        break;
    case YKeyCode::PageUp:
        target = std::max(line - visibleLines_, 0);
        break;
    default:
        target = std::min(line + visibleLines_, last);
        break;
    }
    const bool towardsStart = key == YKeyCode::Up || key == YKeyCode::PageUp;
    // Up on the first line and Down on the last have produced a target outside the table, so this
    // test must stay ahead of the access to lines_.
    if ((towardsStart && line == 0) || (!towardsStart && line == last))
        return false;
    YFont& font = GetEditFont();
    const YEditLine& from = lines_[size_t(line)];
    const YEditLine& to = lines_[size_t(target)];
    // The width of the text left of the caret is measured in pixels, then the target line is asked
    // how many of its characters fit into it. A shorter target line puts the caret at its end.
    const int32_t x = WidthOf(font, text_, from.start, caret_ - from.start);
    int32_t used = 0;
    const int32_t fitting = font.GetCharsFittingWidth(text_.SubString(to.start, to.length), x, used);
    caret_ = to.start + std::min(fitting, to.length);
    return true;
}

int32_t YEdit::OnKeyDown(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const bool shift = (message.modifiers & YModifier::Shift) != 0;
    const bool control = (message.modifiers & YModifier::Command) != 0;
    const int32_t length = text_.Length();
    switch (message.key)
    {
    case YKeyCode::Home:
    case YKeyCode::End:
    {
        const bool home = message.key == YKeyCode::Home;
        // In a multi-line edit, Home and End work on the displayed line, which may be just one
        // piece of a wrapped paragraph. Without a line they fall back to the whole text, as in a
        // single-line edit.
        const int32_t line = multiLine_ ? GetCaretLine() : -1;
        if (line >= 0)
            caret_ = lines_[size_t(line)].start + (home ? 0 : lines_[size_t(line)].length);
        else
            caret_ = home ? 0 : length;
        Invalidate();
        SelectOrCollapse(shift);
        return 1;
    }
    case YKeyCode::Left:
    case YKeyCode::Right:
    {
        const bool left = message.key == YKeyCode::Left;
        caret_ = std::clamp(caret_ + (left ? -1 : 1), 0, length);
        // The single step above comes first, so a caret beside a blank gets past it before the
        // word is scanned. In "ab cd", Ctrl+Left from 5 steps to 4 and runs on to 3; Ctrl+Right
        // from 2 steps to 3 and runs on to 5.
        if (control && left)
            while (caret_ > 0 && text_.CharAt(caret_ - 1) > 32)
                --caret_;
        if (control && !left)
            while (caret_ < length && text_.CharAt(caret_) > 32)
                ++caret_;
        Invalidate();
        if (shift)
            ExtendSelectionToCaret();
        else if (HasSelection())
        {
            // Without Shift an existing selection collapses to its edge, and the step made above
            // is discarded. With characters 1 to 3 selected (anchor 1, end 4), Left puts the caret
            // at 1 and Right at 4. The edges must be read before ClearSelection.
            caret_ = left ? std::min(anchor_, selectionEnd_) : std::max(anchor_, selectionEnd_);
            ClearSelection();
        }
        EnsureCaretVisible();
        return 1;
    }
    case YKeyCode::Up:
    case YKeyCode::Down:
    case YKeyCode::PageUp:
    case YKeyCode::PageDown:
        if (!multiLine_)
            break;
        if (MoveCaretVertically(message.key))
        {
            Invalidate();
            SelectOrCollapse(shift);
        }
        // Consumed even when the caret could not move, so the key does not reach the base class
        // from the first or last line.
        return 1;
    case YKeyCode::Backspace:
    case YKeyCode::Delete:
        if (readOnly_)
            break;
        // A selection is removed as a whole by either key. Otherwise Backspace at caret 3 removes
        // character 2 and leaves the caret at 2, while Delete removes character 3 and leaves the
        // caret where it is.
        if (HasSelection())
            DeleteSelection();
        else if (message.key == YKeyCode::Backspace && caret_ > 0)
            text_.Delete(--caret_, 1);
        else if (message.key == YKeyCode::Delete && caret_ < length)
            text_.Delete(caret_, 1);
        AfterDeleting();
        return 1;
    case YKeyCode::Tab:
        // Only Ctrl+Tab types a tab; plain Tab goes on to the base class.
        if (readOnly_ || !control)
            break;
        if (length < maxLength_)
            InsertChar(u'\t');
        return 1;
    case YKeyCode::Return:
        if (readOnly_)
            break;
        if (multiLine_)
        {
            if (length < maxLength_)
                InsertChar(u'\n');
            return 1;
        }
        // When the event could not be posted, Enter goes to the base class as if the edit had no
        // use for it.
        return OnEnter.Post(GetGlobalEventProcessor(), MakeNotifyParams(this)) ? 1 : YControl::ProcessMessage(message);
    case YKeyCode::Space:
        if (readOnly_)
            break;
        // Nothing is typed here: the blank arrives as a Character message, and the key press is
        // just kept from the base class.
        return 1;
    case 'A':
        if (!control)
            break;
        SelectAll();
        return 1;
    case 'C':
        if (!control)
            break;
        Copy();
        return 1;
    case 'V':
        if (!control || readOnly_)
            break;
        Paste();
        return 1;
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

// Consumes the release of keys whose press the edit uses, so the base class does not act on half a
// key stroke. A read-only edit passes all releases on.
int32_t YEdit::OnKeyUp(const YControlMessage& message)
{
    if (readOnly_)
        return YControl::ProcessMessage(message);
    switch (message.key)
    {
    case YKeyCode::Home:
    case YKeyCode::End:
    case YKeyCode::Backspace:
    case YKeyCode::Left:
    case YKeyCode::Right:
    case YKeyCode::Space:
    case YKeyCode::Delete:
        return 1;
    case YKeyCode::Up:
    case YKeyCode::Down:
        if (multiLine_)
            return 1;
        break;
    case YKeyCode::Return:
        // In a single-line edit the release of Enter is kept only if somebody listens to OnEnter.
        if (multiLine_ || OnEnter.HandlerCount() > 0)
            return 1;
        break;
    default:
        if (IsLetterOrDigitKey(message.key))
            return 1;
        break;
    }
    return YControl::ProcessMessage(message);
}

int32_t YEdit::OnCharacter(const YControlMessage& message)
{
    const YChar c = message.character;
    // Control characters come back as key presses (Tab moves the focus,
    // Enter reaches the Enter rule).
    if (c < 32)
        return YControl::ProcessMessage(message);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!readOnly_ && text_.Length() < maxLength_ && filter_->Accepts(&c))
        InsertChar(c);
    // A character refused by the filter, the maximal length or read-only mode is consumed as well.
    return 1;
}

// Grows the selection from the index in both directions. In "say hello now", index 6 gives anchor
// 4 and end 9, the end being exclusive, while the caret stays at 6. With no word character on
// either side, anchor and end stay equal: a selection that exists but is empty.
void YEdit::SelectWordAt(int32_t index)
{
    caret_ = std::clamp(index, 0, text_.Length());
    anchor_ = caret_;
    selectionEnd_ = caret_;
    while (anchor_ > 0 && IsWordCharacter(text_.CharAt(anchor_ - 1)))
        --anchor_;
    while (selectionEnd_ < text_.Length() && IsWordCharacter(text_.CharAt(selectionEnd_)))
        ++selectionEnd_;
    EnsureCaretVisible();
    Invalidate();
}

int32_t YEdit::OnMouse(const YControlMessage& message)
{
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const YPoint point = GetLocalPoint(message);
        SetCaret(PositionFromPoint(point.x, point.y));
        SelectOrCollapse((message.modifiers & YModifier::Shift) != 0);
        return 1;
    }
    case YMessageKind::MouseMove:
    {
        // Moving the mouse selects only while the left button is held; other moves go to the base
        // class.
        if (!Flags().leftPressed)
            break;
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const YPoint point = GetLocalPoint(message);
        SetCaret(PositionFromPoint(point.x, point.y));
        ExtendSelectionToCaret();
        EnsureCaretVisible();
        return 1;
    }
    case YMessageKind::LeftDoubleClick:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const YPoint point = GetLocalPoint(message);
        SelectWordAt(PositionFromPoint(point.x, point.y));
        return 1;
    }
    // The press is consumed and the menu waits for the release.
    case YMessageKind::RightDown:
        return 1;
    case YMessageKind::RightUp:
        ShowContextMenu();
        return 1;
    case YMessageKind::Wheel:
        if (multiLine_ && vScrollBar_)
            return vScrollBar_->DispatchMessage(message);
        break;
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}
