// The editor view's platform-neutral rules: key translation and sending,
// modifier bits, double clicks, wheel steps and the modal-window rules,
// checked on the message records that reach the window's root.
#include <gtest/gtest.h>

#include "gui/window/YClickCounter.h"
#include "gui/window/YEditorView.h"
#include "tests/gui/window/HeadlessTestSupport.h"

namespace
{
using Button = YEditorView::Button;

// Logs each message the view sends together with its destination, whatever the window answers. One
// log serves all windows of a test, so the helpers below filter it by address.
class EditorView : public HeadlessTest
{
protected:
    EditorView()
    {
        // Opened as an embedded window, the case in which a host owns the surroundings and
        // receives the keys that the view leaves unhandled.
        OpenWindow(window_, YPoint{0, 0}, YSize{200, 100}, true);
        YEditorView::SetMessageObserver(
            [this](const YControl& window, const YControlMessage& message) {
                // The message is copied, so the log stays valid after the call. The window is kept
                // only as an address to compare.
                sent_.push_back({&window, message});
            });
    }
    // The observer is set through a static function and captures this fixture, so it has to be
    // removed before the fixture's members are destroyed.
    ~EditorView() override { YEditorView::SetMessageObserver(nullptr); }

    // What the view sent to the window, kind by kind.
    std::vector<YMessageKind> Kinds(const YControl& window) const
    {
        std::vector<YMessageKind> kinds;
        // Walks the log from oldest to newest, so the result keeps the sending order that the
        // tests compare.
        for (const auto& [to, m] : sent_)
            if (to == &window)
                kinds.push_back(m.kind);
        return kinds;
    }
    std::vector<YMessageKind> Kinds() const { return Kinds(window_); }
    std::vector<YControlMessage> SentTo(const YControl& window) const
    {
        std::vector<YControlMessage> messages;
        for (const auto& [to, m] : sent_)
            if (to == &window)
                messages.push_back(m);
        return messages;
    }

    // Entries do not keep their window alive. A test that makes windows in a loop must clear the
    // log, since a new window may reuse an old address.
    std::vector<std::pair<const YControl*, YControlMessage>> sent_;

