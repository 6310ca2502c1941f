// The edit's editing model driven as a user drives it: characters and keys
// through the headless window system, the clipboard, the context menu,
// settings and the window state.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/YCharFilter.h"
#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YComboEdit.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
using Edit = WidgetWindowTest;

// One fresh edit per filter receives the typed characters one at a time, and a refused character
// is dropped without stopping those after it. With the integer filter "12a-3.5 " loses the "a",
// the point and the blank and becomes "12-35": the minus passes in the middle too, so the filter
// judges single characters, not whether the result is a number.
TEST_F(Edit, TypedCharactersPassTheFilter)
{
    const struct
    {
        // The rows hold references, and SetFilter is given the same object. Later tests compare
        // filters by address, so a filter function has to return one lasting object, not a new one
        // per call.
        const YCharFilter::Interface& filter;
        std::u16string typed;
        const char* expected;
    } cases[] = {
        {YCharFilter::All(), u"a1-.x ?", "a1-.x ?"},       {YCharFilter::Integer(), u"12a-3.5 ", "12-35"},
        {YCharFilter::IntegerHexa(), u"0xFfg1-.", "0Ff1"}, {YCharFilter::Float(), u"1.5e-3", "1.5-3"},
        {YCharFilter::Letters(), u"ab1 C", "abC"},
    };
    for (const auto& c : cases)
    {
        YEdit* edit = AddEdit("");
        edit->SetFilter(c.filter);
        ShowFocused(*edit);
        Type(c.typed);
        EXPECT_EQ(Text(*edit), c.expected) << c.expected;
        // The caret moves only for accepted characters, so it ends at the length of the result.
        // The size is in bytes and equals the number of characters because the expected texts are
        // plain ASCII.
        EXPECT_EQ(edit->GetCaret(), int32_t(std::string(c.expected).size()));
        // Removing the control lets the next case start with a new edit in the same place, with no
        // filter, text or focus carried over.
        delete edit;
    }
}

// A tab that arrives as a character and the Tab key are different inputs: the character leaves the
// text alone, while the key moves the focus to the next control.
TEST_F(Edit, ControlCharactersArePassedOnAndTabMovesTheFocus)
{
    YEdit* edit = AddEdit("ab");
    auto* next = &root_->Make<ProbeControl>("Next", YRect{10, 40, 50, 60});
    ShowFocused(*edit);
    Type(u"\t\r\x01");
    EXPECT_EQ(Text(*edit), "ab");
    Press(YKeyCode::Tab);
    EXPECT_EQ(root_->GetFocusedControl(), next);
    EXPECT_EQ(Text(*edit), "ab");
}

// Control+Tab is the way to get a tab into the text, since plain Tab moves the focus. It works in
// a single-line edit too, whereas Enter adds a line break only once the edit is multi-line.
TEST_F(Edit, ControlTabInsertsATabAndEnterALineBreakInAMultiLineEdit)
{
    YEdit* edit = AddEdit("ab");
    ShowFocused(*edit);
    edit->SetCaret(1);
    Press(YKeyCode::Tab, YModifier::Command);
    EXPECT_EQ(edit->GetText(), YString::FromUTF8Text("a\tb"));
    Press(YKeyCode::Return);
    EXPECT_EQ(edit->GetText(), YString::FromUTF8Text("a\tb")); // single line: no line break

    edit->SetMultiLine(true);
    // The inserted tab left the caret between the tab and "b". Position 3 is the end of "a\tb", so
    // the break is appended, and it counts as one character: the caret goes from 3 to 4.
    edit->SetCaret(3);
    Press(YKeyCode::Return);
    EXPECT_EQ(edit->GetText(), YString::FromUTF8Text("a\tb\n"));
    EXPECT_EQ(edit->GetCaret(), 4);
}

