// Windows of the control core on the headless window system: creation,
// ownership, hiding, blocking and non-blocking modal runs, the modal window
// that blocks input, showing, centring and fitting to the screen, closing
// window trees, collapsing and pumping messages.
#include <gtest/gtest.h>
#include <limits.h>

#include "gui/control/YWindow.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/control/layout/YLayoutSide.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
using Windows = WindowTest;

TEST_F(Windows, CreationMakesAHiddenListedWindowOfAtLeastSixteenPixels)
{
    // The requested width of 10 is below the minimum, but only the native window is widened: 100
    // to 115 is sixteen pixels with both edges included, and 50 to 349 is the full 300. The
    // control itself still reports 10 by 300.
    ProbeControl& window = MakeWindow("Narrow", YSize{10, 300});
    EXPECT_TRUE(window.Flags().window);
    EXPECT_FALSE(window.Flags().visible);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(window.Flags().tabStop);
    EXPECT_TRUE(window.Flags().resizableX && window.Flags().resizableY);
    EXPECT_EQ(window.GetControlType(), YControlType::Window);
    EXPECT_NE(window.GetWindowLock(), nullptr);
    EXPECT_NE(window.GetRenderer(), nullptr);
    EXPECT_EQ(Record(window).screenRect, (YRect{100, 50, 115, 349}));
    EXPECT_EQ(window.GetSize(), (YSize{10, 300}));
    ASSERT_EQ(manager_.GetWindows().Count(), 1);
    EXPECT_EQ(manager_.GetWindows()[0], &window);

    // A window keeps its one native window; a control with a parent is refused.
    window.CreateWindow(nullptr, "Again", 0, YPoint{}, YSize{50, 50}, false);
    // The second call changes neither the list of windows nor the size, although it asked for 50
    // by 50.
    EXPECT_EQ(manager_.GetWindows().Count(), 1);
    EXPECT_EQ(window.GetSize(), (YSize{10, 300}));
    auto* child = &window.Make<ProbeControl>("Child", YRect{0, 0, 9, 9});
    EXPECT_NE(ThrownBy([&] { child->CreateWindow(nullptr, "Child", 0, YPoint{}, YSize{9, 9}, false); }).code, -1);
    EXPECT_FALSE(child->Flags().window);
}

TEST_F(Windows, OnlyTheRootKeepsTheWindowsRecordWhateverItsControlsDo)
{
    YControl plain(nullptr, "Plain");
    YControl& child = plain.Make<YControl>("Child");
    // Resetting the interaction state must not give a window record to controls that belong to no
    // window.
    child.ResetInteractionState(true);
    EXPECT_FALSE(plain.HasWindowRole() || child.HasWindowRole());

    ProbeControl& window = MakeWindow("Main", YSize{200, 100});
    auto* panel = &window.Make<ProbeControl>("Panel", YRect{0, 0, 99, 99});
    auto* field = &panel->Make<ProbeControl>("Field", YRect{10, 10, 49, 49});
    window.ShowWindow();
    window.UpdatePositions();
    // Receiver, focus and mouse capture are all requested on a control two levels down, and each
    // of them has to end up in the record of the root. The roles checked below show that neither
    // the panel nor the field got a record of its own.
    field->AddDefaultMessageReceiver(field);
    field->SetFocus();
    // The field covers 10 to 49 in both directions, since its panel sits at the origin, so a press
    // at 20, 20 lands on it and makes it the capture holder.
    system_->InjectMouse(window, YMessageKind::LeftDown, YPoint{20, 20});
    system_->InjectMouse(window, YMessageKind::MouseMove, YPoint{25, 25});
    system_->ProcessEvents();
    EXPECT_EQ(window.GetFocusedControl(), field);
    EXPECT_EQ(window.GetDefaultMessageReceiverCount(), 1);
    EXPECT_TRUE(field->IsCaptureHolder());
    EXPECT_TRUE(window.HasWindowRole());
    EXPECT_FALSE(panel->HasWindowRole());
    EXPECT_FALSE(field->HasWindowRole());

    // The window's record forgets a control that dies.
    EXPECT_TRUE(panel->DeleteChildren(0));
    // The field is gone by now and its pointer must not be used, so the checks go through the
    // window and the panel.
    EXPECT_EQ(window.GetFocusedControl(), nullptr);
    EXPECT_EQ(window.GetDefaultMessageReceiverCount(), 0);
    EXPECT_FALSE(panel->HasWindowRole());
}

