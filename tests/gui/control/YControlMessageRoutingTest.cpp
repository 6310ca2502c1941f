// Message routing through the headless window system's injected input:
// clicks and the capture path, shortcuts, the help key, caption drag, hover
// order and drags.
#include <gtest/gtest.h>

#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
// Puts two sibling probes under the root with a gap between them, so a point can lie in one, in
// the other or in neither. Rectangles are inclusive: Child covers x 20 to 69 and y 30 to 59, Other
// x 100 to 149 on the same rows.
class MessageRouting : public ControlWindowTest
{
protected:
    MessageRouting()
    {
        child_ = &root_->Make<ProbeControl>("Child", YRect{20, 30, 69, 59});
        other_ = &root_->Make<ProbeControl>("Other", YRect{100, 30, 149, 59});
    }

    ProbeControl* child_;
    ProbeControl* other_;
};

TEST_F(MessageRouting, AClickNeedsThePressAndTheReleaseInsideTheControl)
{
    Show();
    ClickRecorder clicks;
    clicks.Watch(*child_);

    // Pressed inside, released outside: the capture brings the release back
    // to the child, which lets go of its press but posts no click.
    Mouse(YMessageKind::LeftDown, YPoint{25, 35}, YModifier::LeftButton);
    // A press inside takes the capture at two levels, in the control tree and in the window
    // itself, and the release must undo both.
    EXPECT_TRUE(child_->Flags().leftPressed);
    EXPECT_TRUE(child_->IsCaptureHolder());
    EXPECT_TRUE(Record().windowCaptured);
    // This point lies below both probes, so the move and the release can reach the child through
    // the capture alone.
    Mouse(YMessageKind::MouseMove, YPoint{120, 100}, YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, YPoint{120, 100}, YModifier::LeftButton);
    // Clicks are posted rather than called directly, so an empty recorder proves nothing until the
    // queue has been delivered.
    Deliver();
    EXPECT_EQ(child_->Kinds().back(), YMessageKind::LeftUp);
    EXPECT_FALSE(child_->Flags().leftPressed);
    EXPECT_FALSE(child_->IsCaptureHolder());
    EXPECT_FALSE(Record().windowCaptured);
    EXPECT_TRUE(clicks.clicks.empty());
    EXPECT_TRUE(other_->messages.empty());

    // Pressed and released inside: one left click with window coordinates.
    Mouse(YMessageKind::LeftDown, YPoint{30, 40}, YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, YPoint{31, 41}, YModifier::LeftButton);
    Deliver();
    ASSERT_EQ(clicks.clicks.size(), 1u);
    EXPECT_EQ(clicks.clicks[0].event, 1);
    EXPECT_EQ(clicks.clicks[0].control, child_);
    // The click carries the release point in window coordinates; relative to the child it would be
    // (11, 11).
    EXPECT_EQ(clicks.clicks[0].point, (YPoint{31, 41}));
    EXPECT_EQ(root_->GetFocusedControl(), child_);
}

TEST_F(MessageRouting, DeletingTheCaptureHolderEndsTheCapture)
{
    Show();
    Mouse(YMessageKind::LeftDown, YPoint{25, 35}, YModifier::LeftButton);
    ASSERT_TRUE(child_->IsCaptureHolder());
    // The child is destroyed in the middle of a press, so its destruction has to clear both the
    // root's capture path and the window's capture.
    delete child_;
    EXPECT_EQ(root_->GetCapturePathChild(), nullptr);
    EXPECT_FALSE(Record().windowCaptured);
    // With the capture gone, the next move is routed by position again and reaches the other
    // probe.
    Mouse(YMessageKind::MouseMove, YPoint{120, 40});
    EXPECT_EQ(other_->Kinds().back(), YMessageKind::MouseMove);
}