// The steps share one edit, so a row starts at the caret the row before left. Moving left stops at
// the start of a word and moving right at its end: in "abc def" Left goes 7, 4, 0, but Right goes
// 0, 3, 7. A selection end of -1 means that there is no selection.
TEST_F(Edit, WordMovesWithControlLeftAndRight)
{
    YEdit* edit = AddEdit("abc def");
    ShowFocused(*edit);
    const struct
    {
        uint32_t key;
        uint8_t modifiers;
        int32_t caret;
        int32_t selectionEnd;
    } steps[] = {
        {YKeyCode::End, 0, 7, -1},
        {YKeyCode::Left, YModifier::Command, 4, -1},
        {YKeyCode::Left, YModifier::Command, 0, -1},
        {YKeyCode::Left, YModifier::Command, 0, -1}, // at the start it stays
        {YKeyCode::Right, YModifier::Command, 3, -1},
        {YKeyCode::Right, YModifier::Command, 7, -1},
        {YKeyCode::Right, YModifier::Command, 7, -1},
        // With Shift the word move selects from where the caret was.
        {YKeyCode::Left, YModifier::Command | YModifier::Shift, 4, 4},
        {YKeyCode::Left, YModifier::Command | YModifier::Shift, 0, 0},
    };
    for (const auto& step : steps)
    {
        Press(step.key, step.modifiers);
        EXPECT_EQ(edit->GetCaret(), step.caret);
        EXPECT_EQ(edit->GetSelectionEnd(), step.selectionEnd);
    }
    // The anchor stays where the first Shift move began, so it lies behind the selection end here
    // (7 against 0). The selected text still comes out in reading order.
    EXPECT_EQ(edit->GetSelectionAnchor(), 7);
    EXPECT_EQ(edit->GetSelectedText().ToStdString(), "abc def");
}

// An arrow key without Shift uses up its move in dropping the selection. From the range 2 to 5,
// Left goes to 2 and Right to 5.
TEST_F(Edit, ArrowsWithoutShiftCollapseASelectionToItsEnds)
{
    YEdit* edit = AddEdit("abcdefg");
    ShowFocused(*edit);
    for (const auto& [key, caret] : {std::pair{YKeyCode::Left, 2}, std::pair{YKeyCode::Right, 5}})
    {
        // The caret starts at the right end for both keys. A Left that merely stepped back would
        // give 4, and a Right that stepped on would give 6, so the expected 2 and 5 can come only
        // from the ends of the selection.
        edit->SetCaret(5);
        edit->SetSelection(2, 5);
        Press(key);
        EXPECT_EQ(edit->GetCaret(), caret);
        EXPECT_FALSE(edit->HasSelection());
        EXPECT_EQ(edit->GetSelectionAnchor(), caret);
    }
}

// The rows work on one shrinking text: "abcd", "acd", "ad", "ad", "ad", "". Reordering or removing
// a row changes what the later ones start from.
TEST_F(Edit, DeletingKeysAndTheirNotifications)
{
    YEdit* edit = AddEdit("abcd");
    NotifyCounter changes;
    changes.Watch(edit->GetChangeEvent());
    ShowFocused(*edit);
    const struct
    {
        int32_t caret;
        int32_t anchor;
        int32_t end;
        uint32_t key;
        const char* text;
        int32_t caretAfter;
    } cases[] = {
        {2, 2, -1, YKeyCode::Backspace, "acd", 1}, {1, 1, -1, YKeyCode::Delete, "ad", 1},
        {0, 0, -1, YKeyCode::Backspace, "ad", 0}, // nothing to delete, yet a notification
        {2, 2, -1, YKeyCode::Delete, "ad", 2},     {2, 0, 2, YKeyCode::Delete, "", 0},
    };
    int expected = 0;
    for (const auto& c : cases)
    {
        edit->SetCaret(c.caret);
        edit->SetSelection(c.anchor, c.end);
        Press(c.key);
        // The change event is posted, not called during the key press, so it has to be delivered
        // before the counter can be read.
        Deliver();
        EXPECT_EQ(Text(*edit), c.text);
        EXPECT_EQ(edit->GetCaret(), c.caretAfter);
        // One key press gives exactly one notification, whether it removes a character, a whole
        // selection or, as in the third and fourth rows, nothing.
        EXPECT_EQ(changes.count, ++expected);
    }
}

// Typing and pasting treat the limit differently. Typing looks at the current length alone, so at
// 4 of 4 characters even a replacement that would shorten the text is refused. Pasting first
// counts the selection as freed.
TEST_F(Edit, TheMaximalLengthStopsTypingAndCutsPastes)
{
    YEdit* edit = AddEdit("abc");
    edit->SetMaxLength(4);
    ShowFocused(*edit);
    edit->SetCaret(3);
    Type(u"de");
    EXPECT_EQ(Text(*edit), "abcd");
    // Full: a typed character is refused even over a selection, Control+Tab too.
    edit->SetSelection(0, 2);
    Type(u"x");
    Press(YKeyCode::Tab, YModifier::Command);
    EXPECT_EQ(Text(*edit), "abcd");
    // A paste still replaces the selection, cut to the room left.
    PutOnClipboard("12345");
    // Two of the four characters are selected, which leaves room for 4 - 2 = 2. Of "12345" only
    // "12" goes in, in front of the remaining "cd", and the caret stands after it at 2.
    edit->SetCaret(2);
    edit->SetSelection(0, 2);
    Press('V', YModifier::Command);
    EXPECT_EQ(Text(*edit), "12cd");
    EXPECT_EQ(edit->GetCaret(), 2);
}