TEST_F(Windows, CreationSetsTheCaptionTypeAndKeepsEmptyAndMenuTypes)
{
    struct Case
    {
        YControlType type;
        YCaptionType caption;
        YControlType expectedType;
        YCaptionType expectedCaption;
    };
    // A caption type of None becomes Large and a chosen one is kept. Control and Panel turn into
    // Window, while Empty and Menu stay, whatever the caption.
    const Case cases[] = {
        {YControlType::Control, YCaptionType::None, YControlType::Window, YCaptionType::Large},
        {YControlType::Panel, YCaptionType::Small, YControlType::Window, YCaptionType::Small},
        {YControlType::Empty, YCaptionType::Normal, YControlType::Empty, YCaptionType::Normal},
        {YControlType::Menu, YCaptionType::None, YControlType::Menu, YCaptionType::Large},
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, "Typed");
        // Type and caption are set before the window is created because creation decides from the
        // values it finds.
        window.SetControlType(c.type);
        window.SetCaption("", c.caption);
        window.CreateWindow(nullptr, "Typed", 0, YPoint{}, YSize{50, 50}, false);
        EXPECT_EQ(window.GetControlType(), c.expectedType);
        EXPECT_EQ(window.GetCaptionType(), c.expectedCaption);
    }
}

TEST_F(Windows, AnOwnerCountsOnlyWithANativeWindowAndGivesItsStyle)
{
    // The windows live in the fixture and would outlive this local style, which main and its owned
    // window point to. That is why they are cleared by hand at the end of the test.
    TestStyle style;
    YControl plain(nullptr, "Plain");
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    main.SetStyle(&style);
    // The plain control has no native window, so it cannot be an owner, and the new window ends up
    // with none.
    ProbeControl& orphan = MakeWindow("Orphan", YSize{50, 50}, &plain);
    // A control of a window stands for its window.
    auto* button = &main.Make<ProbeControl>("Button", YRect{0, 0, 9, 9});
    ProbeControl& owned = MakeWindow("Owned", YSize{50, 50}, button);
    EXPECT_EQ(orphan.GetOwnerWindow(), nullptr);
    EXPECT_EQ(owned.GetOwnerWindow(), &main);
    EXPECT_EQ(main.GetOwnedWindowCount(), 1);
    // The owned window was never given a style; it has the one set on main, which had to be set
    // before the owned window was made.
    EXPECT_EQ(owned.GetOwnStyle(), &style);
    EXPECT_EQ(Record(owned).owner, &main);

    // A window never comes to own its own owner.
    main.SetOwnerWindow(&owned);
    // Main already owns this window, so the reverse link would close a circle. The request leaves
    // main without an owner.
    EXPECT_EQ(main.GetOwnerWindow(), nullptr);
    // Taking the owner away also removes the window from the owner's count, so both ends of the
    // link stay in step.
    owned.SetOwnerWindow(nullptr);
    EXPECT_EQ(main.GetOwnedWindowCount(), 0);
    windows_.clear(); // before the style
}

TEST_F(Windows, AnEmbeddedWindowGrowsToSixteenPixelsAndFollowsItsHostView)
{
    YControl editor(nullptr, "Editor");
    editor.SetSizeValue(YSize{8, 40});
    editor.CreateEmbeddedWindow(0, true);
    EXPECT_TRUE(editor.Flags().window);
    EXPECT_TRUE(editor.Flags().cursorWhileInactive);
    // Here the control itself grows from 8 to 16, unlike a free-standing window, whose control
    // keeps the narrow size. The height of 40 is above the minimum and stays.
    EXPECT_EQ(editor.GetSize(), (YSize{16, 40}));
    EXPECT_EQ(editor.GetWindowLock(), nullptr);
    // A repeated call finds the native window already there and adds no second one.
    editor.CreateEmbeddedWindow(0, true);
    EXPECT_EQ(manager_.GetWindows().Count(), 1);

    // Only the address of this variable matters: it stands for the host's view, and the window
    // record is expected to hold that same pointer. Setting the handle turns the embedded flag on,
    // and setting null turns it off again.
    int hostView = 0;
    editor.SetParentWindowHandle(&hostView);
    EXPECT_TRUE(editor.Flags().embedded);
    EXPECT_EQ(Record(editor).parentView, &hostView);
    editor.SetParentWindowHandle(nullptr);
    EXPECT_FALSE(editor.Flags().embedded);
    EXPECT_EQ(Record(editor).parentView, nullptr);
}

