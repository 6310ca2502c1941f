// The on-screen keyboard: the panels and keys each character filter gives,
// the letter case the keys type, the messages the keys send to their edit,
// and the keyboard window an edit opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/core/YCharFilter.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YKeyboardControl.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// The first control of the subtree (the root included) that passes the test.
YControl* FindControl(YControl& root, const std::function<bool(YControl&)>& test)
{
    // Tests the parent before its children and takes children in index order, so when two controls
    // match, the outer or earlier one is returned.
    if (test(root))
        return &root;
    for (int32_t i = 0; i < root.GetChildCount(); ++i)
        if (YControl* found = FindControl(*root.GetChild(i), test))
            return found;
    return nullptr;
}

// Returns null when nothing in the subtree has the identifier. Most callers dereference the result
// at once, so a renamed control stops the test with a crash rather than a failed check.
YControl* FindNamed(YControl& root, const char* identifier)
{
    return FindControl(root, [identifier](YControl& c) { return c.GetIdentifier() == identifier; });
}

// The key whose caption is the character.
YButton* FindKey(YControl& root, char16_t character)
{
    // The static_cast is sound because the test lets through only controls that dynamic_cast has
    // already shown to be buttons. A null result stays null.
    return static_cast<YButton*>(FindControl(root,
                                             [character](YControl& c)
                                             {
                                                 auto* button = dynamic_cast<YButton*>(&c);
                                                 return button &&
                                                        button->GetContent().GetText() == YString::FromChar(character);
                                             }));
}

class Keyboard : public WidgetWindowTest
{
protected:
    // A keyboard (not shown) typing into an edit of the window.
    YKeyboardControl& MakeKeyboard(const YCharFilter::Interface* filter, bool tabAndEnter = false)
    {
        // The old keyboard is destroyed by this assignment, so a reference or control pointer from
        // an earlier call dangles. Finish with one keyboard before making the next.
        keyboard_ = std::make_unique<YKeyboardControl>(nullptr, "Keyboard", filter, tabAndEnter);
        return *keyboard_;
    }
    // Presses a key as its click would: its press event's handlers run.
    void Click(YKeyboardControl& /*keyboard*/, YControl& key, bool /*special*/ = false)
    {
        // Runs the handlers directly and synchronously, with no mouse message, which is why it
        // works on a keyboard that isn't shown and why tests can read the edit right after it. The
        // keyboard and special arguments have no effect.
        key.GetPressEvent().CallHandlers(MakeClickParams(&key, YPoint{}));
    }

    std::unique_ptr<YKeyboardControl> keyboard_;
};

TEST_F(Keyboard, PanelsFollowTheFilter)
{
    // In these rows the right panel and the SpecKeys1 panel come exactly with the letters: the two
    // number filters, Integer and Float, give neither. A null filter is expected to give the same
    // panels as All.
    const struct
    {
        const YCharFilter::Interface* filter;
        bool letters;
        bool digits;
        bool symbols;
        bool rightPanel;
    } cases[] = {
        {nullptr, true, true, true, true},
        {&YCharFilter::All(), true, true, true, true},
        {&YCharFilter::Letters(), true, false, false, true},
        {&YCharFilter::AlphaStrict(), true, true, false, true},
        {&YCharFilter::Alpha(), true, true, false, true},
        {&YCharFilter::IntegerHexa(), true, true, false, true},
        {&YCharFilter::Integer(), false, true, false, false},
        {&YCharFilter::Float(), false, true, false, false},
    };
    for (const auto& c : cases)
    {
        YKeyboardControl& keyboard = MakeKeyboard(c.filter);
        // The code only labels a failed check. A null filter can't be asked for its key groups, so
        // a fixed number takes its place.
        const uint32_t code = c.filter ? c.filter->GetKeyGroups() : 23;
        EXPECT_EQ(FindNamed(keyboard, "Letters") != nullptr, c.letters) << code;
        EXPECT_EQ(FindNamed(keyboard, "Numbers") != nullptr, c.digits) << code;
        EXPECT_EQ(FindNamed(keyboard, "SpecChar") != nullptr, c.symbols) << code;
        EXPECT_EQ(FindNamed(keyboard, "RightPanel") != nullptr, c.rightPanel) << code;
        EXPECT_EQ(FindNamed(keyboard, "SpecKeys1") != nullptr, c.letters) << code;
        // Both deleting keys must be there even on a digits-only keyboard, whereas Tab and Enter
        // need the tabAndEnter argument, which is false in this loop.
        EXPECT_NE(FindNamed(keyboard, "BackSpace"), nullptr);
        EXPECT_NE(FindNamed(keyboard, "Delete"), nullptr);
        EXPECT_EQ(FindNamed(keyboard, "Tab"), nullptr);
        EXPECT_EQ(FindNamed(keyboard, "Enter"), nullptr);
    }
    // The right panel starts collapsed.
    auto* rightPanel = dynamic_cast<YCollapsableContainer*>(FindNamed(MakeKeyboard(nullptr), "RightPanel"));
    // The dynamic_cast gives null both for a missing panel and for one of another type, so the
    // test stops here before using it.
    ASSERT_NE(rightPanel, nullptr);
    EXPECT_TRUE(rightPanel->GetCollapsed());
    // This replaces the keyboard that rightPanel points into, so rightPanel must not be used from
    // here on.
    YKeyboardControl& multiLine = MakeKeyboard(nullptr, true);
    EXPECT_NE(FindNamed(multiLine, "Tab"), nullptr);
    EXPECT_NE(FindNamed(multiLine, "Enter"), nullptr);
}

