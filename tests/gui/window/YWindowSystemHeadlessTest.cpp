/*
 * Exercises the in-memory window system that the fixture installs in a window manager: geometry,
 * cursors, input, modal loops, painting and mouse tracking. Tests open a window, act on it through
 * the system or the control, and then read the system's record of that window. Injected input is
 * queued and reaches the window only when events are processed or a modal loop runs, so the order
 * of those calls matters. Rectangles include their right and bottom edges, so a window 200 wide at
 * x 40 ends at 239.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "gui/control/YCursor.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/control/content/YTimer.h"
#include "tests/gui/window/HeadlessTestSupport.h"

namespace
{
using HeadlessWindows = HeadlessTest;

TEST_F(HeadlessWindows, TheWorkAreaAndCapabilitiesAreConfigurable)
{
    // With inclusive edges this stands for a work area of 1920 by 1080.
    EXPECT_EQ(system_->GetScreenWorkArea(nullptr), (YRect{0, 0, 1919, 1079}));
    EXPECT_EQ(system_->GetCapabilities(), 3u);
    YWindowSystemHeadless::Options options;
    options.workArea = YRect{100, 50, 899, 649};
    options.capabilities = 0;
    options.virtualTime = false;
    // Built beside the fixture's system and never given to the manager, so it can be queried
    // without disturbing the installed one.
    YWindowSystemHeadless small(options);
    EXPECT_EQ(small.GetScreenWorkArea(nullptr), options.workArea);
    EXPECT_EQ(small.GetCapabilities(), 0u);
}

TEST_F(HeadlessWindows, EmbeddedWindowsKeepTheirOwnRectangle)
{
    YControl free(nullptr, "Free");
    OpenWindow(free, YPoint{40, 30}, YSize{200, 100});
    EXPECT_EQ(system_->GetWindowRect(free), (YRect{40, 30, 239, 129}));
    system_->SetWindowPosition(free, YPoint{10, 20});
    EXPECT_EQ(system_->GetWindowRect(free), (YRect{10, 20, 209, 119}));
    EXPECT_EQ(free.GetPosition(), (YPoint{10, 20}));

    YControl embedded(nullptr, "Embedded");
    OpenWindow(embedded, YPoint{0, 0}, YSize{300, 150}, true);
    system_->SetWindowPosition(embedded, YPoint{70, 80});
    // The system's rectangle stays at the origin while the control itself remembers the requested
    // position, checked next. Code that needs the place of an embedded window has to choose
    // between the two.
    EXPECT_EQ(system_->GetWindowRect(embedded), (YRect{0, 0, 299, 149}));
    EXPECT_EQ(embedded.GetPosition(), (YPoint{70, 80}));
    EXPECT_EQ(system_->GetNativeWindow(embedded), nullptr);
    // An embedded window has a view but no native window of its own, so callers must expect null
    // from the call above.
    EXPECT_NE(system_->GetView(embedded), nullptr);
}

TEST_F(HeadlessWindows, MaximizeAndRestoreGoThroughTheSavedRectangle)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{40, 30}, YSize{200, 100});
    system_->MaximizeWindow(window);
    EXPECT_TRUE(system_->IsWindowMaximized(window));
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{0, 0, 1919, 1079}));
    // A second call must not save the rectangle again, or the maximized size would replace the
    // original and restoring could not bring it back.
    system_->MaximizeWindow(window); // nothing more
    EXPECT_EQ(system_->GetRecord(window)->savedRect, (YRect{40, 30, 239, 129}));
    // This point lies one pixel inside the right edge at 1919, where a window of normal state
    // could be resized.
    EXPECT_EQ(window.HitTestBorder(YPoint{1918, 500}), YWindowEdge::None); // no resizing while maximized
    system_->RestoreWindow(window);
    EXPECT_FALSE(system_->IsWindowMaximized(window));
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{40, 30, 239, 129}));

    system_->MaximizeWindow(window);
    // With no saved rectangle, restoring clears the maximized state but leaves the window at its
    // present size.
    system_->GetRecord(window)->savedRect = kEmptyRect;
    system_->RestoreWindow(window);
    EXPECT_FALSE(system_->IsWindowMaximized(window));
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{0, 0, 1919, 1079}));

    system_->MaximizeWindow(window);
    system_->MinimizeWindow(window);
    // One restore leaves both states. The window already filled the work area before this round,
    // so its rectangle is the same as before.
    system_->RestoreWindow(window);
    EXPECT_FALSE(system_->IsWindowMinimized(window));
    EXPECT_FALSE(system_->IsWindowMaximized(window));
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{0, 0, 1919, 1079}));
}

TEST_F(HeadlessWindows, APointerFarOutsideAWindowReadsAsTheOrigin)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{100, 100}, YSize{50, 50});
    const struct
    {
        YPoint screen;
        // The result is the screen point minus the window's corner at 100, 100. -9899 gives -9999
        // and is kept, while -9901 gives -10001 and 10101 gives 10001, which are too far. Then
        // both coordinates become 0, not just the distant one.
        YPoint inWindow;
    } cases[] = {{{110, 120}, {10, 20}}, {{-9899, 5}, {-9999, -95}}, {{-9901, 5}, {0, 0}}, {{10101, 5}, {0, 0}}};
    for (const auto& c : cases)
    {
        system_->SetPointer(c.screen);
        EXPECT_EQ(system_->GetMousePositionInControl(window), c.inWindow) << c.screen.x;
    }
}

TEST_F(HeadlessWindows, CursorsAreAttachedOnceAndStandardOnesChosenByIndex)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{0, 0}, YSize{50, 50});
    auto* record = system_->GetRecord(window);
    system_->SetCursor(window, nullptr, YStdCursor::No);
    EXPECT_EQ(record->ShownCursor(), YStdCursor::No);
    // An index outside the standard cursors is ignored, so the cursor chosen before it remains
    // shown.
    system_->SetCursor(window, nullptr, YStdCursor(14)); // past the last: nothing changes
    EXPECT_EQ(record->ShownCursor(), YStdCursor::No);

    YCursor cursor;
    cursor.SetImage(std::make_unique<YBitmap>(8, 8));
    system_->SetCursor(window, &cursor, YStdCursor::Arrow);
    EXPECT_EQ(record->customCursor, &cursor);
    // Showing the cursor attaches a native counterpart to the cursor object as a tag.
    EXPECT_NE(cursor.Tags().Find(YNativeCursor::kTag), nullptr);
    system_->ResetCursor(window);
    EXPECT_EQ(record->customCursor, nullptr);
    // After a reset there is no cursor at all, which differs from showing the standard arrow.
    EXPECT_EQ(record->ShownCursor(), std::nullopt);

    YCursor empty; // no image: the standard cursor stands in
    system_->SetCursor(window, &empty, YStdCursor::IBeam);
    EXPECT_EQ(record->ShownCursor(), YStdCursor::IBeam);
}

TEST_F(HeadlessWindows, InjectedInputArrivesInOrderAsMessageRecords)
{
    RecordingWindow window("W");
    OpenWindow(window, YPoint{100, 50}, YSize{200, 100});
    system_->InjectMouse(window, YMessageKind::LeftDown, YPoint{10, 20}, YModifier::LeftButton | YModifier::Shift);
    // A wheel step of zero is not queued, which is why seven calls leave six pending inputs.
    system_->InjectWheel(window, YPoint{11, 21}, 0);
    system_->InjectWheel(window, YPoint{11, 21}, -240);
    system_->InjectKey(window, YMessageKind::Character, 'a', u'a');
    system_->InjectKey(window, YMessageKind::KeyDown, 'A', 0, YModifier::Command);
    system_->InjectActivation(window, false);
    system_->InjectFileDrop(window, YPoint{5, 5}, {"/tmp/a.wav", "/tmp/b.wav"});
    EXPECT_EQ(system_->GetPendingInputCount(), 6);
    // Returns how many queued inputs were handled, not how many messages they caused: the press
    // alone produces two.
    EXPECT_EQ(system_->ProcessEvents(), 6);

    // The press focuses the window, which brings it to the front first.
    ASSERT_EQ(window.messages.size(), 6u);
    EXPECT_EQ(window.messages[0].kind, YMessageKind::Activation);
    EXPECT_EQ(window.messages[0].flag, 1);
    // Dropping the extra activation lets the indexes below follow the order of the injected
    // inputs.
    window.messages.erase(window.messages.begin());
    EXPECT_EQ(window.messages[0].kind, YMessageKind::LeftDown);
    EXPECT_EQ(window.messages[0].x, 10);
    EXPECT_EQ(window.messages[0].y, 20);
    EXPECT_EQ(window.messages[1].kind, YMessageKind::Wheel);
    EXPECT_EQ(window.messages[1].wheel, -240);
    EXPECT_EQ(window.messages[2].character, u'a');
    EXPECT_EQ(window.messages[3].key, uint32_t('A'));
    EXPECT_EQ(window.messages[4].kind, YMessageKind::Activation);
    EXPECT_EQ(window.messages[4].flag, 0);
    // Dropped files arrive through DropFiles and not as a message, so they do not add to the six
    // messages counted above.
    EXPECT_EQ(window.droppedFiles, (std::vector<std::string>{"/tmp/a.wav", "/tmp/b.wav"}));
    // Shift and the command key came with earlier inputs and do not linger once the later ones
    // have been handled.
    EXPECT_EQ(system_->GetModifierKeys(), 0);
    // The drop moved the pointer too: 5, 5 in the window plus its corner at 100, 50 gives 105, 55
    // on the screen.
    EXPECT_EQ(system_->GetMousePosition(), (YPoint{105, 55}));
    EXPECT_EQ(window.GetMousePosition(), (YPoint{5, 5}));
}

TEST_F(HeadlessWindows, AModalLoopRunsOverTheScriptUntilEndModal)
{
    RecordingWindow window("Dialog");
    OpenWindow(window, YPoint{0, 0}, YSize{100, 100});
    // Runs while the message is being delivered, so the loop is ended from inside its own
    // dispatch, as a dialog's button would do.
    window.onMessage = [&](const YControlMessage& message)
    {
        if (message.kind == YMessageKind::KeyDown && message.key == YKeyCode::Return)
        {
            system_->EndModal(window, YModalValue::Ok);
            system_->EndModal(window, YModalValue::Cancel); // the first result stays
        }
    };
    system_->InjectKey(window, YMessageKind::KeyDown, 'X');
    // Takes a place in the script like any other input, and the loop's clock moves on by 100 when
    // it is reached.
    system_->InjectWait(100);
    system_->InjectKey(window, YMessageKind::KeyDown, YKeyCode::Return);
    system_->InjectKey(window, YMessageKind::KeyDown, 'Y'); // after the loop
    const int64_t start = GetMainLoop().Now();
    system_->RunModal(window);
    EXPECT_EQ(window.GetModalResult(), YModalValue::Ok);
    // The X and Return keys arrived. The loop stops as soon as it has a result, so Y is still
    // waiting in the queue.
    EXPECT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(GetMainLoop().Now() - start, 100);
    EXPECT_EQ(system_->GetPendingInputCount(), 1);

    RecordingWindow other("Other");
    OpenWindow(other, YPoint{0, 0}, YSize{100, 100});
    // Delivers the leftover Y first, so that the next loop really starts with an empty script.
    system_->ProcessEvents();
    system_->RunModal(other); // nothing scripted: closed as by the user
    EXPECT_EQ(other.GetModalResult(), YModalValue::Cancel);
}

TEST_F(HeadlessWindows, PumpingAdvancesVirtualTimeWithoutWaiting)
{
    struct Counter : YTimer
    {
        void OnTimer() override { ++ticks; }
        int ticks = 0;
    } counter;
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{0, 0}, YSize{10, 10});
    counter.Start(1000);
    const auto realStart = std::chrono::steady_clock::now();
    system_->PumpMessagesFor(window, 2500);
    // Ticks fall due at 1000 and 2000. The next would be at 3000, beyond the 2500 that were
    // pumped.
    EXPECT_EQ(counter.ticks, 2);
    // A pump that waited would take the whole 2.5 s; however loaded the
    // machine, one that does not is done long before.
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::milliseconds(2500));
}

TEST_F(HeadlessWindows, TheDirtyRegionIsTheBoundingBoxOfTheInvalidations)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{0, 0}, YSize{200, 100});
    YControl* a = &window.Make<YControl>("A");
    a->SetPosition(YPoint{5, 5});
    a->SetSizeValue(YSize{30, 30});
    YControl* b = &window.Make<YControl>("B");
    b->SetPosition(YPoint{50, 5});
    b->SetSizeValue(YSize{30, 30});
    window.EditFlags().autoDetectMinimalSize = false;
    Realize(window);
    // Flushing and painting here clears what the first layout left dirty, so the region and the
    // paint count below reflect only the three calls that follow.
    window.FlushDirtyRegion();
    system_->UpdateWindow(window);
    const int32_t paints = system_->GetRecord(window)->paintCount;

    // In window coordinates this covers 5 to 14 on both axes. The rectangle in B, offset by 50 and
    // 5, covers 70 to 79 and 25 to 34, so the box around both is 5, 5, 79, 34.
    a->InvalidateRect(YRect{0, 0, 9, 9});
    b->InvalidateRect(YRect{20, 20, 29, 29});
    a->InvalidateRect(YRect{100, 100, 120, 120}); // outside the control: nothing
    window.FlushDirtyRegion();
    // The control core hands over right and bottom exclusive; the record is inclusive.
    EXPECT_EQ(system_->GetRecord(window)->dirtyRegion, (YRect{5, 5, 79, 34}));
    system_->UpdateWindow(window);
    EXPECT_EQ(system_->GetRecord(window)->dirtyRegion, kEmptyRect);
    // Several invalidations are gathered into a single paint.
    EXPECT_EQ(system_->GetRecord(window)->paintCount, paints + 1);
}

TEST_F(HeadlessWindows, ScreenshotsCopyTheBackBufferOpaque)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{0, 0}, YSize{4, 3});
    // Paints the whole 4 by 3 window before its drawer is requested.
    system_->PaintWindowRect(window, YRect{0, 0, 3, 2});
    YDrawer* drawer = system_->GetDrawer(window);
    ASSERT_NE(drawer, nullptr);
    // The rectangle is inclusive, so it fills the first two pixels of the top row. Copy stores the
    // alpha of 40 unblended, which the last check depends on.
    drawer->FillRectangle(YRect{0, 0, 1, 0}, YColor{10, 20, 30, 40}, YColorOp::Copy);
    YBitmap shot;
    ASSERT_TRUE(system_->GetScreenshot(window, shot));
    ASSERT_EQ(shot.GetWidth(), 4);
    ASSERT_EQ(shot.GetHeight(), 3);
    EXPECT_EQ(shot.GetPixels()[0].r, 10);
    // A screenshot forces full opacity, whereas the grabbed image below keeps the stored alpha of
    // 40.
    EXPECT_EQ(shot.GetPixels()[0].a, 255);
    YBitmap grabbed;
    ASSERT_TRUE(system_->GrabWindowImage(window, grabbed));
    EXPECT_EQ(grabbed.GetPixels()[1].a, 40);
}

TEST_F(HeadlessWindows, MovingAndResizingByTheMouse)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{100, 100}, YSize{200, 150});
    window.SetMinimalSizeValue(YSize{50, 50});
    window.BeginWindowMove(YPoint{10, 10});
    // Points are relative to the window. The pointer went from 10, 10 to 30, 15, so the window
    // shifts by 20 and 5 and keeps its size.
    window.ContinueWindowTracking(YPoint{30, 15});
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{120, 105, 319, 254}));
    window.EndWindowTracking(YPoint{30, 15});
    EXPECT_FALSE(window.Flags().windowMoving || window.Flags().windowTracking);

    window.BeginWindowResize(YPoint{199, 149}, YWindowEdge::Right | YWindowEdge::Bottom);
    window.ContinueWindowTracking(YPoint{249, 199});
    // The dragged edges go to the pointer's coordinates, so the size becomes 249 by 199 and not
    // the old size plus 50. The left and top edges stay at 120, 105.
    EXPECT_EQ(window.GetSize(), (YSize{249, 199}));
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{120, 105, 368, 303}));
    window.EndWindowTracking(YPoint{249, 199});
    EXPECT_EQ(window.GetResizeEdge(), YWindowEdge::None);
}

TEST(HeadlessWindowsWithoutLiveResize, ResizingDrawsAFrameUntilTheRelease)
{
    YWindowSystemHeadless::Options options;
    // Replaces the default set of capabilities with this single one, leaving out live resizing.
    options.capabilities = YWindowSystemCapability::ReportsMouseLeave;
    // The shared fixture takes its options in the constructor, so this test builds its own.
    // TestBody is pure virtual in the base and needs an empty body, and the using lines open up
    // protected members.
    struct Fixture : HeadlessTest
    {
        explicit Fixture(const YWindowSystemHeadless::Options& o) : HeadlessTest(o) {}
        void TestBody() override {}
        using HeadlessTest::OpenWindow;
        using HeadlessTest::system_;
    } fixture(options);
    // Declared after the fixture so that it is destroyed first, while the window system still
    // exists.
    YControl window(nullptr, "W");
    fixture.OpenWindow(window, YPoint{0, 0}, YSize{100, 100});
    auto* record = fixture.system_->GetRecord(window);
    window.BeginWindowResize(YPoint{99, 50}, YWindowEdge::Right);
    EXPECT_TRUE(record->dragFrameShown);
    window.ContinueWindowTracking(YPoint{149, 50});
    EXPECT_EQ(record->dragFrame, (YRect{0, 0, 148, 99}));
    // Only the frame follows the pointer. The control keeps its old size until tracking ends, when
    // it takes the frame's width of 149.
    EXPECT_EQ(window.GetSize(), (YSize{100, 100}));
    window.EndWindowTracking(YPoint{149, 50});
    EXPECT_FALSE(record->dragFrameShown);
    EXPECT_EQ(window.GetSize(), (YSize{149, 100}));
}

TEST_F(HeadlessWindows, AWindowWiderThanTheWorkAreaStartsAtItsLeftEdge)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{0, 0}, YSize{2500, 300});
    window.MoveIntoScreen(YPoint{300, 900});
    // At 2500 wide it cannot fit in 1920, so x becomes 0. Vertically it does fit once moved up:
    // 1080 minus 300 is 780.
    EXPECT_EQ(window.GetPosition(), (YPoint{0, 780}));
}

TEST_F(HeadlessWindows, DeletingAWindowClosesItsOwnedWindowsWithoutDeletingThem)
{
    auto owner = std::make_unique<YControl>(nullptr, "Owner");
    // This window lives on the stack, so the owner must only detach and hide it; deleting it would
    // destroy it twice.
    YControl owned(nullptr, "Owned");
    OpenWindow(*owner, YPoint{0, 0}, YSize{100, 100});
    OpenWindow(owned, YPoint{0, 0}, YSize{50, 50});
    system_->ShowWindow(*owner);
    system_->ShowWindow(owned);
    owner->AddOwnedWindow(&owned);
    owner.reset();
    EXPECT_FALSE(system_->IsWindowVisible(owned));
    EXPECT_EQ(owned.GetOwnerWindow(), nullptr);
    // The owned window keeps its record and remains the one window in the manager's list, so it
    // could still be used.
    EXPECT_NE(system_->GetRecord(owned), nullptr);
    EXPECT_EQ(manager_.GetWindows().Count(), 1);
}

TEST_F(HeadlessWindows, RealizingLaysTheWindowOutOnce)
{
    YControl window(nullptr, "W");
    OpenWindow(window, YPoint{0, 0}, YSize{10, 10});
    Realize(window);
    EXPECT_TRUE(window.Flags().realized);
    EXPECT_TRUE(window.Flags().laidOut);
    // Realizing once must lay out and realize exactly once, as the record's count shows.
    EXPECT_EQ(system_->GetRecord(window)->realizedCount, 1);
    window.SetCaption("Title", YCaptionType::Large);
    // A caption set after the window was opened is passed on to the system, so the title does not
    // stay as it was at creation.
    EXPECT_EQ(system_->GetRecord(window)->title, "Title");
}
} // namespace