TEST_F(Windows, AModalRunReturnsTheFirstResultItWasClosedWith)
{
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    main.ShowWindow();
    ProbeControl& dialog = MakeWindow("Dialog", YSize{80, 60}, &main);
    // The handler closes the dialog twice while the modal run is still going on. The first result,
    // Yes, is the one that counts; the later No must not replace it.
    dialog.onMessage = [&dialog](const YControlMessage& message)
    {
        if (message.kind != YMessageKind::KeyDown)
            return 0;
        dialog.CloseWindow(YModalValue::Yes);
        dialog.CloseWindow(YModalValue::No);
        return 1;
    };
    // Gives the owner an old result, so the check for None after the run proves that it was reset
    // and not merely never set.
    main.SetModalResult(YModalValue::No);
    // The key has to be queued before ShowModal, because that call returns only once the dialog is
    // closed, and it is this key that closes it.
    system_->InjectKey(dialog, YMessageKind::KeyDown, 'Y');
    EXPECT_EQ(dialog.ShowModal(YControl::CurrentOwner()), YModalValue::Yes);
    // After the run the dialog is hidden and no longer modal, but it keeps its owner, which is the
    // active window again.
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(dialog.Flags().modal);
    EXPECT_FALSE(dialog.Flags().shown);
    EXPECT_EQ(dialog.GetOwnerWindow(), &main);
    EXPECT_EQ(main.GetModalResult(), YModalValue::None);
    EXPECT_TRUE(Record(main).active);
}

TEST_F(Windows, AModalRunWithoutANativeWindowIsCancelledAtOnce)
{
    YControl plain(nullptr, "Plain");
    // With no native window there is nothing that could be shown or closed, so the call must
    // return instead of waiting for a result.
    EXPECT_EQ(plain.ShowModal(nullptr), YModalValue::Cancel);
}

// A null owner means no owner at all and cuts the existing link. To keep the present owner,
// callers pass YControl::CurrentOwner(), as the other modal tests do.
TEST_F(Windows, AModalRunWithoutAnOwnerDetachesTheWindow)
{
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    ProbeControl& dialog = MakeWindow("Dialog", YSize{80, 60}, &main);
    // The script runs out: the user closes the window, which cancels.
    EXPECT_EQ(dialog.ShowModal(nullptr), YModalValue::Cancel);
    EXPECT_EQ(dialog.GetOwnerWindow(), nullptr);
    EXPECT_EQ(main.GetOwnedWindowCount(), 0);
}

// Main owns the first dialog, which owns the second. Asking any window of this chain leads to the
// innermost one, and once that is closed the answer falls back to the one before it.
TEST_F(Windows, TheActiveModalWindowIsTheInnermostShownModalWindow)
{
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    main.ShowWindow();
    EXPECT_EQ(main.GetActiveModalWindow(), nullptr);
    EXPECT_TRUE(main.IsInputAllowed());
    ProbeControl& first = MakeWindow("First", YSize{80, 60}, &main);
    // ShowModalNoWait returns at once, so the test can open a second dialog on top and look at the
    // state in between.
    first.ShowModalNoWait(YControl::CurrentOwner());
    ProbeControl& second = MakeWindow("Second", YSize{60, 40}, &first);
    second.ShowModalNoWait(YControl::CurrentOwner());
    EXPECT_EQ(main.GetActiveModalWindow(), &second);
    EXPECT_EQ(first.GetActiveModalWindow(), &second);
    EXPECT_FALSE(main.IsInputAllowed());

    // A non-blocking modal window keeps the result it was closed with.
    second.CloseWindow(YModalValue::Ok);
    EXPECT_EQ(second.GetModalResult(), YModalValue::Ok);
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_EQ(main.GetActiveModalWindow(), &first);
}

TEST_F(Windows, FlushingOneWindowsMessagesLetsOnlyThatWindowTakeInput)
{
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    ProbeControl& progress = MakeWindow("Progress", YSize{80, 60});
    main.ShowWindow();
    progress.ShowWindow();
    std::vector<YControl*> blocking;
    // Starts as true, so finding it false later proves that the handler ran and that main was
    // blocked at that moment.
    bool mainAllowed = true;
    // The block lasts only as long as the flush, so the handler has to sample it from inside,
    // while the key is being delivered. Afterwards the manager has no modal window and main takes
    // input again.
    progress.onMessage = [&](const YControlMessage& message)
    {
        if (message.kind == YMessageKind::KeyDown)
        {
            blocking.push_back(main.GetActiveModalWindow());
            mainAllowed = main.IsInputAllowed();
        }
        return 0;
    };
    system_->InjectKey(progress, YMessageKind::KeyDown, 'A');
    progress.FlushMessagesOfThisWindow();
    // The list must hold one entry, so the key arrived once and the blocking window was the one
    // being flushed, although it was never shown as modal.
    EXPECT_EQ(blocking, std::vector<YControl*>{&progress});
    EXPECT_FALSE(mainAllowed);
    EXPECT_EQ(manager_.modalWindow, nullptr);
    EXPECT_TRUE(main.IsInputAllowed());
}

