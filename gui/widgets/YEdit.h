#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YCharFilter.h"
#include "framework/core/YString.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YTimer.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/widgets/YPopupMenuPresenter.h"

class YFont;
class YKeyboardControl;
class YScrollBar;
class YXMLItem;

// One displayed line of a multi-line edit: where it starts in the text and
// how many characters it shows (without the line feed or the blank it
// breaks at).
struct YEditLine
{
    int32_t start = 0;
    int32_t length = 0;

    friend constexpr bool operator==(const YEditLine&, const YEditLine&) = default;
};

// The text field of the widget set, single-line or multi-line: a caret and
// a selection driven by mouse and keys, the clipboard, a character filter,
// a maximal length and a mask character for passwords. A multi-line edit
// wraps its lines at word boundaries (or scrolls sideways) and shows scroll
// bars. A right click opens the context menu (Copy, Paste, Cut, Clear); a
// small button may open the on-screen keyboard. The user's changes fire the
// change notification; Enter in a single-line edit posts OnEnter.
//
// A masked edit (a password field) shows every character as the mask
// character and never hands its text out: no copy, no cut, and its window
// state holds no text.
//
// Caret, anchor and selection end always lie within the text: 0 ..
// length. The selection exists while its end is 0 or more and covers the
// characters from min(anchor, end) to max(anchor, end) - 1.
//
// Threads: GUI thread only. Queries take the window lock for reading,
// changes for writing (the lock is re-entrant).
class YEdit : public YControl, public YTimer
{
public:
    static constexpr int32_t kNoMaximalLength = 0x7fffffff;
    // The characters first handed to the font per wrapped line.
    static constexpr int32_t kWrapPiece = 256;
    // The mask character of password fields (a black circle).
    static constexpr YChar kPasswordMask = u'\x25CF';
    // Ids of the context menu's rows.
    enum MenuCommand : int32_t
    {
        MenuCopy = 0,
        MenuPaste = 1,
        MenuCut = 2,
        MenuClear = 3,
    };

    YEdit(YControl* parent, const YString& identifier, const YString& text, bool withKeyboardButton);
    ~YEdit() override;

    // ---- Text, caret and selection ------------------------------------------
    YString GetText() const;
    // Replaces a text that differs (exactly), keeps the caret within it,
    // drops the selection and repaints; no notification.
    void SetText(const YString& text);
    int32_t GetCaret() const noexcept { return caret_; }
    // Limited to 0 .. length.
    void SetCaret(int32_t index);
    int32_t GetSelectionAnchor() const noexcept { return anchor_; }
    int32_t GetSelectionEnd() const noexcept { return selectionEnd_; }
    bool HasSelection() const noexcept { return selectionEnd_ >= 0; }
    // Stores both ends, each limited to 0 .. length (an end below 0 means
    // no selection).
    void SetSelection(int32_t anchor, int32_t end);
    // The first and the last selected character; false without a selection.
    bool GetSelection(int32_t& first, int32_t& last) const;
    void ClearSelection();
    void ExtendSelectionToCaret();
    void DeleteSelection();
    // Types one character at the caret, replacing the selection; notifies.
    void InsertChar(YChar c);
    // What is shown: the text, or in a masked single-line edit one mask
    // character per character.
    YString GetDisplayText() const;