TEST_F(MessageRouting, AReleaseOfAButtonPressedElsewhereIsNotTheControlsOwn)
{
    Show();
    ClickRecorder clicks;
    clicks.Watch(*child_);
    // The child never saw a right press, so this release must neither reach it nor post a click.
    Mouse(YMessageKind::RightUp, YPoint{30, 40}, YModifier::RightButton);
    Deliver();
    EXPECT_TRUE(clicks.clicks.empty());
    for (const YControlMessage& message : child_->messages)
        EXPECT_NE(message.kind, YMessageKind::RightUp);

    // While the left button is down on the control, its messages carry the
    // button even when the system reports none; a double-click posts its own
    // event.
    Mouse(YMessageKind::LeftDown, YPoint{30, 40}, YModifier::LeftButton);
    Mouse(YMessageKind::MouseMove, YPoint{32, 40});
    EXPECT_EQ(child_->messages.back().kind, YMessageKind::MouseMove);
    EXPECT_EQ(child_->messages.back().modifiers & YModifier::Buttons, YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, YPoint{30, 40});
    Mouse(YMessageKind::LeftDoubleClick, YPoint{30, 40});
    Mouse(YMessageKind::LeftUp, YPoint{30, 40});
    Deliver();
    // The first release posts the first event, the double-click comes second as event 5, and one
    // more follows with the release after it.
    ASSERT_EQ(clicks.clicks.size(), 3u);
    EXPECT_EQ(clicks.clicks[1].event, 5);
}

TEST_F(MessageRouting, MovingBetweenSiblingsLeavesTheFirstBeforeEnteringTheNext)
{
    // Rectangles are relative to the parent, so the inner probe covers (25, 35) to (34, 44) in the
    // window, and a move to (28, 38) lands in it.
    auto* inner = &child_->Make<ProbeControl>("Inner", YRect{5, 5, 14, 14});
    Show();
    std::vector<std::pair<const YControl*, YMessageKind>> order;
    for (ProbeControl* probe : {child_, other_, inner})
        probe->onMessage = [&order, probe](const YControlMessage& message)
        {
            if (message.kind == YMessageKind::MouseEnter || message.kind == YMessageKind::MouseLeave)
                order.emplace_back(probe, message.kind);
            // Zero leaves the message unhandled, so recording the order does not change the
            // routing.
            return 0;
        };
    Mouse(YMessageKind::MouseMove, YPoint{28, 38}); // over the inner control
    ASSERT_TRUE(inner->Flags().mouseOver);
    // Drops the enter messages of the first move, so that the list starts with what leaving
    // causes.
    order.clear();
    Mouse(YMessageKind::MouseMove, YPoint{120, 40}); // over the other sibling
    // Guards the indexing below. The checks pin the first two entries and the last one, not the
    // exact length of the list.
    ASSERT_GE(order.size(), 3u);
    // The innermost control leaves first, then its parent, then the sibling enters.
    EXPECT_EQ(order[0], (std::pair<const YControl*, YMessageKind>{inner, YMessageKind::MouseLeave}));
    EXPECT_EQ(order[1], (std::pair<const YControl*, YMessageKind>{child_, YMessageKind::MouseLeave}));
    EXPECT_EQ(order.back().first, other_);
    EXPECT_EQ(order.back().second, YMessageKind::MouseEnter);
    EXPECT_FALSE(child_->Flags().mouseOver);
    EXPECT_EQ(root_->GetHoverChild(), other_);
}