// A owns B and D, and B owns C. Hiding A goes down into B, whose own C is hidden first, then B
// itself, then D, and A comes last: C, B, D, A.
TEST_F(Windows, HidingHidesTheOwnedWindowsFirstDepthFirst)
{
    ProbeControl& a = MakeWindow("A", YSize{200, 100});
    ProbeControl& b = MakeWindow("B", YSize{50, 50}, &a);
    ProbeControl& c = MakeWindow("C", YSize{50, 50}, &b);
    ProbeControl& d = MakeWindow("D", YSize{50, 50}, &a);
    std::vector<std::string> hidden;
    for (ProbeControl* window : {&a, &b, &c, &d})
    {
        window->ShowWindow();
        // Each window is captured by value because the loop variable changes, while the list is
        // shared by reference so that one common order is recorded.
        window->onMessage = [&hidden, window](const YControlMessage& message)
        {
            if (message.kind == YMessageKind::Hidden)
                hidden.push_back(window->GetIdentifier().ToStdString());
            return 0;
        };
    }
    a.HideWindow();
    EXPECT_EQ(hidden, (std::vector<std::string>{"C", "B", "D", "A"}));
    for (ProbeControl* window : {&a, &b, &c, &d})
        EXPECT_FALSE(window->IsWindowVisible());
}

// A process has only about a thousand thread-local keys; windows take none
// of them, so a host (or a folder's worth of error boxes) may open and close
// more windows than that, and another one still opens.
TEST_F(Windows, MoreWindowsThanThreadLocalKeysOpenAndCloseAndAnotherStillOpens)
{
    // The count is taken from the platform's own limit plus 100, so it stays above that limit
    // wherever the test is built.
    constexpr int kWindows = PTHREAD_KEYS_MAX + 100;
    for (int i = 0; i < kWindows; ++i)
        MakeWindow("Box", YSize{20, 20}).ShowWindow();
    // The windows are all still open when this loop starts, since the fixture holds them; the
    // limit is therefore passed by windows that exist at the same time and not just one after
    // another.
    for (const std::unique_ptr<ProbeControl>& window : windows_)
    {
        EXPECT_TRUE(window->IsWindowVisible());
        window->CloseWindow(YModalValue::Ok);
        EXPECT_FALSE(window->IsWindowVisible());
    }
    ProbeControl& further = MakeWindow("Further", YSize{40, 40});
    further.ShowWindow();
    EXPECT_TRUE(further.IsWindowVisible());
}

TEST_F(Windows, ClosingATreeEndsAnOwnedModalRunWithCancelBeforeTheOwnerCloses)
{
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    main.ShowWindow();
    ProbeControl& dialog = MakeWindow("Dialog", YSize{80, 60}, &main);
    // Main is closed from inside the modal run of a window it owns. That run has to end first,
    // with Cancel, because the dialog is part of the tree that is being closed.
    dialog.onMessage = [&main](const YControlMessage& message)
    {
        if (message.kind == YMessageKind::KeyDown)
            main.CloseWindowTree();
        return 0;
    };
    system_->InjectKey(dialog, YMessageKind::KeyDown, 'Q');
    EXPECT_EQ(dialog.ShowModal(YControl::CurrentOwner()), YModalValue::Cancel);
    EXPECT_FALSE(main.IsWindowVisible());
    EXPECT_FALSE(main.Flags().shown);
    // Close notifications are not complete when ShowModal returns; they have to be delivered
    // before the list is read. The owned window comes first in it, then its owner.
    Deliver();
    EXPECT_EQ(closed_, (std::vector<std::string>{"Dialog", "Main"}));
    // A window already closed is not notified again.
    main.CloseAndNotify();
    Deliver();
    // The size is still two after another delivery, so the repeated close added nothing.
    EXPECT_EQ(closed_.size(), 2u);
}