    RecordingWindow window_{"Editor"};
    // Declared after the window because members are initialised in declaration order and the view
    // is built on it.
    YEditorView view_{window_};
};

struct KeyCase
{
    const char* name;
    YViewKeyStroke stroke;
    YViewModifierState state;
    bool takeCharacter; // the window takes character messages
    // What Key must return: true when the view used the key, false when it is left to the host.
    bool handled;
    std::vector<YControlMessage> expected; // kind, key, character, modifiers
};

// Fills in only the four fields that the key table compares; the others keep their defaults.
YControlMessage Msg(YMessageKind kind, uint32_t key, char16_t character, uint8_t modifiers)
{
    YControlMessage m;
    m.kind = kind;
    m.key = key;
    m.character = character;
    m.modifiers = modifiers;
    return m;
}

TEST_F(EditorView, KeysFollowTheTableAndTheSendingRules)
{
    const YViewModifierState none;
    // The first field holds button bits, followed by three key flags. As the expected values show,
    // this flag gives 0x10 and the last one 0x40.
    const YViewModifierState command{0, true, false, false};
    const YViewModifierState shift{0, false, false, true};
    const auto K = YMessageKind::KeyDown;
    const auto C = YMessageKind::Character;
    // A stroke is a key, a character and a character count. With one character, the character
    // message goes first and the key follows only if it was refused: keypad 5 sends '5' and then
    // key 261, but stops after '5' when that is taken. A held command key skips the character
    // message, so Ctrl-A sends just key 65. A count of two sends nothing at all.
    const KeyCase cases[] = {
        {"keypad 5, character refused",
         {YViewKey::Keypad5, u'5', 1},
         none,
         false,
         false,
         {Msg(C, 0, u'5', 0), Msg(K, 261, 0, 0)}},
        {"keypad 5, character taken", {YViewKey::Keypad5, u'5', 1}, none, true, true, {Msg(C, 0, u'5', 0)}},
        {"keypad comma keeps its character",
         {YViewKey::KeypadDecimal, u',', 1},
         none,
         false,
         false,
         {Msg(C, 0, u',', 0), Msg(K, 269, 0, 0)}},
        {"Ctrl-A: key only", {YViewKey::None, u'a', 1}, command, true, false, {Msg(K, 65, 0, 0x10)}},
        {"Shift-Tab", {YViewKey::BackTab, 0, 0}, shift, false, false, {Msg(C, 0, 9, 0x40), Msg(K, 9, 0, 0x40)}},
        {"a digit no control takes is handled",
         {YViewKey::None, u'7', 1},
         none,
         false,
         true,
         {Msg(C, 0, u'7', 0), Msg(K, u'7', 0, 0)}},
        {"F5", {YViewKey::F5, 0, 0}, none, true, false, {Msg(K, 304, 0, 0)}},
        {"F12", {YViewKey::F12, 0, 0}, none, true, false, {Msg(K, 311, 0, 0)}},
        {"up", {YViewKey::Up, 0, 0}, none, true, false, {Msg(K, 30, 0, 0)}},
        {"forward delete", {YViewKey::ForwardDelete, 0, 0}, none, true, false, {Msg(K, 127, 0, 0)}},
        {"begin is home", {YViewKey::Begin, 0, 0}, none, true, false, {Msg(K, 1, 0, 0)}},
        {"print screen", {YViewKey::PrintScreen, 0, 0}, none, true, false, {Msg(K, 321, 0, 0)}},
        {"keypad enter", {YViewKey::KeypadEnter, u'\r', 1}, none, false, false, {Msg(C, 0, 13, 0), Msg(K, 13, 0, 0)}},
        {"two characters", {YViewKey::None, u'x', 2}, none, true, false, {}},
        {"no character", {YViewKey::None, 0, 0}, none, true, false, {}},
    };
    for (const KeyCase& c : cases)
    {
        // Each pass makes a new window, possibly at the previous one's address, so old entries
        // could otherwise be counted for it.
        sent_.clear();
        const bool takeCharacter = c.takeCharacter;
        // The recorder takes everything; a refusing window answers 0.
        struct Refusing : RecordingWindow
        {
            using RecordingWindow::RecordingWindow;
            // A local struct cannot read the loop's variables, so the answer is stored as a member
            // and set once the window exists.
            bool takeCharacter = false;
            int32_t ProcessMessage(const YControlMessage& m) override
            {
                // Called for the recording alone; its return value of 1 is dropped in favour of
                // the answer below.
                RecordingWindow::ProcessMessage(m);
                // Groups as (character message and takeCharacter) ? 1 : 0, so key messages are
                // refused in every case.
                return m.kind == YMessageKind::Character && takeCharacter ? 1 : 0;
            }
        } window("Keys");
        window.takeCharacter = takeCharacter;
        YEditorView view(window);
        EXPECT_EQ(view.Key(YMessageKind::KeyDown, c.stroke, YPoint{3, 4}, c.state), c.handled) << c.name;
        const std::vector<YControlMessage> sent = SentTo(window);
        // Must stop here on a mismatch, because the loop indexes both lists by the expected size.
        ASSERT_EQ(sent.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ(sent[i].kind, c.expected[i].kind) << c.name;
            EXPECT_EQ(sent[i].key, c.expected[i].key) << c.name;
            EXPECT_EQ(sent[i].character, c.expected[i].character) << c.name;
            EXPECT_EQ(sent[i].modifiers, c.expected[i].modifiers) << c.name;
            EXPECT_EQ(sent[i].x, 3) << c.name;
        }
    }
}

TEST_F(EditorView, KeyReleasesSendNoCharacter)
{
    view_.Key(YMessageKind::KeyUp, YViewKeyStroke{YViewKey::None, u'q', 1}, YPoint{}, YViewModifierState{});
    const std::vector<YControlMessage> sent = SentTo(window_);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, YMessageKind::KeyUp);
    // The key code is the upper-case letter although the stroke carried a small 'q', as with 'a'
    // becoming 65 in the table above.
    EXPECT_EQ(sent[0].key, uint32_t('Q'));
}