// What a paste does to the text depends on the edit: a single-line edit turns a tab, a carriage
// return and a line feed into one blank apiece, so "\r\n" gives two blanks. A multi-line edit
// keeps the line feed. The filter then drops characters as it does for typing: "x-12.5 y7" leaves
// "-1257".
TEST_F(Edit, PastingAdaptsTheTextToTheEdit)
{
    const struct
    {
        bool multiLine;
        const YCharFilter::Interface& filter;
        const char* clipboard;
        const char* expected;
    } cases[] = {
        {false, YCharFilter::All(), "a\nb", "[a b]"},
        {false, YCharFilter::All(), "a\tb\r\nc", "[a b  c]"},
        {true, YCharFilter::All(), "a\nb", "[a\nb]"},
        {false, YCharFilter::Integer(), "x-12.5 y7", "[-1257]"},
    };
    for (const auto& c : cases)
    {
        // The brackets show that the paste lands at the caret and leaves the text on both sides
        // alone.
        YEdit* edit = AddEdit("[]");
        edit->SetMultiLine(c.multiLine);
        edit->SetFilter(c.filter);
        NotifyCounter changes;
        changes.Watch(edit->GetChangeEvent());
        ShowFocused(*edit);
        PutOnClipboard(c.clipboard);
        edit->SetCaret(1);
        Press('V', YModifier::Command);
        Deliver();
        EXPECT_EQ(Text(*edit), c.expected);
        // The caret ends behind the pasted text and before the closing bracket, hence the length
        // less one. For "[a b]" that is 4.
        EXPECT_EQ(edit->GetCaret(), int32_t(std::string(c.expected).size()) - 1);
        // A paste counts as one change, however many characters it inserts.
        EXPECT_EQ(changes.count, 1);
        delete edit;
    }
}

// Nothing is put on the clipboard here, so the test depends on the fixture starting with an empty
// one. The edit has to find that out before it removes the selection; otherwise "ab" would be lost
// to a paste that brings nothing.
TEST_F(Edit, PastingFromAnEmptyClipboardShowsTheErrorAndKeepsTheText)
{
    // The recorder has to exist before the paste, since the message is expected in its list.
    AlertRecorder alerts;
    YEdit* edit = AddEdit("abc");
    NotifyCounter changes;
    changes.Watch(edit->GetChangeEvent());
    ShowFocused(*edit);
    edit->SetCaret(2);
    edit->SetSelection(0, 2);
    Press('V', YModifier::Command);
    Deliver();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "Clipboard is empty.");
    EXPECT_EQ(Text(*edit), "abc");
    EXPECT_EQ(edit->GetSelectedText().ToStdString(), "ab");
    EXPECT_EQ(changes.count, 0);
}

// Selecting everything also moves the caret to the end, 11 for "hello world", and the copy takes
// the selection as it stands.
TEST_F(Edit, CopyAndSelectAll)
{
    YEdit* edit = AddEdit("hello world");
    ShowFocused(*edit);
    Press('A', YModifier::Command);
    EXPECT_EQ(edit->GetSelectedText().ToStdString(), "hello world");
    EXPECT_EQ(edit->GetCaret(), 11);
    Press('C', YModifier::Command);
    EXPECT_EQ(ClipboardText(), "hello world");
}

// The clipboard is filled with "before" first, so that a copy that does nothing can be told from
// one that writes: the old content must still be there after the keys and the menu commands.
TEST_F(Edit, AMaskedEditNeverHandsItsTextOut)
{
    YEdit* edit = AddEdit("secret");
    edit->SetMaskChar(YEdit::kPasswordMask);
    ShowFocused(*edit);
    PutOnClipboard("before");
    Press('A', YModifier::Command);
    Press('C', YModifier::Command);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(edit->GetDisplayText(), YString::FromUTF8Text("\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF"));

    MenuRecorder menus;
    edit->ShowContextMenu();
    // The flags follow the row order Copy, Paste, Cut, Clear. Only the two rows that would hand
    // the text out are disabled; pasting into a masked edit and clearing it stay possible.
    EXPECT_EQ(menus.Enabled(), (std::vector<bool>{false, true, false, true}));
    // Even a command that reaches it another way neither copies nor cuts.
    menus.Choose(YEdit::MenuCut);
    edit->OnMenuCommand(YEdit::MenuCopy);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Text(*edit), "secret");

    YXMLItem state("state");
    // Saving still reports success for a masked edit; it just leaves the text attribute out.
    EXPECT_TRUE(edit->SaveState(state));
    EXPECT_FALSE(state.HasAttribute("text"));
}

