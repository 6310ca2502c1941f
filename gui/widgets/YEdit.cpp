// The edit's editing model: construction, text, caret and selection,
// settings, window state and GUI description attributes.
#include "gui/widgets/YEdit.h"

#include <algorithm>

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YKeyboardControl.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YScrollBar.h"

namespace
{
YScrollBar* AddScrollBar(YEdit& edit, const char* identifier, YOrientation orientation)
{
    auto* bar = &edit.Make<YScrollBar>(identifier, orientation, 0, 100, 0, 10, 1);
    bar->SetVisible(false);
    // The cast gives both branches of the conditional one common type; pointers to the two layout
    // classes would not convert to each other.
    YLayoutSide* layout = orientation == YOrientation::Horizontal
                              ? static_cast<YLayoutSide*>(&edit.MakeLayout<YLayoutBottom>())
                              : &edit.MakeLayout<YLayoutRight>();
    layout->Add(*bar);
    return bar;
}
} // namespace

// Both scroll bars are created hidden and report to the same handler. The filter starts as the one
// for all characters, so filter_ is set from the beginning.
YEdit::YEdit(YControl* parent, const YString& identifier, const YString& text, bool withKeyboardButton)
    : YControl(parent, identifier), text_(text), filter_(&YCharFilter::All())
{
    SetControlType(YControlType::Edit);
    EditFlags().hotLook = true;
    EditFlags().upperCase = false;
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    vScrollBar_ = AddScrollBar(*this, "VScrollBar", YOrientation::Vertical);
    hScrollBar_ = AddScrollBar(*this, "HScrollBar", YOrientation::Horizontal);
    vScrollBar_->GetChangeEvent().AddHandler(this, &YEdit::OnScroll);
    hScrollBar_->GetChangeEvent().AddHandler(this, &YEdit::OnScroll);
    SetDefaultSizeByStyle();
    if (withKeyboardButton)
        CreateKeyboardButton();
}

YEdit::~YEdit()
{
    // The keyboard window and the menu go first: they call back into the edit.
    keyboardWindow_.reset();
    contextMenu_.reset();
    Stop();
}

YMultiLineEdit::YMultiLineEdit(YControl* parent, const YString& identifier, const YString& text,
                               bool withKeyboardButton)
    : YEdit(parent, identifier, text, withKeyboardButton)
{
    SetMultiLine(true);
    // Unlike a plain edit, whose vertical ratio is 0, this one takes a share of the spare height.
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 100});
}

// ---- Text, caret and selection --------------------------------------------------

YString YEdit::GetText() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return text_;
}

void YEdit::SetText(const YString& text)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Setting an equal text changes nothing, so the caret and the selection survive.
    if (text == text_)
        return;
    text_ = text;
    // The indices are brought into the new text before its lines are laid out. ClearSelection
    // comes later because it moves the anchor to the corrected caret. No change notification is
    // sent from here.
    ClampIndices();
    LayoutLines();
    ClearSelection();
    Invalidate();
}

void YEdit::ClampIndices() noexcept
{
    const int32_t length = text_.Length();
    caret_ = std::clamp(caret_, 0, length);
    anchor_ = std::clamp(anchor_, 0, length);
    // A negative end is the mark for no selection and is kept as -1, not raised to 0, which would
    // be a valid position.
    selectionEnd_ = selectionEnd_ < 0 ? -1 : std::min(selectionEnd_, length);
    // For a single line the offset is a character index and has to lie within the text; with
    // several lines it is in pixels, so the text length is no limit for it.
    if (!multiLine_)
        scrollX_ = std::clamp(scrollX_, 0, length);
}

void YEdit::SetCaret(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    index = std::clamp(index, 0, text_.Length());
    if (index == caret_)
        return;
    caret_ = index;
    Invalidate();
}

void YEdit::SetSelection(int32_t anchor, int32_t end)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t length = text_.Length();
    anchor = std::clamp(anchor, 0, length);
    // Any negative end means no selection; a larger one stops at the end of the text.
    end = end < 0 ? -1 : std::min(end, length);
    if (anchor == anchor_ && end == selectionEnd_)
        return;
    anchor_ = anchor;
    selectionEnd_ = end;
    Invalidate();
}

// Gives the selection as inclusive indices in ascending order, whichever way it was made: anchor 2
// and end 5, or the reverse, give first 2 and last 4. Both outputs are written even when the
// result is false, and then they describe no selection.
bool YEdit::GetSelection(int32_t& first, int32_t& last) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t length = text_.Length();
    first = std::min(std::min(anchor_, selectionEnd_), length - 1);
    last = std::min(std::max(anchor_, selectionEnd_) - 1, length - 1);
    return HasSelection();
}