// Two dialogs of the same kind differ only in where their owners lead: one to a view embedded in a
// host, the other to a free window. Only the second chain can be minimized, and there the whole
// chain goes: minimizing the dialog minimizes its owner too.
TEST_F(Windows, MinimizingIsOfferedUnlessAModalChainLeadsToAnEmbeddedWindow)
{
    YControl editor(nullptr, "Editor");
    editor.SetSizeValue(YSize{200, 100});
    editor.CreateEmbeddedWindow(0, true);
    int hostView = 0;
    editor.SetParentWindowHandle(&hostView);
    ProbeControl& free = MakeWindow("Free", YSize{200, 100});
    ProbeControl& editorDialog = MakeWindow("EditorDialog", YSize{80, 60}, &editor);
    ProbeControl& freeDialog = MakeWindow("FreeDialog", YSize{80, 60}, &free);
    editorDialog.ShowModalNoWait(YControl::CurrentOwner());
    freeDialog.ShowModalNoWait(YControl::CurrentOwner());
    EXPECT_FALSE(editorDialog.CanMinimize());
    EXPECT_TRUE(freeDialog.CanMinimize());
    EXPECT_TRUE(free.CanMinimize());
    EXPECT_FALSE(editor.CanMinimize());

    // The call is made although CanMinimize says no, to show that the request itself is ignored
    // and not just left out of the offer.
    editorDialog.MinimizeWindow();
    EXPECT_FALSE(Record(editorDialog).minimized);
    freeDialog.MinimizeWindow();
    EXPECT_TRUE(Record(freeDialog).minimized);
    EXPECT_TRUE(Record(free).minimized);
}

TEST_F(Windows, ShowingAgainRealizesAgainButCentresOnce)
{
    ProbeControl& window = MakeWindow("Window", YSize{400, 200});
    window.ShowWindow();
    // The screen runs from 0 to 1919 and from 0 to 1079, so its centre is at 959, 539 in whole
    // numbers. Half of the 400 by 200 window is taken off that to get its corner.
    EXPECT_EQ(Record(window).screenRect.left, 959 - 200);
    EXPECT_EQ(Record(window).screenRect.top, 539 - 100);
    EXPECT_TRUE(window.Flags().shown);
    EXPECT_TRUE(window.IsWindowVisible());
    // Moves the window away from the centre. Being shown again counts as a second realization, but
    // the position 10, 20 has to survive it.
    window.SetWindowScreenPosition(YPoint{10, 20});
    window.CloseWindowTree();
    EXPECT_FALSE(window.IsWindowVisible());
    window.ShowWindow();
    EXPECT_EQ(Record(window).realizedCount, 2);
    EXPECT_EQ(window.GetPosition(), (YPoint{10, 20}));
}

// A window whose native window went (with its owner's, as when a host closes
// the editor) gets a new one when it is shown again, at its place and size,
// owned as it is then; an embedded window only gets one from its host.
TEST_F(Windows, AWindowWhoseNativeWindowWentGetsANewOneWhenShownAgain)
{
    ProbeControl& main = MakeWindow("Main", YSize{300, 200});
    ProbeControl& kept = MakeWindow("Kept", YSize{120, 80}, &main);
    kept.ShowWindow();
    kept.SetWindowScreenPosition(YPoint{30, 40});
    // Only the native window goes; the control stays and remembers its place and size. The link to
    // the owner is lost with it, so it has to be set again before the next showing if the new
    // window is to be owned.
    kept.DestroyNativeWindow();
    EXPECT_EQ(system_->GetRecord(kept), nullptr);
    EXPECT_EQ(kept.GetOwnerWindow(), nullptr);

    kept.SetOwnerWindow(&main);
    kept.ShowWindow();
    ASSERT_NE(system_->GetRecord(kept), nullptr);
    EXPECT_TRUE(kept.Flags().window);
    EXPECT_TRUE(Record(kept).visible);
    EXPECT_EQ(Record(kept).owner, &main);
    // The remembered place and size with both edges included: 30 + 120 - 1 = 149 and 40 + 80 - 1 =
    // 119.
    EXPECT_EQ(Record(kept).screenRect, (YRect{30, 40, 149, 119}));
    EXPECT_EQ(main.GetOwnedWindowCount(), 1);
    EXPECT_EQ(manager_.GetWindows().Count(), 2);

    YControl editor(nullptr, "Editor");
    editor.SetSizeValue(YSize{100, 40});
    editor.CreateEmbeddedWindow(0, true);
    editor.DestroyNativeWindow();
    // Showing a view made for a host must not create a free-standing window in its place, so it
    // stays without one.
    editor.ShowWindow();
    EXPECT_FALSE(editor.Flags().window);
    EXPECT_EQ(system_->GetRecord(editor), nullptr);
}