// The enabled rows follow from three things. Copy needs a selection, Cut a selection and an edit
// that may be changed, Clear some text and an edit that may be changed. Paste needs only the
// latter: it is offered on an empty edit, whatever the clipboard holds.
TEST_F(Edit, TheContextMenuOffersWhatTheEditAllows)
{
    MenuRecorder menus;
    const struct
    {
        const char* text;
        bool selection;
        bool readOnly;
        std::vector<bool> enabled; // Copy, Paste, Cut, Clear
    } cases[] = {
        {"", false, false, {false, true, false, false}},
        {"abc", false, false, {false, true, false, true}},
        {"abc", true, false, {true, true, true, true}},
        {"abc", true, true, {true, false, false, false}},
    };
    for (const auto& c : cases)
    {
        YEdit* edit = AddEdit(c.text);
        edit->SetReadOnly(c.readOnly);
        ShowFocused(*edit);
        if (c.selection)
            edit->SetSelection(0, 2);
        // The menu opens on the release of the right button.
        Mouse(YMessageKind::RightDown, YPoint{20, 15});
        // The press alone must not open the menu. The right click must not collapse the selection
        // either, or Copy and Cut would be disabled in the rows that select text.
        EXPECT_FALSE(menus.IsOpen());
        Mouse(YMessageKind::RightUp, YPoint{20, 15});
        ASSERT_TRUE(menus.IsOpen());
        EXPECT_EQ(menus.owner, edit);
        EXPECT_EQ(menus.Texts(), (std::vector<std::string>{"Copy", "Paste", "Cut", "Clear"}));
        EXPECT_EQ(menus.Enabled(), c.enabled) << c.text << c.selection << c.readOnly;
        EXPECT_EQ(menus.rows[0].icon, ParseStdIconName("clipboardcopy"));
        EXPECT_EQ(menus.rows[1].icon, ParseStdIconName("clipboardpaste"));
        EXPECT_EQ(menus.rows[2].icon, ParseStdIconName("delete"));
        EXPECT_EQ(menus.rows[3].icon, ParseStdIconName("eraser"));
        // The row ids run from 0 in display order, which leaves -1 free to mean that the menu
        // closed without a choice.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(menus.rows[size_t(i)].id, i);
        delete edit;
        EXPECT_FALSE(menus.IsOpen()); // the edit owns its menu
    }
}

// The commands build on one another: the paste inserts what the cut put on the clipboard, and the
// clear works on the result. The counter goes up by one per command.
TEST_F(Edit, TheContextMenuCommands)
{
    MenuRecorder menus;
    YEdit* edit = AddEdit("hello world");
    NotifyCounter changes;
    changes.Watch(edit->GetChangeEvent());
    ShowFocused(*edit);
    // The cut has to replace this content, or the later paste would insert "old".
    PutOnClipboard("old");

    // Cut copies the selection, then removes it.
    edit->SetSelection(0, 6);
    edit->ShowContextMenu();
    menus.Choose(YEdit::MenuCut);
    Deliver();
    EXPECT_EQ(Text(*edit), "world");
    EXPECT_EQ(ClipboardText(), "hello ");
    EXPECT_EQ(changes.count, 1);

    // Paste inserts at the caret.
    edit->SetCaret(5);
    edit->ShowContextMenu();
    menus.Choose(YEdit::MenuPaste);
    Deliver();
    EXPECT_EQ(Text(*edit), "worldhello ");
    EXPECT_EQ(changes.count, 2);

    // Closing without a choice changes nothing; Clear empties the text.
    edit->ShowContextMenu();
    // No delivery follows here. A notification wrongly posted by the cancelled menu would arrive
    // with the one for Clear and make the final count 4 instead of 3.
    menus.Choose(-1);
    EXPECT_EQ(Text(*edit), "worldhello ");
    edit->ShowContextMenu();
    menus.Choose(YEdit::MenuClear);
    Deliver();
    EXPECT_EQ(Text(*edit), "");
    EXPECT_EQ(changes.count, 3);
}