TEST_F(EditorView, ModifierBitsCombineButtonsKindsAndKeys)
{
    const struct
    {
        YViewModifierState state;
        // A button message adds its own button's bit to the state. Without a kind, or with a mouse
        // move, only the held buttons and keys count.
        std::optional<YMessageKind> kind;
        // The bits simply add up: a right press gives 0x04 and the two held keys 0x20 and 0x40,
        // together 0x64.
        uint8_t bits;
    } cases[] = {
        {{0, false, false, false}, YMessageKind::LeftDown, 0x01},
        {{0, true, false, false}, YMessageKind::LeftDown, 0x11}, // Ctrl-click stays a left click
        {{0, false, false, false}, YMessageKind::MiddleDoubleClick, 0x02},
        {{0, false, true, true}, YMessageKind::RightDown, 0x64},
        {{YModifier::LeftButton | YModifier::RightButton, false, false, false}, YMessageKind::MouseMove, 0x05},
        {{YModifier::LeftButton, false, false, true}, std::nullopt, 0x41},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateModifierFlags(c.state, c.kind), c.bits);
}

TEST_F(EditorView, AHandledDoubleClickIsNotFollowedByAPlainPress)
{
    // The second argument is the click count. The recording window answers 1, so the double click
    // counts as handled and nothing follows it.
    view_.ButtonDown(Button::Left, 2, YPoint{5, 6}, YViewModifierState{});
    EXPECT_EQ(Kinds(), std::vector<YMessageKind>{YMessageKind::LeftDoubleClick});

    struct Refusing : RecordingWindow
    {
        using RecordingWindow::RecordingWindow;
        int32_t ProcessMessage(const YControlMessage& m) override
        {
            RecordingWindow::ProcessMessage(m);
            // Refusing the double click makes the view send an ordinary press as well, so a
            // control that ignores double clicks still sees the second click.
            return 0;
        }
    } refusing("R");
    YEditorView view(refusing);
    view.ButtonDown(Button::Middle, 2, YPoint{5, 6}, YViewModifierState{});
    const std::vector<YControlMessage> sent = SentTo(refusing);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, YMessageKind::MiddleDoubleClick);
    EXPECT_EQ(sent[1].kind, YMessageKind::MiddleDown);
    EXPECT_EQ(sent[1].modifiers, YModifier::MiddleButton);
    view.ButtonDown(Button::Right, 3, YPoint{5, 6}, YViewModifierState{});
    // With a count of three the last message is a plain press, not another double click.
    EXPECT_EQ(Kinds(refusing).back(), YMessageKind::RightDown);
}

TEST_F(EditorView, AWheelStepOfZeroSendsNothing)
{
    // The return value tells the two cases apart: 0 when there was no step to send, 1 when the
    // step was passed on unscaled.
    EXPECT_EQ(view_.Wheel(YPoint{1, 1}, 0, YViewModifierState{}), 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(view_.Wheel(YPoint{1, 1}, -120, YViewModifierState{}), 1);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].second.wheel, -120);
}

TEST_F(EditorView, AForgottenViewTakesMouseInputAndLeavesKeysToTheHost)
{
    view_.Forget();
    // Mouse input is still reported as taken after Forget, although no message reaches the window.
    EXPECT_EQ(view_.PointerMoved(YPoint{}, YViewModifierState{}), 1);
    EXPECT_FALSE(view_.Key(YMessageKind::KeyDown, YViewKeyStroke{YViewKey::Escape, 0, 0}, YPoint{}, {}));
    EXPECT_TRUE(sent_.empty());
}