void YEdit::ClearSelection()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (HasSelection())
        Invalidate();
    selectionEnd_ = -1;
    // The anchor follows the caret, so a later ExtendSelectionToCaret selects from here: clear at
    // 4, move the caret to 7, and characters 4 to 6 are selected.
    anchor_ = caret_;
}

void YEdit::ExtendSelectionToCaret()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (selectionEnd_ == caret_)
        return;
    selectionEnd_ = caret_;
    Invalidate();
}

void YEdit::DeleteSelection()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!HasSelection())
        return;
    // The selection may run backwards. In "abcdef" anchor 5 and end 2 remove three characters from
    // 2 on, leaving "abf" with the caret at 2.
    const int32_t from = std::min(anchor_, selectionEnd_);
    const int32_t to = std::max(anchor_, selectionEnd_);
    text_.Delete(from, to - from);
    SetCaret(from);
    // Must follow SetCaret, because it takes the anchor from the caret.
    ClearSelection();
    LayoutLines();
}

// Replaces the selection, or inserts at the caret when there is none. InsertChar calls it under
// the write lock and adds the scrolling, the repaint and the notification, which are not done
// here.
void YEdit::InsertText(const YString& text)
{
    DeleteSelection();
    text_.Insert(caret_, text);
    // The caret ends up behind the inserted text: from 2, three characters move it to 5, and the
    // anchor goes with it.
    caret_ += text.Length();
    anchor_ = caret_;
    LayoutLines();
}

void YEdit::InsertChar(YChar c)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    InsertText(YString::FromChar(c));
    EnsureCaretVisible();
    Invalidate();
    FireNotify();
}

YString YEdit::GetDisplayText() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The mask applies to a single line only. The masked text has as many characters as the real
    // one, so caret and selection indices fit both.
    if (multiLine_ || maskChar_ == 0)
        return text_;
    YString masked;
    masked.AppendRepeated(maskChar_, text_.Length());
    return masked;
}

// ---- Settings ----------------------------------------------------------------------

void YEdit::SetReadOnly(bool readOnly)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    readOnly_ = readOnly;
    // The button exists only if the edit was created with one; it is hidden while the text can't
    // be changed.
    if (keyboardButton_)
        keyboardButton_->SetVisible(!readOnly);
}

void YEdit::SetMultiLine(bool multiLine)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (multiLine != multiLine_)
    {
        multiLine_ = multiLine;
        // The scroll offset changes meaning (a character index or pixels).
        scrollX_ = 0;
        LayoutLines();
        Invalidate();
    }
    // Done even when the mode stays the same, so the call also brings the scroll bars up to date.
    UpdateScrollBars();
}

void YEdit::SetWrapLines(bool wrap)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (wrap == wrapLines_)
        return;
    wrapLines_ = wrap;
    LayoutLines();
    Invalidate();
}

void YEdit::SetCenterText(bool center)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (center == centerText_)
        return;
    centerText_ = center;
    Invalidate();
}

void YEdit::SetMaxLength(int32_t n)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    n = std::max(n, 0);
    if (n == maxLength_)
        return;
    maxLength_ = n;
    // A text that already fits is left alone. With 10 characters and a limit of 4 the first four
    // stay, and a caret at 9 moves to 4.
    if (text_.Length() <= n)
        return;
    text_ = text_.SubString(0, n);
    ClampIndices();
    LayoutLines();
    Invalidate();
}

void YEdit::SetFilter(const YCharFilter::Interface& filter)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Filters are compared by address and only the pointer is kept, so a filter has to outlive its
    // use by the edit. The text already present is not checked against the new filter here.
    if (&filter == filter_)
        return;
    filter_ = &filter;
    Update();
}

void YEdit::SetMaskChar(YChar mask)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (mask == maskChar_)
        return;
    maskChar_ = mask;
    Invalidate();
}

void YEdit::CopySettings(const YEdit& from, YEdit& to)
{
    YWindowLockGuard fromLock(from, YERWLock::kRead);
    YWindowLockGuard toLock(to, YERWLock::kWrite);
    // The text goes first because SetText clamps the caret and clears the selection, which would
    // undo the positions copied below. The read-only state is not copied.
    to.SetText(from.text_);
    to.SetFont(from.GetFont());
    to.caret_ = from.caret_;
    to.anchor_ = from.anchor_;
    to.selectionEnd_ = from.selectionEnd_;
    to.maxLength_ = from.maxLength_;
    to.filter_ = from.filter_;
    to.maskChar_ = from.maskChar_;
    to.minimalLines_ = from.minimalLines_;
    to.SetMinimalClientSize(from.GetMinimalClientSize());
    to.SetMultiLine(from.multiLine_);
    to.SetWrapLines(from.wrapLines_);
    to.SetCenterText(from.centerText_);
    // The positions were assigned directly, past the setters that clamp them, so they are checked
    // once more against the final text and mode.
    to.ClampIndices();
    to.Invalidate();
}