// A cut has to copy first and delete only if that worked, since the clipboard would otherwise be
// the only place the text could survive.
TEST_F(Edit, ACutThatCannotCopyDeletesNothing)
{
    // A backend on which each operation fails. The count of -1 reports an error, unlike 0, which
    // would be an empty clipboard; the message expected below differs from the one for an empty
    // clipboard accordingly.
    class BrokenClipboard final : public YClipboardBackend
    {
    public:
        bool Clear() override { return false; }
        bool PutFirstItemFlavour(const YString&, const YBuffer&) override { return false; }
        int32_t CountItems() override { return -1; }
        bool GetFirstItemFlavours(YArray<YString>&) override { return false; }
        bool CopyFirstItemData(const YString&, YBuffer&) override { return false; }
    };
    AlertRecorder alerts;
    MenuRecorder menus;
    YEdit* edit = AddEdit("hello");
    ShowFocused(*edit);
    // The backend passes into the ownership of the clipboard, so the test keeps no pointer to it.
    // It has to be in place before the cut is chosen.
    SetClipboardBackend(std::make_unique<BrokenClipboard>());
    edit->SetSelection(0, 5);
    edit->ShowContextMenu();
    menus.Choose(YEdit::MenuCut);
    EXPECT_EQ(Text(*edit), "hello");
    EXPECT_EQ(alerts.shown, (std::vector<std::string>{"Error opening system clipboard."}));
}

// A result of 1 means that the key was handled and 0 that it was passed on. Moving, selecting and
// copying work as in an editable edit: End goes to 7 and the word move back to 4, the start of
// "def".
TEST_F(Edit, AReadOnlyEditMovesAndCopiesButPassesEditingKeysOn)
{
    YEdit* edit = AddEdit("abc def");
    edit->SetReadOnly(true);
    ShowFocused(*edit);
    EXPECT_EQ(Press(YKeyCode::End), 1);
    EXPECT_EQ(Press(YKeyCode::Left, YModifier::Command), 1);
    EXPECT_EQ(edit->GetCaret(), 4);
    EXPECT_EQ(Press(YKeyCode::Home), 1);
    EXPECT_EQ(Press('A', YModifier::Command), 1);
    EXPECT_EQ(Press('C', YModifier::Command), 1);
    EXPECT_EQ(ClipboardText(), "abc def");
    PutOnClipboard("x");
    // Passed on: the base handler takes none of these (Control+Tab it
    // takes as Tab: the focus moves on).
    for (const auto& [key, modifiers] : {std::pair<uint32_t, uint8_t>{'V', YModifier::Command},
                                         {YKeyCode::Backspace, 0},
                                         {YKeyCode::Delete, 0},
                                         {YKeyCode::Return, 0},
                                         {YKeyCode::Space, 0}})
    {
        // These messages go straight to the edit, so that the result is its own answer. The same
        // message is then sent as a release, which has to be passed on as well.
        YControlMessage down;
        down.kind = YMessageKind::KeyDown;
        down.key = key;
        down.modifiers = modifiers;
        EXPECT_EQ(edit->ProcessMessage(down), 0) << key;
        down.kind = YMessageKind::KeyUp;
        EXPECT_EQ(edit->ProcessMessage(down), 0) << key;
    }
    Type(u"zz");
    // This key comes last because it takes the focus away from the edit, and typing after it would
    // no longer reach the edit.
    Press(YKeyCode::Tab, YModifier::Command);
    EXPECT_EQ(Text(*edit), "abc def");
    EXPECT_NE(root_->GetFocusedControl(), edit);
}

// The releases are sent without a press before them, so the answer depends on the key and on the
// multi-line mode alone. Enter shows the mode at work: passed on in a single-line edit, taken in a
// multi-line one. Page Up is passed on even in a multi-line edit.
TEST_F(Edit, KeyReleasesTheEditTakes)
{
    YEdit* edit = AddEdit("abc");
    ShowFocused(*edit);
    // (Releases the edit passes on that the base handler takes, as those of
    // Tab, Escape and the arrows of a single-line edit, are left out.)
    const struct
    {
        uint32_t key;
        bool multiLine;
        int32_t handled;
    } cases[] = {
        {YKeyCode::Home, false, 1},
        {YKeyCode::Delete, false, 1},
        {'Q', false, 1},
        {'7', false, 1},
        {YKeyCode::Down, true, 1},
        {YKeyCode::Return, false, 0},
        {YKeyCode::Return, true, 1},
        {YKeyCode::PageUp, true, 0},
        {YKeyCode::F1, false, 0},
        {YKeyCode::Insert, false, 0},
    };
    for (const auto& c : cases)
    {
        edit->SetMultiLine(c.multiLine);
        YControlMessage up;
        up.kind = YMessageKind::KeyUp;
        up.key = c.key;
        EXPECT_EQ(edit->ProcessMessage(up), c.handled) << c.key;
    }
}