TEST_F(EditorView, AModalWindowBlocksMotionAndTakesClicks)
{
    RecordingWindow dialog("Dialog");
    OpenWindow(dialog, YPoint{10, 10}, YSize{50, 50});
    window_.AddOwnedWindow(&dialog);
    system_->ShowWindow(dialog);
    // The modal state is set up by hand, without running a modal loop, so the view's reaction can
    // be checked step by step.
    dialog.EditFlags().modal = true;
    dialog.EditFlags().shown = true;

    // The move is reported as handled but dropped, which is how the owner stays inert behind its
    // dialog.
    EXPECT_EQ(view_.PointerMoved(YPoint{1, 1}, YViewModifierState{}), 1);
    EXPECT_TRUE(sent_.empty());
    // Releases are still sent to the blocked window.
    view_.ButtonUp(Button::Left, YPoint{1, 1}, YViewModifierState{});
    EXPECT_EQ(Kinds(), std::vector<YMessageKind>{YMessageKind::LeftUp});
    // A click activates the dialog.
    view_.ButtonDown(Button::Left, 1, YPoint{1, 1}, YViewModifierState{});
    // Still only the release from before: the press went to the dialog as an activation and was
    // not sent to the owner.
    EXPECT_EQ(Kinds().size(), 1u);
    ASSERT_FALSE(dialog.messages.empty());
    EXPECT_EQ(dialog.messages.back().kind, YMessageKind::Activation);
    EXPECT_EQ(dialog.messages.back().flag, 1);
    // Keys of a window that owns a shown modal window go to the host.
    EXPECT_FALSE(view_.Key(YMessageKind::KeyDown, YViewKeyStroke{YViewKey::Escape, 0, 0}, YPoint{}, {}));

    // A modal window that closes on outside clicks ends its loop with 2.
    dialog.EditFlags().closeWhenInactive = true;
    dialog.messages.clear();
    view_.ButtonDown(Button::Left, 1, YPoint{1, 1}, YViewModifierState{});
    EXPECT_EQ(dialog.GetModalResult(), YModalValue::Cancel);
    // No loop is running here, so the record's flag is what shows that the view asked for one to
    // end.
    EXPECT_TRUE(system_->GetRecord(dialog)->modalEnded);
}

TEST_F(EditorView, ANonBlockingModalWindowClosesWithItsResult)
{
    RecordingWindow menu("Menu");
    OpenWindow(menu, YPoint{10, 10}, YSize{50, 50});
    window_.AddOwnedWindow(&menu);
    menu.EditFlags().modal = true;
    menu.EditFlags().nonBlockingModal = true;
    menu.EditFlags().shown = true;
    menu.EditFlags().closeWhenInactive = true;
    system_->ShowWindow(menu);
    view_.ButtonDown(Button::Right, 1, YPoint{1, 1}, YViewModifierState{});
    EXPECT_EQ(menu.GetModalResult(), YModalValue::Cancel);
    // With no loop to end, the click has to hide the window itself as well as set the result.
    EXPECT_FALSE(system_->IsWindowVisible(menu));
    EXPECT_TRUE(Kinds().empty()); // the click itself goes nowhere
}

// Presses take a button, a time stamp and a point. The time is measured from the previous press,
// not the first: the third press counts although it comes 500 after the first.
TEST(ClickCounter, CountsPressesOfOneButtonCloseInTimeAndPlace)
{
    YClickCounter counter;
    EXPECT_EQ(counter.Press(0, 1000, YPoint{10, 10}), 1);
    // Exactly 400 later and 4 away on each axis still counts. Below, a gap of 401 and a distance
    // of 5 each start again at 1.
    EXPECT_EQ(counter.Press(0, 1400, YPoint{14, 6}), 2);
    EXPECT_EQ(counter.Press(0, 1500, YPoint{14, 6}), 3);
    EXPECT_EQ(counter.Press(0, 1901, YPoint{14, 6}), 1); // too late
    EXPECT_EQ(counter.Press(0, 1950, YPoint{19, 6}), 1); // too far
    EXPECT_EQ(counter.Press(1, 1960, YPoint{19, 6}), 1); // another button
    EXPECT_EQ(counter.Press(1, 0xFFFFFF00u, YPoint{19, 6}), 1);
    // Unsigned subtraction carries over the wrap: 0x50 minus 0xFFFFFF00 is 0x150, or 336, which is
    // within the limit.
    EXPECT_EQ(counter.Press(1, 0x00000050u, YPoint{19, 6}), 2); // the stamp wrapped
    counter.Reset();
    // Only 16 after the last press and at the same point, so it is the reset alone that brings the
    // count back to 1.
    EXPECT_EQ(counter.Press(1, 0x00000060u, YPoint{19, 6}), 1);
}
} // namespace