TEST_F(Keyboard, KeysTheFilterRefusesAreDisabled)
{
    // A refused character keeps its key, merely disabled: FindKey's result is dereferenced without
    // a null check, so a key that was left out would crash the test.
    YKeyboardControl& integer = MakeKeyboard(&YCharFilter::Integer());
    // The digits-only keyboard gives its number panel a minimal width of 150, while the
    // hexadecimal one below, which has letters too, leaves it at 0.
    EXPECT_EQ(FindNamed(integer, "Numbers")->GetMinimalClientSize().width, 150);
    EXPECT_FALSE(FindKey(integer, u'.')->Flags().enabled);
    EXPECT_TRUE(FindKey(integer, u'-')->Flags().enabled);
    EXPECT_TRUE(FindKey(integer, u'7')->Flags().enabled);

    YKeyboardControl& number = MakeKeyboard(&YCharFilter::Float());
    for (char16_t c : std::u16string(u".0-"))
        EXPECT_TRUE(FindKey(number, c)->Flags().enabled);

    // All 26 letter keys must exist, and the enabled ones end at F: 'F' <= 'F' expects an enabled
    // key, 'G' <= 'F' a disabled one.
    YKeyboardControl& hex = MakeKeyboard(&YCharFilter::IntegerHexa());
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        EXPECT_EQ(FindKey(hex, c)->Flags().enabled, c <= u'F') << char(c);
    EXPECT_FALSE(FindKey(hex, u'.')->Flags().enabled);
    EXPECT_FALSE(FindKey(hex, u'-')->Flags().enabled);
    EXPECT_EQ(FindNamed(hex, "Numbers")->GetMinimalClientSize().width, 0);
}

// ChooseCase is asked directly with the key's capital and returns the character the key would
// type, so the edit's text is not changed by the question.
TEST_F(Keyboard, AutoCapsLooksAtTheTextBeforeTheInsertionPoint)
{
    YEdit* edit = AddEdit("");
    YKeyboardControl& keyboard = MakeKeyboard(nullptr);
    keyboard.SetTargetEdit(edit);
    // Capitals come at the start of the text and after a sentence end. "One. two" at 5 has "One. "
    // before the caret, so Q, and the text behind it doesn't count. "ab 12 " stays lower case
    // although its last word is digits, and "-- " gives a capital although it holds no sentence
    // end, since no word precedes.
    const struct
    {
        const char* text;
        int32_t caret;
        int32_t anchor; // with a selection from the anchor to the caret
        char16_t typed;
    } cases[] = {
        {"", 0, -1, u'Q'},       {"End. ", 5, -1, u'Q'},   {"Hi! ", 4, -1, u'Q'},
        {"word ", 5, -1, u'q'},  {"word", 0, -1, u'Q'},    {"One. two", 5, -1, u'Q'},
        {"ab 12 ", 6, -1, u'q'}, {"word. xy", 8, 6, u'Q'}, // the scan starts before the selection
        {"-- ", 3, -1, u'Q'},
    };
    for (const auto& c : cases)
    {
        // The text goes in first because the caret and selection positions count within it.
        edit->SetText(c.text);
        edit->SetCaret(c.caret);
        // A row without an anchor passes the caret and -1. "word. xy" passes 6 and 8, so the scan
        // must begin at 6, behind "word. ", and not at the caret behind "xy".
        edit->SetSelection(c.anchor < 0 ? c.caret : c.anchor, c.anchor < 0 ? -1 : c.caret);
        EXPECT_EQ(keyboard.ChooseCase(u'Q'), c.typed) << c.text << " at " << c.caret;
    }
    // A character without case comes back as it is, even though the last text, "-- ", calls for a
    // capital.
    EXPECT_EQ(keyboard.ChooseCase(u'5'), u'5');
}