// Whether Enter counts as handled depends on whether anybody listens to the event. The same
// message gives 0 before the counter watches it and 1 afterwards, so the first check has to come
// before the watching.
TEST_F(Edit, EnterInASingleLineEditPostsItsEventOrIsPassedOn)
{
    YEdit* edit = AddEdit("abc");
    ShowFocused(*edit);
    YControlMessage enter;
    enter.kind = YMessageKind::KeyDown;
    enter.key = YKeyCode::Return;
    EXPECT_EQ(edit->ProcessMessage(enter), 0);
    NotifyCounter entered;
    entered.Watch(edit->OnEnter);
    EXPECT_EQ(edit->ProcessMessage(enter), 1);
    EXPECT_EQ(entered.count, 0); // posted, not called
    Deliver();
    EXPECT_EQ(entered.count, 1);
    EXPECT_EQ(Text(*edit), "abc");
}

TEST_F(Edit, DoubleClickSelectsTheWordAccentsIncluded)
{
    YEdit* edit = AddEdit("");
    edit->SetText(YString::FromUTF8Text("x \u00E9t\u00E9 y"));
    ShowFocused(*edit);
    // Inside the third character; characters are 6 pixels wide from x 10.
    Mouse(YMessageKind::LeftDoubleClick, YPoint{10 + 6 * 3 + 2, 15});
    EXPECT_EQ(edit->GetSelectedText(), YString::FromUTF8Text("\u00E9t\u00E9"));
    EXPECT_EQ(edit->GetCaret(), 3);
}

// The extra pixel puts each point inside a character. Pressing 7 pixels into the text gives
// position 1, and dragging to 25 pixels gives 4, which selects "bcd".
TEST_F(Edit, MouseClickAndDragSelect)
{
    YEdit* edit = AddEdit("abcdefgh");
    ShowFocused(*edit);
    Mouse(YMessageKind::LeftDown, YPoint{10 + 6 * 1 + 1, 15});
    EXPECT_EQ(edit->GetCaret(), 1);
    // The button flag in the move message marks it as a drag; the later move without it leaves the
    // caret at 4.
    Mouse(YMessageKind::MouseMove, YPoint{10 + 6 * 4 + 1, 15}, YModifier::LeftButton);
    EXPECT_EQ(edit->GetSelectedText().ToStdString(), "bcd");
    Mouse(YMessageKind::LeftUp, YPoint{10 + 6 * 4 + 1, 15});
    // Without the button held a move selects nothing.
    Mouse(YMessageKind::MouseMove, YPoint{10 + 6 * 6 + 1, 15});
    EXPECT_EQ(edit->GetCaret(), 4);
    // Shift+click extends from the anchor.
    Mouse(YMessageKind::LeftDown, YPoint{10 + 6 * 7 + 1, 15}, YModifier::Shift);
    // The anchor from the first click is still 1 after the button was released, so a click at
    // position 7 selects 1 to 7.
    Mouse(YMessageKind::LeftUp, YPoint{10 + 6 * 7 + 1, 15});
    EXPECT_EQ(edit->GetSelectedText().ToStdString(), "bcdefg");
}

// The new texts differ from the one before in case or accents, so a comparison that ignored these
// could take them for unchanged and keep the old text. Unlike typing, pasting or deleting, setting
// the text from code posts no change event.
TEST_F(Edit, SetTextComparesExactlyAndNotifiesNobody)
{
    YEdit* edit = AddEdit("Cafe");
    NotifyCounter changes;
    changes.Watch(edit->GetChangeEvent());
    edit->SetCaret(4);
    edit->SetSelection(1, 3);
    for (const char* text : {"cafe", "Caf\u00E9", "Ca"})
    {
        edit->SetText(YString::FromUTF8Text(text));
        EXPECT_EQ(edit->GetText(), YString::FromUTF8Text(text));
    }
    // The caret was at 4, which lies outside "Ca", so it is drawn back to the end of the text.
    EXPECT_EQ(edit->GetCaret(), 2);
    EXPECT_FALSE(edit->HasSelection());
    // Delivering first makes the zero meaningful: a posted notification would otherwise still be
    // waiting.
    Deliver();
    EXPECT_EQ(changes.count, 0);
}

