// The edit's clipboard commands and its context menu.
#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YAlertResponder.h"
#include "framework/platform/YClipboard.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YPopupMenuPresenter.h"

namespace
{
// Puts the text on the clipboard; a failure is shown. False when it failed.
bool CopyShowingFailure(const YString& text)
{
    try
    {
        CopyTextToClipboard(text);
        return true;
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory passes to the caller instead of ending in an error box.
        throw;
    }
    catch (const YException& failure)
    {
        // The box has already told the user, so the false result only has to stop a caller that
        // would delete the text next, as the Cut command does.
        ShowErrorBox(failure.GetMessage());
        return false;
    }
}
} // namespace

YString YEdit::GetSelectedText() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!HasSelection())
        return YString();
    // A selection made backwards has its anchor behind its end: anchor 7 and end 3 give from 3 and
    // a length of 4.
    const int32_t from = std::min(anchor_, selectionEnd_);
    return text_.SubString(from, std::max(anchor_, selectionEnd_) - from);
}

void YEdit::Copy()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // A masked edit never hands its text out.
    if (IsMasked())
        return;
    const YString selected = GetSelectedText();
    // A selection may exist and still be empty, with anchor equal to end; the clipboard then keeps
    // what it holds.
    if (!selected.IsEmpty())
        CopyShowingFailure(selected);
}

// Does not test readOnly_ itself; OnKeyDown and OnMenuCommand do so before they call it.
void YEdit::Paste()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YString pasted;
    try
    {
        pasted = PasteTextFromClipboard();
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowErrorBox(failure.GetMessage());
        return;
    }
    // Comes after the clipboard was read, so a failed read leaves the selection in place, and
    // before the room is measured, so the replaced characters free theirs.
    DeleteSelection();
    if (text_.Length() >= maxLength_)
        return;
    if (!multiLine_)
        pasted.BlankControlChars();
    // Filtering precedes the cut, so rejected characters use up no room. With a maximal length of
    // 10 and 8 characters, 3 of them selected, 5 remain and up to 5 accepted characters go in.
    pasted.Filter(*filter_);
    pasted = pasted.SubString(0, maxLength_ - text_.Length());
    InsertText(pasted);
    Invalidate();
    FireNotify();
}

std::vector<YPopupMenuRow> YEdit::GetContextMenuRows() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // A masked edit never hands its text out.
    const bool canCopy = HasSelection() && !IsMasked();
    return {
        YPopupMenuRow{YTranslate("Copy"), ParseStdIconName("clipboardcopy"), MenuCopy, canCopy},
        YPopupMenuRow{YTranslate("Paste"), ParseStdIconName("clipboardpaste"), MenuPaste, !readOnly_},
        YPopupMenuRow{YTranslate("Cut"), ParseStdIconName("delete"), MenuCut, !readOnly_ && canCopy},
        YPopupMenuRow{YTranslate("Clear"), ParseStdIconName("eraser"), MenuClear, !readOnly_ && !text_.IsEmpty()},
    };
}

void YEdit::ShowContextMenu()
{
    // Destroys the previous menu before the next one is built; the assignment alone would do it
    // afterwards.
    contextMenu_.reset();
    contextMenu_ = ShowPopupMenu(*this, GetContextMenuRows(), [this](int32_t id) { OnMenuCommand(id); });
}

void YEdit::OnMenuCommand(int32_t id)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The commands test their conditions again, because the rows show the state from when the menu
    // was opened.
    switch (id)
    {
    case MenuCopy:
        Copy();
        break;
    case MenuPaste:
        if (!readOnly_)
            Paste();
        break;
    case MenuCut:
    {
        if (readOnly_ || !HasSelection() || IsMasked())
            break;
        // What could not be copied is not deleted.
        const YString selected = GetSelectedText();
        if (!selected.IsEmpty() && !CopyShowingFailure(selected))
            break;
        DeleteSelection();
        ClearSelection();
        Invalidate();
        FireNotify();
        break;
    }
    case MenuClear:
        if (readOnly_)
            break;
        // SetText drops the selection but notifies nobody, so the notification follows here.
        SetText(YString());
        Invalidate();
        FireNotify();
        break;
    default:
        break;
    }
}