TEST_F(Keyboard, CapsModesAndTheKeysTheyType)
{
    YEdit* edit = AddEdit("word ");
    YKeyboardControl& keyboard = MakeKeyboard(nullptr);
    keyboard.SetTargetEdit(edit);
    EXPECT_EQ(keyboard.GetCapsMode(), YKeyboardCaps::Auto);
    edit->SetCaret(5);
    // In automatic mode the "word " before the caret makes this an 'a'. The result is read at the
    // end of the test together with the other keys.
    Click(keyboard, *FindKey(keyboard, u'A'));
    // The three modes are a radio group of check boxes bound to the flags.
    YCheckBox* autoBox = keyboard.GetCapsBox(YKeyboardCaps::Auto);
    YCheckBox* lockBox = keyboard.GetCapsBox(YKeyboardCaps::Locked);
    YCheckBox* offBox = keyboard.GetCapsBox(YKeyboardCaps::Disabled);
    ASSERT_TRUE(autoBox && lockBox && offBox);
    EXPECT_EQ(autoBox->GetIdentifier().ToStdString(), "AutoCapsLock");
    EXPECT_EQ((std::vector<int>{autoBox->GetState(), lockBox->GetState(), offBox->GetState()}),
              (std::vector<int>{1, 0, 0}));
    // Setting the mode from code must also move the radio group, which the box's state below
    // shows. The toggle further down tests the opposite way, from the box to the mode.
    keyboard.SetCapsMode(YKeyboardCaps::Locked);
    EXPECT_FALSE(keyboard.IsAutoCaps());
    EXPECT_EQ(lockBox->GetState(), 1);
    Click(keyboard, *FindKey(keyboard, u'B'));
    offBox->Toggle(); // as a click on "Disabled" does
    EXPECT_EQ(keyboard.GetCapsMode(), YKeyboardCaps::Disabled);
    EXPECT_FALSE(keyboard.IsAutoCaps());
    EXPECT_FALSE(keyboard.IsCapsLock());
    Click(keyboard, *FindKey(keyboard, u'C'));
    Click(keyboard, *FindNamed(keyboard, "Spacebar"));
    Click(keyboard, *FindKey(keyboard, u'7'));
    // One letter per mode: 'a' from automatic after "word ", 'B' from locked, 'c' from disabled,
    // then the space bar and the digit, all appended at the caret that started at 5.
    EXPECT_EQ(Text(*edit), "word aBc 7");
}