// Lowering the limit cuts the existing text at once, from "abcdef" to "abc". The caret at 6 and
// the selection from 5 to 6 would then point behind the end, so all three positions are drawn back
// to 3.
TEST_F(Edit, ShorteningKeepsCaretAndSelectionInTheText)
{
    YEdit* edit = AddEdit("abcdef");
    edit->SetCaret(6);
    edit->SetSelection(5, 6);
    edit->SetMaxLength(3);
    EXPECT_EQ(Text(*edit), "abc");
    EXPECT_EQ(edit->GetCaret(), 3);
    EXPECT_EQ(edit->GetSelectionAnchor(), 3);
    EXPECT_EQ(edit->GetSelectionEnd(), 3);

    YXMLItem state("state");
    state.SetAttribute("text", "x");
    edit->SetMaxLength(YEdit::kNoMaximalLength);
    NotifyCounter loaded;
    loaded.Watch(edit->GetStateLoadedEvent());
    // Loading a state replaces the text by a shorter one as well, so caret and selection end move
    // from 3 to 1.
    edit->LoadState(state);
    EXPECT_EQ(loaded.count, 1); // called at once
    EXPECT_EQ(Text(*edit), "x");
    EXPECT_EQ(edit->GetCaret(), 1);
    EXPECT_EQ(edit->GetSelectionEnd(), 1);

    YXMLItem saved("state");
    EXPECT_TRUE(edit->SaveState(saved));
    // HasAttribute also picks the attribute that the GetAttribute call without a name then reads,
    // so the two have to stay together in this order.
    ASSERT_TRUE(saved.HasAttribute("text"));
    EXPECT_EQ(saved.GetAttribute().ToStdString(), "x");
}

// The values differ from those of a new edit or are checked against the source, so a setting that
// was not copied shows up. The target stays editable although the source is read-only; caret and
// selection come along, 1 to 4 of "hello" being "ell".
TEST_F(Edit, CopySettingsCopiesAllButReadOnly)
{
    YEdit* from = AddEdit("hello");
    from->SetMultiLine(true);
    from->SetWrapLines(false);
    from->SetMaxLength(9);
    from->SetFilter(YCharFilter::Alpha());
    from->SetMaskChar(u'*');
    from->SetMinimalLines(3);
    from->SetReadOnly(true);
    from->SetCaret(4);
    from->SetSelection(1, 4);
    YEdit* to = AddEdit("");
    YEdit::CopySettings(*from, *to);
    EXPECT_EQ(Text(*to), "hello");
    EXPECT_TRUE(to->IsMultiLine());
    EXPECT_FALSE(to->GetWrapLines());
    EXPECT_EQ(to->GetMaxLength(), 9);
    // Comparing addresses shows that both edits use the same filter object, not just a similar
    // one.
    EXPECT_EQ(&to->GetFilter(), &YCharFilter::Alpha());
    EXPECT_EQ(to->GetMaskChar(), u'*');
    EXPECT_EQ(to->GetMinimalLines(), 3);
    EXPECT_FALSE(to->IsReadOnly());
    EXPECT_EQ(to->GetCaret(), 4);
    EXPECT_EQ(to->GetSelectedText().ToStdString(), "ell");
}
} // namespace