// Maximized when its native window went, a window comes back maximized over
// the rectangle it had, and a restore gives that rectangle back; one that
// was not maximized comes back as it was.
TEST_F(Windows, AWindowMaximizedWhenItsNativeWindowWentComesBackMaximized)
{
    ProbeControl& main = MakeWindow("Main", YSize{300, 200});
    ProbeControl& kept = MakeWindow("Kept", YSize{120, 80}, &main);
    kept.ShowWindow();
    // This is the rectangle the restore has to bring back, so it is set before the window is
    // maximized.
    kept.SetWindowScreenPosition(YPoint{30, 40});
    kept.MaximizeWindow();
    // Closing hides the window before its native window goes; the maximized state has to last
    // through both steps.
    kept.CloseWindowTree();
    kept.DestroyNativeWindow();

    kept.ShowWindow();
    EXPECT_TRUE(kept.IsMaximized());
    EXPECT_EQ(Record(kept).screenRect, (YRect{0, 0, 1919, 1079}));
    kept.ToggleMaximize();
    EXPECT_FALSE(kept.IsMaximized());
    EXPECT_EQ(Record(kept).screenRect, (YRect{30, 40, 149, 119}));

    // The second round starts from the restored state, which shows that the earlier maximized
    // state was not kept by mistake.
    kept.DestroyNativeWindow();
    kept.ShowWindow();
    EXPECT_FALSE(kept.IsMaximized());
    EXPECT_EQ(Record(kept).screenRect, (YRect{30, 40, 149, 119}));
}

TEST_F(Windows, ShowingGivesTheFocusToTheFirstControlThatTakesIt)
{
    ProbeControl& window = MakeWindow("Window", YSize{200, 100});
    auto* label = &window.Make<ProbeControl>("Label", YRect{0, 0, 20, 20});
    // The label comes first among the children but is taken out of the tab order, so the focus
    // passes over it to the field.
    label->EditFlags().tabStop = false;
    auto* field = &window.Make<ProbeControl>("Field", YRect{30, 0, 60, 20});
    window.ShowWindow();
    EXPECT_EQ(window.GetFocusedControl(), field);
}

// Both rectangles include their edges, so a width is right - left + 1. The name becomes part of
// the test's name.
struct FitCase
{
    const char* name;
    YRect window;
    YRect expected;
};

class ScreenFitting : public WindowTest, public ::testing::WithParamInterface<FitCase>
{
protected:
    // Static because it is called for the base class's constructor argument, when no fixture
    // object exists yet. The area is 1000 by 800: 100 to 1099 across and 50 to 849 down.
    static YWindowSystemHeadless::Options WorkArea()
    {
        YWindowSystemHeadless::Options options;
        options.workArea = YRect{100, 50, 1099, 849};
        return options;
    }
    ScreenFitting() : WindowTest(WorkArea()) {}
};

TEST_P(ScreenFitting, OnlyAWindowLargerThanTheWorkAreaIsMovedAndShrunk)
{
    const FitCase& c = GetParam();
    ProbeControl& window =
        MakeWindow("Window", YSize{c.window.right - c.window.left + 1, c.window.bottom - c.window.top + 1}, nullptr,
                   YPoint{c.window.left, c.window.top});
    window.FitWindowToScreen();
    EXPECT_EQ(Record(window).screenRect, c.expected);
    // The control's own position and size are checked as well as the native window, since the two
    // could drift apart if only one of them were fitted.
    EXPECT_EQ(MakeRect(window.GetPosition().x, window.GetPosition().y, window.GetSize()), c.expected);
}