// ---- Window state, GUI description and help ---------------------------------------

bool YEdit::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::SaveState(element);
    // A password never goes into a state file.
    if (!IsMasked())
        element.SetAttribute("text", text_);
    return true;
}

void YEdit::LoadState(YXMLItem& element)
{
    {
        // The lock lasts only to the end of this block, so the handlers of the loaded state are
        // called after this guard has let go.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        YControl::LoadState(element);
        if (element.HasAttribute("text"))
        {
            // Assigned directly and not through SetText, so a selection is clamped to the new text
            // but not cleared.
            text_ = element.GetAttribute();
            ClampIndices();
            LayoutLines();
        }
    }
    // The events object is looked up without creating it; if there is none, nobody can be
    // listening.
    if (YControlEvents* events = GetEventsIfMade())
        events->stateLoaded.CallHandlers(MakeNotifyParams(this));
}

void YEdit::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    auto readInteger = [&element](const char* name, int32_t& value)
    {
        // A successful HasAttribute selects the attribute that GetAttribute then reads, so the two
        // calls belong together. When the attribute is absent the value is left untouched.
        if (!element.HasAttribute(name))
            return false;
        value = int32_t(YString::ToInteger(element.GetAttribute()));
        return true;
    };
    int32_t value = 0;
    if (readInteger("wraplines", value))
        SetWrapLines(value != 0);
    if (readInteger("readonly", value))
        SetReadOnly(value != 0);
    if (readInteger("multiline", value))
        SetMultiLine(value != 0);
    if (readInteger("centertext", value))
        SetCenterText(value != 0);
    if (readInteger("maxlength", value))
        SetMaxLength(value);
    // The text has to be set before the caret and the selection: both are clamped to its length,
    // and SetText would clear a selection set earlier.
    if (element.HasAttribute("text"))
        SetText(element.GetAttribute());
    if (readInteger("cursorpos", value))
        SetCaret(value);
    if (element.HasAttribute("showchar"))
    {
        const YString mask = element.GetAttribute();
        if (!mask.IsEmpty())
            SetMaskChar(mask.CharAt(0));
    }
    // Starting from the current positions lets one attribute be given alone, the other end keeping
    // its place.
    int32_t start = anchor_;
    int32_t end = selectionEnd_;
    const bool hasStart = readInteger("selectionstart", start);
    const bool hasEnd = readInteger("selectionend", end);
    if (hasStart || hasEnd)
        SetSelection(start, end);
    if (element.HasAttribute("filter"))
    {
        const YString name = element.GetAttribute();
        // A name other than "int" or "float" allows all characters and is not treated as an error.
        SetFilter(YString::Compare(name, "int") == 0     ? YCharFilter::Integer()
                  : YString::Compare(name, "float") == 0 ? YCharFilter::Float()
                                                         : YCharFilter::All());
    }
}

void YEdit::CollectHelpInfo(YXMLItem& help)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::CollectHelpInfo(help);
    help.SetAttribute("controlname", YTranslate("Edit"));
    help.SetAttribute("control", YTranslate("Edit control provides standard way to specify any kind of text string. It "
                                            "can have limited length or limited set of allowed characters. "));
    static const char* const kLines[] = {
        "<control>Shift+arrows/home/end</control> modifies selection.",
        "<control>Ctrl+C</control> copies selected text to clipboard.",
        "<control>Ctrl+V</control> pastes text from clipboard replacing selected text or inserting it into current "
        "cursor position.",
        "<control>Ctrl+A</control> selects the whole text.",
        "<control>Ctrl+Tab</control> inserts a tabulator character. This combination is provided because tab key "
        "alone moves keyboard focus to the next control.",
    };
    // The table holds untranslated text, and each line is translated on every call, when the help
    // is collected.
    for (const char* line : kLines)
        help.AddSubItem("controlitem")->SetText(YTranslate(line));
}

YStdCursor YEdit::GetCursorAt(YPoint /*point*/, YCursor*& /*cursor*/)
{
    return YStdCursor::IBeam;
}