    // ---- Settings -------------------------------------------------------------
    bool IsReadOnly() const noexcept { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool IsMultiLine() const noexcept { return multiLine_; }
    void SetMultiLine(bool multiLine);
    bool GetWrapLines() const noexcept { return wrapLines_; }
    void SetWrapLines(bool wrap);
    bool IsCenterText() const noexcept { return centerText_; }
    void SetCenterText(bool center);
    int32_t GetMaxLength() const noexcept { return maxLength_; }
    // Cuts a longer text to n characters and keeps caret and selection in it.
    void SetMaxLength(int32_t n);
    const YCharFilter::Interface& GetFilter() const noexcept { return *filter_; }
    // The filter is not owned; it outlives the edit (the filters are
    // program-wide singletons).
    void SetFilter(const YCharFilter::Interface& filter);
    YChar GetMaskChar() const noexcept { return maskChar_; }
    // 0: no mask.
    void SetMaskChar(YChar mask);
    bool IsMasked() const noexcept { return maskChar_ != 0; }
    int32_t GetMinimalLines() const noexcept { return minimalLines_; }
    void SetMinimalLines(int32_t lines) noexcept { minimalLines_ = lines < 1 ? 1 : lines; }
    // Copies text, font, caret, selection, maximal length, filter, mask,
    // minimal lines, minimal client size and the line modes (not read-only).
    static void CopySettings(const YEdit& from, YEdit& to);

    // ---- Clipboard and context menu -------------------------------------------
    // Puts the selection on the clipboard; a failure shows an error box. A
    // masked edit copies nothing.
    void Copy();
    // Replaces the selection by the clipboard's text (line breaks become
    // blanks in a single-line edit; the filter and the maximal length
    // apply); a failure shows an error box and changes nothing.
    void Paste();
    // The context menu's rows as they stand now.
    std::vector<YPopupMenuRow> GetContextMenuRows() const;
    // Opens the context menu (it replaces the previous one).
    void ShowContextMenu();
    // A chosen row of the context menu (-1: none).
    void OnMenuCommand(int32_t id);
    // The selected characters; empty without a selection.
    YString GetSelectedText() const;

    // ---- Layout, scrolling and the caret ----------------------------------------
    // The text area for a client rectangle (the whole of it).
    virtual YRect GetTextRect(const YRect& clientRect);
    YRect GetTextArea() { return GetTextRect(GetClientRect()); }
    // Rebuilds the line table (multi-line) and the scroll bars.
    void LayoutLines();
    void UpdateScrollBars();
    // The index of the caret's line; -1 for an empty table.
    int32_t GetCaretLine() const;
    void EnsureCaretVisible();
    void SetScrollX(int32_t x);
    // The character index at a point (control coordinates).
    int32_t PositionFromPoint(int32_t x, int32_t y);
    const std::vector<YEditLine>& GetLines() const noexcept { return lines_; }
    int32_t GetScrollX() const noexcept { return scrollX_; }
    int32_t GetFirstVisibleLine() const noexcept { return firstVisibleLine_; }
    int32_t GetVisibleLines() const noexcept { return visibleLines_; }
    int32_t GetWidestLine() const noexcept { return widestLine_; }
    // The line height of the edit's font (at least 1).
    int32_t GetLineHeight();
    bool IsCaretShown() const noexcept { return caretShown_; }
    void StartCaret();
    virtual void ToggleCaret();
    void StopCaret();
    YScrollBar* GetVerticalScrollBar() const noexcept { return vScrollBar_; }
    YScrollBar* GetHorizontalScrollBar() const noexcept { return hScrollBar_; }

    // ---- On-screen keyboard -------------------------------------------------------
    YControl* GetKeyboardButton() const noexcept { return keyboardButton_; }
    // Opens the on-screen keyboard window with a copy of this edit; its text
    // comes back when the window closes.
    void ShowKeyboard();
    YKeyboardControl* GetKeyboardWindow() const noexcept { return keyboardWindow_.get(); }
    // A keyboard typing into this edit, built in the parent.
    YKeyboardControl* CreateKeyboard(YControl* parent);

    // ---- YControl -----------------------------------------------------------------------
    // The attributes of "edit" and "multilineedit" after the common ones.
    void LoadFromXML(YXMLItem& element) override;
    // Adds the attribute "text" (none in a masked edit); true.
    bool SaveState(YXMLItem& element) override;
    // Takes "text" when present, keeps caret and selection within it and
    // calls the state-loaded handlers.
    void LoadState(YXMLItem& element) override;
    // Adds "controlname", "control" and the usage lines.
    void CollectHelpInfo(YXMLItem& element) override;
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return multiLine_ ? YGrowFlag::Both : YGrowFlag::Horizontal; }
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    bool HasCustomHelp() override { return true; }
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // The caret blinks on the timer.
    void OnTimer() override { ToggleCaret(); }

    // Posted with the edit as sender when Enter is pressed in a single-line edit.
    YControlNotifyEvent OnEnter;

protected:
    // The edit's font, as the style gives it for the control (an empty font
    // when the style has none).
    YFont& GetEditFont();

private:
    // Input (YEditInput.cpp).
    int32_t OnKeyDown(const YControlMessage& message);
    int32_t OnKeyUp(const YControlMessage& message);
    int32_t OnCharacter(const YControlMessage& message);
    int32_t OnMouse(const YControlMessage& message);
    bool MoveCaretVertically(uint32_t key);
    void SelectOrCollapse(bool shift);
    void AfterDeleting();
    void SelectAll();
    void SelectWordAt(int32_t index);

    // Text changes shared by typing, pasting and the menu.
    void InsertText(const YString& text);
    void ClampIndices() noexcept;

    // Layout helpers (YEditLayout.cpp).
    void SplitAtLineFeeds(YFont& font);
    void WrapLines(YFont& font, int32_t width);
    // The font's word-wrapped line length for the text from start on.
    int32_t WordsFittingAt(YFont& font, int32_t start, int32_t width);
    int32_t WidthOf(YFont& font, const YString& text, int32_t start, int32_t count);

    // Painting (YEditPaint.cpp).
    void PaintMultiLine(YDrawer& drawer, YFont& font, const YString& text, const YRect& area, YColor color);
    void PaintSingleLine(YDrawer& drawer, YFont& font, const YString& text, const YRect& area, YColor color);

    void CreateKeyboardButton();
    void OnScroll(const YOnNotifyParams& params);
    void OnKeyboardButton(const YOnClickParams& params);
    void OnKeyboardClosed(const YOnNotifyParams& params);

    YString text_;
    int32_t caret_ = 0;
    int32_t anchor_ = 0;
    int32_t selectionEnd_ = -1;
    int32_t scrollX_ = 0;
    int32_t firstVisibleLine_ = 0;
    int32_t visibleLines_ = 1;
    int32_t widestLine_ = 0;
    std::vector<YEditLine> lines_;
    bool caretShown_ = false;
    int32_t maxLength_ = kNoMaximalLength;
    const YCharFilter::Interface* filter_;
    YChar maskChar_ = 0;
    int32_t minimalLines_ = 1;
    bool wrapLines_ = true;
    bool readOnly_ = false;
    bool multiLine_ = false;
    bool centerText_ = false;
    // Children (owned by the control tree).
    YScrollBar* vScrollBar_ = nullptr;
    YScrollBar* hScrollBar_ = nullptr;
    YControl* keyboardButton_ = nullptr;
    YAlphaMask keyImage_;
    std::unique_ptr<YOpenPopupMenu> contextMenu_;
    std::unique_ptr<YKeyboardControl> keyboardWindow_;
    YEdit* keyboardEdit_ = nullptr;
};

// An edit in multi-line mode that takes the height it is given.
class YMultiLineEdit : public YEdit
{
public:
    YMultiLineEdit(YControl* parent, const YString& identifier, const YString& text, bool withKeyboardButton);
};