// The first window reaches beyond the right and bottom edges but is only 300 by 300, so it is left
// alone. The third is 1000 high: its height is cut to 800 and it moves to the corner of the area,
// from -50 to 100 across as well, while its width of 300 is kept. Names must be unique and made of
// letters, digits or underscores for the test framework to accept them.
INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenFitting,
    ::testing::Values(FitCase{"FitsPartlyOffScreen", {1000, 700, 1299, 999}, {1000, 700, 1299, 999}},
                      FitCase{"TooWide", {900, 100, 2099, 299}, {100, 100, 1099, 299}},
                      FitCase{"TooTallAndLeft", {-50, 0, 249, 999}, {100, 50, 399, 849}},
                      FitCase{"LargerEverywhere", {0, 0, 1999, 1999}, {100, 50, 1099, 849}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFitting, CentringAWindowWiderThanTheWorkAreaStopsAtZero)
{
    ProbeControl& window = MakeWindow("Wide", YSize{1200, 100}, nullptr, YPoint{500, 500});
    window.CenterWindow();
    // The centre across is (100 + 1099) / 2 = 599, and half of 1200 taken off gives -1, which is
    // raised to 0. It stops at 0 and not at the area's left edge of 100. Downwards it is 449 - 50
    // = 399.
    EXPECT_EQ(window.GetPosition(), (YPoint{0, (50 + 849) / 2 - 50}));
}

// A host sizes the view it embeds and may show it larger than one screen (a
// plug-in editor at a host's scale of 2), so a view made for a host keeps
// the size it is given, before and after the host attaches it; a
// free-standing window is still cut to the work area.
TEST_F(ScreenFitting, AViewForAHostKeepsASizeWiderThanTheWorkArea)
{
    ProbeControl editor(nullptr, "Editor", YRect{0, 0, 1499, 899});
    // From here on the view counts as made for a host, although no host has attached it. Its 1500
    // by 900 is more than the area's 1000 by 800 and must survive being shown.
    editor.CreateEmbeddedWindow(0, true);
    editor.ShowWindow();
    EXPECT_EQ(editor.GetSize(), (YSize{1500, 900}));
    EXPECT_EQ(Record(editor).screenRect, (YRect{0, 0, 1499, 899}));
    int hostView = 0;
    editor.SetParentWindowHandle(&hostView);
    editor.SetSize(YSize{1600, 1000});
    EXPECT_EQ(editor.GetSize(), (YSize{1600, 1000}));
    EXPECT_EQ(Record(editor).screenRect, (YRect{0, 0, 1599, 999}));
    // Detaching the view does not turn it into a free-standing window: a still larger size is
    // accepted afterwards.
    editor.SetParentWindowHandle(nullptr);
    editor.SetSize(YSize{1700, 1000});
    EXPECT_EQ(editor.GetSize(), (YSize{1700, 1000}));

    ProbeControl& free = MakeWindow("Free", YSize{300, 200}, nullptr, YPoint{100, 50});
    free.ShowWindow();
    // The same 1500 by 900 on a window of its own is cut to 1000 by 800. It already stands at the
    // area's corner, so only the size changes.
    free.SetSize(YSize{1500, 900});
    EXPECT_EQ(free.GetSize(), (YSize{1000, 800}));
    EXPECT_EQ(Record(free).screenRect, (YRect{100, 50, 1099, 849}));
}

// A shown window given a size larger than the work area (a window system
// that reports the window's size raises it to the minimal size) is cut to
// the area and places its contents at the size it is cut to.
TEST_F(ScreenFitting, AWindowCutToTheWorkAreaPlacesItsContentsAtItsSize)
{
    ProbeControl& window = MakeWindow("Window", YSize{300, 200}, nullptr, YPoint{100, 50});
    auto& bar = window.Make<ProbeControl>("Bar", YRect{0, 0, 19, 19});
    window.MakeLayout<YLayoutBottom>().Add(bar);
    window.ShowWindow();
    window.SetSize(YSize{1500, 900});
    ASSERT_EQ(window.GetSize(), (YSize{1000, 800}));
    // More than the first width of 300 shows that the bar was laid out again after the change, and
    // the two limits below show that this used the cut size and not the requested 1500 by 900.
    EXPECT_GT(bar.GetSize().width, 300) << "the bar keeps to the window's width";
    EXPECT_LE(bar.GetWindowOrigin().x + bar.GetSize().width, 1000);
    EXPECT_LE(bar.GetWindowOrigin().y + bar.GetSize().height, 800);
}

TEST_F(Windows, PumpingMessagesWaitsTheTimeAndDeliversPostedEvents)
{
    ProbeControl& window = MakeWindow("Window", YSize{200, 100});
    window.ShowWindow();
    const int64_t start = GetMainLoop().Now();
    // This one is fired before the handler is added and a second one after it, both ahead of the
    // pump. The handler is expected to run once in total.
    window.FireNotify();
    int changes = 0;
    struct Counter : YEventTarget
    {
        // A class inside a function cannot use that function's local variables, so the counter is
        // handed in as a pointer.
        int* changes;
        void OnChange(const YOnNotifyParams&) { ++*changes; }
    } counter;
    counter.changes = &changes;
    window.GetChangeEvent().AddHandler(&counter, &Counter::OnChange);
    window.FireNotify();
    const int64_t end = window.PumpMessagesFor(2500);
    EXPECT_GE(end, start + 2500);
    // The pump may overrun the requested time slightly, but by less than 10.
    EXPECT_LT(end, start + 2500 + 10);
    EXPECT_EQ(changes, 1);
}

TEST_F(Windows, CollapsingWithTheSameStateChangesNothing)
{
    ProbeControl& window = MakeWindow("Window", YSize{200, 150});
    auto* panel = &window.Make<ProbeControl>("Panel", YRect{0, 0, 199, 79});
    window.ShowWindow();
    // Drops whatever creation and showing sent to the panel, so that only messages caused by the
    // collapse calls are compared.
    panel->messages.clear();
    panel->SetCollapsed(false);
    EXPECT_TRUE(panel->messages.empty());
    panel->SetCollapsed(true);
    EXPECT_EQ(panel->Kinds(), std::vector<YMessageKind>{YMessageKind::CollapseChanged});
}

TEST_F(Windows, CollapsingAControlWhoseExpansionGrewTheWindowShrinksIt)
{
    TestStyle style;
    ProbeControl& window = MakeWindow("Window", YSize{200, 150});
    window.SetStyle(&style);
    auto* panel = &window.Make<ProbeControl>("Panel", YRect{0, 0, 199, 79});
    panel->SetCaption("Panel", YCaptionType::Small);
    panel->EditFlags().collapsable = true;
    panel->EditFlags().shrinkOnCollapse = true;
    window.ShowWindow();
    panel->SetCollapsed(true);
    // The panel is 80 high and shows 12 when collapsed, so the window gives up the difference of
    // 68 and ends at 82. The width is untouched in both.
    EXPECT_EQ(window.GetSize(), (YSize{200, 150 - (80 - 12)}));
    EXPECT_EQ(panel->GetDisplayedSize(), (YSize{200, 12}));

    // Collapsing the ring: a link that loops elsewhere ends it.
    auto* a = &window.Make<ProbeControl>("A", YRect{0, 0, 9, 9});
    auto* b = &window.Make<ProbeControl>("B", YRect{0, 0, 9, 9});
    // A leads to B, and B leads to itself, so following the links never gets back to A. A walk
    // that waited only for its starting point would not end; this one has to stop and still
    // collapse B.
    a->SetCollapseLink(b);
    b->SetCollapseLink(b);
    a->SetCollapsed(true);
    EXPECT_TRUE(b->IsCollapsed());
    windows_.clear(); // before the style
}

TEST_F(Windows, TogglingAControlCollapsedByItsInactiveChildrenLeavesItCollapsed)
{
    ProbeControl& window = MakeWindow("Window", YSize{200, 150});
    auto* panel = &window.Make<ProbeControl>("Panel", YRect{0, 0, 199, 79});
    // With this flag on and its children inactive, the panel counts as collapsed without its own
    // collapsed flag being set. IsCollapsed covers both reasons, while Flags().collapsed shows the
    // stored one alone.
    panel->EditFlags().inactiveCollapse = true;
    panel->EditFlags().childrenActive = false;
    window.ShowWindow();
    panel->ToggleCollapsed();
    EXPECT_TRUE(panel->IsCollapsed());
    panel->EditFlags().childrenActive = true;
    panel->ToggleCollapsed();
    // The children are active again, so the toggle acts on the stored flag. That it sets the flag
    // shows that the first toggle had left it clear; the third toggle then opens the panel.
    EXPECT_TRUE(panel->Flags().collapsed);
    panel->ToggleCollapsed();
    EXPECT_FALSE(panel->IsCollapsed());
}

TEST_F(Windows, AWindowBaseIsAWindowOfItsOwner)
{
    ProbeControl& main = MakeWindow("Main", YSize{200, 100});
    // The constructor makes the native window by itself, with no separate call to CreateWindow. As
    // a local object the window is destroyed before the fixture's windows, so its owner outlives
    // it.
    YWindow window(&main, "Settings", "Settings", 0);
    EXPECT_TRUE(window.Flags().window);
    EXPECT_EQ(window.GetOwnerWindow(), &main);
    EXPECT_EQ(window.GetCaption().ToStdString(), "Settings");
}
} // namespace