TEST_F(MessageRouting, ShortcutsMatchTheirModifiersExactlyOrLoosely)
{
    // With loose at 0 the keyboard modifiers must equal the shortcut's; with loose at 1 extra ones
    // are accepted, but the required ones must still be held. That is why Shift alone fails in the
    // last row.
    struct Case
    {
        uint8_t loose;
        uint8_t modifiers;
        bool fires;
    } cases[] = {
        {0, YModifier::Command, true},
        {0, YModifier::Command | YModifier::Shift, false},
        {0, YModifier::Command | YModifier::LeftButton, true}, // buttons do not count
        {1, YModifier::Command, true},
        {1, YModifier::Command | YModifier::Shift, true},
        {1, YModifier::Shift, false},
    };
    Show();
    for (const Case& c : cases)
    {
        // Declared inside the loop so that the receiver dies at the end of each case. A handler
        // left from an earlier case could take the stroke of a case that must not fire.
        struct Receiver : YEventTarget
        {
            void OnShortcut(const YOnKeyboardShortcutParams& params) { received.push_back(params); }
            std::vector<YOnKeyboardShortcutParams> received;
        } receiver;
        YKeyboardShortcut shortcut;
        shortcut.key = 'S';
        shortcut.modifiers = YModifier::Command;
        shortcut.looseModifiers = c.loose;
        shortcut.value1 = 7;
        root_->GetKeyboardShortcutEvent().AddHandler(&receiver, &Receiver::OnShortcut, shortcut);
        // The stroke's result already tells whether the shortcut took the key; the handler itself
        // runs in Deliver.
        EXPECT_EQ(Stroke('S', c.modifiers) != 0, c.fires) << int(c.loose) << " " << int(c.modifiers);
        Deliver();
        ASSERT_EQ(receiver.received.size(), c.fires ? 1u : 0u);
        if (c.fires)
        {
            EXPECT_EQ(receiver.received[0].sender, root_.get());
            // Phase 0 marks a shortcut registered without beforeChildren; the early one in the
            // next test reports 1.
            EXPECT_EQ(receiver.received[0].phase, 0);
            EXPECT_EQ(receiver.received[0].value1, 7);
            // The third case strokes with the left button held, and the button must not show up in
            // what the receiver gets.
            EXPECT_EQ(receiver.received[0].modifiers & YModifier::Buttons, 0);
        }
    } // each receiver takes its handler with it
    EXPECT_EQ(root_->GetKeyboardShortcutEvent().EntryCount(), 0);
}

TEST_F(MessageRouting, AnEarlyShortcutTakesTheKeyBeforeTheFocusedControl)
{
    Show();
    child_->SetFocus();
    struct Receiver : YEventTarget
    {
        void OnShortcut(const YOnKeyboardShortcutParams& params) { phases.push_back(params.phase); }
        std::vector<int> phases;
    } receiver;
    YKeyboardShortcut early;
    early.key = YKeyCode::Return;
    early.beforeChildren = 1;
    root_->GetKeyboardShortcutEvent().AddHandler(&receiver, &Receiver::OnShortcut, early);
    // The focused child would take the key press for itself, so the receiver can get the shortcut
    // only if it is asked before the child.
    child_->onMessage = [](const YControlMessage& message) { return message.kind == YMessageKind::KeyDown ? 1 : 0; };
    // Forgets whatever showing and focusing sent, so that the final check covers the stroke alone.
    child_->messages.clear();
    EXPECT_EQ(Stroke(YKeyCode::Return), 1);
    Deliver();
    EXPECT_EQ(receiver.phases, std::vector<int>{1});
    EXPECT_TRUE(child_->messages.empty()); // press and release both taken early
}

TEST_F(MessageRouting, EscapeClosesOnlyWhereTheWindowAllowsIt)
{
    // Refuses to close, which keeps the window alive after Escape, and counts how often it was
    // asked.
    struct Refusing : ProbeControl
    {
        using ProbeControl::ProbeControl;
        bool QueryClose() override
        {
            ++asked;
            return false;
        }
        int asked = 0;
    };
    // The fixture's child_ and other_ belong to the tree that ends here, so this test must not use
    // them afterwards.
    root_.reset();
    auto refusing = std::make_unique<Refusing>(nullptr, "Root", YRect{0, 0, 99, 99});
    // Taken before the pointer moves into root_, whose type does not show the counter. Moving the
    // unique_ptr leaves the object where it is, so the reference stays valid.
    Refusing& window = *refusing;
    root_ = std::move(refusing);
    Show();
    root_->EditFlags().closeOnEscape = false;
    EXPECT_EQ(Stroke(YKeyCode::Escape), 0);
    EXPECT_EQ(window.asked, 0);
    root_->EditFlags().closeOnEscape = true;
    // Escape counts as handled although the window refused to close.
    EXPECT_EQ(Stroke(YKeyCode::Escape), 1);
    EXPECT_EQ(window.asked, 1);
    EXPECT_TRUE(Record().visible);
}