TEST_F(Keyboard, SpecialKeysSendKeyPressesToTheEdit)
{
    // Stores a copy of each message and then lets the real edit handle it, so a test can check
    // both what the keys sent and what the edit did with it.
    class Recorder final : public YEdit
    {
    public:
        using YEdit::YEdit;
        int32_t ProcessMessage(const YControlMessage& message) override
        {
            messages.push_back(message);
            return YEdit::ProcessMessage(message);
        }
        std::vector<YControlMessage> messages;
    };
    auto* edit = &root_->Make<Recorder>("Edit", "ab", false);
    YKeyboardControl& keyboard = MakeKeyboard(nullptr, true);
    keyboard.SetTargetEdit(edit);
    edit->SetCaret(1);
    Click(keyboard, *FindNamed(keyboard, "Tab"), true);
    // A press sends a pair, key down and then key up. The count is asserted because the lines
    // below index into the vector.
    ASSERT_EQ(edit->messages.size(), 2u);
    EXPECT_EQ(edit->messages[0].kind, YMessageKind::KeyDown);
    EXPECT_EQ(edit->messages[1].kind, YMessageKind::KeyUp);
    EXPECT_EQ(edit->messages[0].key, YKeyCode::Tab);
    // Tab is sent with the Command modifier, and the edit answers by inserting a tab character:
    // "ab" with the caret at 1 becomes "a\tb".
    EXPECT_EQ(edit->messages[0].modifiers, YModifier::Command);
    EXPECT_EQ(edit->GetText(), YString::FromUTF8Text("a\tb"));
    // The caret now stands behind the tab at 2. Backspace removes the tab, leaving "ab" with the
    // caret at 1, and Delete then removes the 'b'.
    Click(keyboard, *FindNamed(keyboard, "BackSpace"), true);
    Click(keyboard, *FindNamed(keyboard, "Delete"), true);
    EXPECT_EQ(Text(*edit), "a");
    // Messages come in pairs, so Tab holds indexes 0 and 1, Backspace 2 and 3, Delete 4 and 5.
    EXPECT_EQ(edit->messages[2].key, YKeyCode::Backspace);
    EXPECT_EQ(edit->messages[4].key, YKeyCode::Delete);

    // Without a target the keys send nothing.
    keyboard.SetTargetEdit(nullptr);
    Click(keyboard, *FindNamed(keyboard, "Enter"), true);
    Click(keyboard, *FindKey(keyboard, u'Q'));
    // Still the three pairs from before: neither the special key nor the letter reached the former
    // target.
    EXPECT_EQ(edit->messages.size(), 6u);
    EXPECT_EQ(Text(*edit), "a");
}

TEST_F(Keyboard, TheEditOpensAKeyboardWindowOnACopyAndTakesItsTextBack)
{
    YEdit* edit = AddEdit("ab", YRect{10, 10, 129, 29}, true);
    // Set before the keyboard opens, so that the copy can be checked for taking it over.
    edit->SetMaxLength(5);
    ASSERT_NE(edit->GetKeyboardButton(), nullptr);
    NotifyCounter changes;
    changes.Watch(edit->GetChangeEvent());
    ShowFocused(*edit);
    edit->ShowKeyboard();
    YKeyboardControl* keyboard = edit->GetKeyboardWindow();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->Flags().window);
    EXPECT_EQ(keyboard->GetOwnerWindow(), root_.get());
    // The search stays inside the keyboard window, so it finds the copy and not the edit in root_.
    auto* copy = static_cast<YEdit*>(FindNamed(*keyboard, "Edit"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(keyboard->GetTargetEdit(), copy);
    EXPECT_EQ(copy->GetFont(), edit->GetFont()); // the copy takes the edit's font too
    EXPECT_EQ(copy->GetMaxLength(), 5);
    // Without a button of its own, the copy offers no way to open a further keyboard from this
    // one.
    EXPECT_EQ(copy->GetKeyboardButton(), nullptr);
    EXPECT_NE(FindNamed(*keyboard, "Close"), nullptr);

    // Puts the caret behind "ab". With a word before it, automatic mode then types the C key as a
    // lower-case 'c'.
    copy->SetCaret(2);
    Click(*keyboard, *FindKey(*keyboard, u'C'));
    EXPECT_EQ(Text(*edit), "ab"); // nothing comes back before the window closes
    // The text comes back even though the window closes with Cancel, so closing is not a way to
    // discard what was typed. The edit is read after Deliver.
    keyboard->CloseWindow(YModalValue::Cancel);
    Deliver();
    EXPECT_EQ(Text(*edit), "abc");
    // The caret moves along to the end of "abc", and the whole session counts as one change of the
    // edit, whatever was typed in the copy.
    EXPECT_EQ(edit->GetCaret(), 3);
    EXPECT_EQ(changes.count, 1);

    // A read-only edit hides its keyboard button.
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->GetKeyboardButton()->Flags().visible);
}
} // namespace