namespace
{
using EditDescription = WidgetWindowTest;

// An attribute that is absent leaves its setting as it was, which the second half relies on: the
// text and the selection start come from the first element. Of "*x" only the first character
// becomes the mask, and filter names match in any case.
TEST_F(EditDescription, Attributes)
{
    YEdit* edit = AddEdit("");
    YXMLItem element("edit");
    element.SetAttribute("wraplines", "0");
    element.SetAttribute("readonly", "1");
    element.SetAttribute("multiline", "1");
    element.SetAttribute("centertext", "1");
    element.SetAttribute("maxlength", "4");
    element.SetAttribute("text", "abcdef"); // not cut: the maximal length limits typing
    element.SetAttribute("cursorpos", "5");
    element.SetAttribute("showchar", "*x");
    element.SetAttribute("selectionstart", "1");
    element.SetAttribute("filter", "INT");
    edit->LoadFromXML(element);
    EXPECT_FALSE(edit->GetWrapLines());
    EXPECT_TRUE(edit->IsReadOnly());
    EXPECT_TRUE(edit->IsMultiLine());
    EXPECT_TRUE(edit->IsCenterText());
    EXPECT_EQ(edit->GetMaxLength(), 4);
    EXPECT_EQ(Text(*edit), "abcdef");
    EXPECT_EQ(edit->GetCaret(), 5);
    EXPECT_EQ(edit->GetMaskChar(), u'*');
    // A missing selection end keeps the current one (none).
    EXPECT_EQ(edit->GetSelectionAnchor(), 1);
    EXPECT_FALSE(edit->HasSelection());
    EXPECT_EQ(&edit->GetFilter(), &YCharFilter::Integer());

    const struct
    {
        const char* filter;
        // "hex" is not a known filter name and gives the filter that accepts everything. It
        // follows "float" in the table, so this also shows that an unknown name does not keep the
        // filter set before.
        const YCharFilter::Interface& expected;
    } filters[] = {{"float", YCharFilter::Float()}, {"hex", YCharFilter::All()}, {"Int", YCharFilter::Integer()}};
    for (const auto& f : filters)
    {
        YXMLItem next("edit");
        next.SetAttribute("filter", f.filter);
        next.SetAttribute("showchar", "");
        next.SetAttribute("selectionend", "3");
        edit->LoadFromXML(next);
        EXPECT_EQ(&edit->GetFilter(), &f.expected) << f.filter;
        // An empty mask attribute does not remove the mask; the one from the first element stays.
        EXPECT_EQ(edit->GetMaskChar(), u'*');
        // The end 3 joins the start 1 that was loaded earlier, which selects "bc" of "abcdef".
        EXPECT_EQ(edit->GetSelectedText().ToStdString(), "bc");
    }
}

// The edit writes its help into the item it is given: the text set on it, a name for the kind of
// control, and nested entries, which are counted through all levels.
TEST_F(EditDescription, Help)
{
    YEdit* edit = AddEdit("");
    edit->SetHelp("Type a name.");
    YXMLItem help("help");
    edit->CollectHelpInfo(help);
    ASSERT_TRUE(help.HasAttribute("info"));
    EXPECT_EQ(help.GetAttribute().ToStdString(), "Type a name.");
    ASSERT_TRUE(help.HasAttribute("controlname"));
    EXPECT_EQ(help.GetAttribute().ToStdString(), "Edit");
    EXPECT_EQ(help.CountSubItemsRecursive("controlitem"), 5);
    EXPECT_TRUE(edit->HasCustomHelp());
}
} // namespace

namespace
{
// The registered creators turn element names into widgets, so they have to be added before the
// description is loaded. "EDIT" beside the lower-case names shows that case does not matter.
TEST_F(EditDescription, GuiXmlBuildsTheTextEntryWidgets)
{
    AddXmlRows(&RegisterWidgetXmlCreators);
    YXMLItem description("control");
    YXMLItem* edit = description.AddSubItem("EDIT");
    edit->SetAttribute("id", "Name");
    edit->SetAttribute("text", "abc");
    description.AddSubItem("multilineedit")->SetAttribute("id", "Notes");
    YXMLItem* combo = description.AddSubItem("comboedit");
    combo->SetAttribute("id", "Choice");
    combo->AddSubItem("items")->AddSubItem("item")->SetAttribute("text", "First");
    root_->LoadChildrenFromXML(description, false);
    // The children come in the order of the description, which the indexes below rely on. The
    // count is 3 although the edits have keyboard buttons, so these are not children of the root.
    ASSERT_EQ(root_->GetChildCount(), 3);
    auto* name = dynamic_cast<YEdit*>(root_->GetChild(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Text(*name), "abc");
    EXPECT_NE(name->GetKeyboardButton(), nullptr);
    auto* notes = dynamic_cast<YMultiLineEdit*>(root_->GetChild(1));
    ASSERT_NE(notes, nullptr);
    // The element name alone makes this edit multi-line; the description sets no attribute for it.
    EXPECT_TRUE(notes->IsMultiLine());
    EXPECT_NE(notes->GetKeyboardButton(), nullptr);
    auto* choice = dynamic_cast<YComboEdit*>(root_->GetChild(2));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->GetItems().size(), 1u);
    EXPECT_EQ(choice->GetItems()[0].ToStdString(), "First");
}
} // namespace