TEST_F(MessageRouting, TheHelpKeyAsksTheControlUnderTheMouse)
{
    Show();
    child_->SetFocus();
    // Focus and mouse are on different controls on purpose: the help must go to the hovered one.
    Mouse(YMessageKind::MouseMove, YPoint{120, 40}); // over the other control
    Key(YMessageKind::KeyDown, YKeyCode::F1);
    EXPECT_EQ(other_->helpShown, 1);
    EXPECT_EQ(child_->helpShown, 0);
    Key(YMessageKind::KeyDown, 'H', YModifier::Command);
    EXPECT_EQ(other_->helpShown, 2);
    root_->EditFlags().helpKey = false;
    Key(YMessageKind::KeyDown, YKeyCode::F1);
    EXPECT_EQ(other_->helpShown, 2);
}

TEST_F(MessageRouting, WithCaptionDragAPressNobodyTookIsStillHandled)
{
    Show();
    // Dispatches straight to the root, because the test needs the result of the press. The
    // matching release follows so that one press leaves no button down for the next.
    auto press = [&](YPoint point)
    {
        YControlMessage message;
        message.kind = YMessageKind::RightDown;
        message.x = point.x;
        message.y = point.y;
        const int32_t result = root_->DispatchMessage(message);
        message.kind = YMessageKind::RightUp;
        root_->DispatchMessage(message);
        return result;
    };
    EXPECT_EQ(press(YPoint{30, 40}), 1);
    // This point is on the root below both probes, while the one before is over the child; both
    // give 1 as long as captionDrag is set.
    EXPECT_EQ(press(YPoint{5, 140}), 1);
    root_->EditFlags().captionDrag = false;
    EXPECT_EQ(press(YPoint{30, 40}), 0);
}

TEST_F(MessageRouting, ADragReportsMovesToTheControlsOnTheWayAndAPressCancelsIt)
{
    Show();
    Mouse(YMessageKind::LeftDown, YPoint{25, 35}, YModifier::LeftButton);
    child_->StartDragDrop();
    EXPECT_EQ(manager_.dragSource, child_);
    // Starting the drag gives up the capture that the press took; otherwise the moves would keep
    // going to the source instead of the control under the mouse.
    EXPECT_FALSE(child_->IsCaptureHolder());
    Mouse(YMessageKind::MouseMove, YPoint{110, 45}, YModifier::LeftButton);
    ASSERT_EQ(other_->dragOvers.size(), 1u);
    EXPECT_EQ(other_->dragOvers[0].first, child_);
    // The point is local to the control under the mouse: 110 - 100 = 10 and 45 - 30 = 15.
    EXPECT_EQ(other_->dragOvers[0].second, (YPoint{10, 15}));
    EXPECT_EQ(Record().ShownCursor(), YStdCursor::Move);
    Mouse(YMessageKind::RightDown, YPoint{110, 45}, YModifier::RightButton);
    EXPECT_EQ(manager_.dragSource, nullptr);
}

TEST(KeyboardShortcutEvent, ATargetThatGoesTakesItsEntriesAndNothingIsPostedWithoutOne)
{
    // This test does not use the fixture, so it cannot count on a processor being there already.
    if (!GetGlobalEventProcessor())
        CreateGlobalEventProcessor();
    YOnKeyboardShortcut event;
    YOnKeyboardShortcutParams params;
    params.key = 'A';
    // Without an entry there is nobody to deliver to, and Post reports that by returning false.
    EXPECT_FALSE(event.Post(GetGlobalEventProcessor(), params));
    struct Receiver : YEventTarget
    {
        void On(const YOnKeyboardShortcutParams&) { ++calls; }
        int calls = 0;
    };
    {
        Receiver receiver;
        YKeyboardShortcut shortcut;
        shortcut.key = 'A';
        event.AddHandler(&receiver, &Receiver::On, shortcut);
        // Adding the same handler again makes a second entry instead of replacing the first, so
        // one post calls it twice.
        event.AddHandler(&receiver, &Receiver::On, shortcut);
        EXPECT_TRUE(event.Post(GetGlobalEventProcessor(), params));
        GetGlobalEventProcessor()->ProcessEvents();
        EXPECT_EQ(receiver.calls, 2); // every matching handler is called
        EXPECT_TRUE(event.Post(GetGlobalEventProcessor(), params));
    } // the pending post stays, the handlers go
    EXPECT_EQ(event.EntryCount(), 0);
    // Runs the post that outlived its receiver; it must find no handler and not touch the
    // destroyed object.
    GetGlobalEventProcessor()->ProcessEvents();
}
} // namespace
