// The X11 window system on a real (virtual) display: what reaches the
// screen, embedding into a foreign window, titles, the work area, the choice
// of system and the resources of many windows.
#include <cstdlib>
#include <string>

#include <algorithm>

#include "gui/control/YCursor.h"
#include "gui/control/YRenderer_YBitmap.h"
#include "gui/control/content/YTimer.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/x11/YPlatformWindowSystem.h"
#include "gui/window/x11/YX11Cursors.h"
#include "gui/window/x11/YX11ImagePresenter.h"
#include "gui/window/x11/YX11Window.h"
#include "tests/gui/window/x11/X11TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

namespace
{
using X11Windows = X11Test;

// Every pixel's red, green and blue on the screen are the picture's.
void ExpectScreenShows(const YBitmap& screen, const YBitmap& picture, const YRect& area)
{
    // Mismatches are counted, so that a wrong picture gives one message instead of thousands.
    // Alpha is left out because ReadScreen sets it to 255 while the pattern's alpha varies. The
    // area's right and bottom are inclusive.
    int32_t wrong = 0;
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x)
        {
            const YColor s = screen.GetRow(y)[x];
            const YColor b = picture.GetRow(y)[x];
            if (s.r != b.r || s.g != b.g || s.b != b.b)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels that differ in (" << area.left << ", " << area.top << ")-(" << area.right << ", "
                        << area.bottom << ")";
}

YBitmap PictureOf(const X11RecordingWindow& window)
{
    // This follows the window's current seed and size, so a picture needed for a later comparison
    // has to be taken before the seed changes.
    return MakePattern(window.GetDisplayedSize(), window.patternSeed);
}

TEST_F(X11Windows, TheScreenShowsThePaintedPictureAndOnlyItsDirtyRectangleIsPut)
{
    // The wide window's whole picture is larger than the presenter's band:
    // it goes in pieces, the server reading the band between them.
    struct Case
    {
        YSize size;
        YRect dirty;
    };
    const Case cases[] = {{YSize{64, 48}, YRect{10, 5, 29, 20}}, {YSize{1200, 150}, YRect{10, 5, 29, 140}}};
    // A full row of the wide window is 4800 bytes, so the band holds at least 54 rows but fewer
    // than 60. The 150 rows of the whole picture therefore need three pieces.
    static_assert(int64_t(1200) * 4 * 54 < YX11ImagePresenter::kBandBytes &&
                  int64_t(1200) * 4 * 60 > YX11ImagePresenter::kBandBytes);
    for (const bool sharedMemory : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.size.width);
            // The switch acts on the whole connection and nothing here turns it back, so the round
            // with shared memory has to come first.
            if (!sharedMemory)
                system_->GetConnection().DisableSharedMemory();
            const int32_t right = c.size.width - 1;
            const int32_t bottom = c.size.height - 1;
            X11RecordingWindow window("Painted");
            OpenWindow(window, YPoint{30, 40}, c.size);
            ShowAndWait(window);
            PaintPattern(window, 1);
            system_->InvalidateRect(window, YRect{0, 0, right, bottom});
            system_->UpdateWindow(window);
            // Without this check the first round could pass over the plain path and leave the
            // shared one untested.
            EXPECT_EQ(system_->UsesSharedMemory(window), sharedMemory);
            const unsigned long id = system_->GetViewWindowId(window);
            ExpectScreenShows(ReadScreen(id, c.size.width, c.size.height), PictureOf(window),
                              YRect{0, 0, right, bottom});

            // A new pattern, but only a rectangle of it is invalidated.
            const YBitmap before = PictureOf(window);
            PaintPattern(window, 2);
            system_->InvalidateRect(window, c.dirty);
            system_->UpdateWindow(window);
            const YBitmap screen = ReadScreen(id, c.size.width, c.size.height);
            ExpectScreenShows(screen, PictureOf(window), c.dirty);
            // For the small window these two areas are rows 21 to 47 at full width and columns 30
            // to 63 of rows 0 to 20. They must still show seed 1, although the window would now
            // paint seed 2 there.
            ExpectScreenShows(screen, before, YRect{0, c.dirty.bottom + 1, right, bottom});
            ExpectScreenShows(screen, before, YRect{c.dirty.right + 1, 0, right, c.dirty.bottom});
        }
}

// Counts the window's paints of its whole area and of parts of it.
class CountingRenderer final : public YRenderer_YBitmap
{
public:
    void Paint(YControl& control, const YRect& rect) override
    {
        // The conditional yields one of the two counters itself, so the increment lands in it. The
        // base class still paints, which keeps the screen comparisons meaningful.
        ++(rect == MakeRect(0, 0, control.GetDisplayedSize()) ? whole : parts);
        YRenderer_YBitmap::Paint(control, rect);
    }
    int whole = 0;
    int parts = 0;
};

// The window's first paint, which the server draws after it reported the
// window's first exposure, covers that exposure: the window is painted once.
// An area the server loses later is painted again, and only that area.
TEST_F(X11Windows, AnExposedAreaIsPaintedAgainButAPaintDrawnAfterTheExposureCoversIt)
{
    X11RecordingWindow window("Exposed");
    auto renderer = std::make_unique<CountingRenderer>();
    // The reference is taken before ownership moves to the window, and is valid as long as the
    // window keeps this renderer.
    CountingRenderer& counter = *renderer;
    window.SetRenderer(std::move(renderer));
    PaintPattern(window, 3);
    OpenWindow(window, YPoint{30, 40}, YSize{64, 48});
    ShowAndWait(window);
    ASSERT_TRUE(RunUntil([&] { return counter.whole >= 1; })) << "never painted";
    // Waiting for the first paint alone would miss a second one. This handles the events still on
    // their way, so that the exact counts below mean something.
    Settle();
    EXPECT_EQ(counter.whole, 1);
    EXPECT_EQ(counter.parts, 0);
    const unsigned long id = system_->GetViewWindowId(window);
    const YBitmap first = PictureOf(window);
    ExpectScreenShows(ReadScreen(id, 64, 48), first, YRect{0, 0, 63, 47});

    PaintPattern(window, 4); // not invalidated: only a lost area shows it
    // The last argument asks the server for an Expose event. It goes to the client that selected
    // it on the window, the tested system, even though the test's connection does the clearing.
    // The area covers columns 10 to 29 and rows 12 to 27.
    XClearArea(display_, id, 10, 12, 20, 16, True);
    // RunUntil runs the window system's loop, so the clear request could stay in the test
    // connection's buffer if it were not sent here.
    XSync(display_, False);
    ASSERT_TRUE(RunUntil([&] { return counter.parts >= 1; })) << "the lost area was not painted again";
    Settle();
    EXPECT_EQ(counter.whole, 1);
    EXPECT_EQ(counter.parts, 1);
    const YBitmap screen = ReadScreen(id, 64, 48);
    // The lost area was painted with seed 4. The rows below it and the columns to its right keep
    // seed 3, which shows that the repaint was clipped to what was lost.
    ExpectScreenShows(screen, PictureOf(window), YRect{10, 12, 29, 27});
    ExpectScreenShows(screen, first, YRect{0, 28, 63, 47});
    ExpectScreenShows(screen, first, YRect{30, 0, 63, 27});
}

// An event loop turn with nothing to read and nothing invalidated sends the
// server nothing: not even a round trip.
TEST_F(X11Windows, AnIdleTurnOfTheLoopSendsNoRequest)
{
    X11RecordingWindow window("Idle");
    OpenWindow(window, YPoint{30, 40}, YSize{64, 48});
    ShowAndWait(window);
    Settle(); // the first exposure handled and painted
    _XDisplay* display = system_->GetConnection().GetDisplay();
    // Xlib numbers requests as they are queued, so this value grows even for a request that is
    // still buffered, and for a round trip as well.
    const unsigned long before = NextRequest(display);
    for (int tick = 0; tick < 20; ++tick)
        system_->ProcessEvents();
    EXPECT_EQ(NextRequest(display), before);

    // The counter-check: a real paint must raise the same number, otherwise the equality above
    // would also hold for a connection that carries no paints.
    system_->InvalidateRect(window, YRect{0, 0, 9, 9});
    system_->UpdateWindow(window);
    EXPECT_GT(NextRequest(display), before) << "a paint still reaches the screen";
}

TEST_F(X11Windows, AScreenshotIsThePaintedPictureMadeOpaqueAndKeepsNoBackBitmap)
{
    X11RecordingWindow window("Shot");
    OpenWindow(window, YPoint{0, 0}, YSize{20, 10});
    PaintPattern(window, 3);
    YBitmap shot;
    // The window was never shown, so the picture cannot have been read from the screen; it has to
    // be painted for this call.
    ASSERT_TRUE(system_->GetScreenshot(window, shot));
    const YBitmap back = PictureOf(window);
    ASSERT_EQ(shot.GetWidth(), 20);
    ASSERT_EQ(shot.GetHeight(), 10);
    // The 20 by 10 pixels are read as one run of 200. The pattern's own alpha varies, so 255
    // throughout shows that the shot was made opaque.
    for (int32_t i = 0; i < 200; ++i)
    {
        const YColor s = shot.GetPixels()[i];
        const YColor b = back.GetPixels()[i];
        ASSERT_TRUE(s.r == b.r && s.g == b.g && s.b == b.b && s.a == 255) << i;
    }
    EXPECT_TRUE(static_cast<YX11Window*>(YWindowSystemBase::FindDescriptor(window))->BackBuffer().IsEmpty());
}

TEST_F(X11Windows, FreeWindowsAreUndecoratedTopLevelsWithUTF8TitlesKeptWhenClosed)
{
    X11RecordingWindow window("Free");
    window.SetCaption(YString::FromUTF8Text("Grüße – ✓"), YCaptionType::Large);
    OpenWindow(window, YPoint{50, 60}, YSize{120, 80});
    system_->SetWindowTitle(window);
    ShowAndWait(window);
    const unsigned long id = system_->GetViewWindowId(window);
    EXPECT_EQ(system_->GetNativeWindow(window), reinterpret_cast<void*>(id));
    // Rectangles include their last pixel: from 50 a width of 120 ends at 169, and from 60 a
    // height of 80 ends at 139.
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{50, 60, 169, 139}));

    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asking for any type lets the actual type come back for the check below. A property that does
    // not exist still returns Success, so the null check on data is what catches it. The length of
    // 256 counts 32-bit units, enough for 1024 bytes of title.
    ASSERT_EQ(XGetWindowProperty(display_, id, XInternAtom(display_, "_NET_WM_NAME", False), 0, 256, False,
                                 AnyPropertyType, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "Grüße – ✓");
    EXPECT_EQ(type, XInternAtom(display_, "UTF8_STRING", False));
    XFree(data);
    // Reset so that the next null check cannot pass on the pointer just freed.
    data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display_, id, XInternAtom(display_, "_MOTIF_WM_HINTS", False), 0, 5, False,
                                 AnyPropertyType, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    // Xlib hands out items of format 32 as an array of long, even where a long has 64 bits, so the
    // index steps over longs.
    EXPECT_EQ(reinterpret_cast<long*>(data)[2], 0); // no decorations
    XFree(data);

    // An owned window is transient for its owner.
    X11RecordingWindow dialog("Dialog");
    OpenWindow(dialog, YPoint{70, 80}, YSize{40, 30});
    system_->SetOwnerWindow(dialog, &window);
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(display_, system_->GetViewWindowId(dialog), &owner));
    EXPECT_EQ(owner, id);

    system_->SetWindowPosition(window, YPoint{15, 25});
    // The inclusive rectangle makes the window 100 by 40 at the position set just before.
    system_->SetWindowSize(window, YRect{15, 25, 114, 64});
    Settle();
    EXPECT_EQ(system_->GetWindowRect(window), (YRect{15, 25, 114, 64}));
    system_->CloseWindow(window);
    // The system must answer this right after the close. The record's mapped flag may follow only
    // when the server's event is handled, so that one is waited for.
    EXPECT_FALSE(system_->IsWindowVisible(window));
    ASSERT_TRUE(RunUntil([&] { return !system_->GetConnection().Find(id)->mapped; }));
    XWindowAttributes attributes;
    EXPECT_TRUE(XGetWindowAttributes(display_, id, &attributes)); // kept, only unmapped
    EXPECT_EQ(attributes.map_state, IsUnmapped);
}

TEST_F(X11Windows, TheWorkAreaComesFromTheDesktopOrTheScreen)
{
    const Window root = DefaultRootWindow(display_);
    const Atom workArea = XInternAtom(display_, "_NET_WORKAREA", False);
    // With the property gone, the work area has to fall back to the whole screen. The sync makes
    // the deletion take effect before another connection reads the root window.
    XDeleteProperty(display_, root, workArea);
    XSync(display_, False);
    {
        // A system opened after the change cannot answer with a work area it read earlier.
        auto system = YWindowSystemX11::Open();
        system->Initialize(manager_);
        EXPECT_EQ(system->GetScreenWorkArea(nullptr),
                  (YRect{0, 0, DisplayWidth(display_, 0) - 1, DisplayHeight(display_, 0) - 1}));
    }
    // Four values per desktop: x, y, width and height. Desktop 1, made current below, has 10, 20,
    // 300, 200, which gives right 10 + 300 - 1 = 309 and bottom 20 + 200 - 1 = 219. They are longs
    // because Xlib takes format 32 data that way.
    const long area[8] = {0, 30, 800, 570, 10, 20, 300, 200};
    XChangeProperty(display_, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 8);
    const long desktop = 1;
    const Atom current = XInternAtom(display_, "_NET_CURRENT_DESKTOP", False);
    XChangeProperty(display_, root, current, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&desktop), 1);
    XSync(display_, False);
    {
        auto system = YWindowSystemX11::Open();
        system->Initialize(manager_);
        EXPECT_EQ(system->GetScreenWorkArea(nullptr), (YRect{10, 20, 309, 219}));
    }
    // Properties of the root window outlive the connection that set them, so later tests would see
    // this work area if it stayed.
    XDeleteProperty(display_, root, workArea);
    XDeleteProperty(display_, root, current);
    XSync(display_, False);
}

// One view is followed through its life: holder, host, holder, second host, destroyed along with
// that one, made anew in a third host, and holder again. Each block starts from the state the one
// before left, so their order matters.
TEST_F(X11Windows, AnEmbeddedViewKeepsItsOwnSizeInItsHostWindowAndSurvivesDetaching)
{
    // The host: a top-level window of another client.
    auto makeHost = [&](unsigned width, unsigned height)
    {
        const Window host =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 100, 100, width, height, 0, 0, 0);
        XMapWindow(display_, host);
        // The window system uses this id over another connection, so the server must have created
        // the window before the id is handed out.
        XSync(display_, False);
        return host;
    };
    auto parentOf = [&](unsigned long window)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display_, window, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        return parent;
    };
    const Window host = makeHost(300, 200);
    X11RecordingWindow editor("Editor");
    OpenWindow(editor, YPoint{0, 0}, YSize{300, 200}, true);
    // An embedded root reports no native window of its own; its view is asked for separately and
    // waits in the holder until it is attached.
    EXPECT_EQ(system_->GetNativeWindow(editor), nullptr);
    const unsigned long view = reinterpret_cast<uintptr_t>(system_->GetView(editor));
    EXPECT_EQ(parentOf(view), system_->GetConnection().GetHolderWindow());
    system_->AttachView(editor, reinterpret_cast<void*>(uintptr_t(host)));
    // The parent is asked for over the test's connection without settling first, so the
    // reparenting must have reached the server by the time AttachView returns.
    EXPECT_EQ(parentOf(view), host);
    ASSERT_TRUE(RunUntil([&] { return system_->GetConnection().Find(view)->mapped; }));

    PaintPattern(editor, 4);
    system_->InvalidateRect(editor, YRect{0, 0, 299, 199});
    system_->UpdateWindow(editor);
    ExpectScreenShows(ReadScreen(view, 300, 200), PictureOf(editor), YRect{0, 0, 299, 199});

    // The host resizes its window, then the view itself: the editor keeps
    // its own size (a host sizes it through its format's interface).
    auto viewSize = [&]
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, view, &attributes);
        return YSize{attributes.width, attributes.height};
    };
    XResizeWindow(display_, host, 360, 240);
    XSync(display_, False);
    Settle();
    EXPECT_EQ(viewSize(), (YSize{300, 200}));
    // A resize of the view from outside must not flow back into the control. Only the editor's
    // size is checked here, not the view's.
    XResizeWindow(display_, view, 360, 240);
    XSync(display_, False);
    Settle();
    EXPECT_EQ(editor.GetSize(), (YSize{300, 200}));
    // The editor's own new size sizes the view.
    editor.SetSize(YSize{360, 240});
    // Polled, since the size is read from the server over the test's connection and the editor's
    // request may arrive there a little later.
    ASSERT_TRUE(RunUntil([&] { return viewSize() == YSize{360, 240}; }));
    editor.UpdatePosition(); // as the layout pass does after a resize
    PaintPattern(editor, 5);
    system_->InvalidateRect(editor, YRect{0, 0, 359, 239});
    system_->UpdateWindow(editor);
    ExpectScreenShows(ReadScreen(view, 360, 240), PictureOf(editor), YRect{0, 0, 359, 239});
    EXPECT_EQ(system_->GetWindowRect(editor), (YRect{0, 0, 359, 239}));

    // Detached, the view waits in the holder while the host's window goes.
    system_->AttachView(editor, nullptr);
    EXPECT_EQ(parentOf(view), system_->GetConnection().GetHolderWindow());
    // Destroying a window destroys its children with it. The view was moved out first, so the same
    // id must still be valid afterwards and serve the second host.
    XDestroyWindow(display_, host);
    Settle();
    EXPECT_EQ(system_->GetViewWindowId(editor), view);
    const Window secondHost = makeHost(360, 240);
    system_->AttachView(editor, reinterpret_cast<void*>(uintptr_t(secondHost)));
    EXPECT_EQ(parentOf(view), secondHost);
    ASSERT_TRUE(RunUntil([&] { return system_->GetConnection().Find(view)->mapped; }));
    PaintPattern(editor, 6);
    system_->InvalidateRect(editor, YRect{0, 0, 359, 239});
    system_->UpdateWindow(editor);
    ExpectScreenShows(ReadScreen(view, 360, 240), PictureOf(editor), YRect{0, 0, 359, 239});

    // A host that destroys its window with the view in it: the view is made
    // anew at the next attach.
    XDestroyWindow(display_, secondHost);
    XSync(display_, False);
    // The system learns of the loss only through an event, so the loop has to run until the id has
    // dropped to 0.
    ASSERT_TRUE(RunUntil([&] { return system_->GetViewWindowId(editor) == 0; }));
    const Window thirdHost = makeHost(360, 240);
    system_->AttachView(editor, reinterpret_cast<void*>(uintptr_t(thirdHost)));
    // The server destroyed the old window, so this id names a new one that has to be mapped and
    // painted from the start.
    const unsigned long newView = system_->GetViewWindowId(editor);
    ASSERT_NE(newView, 0u);
    EXPECT_EQ(parentOf(newView), thirdHost);
    ASSERT_TRUE(RunUntil([&] { return system_->GetConnection().Find(newView)->mapped; }));
    PaintPattern(editor, 7);
    system_->InvalidateRect(editor, YRect{0, 0, 359, 239});
    system_->UpdateWindow(editor);
    ExpectScreenShows(ReadScreen(newView, 360, 240), PictureOf(editor), YRect{0, 0, 359, 239});

    // Attaching to a window that does not exist leaves the view in the holder.
    system_->AttachView(editor, reinterpret_cast<void*>(uintptr_t(0x7ffffff0)));
    // The failed attach still takes the view out of the third host, so destroying that host next
    // does not take the view along.
    EXPECT_EQ(parentOf(newView), system_->GetConnection().GetHolderWindow());
    XDestroyWindow(display_, thirdHost);
    XSync(display_, False);
}

TEST_F(X11Windows, CursorsComeFromTheCursorFontOrAreMadeFromTheFrameworkCursor)
{
    X11RecordingWindow window("Cursors");
    OpenWindow(window, YPoint{0, 0}, YSize{40, 40});
    // Nothing is compared here: the loop puts each index from 0 to 14 through the lookup, and the
    // requests only have to be accepted.
    for (int32_t index = 0; index <= 14; ++index)
        system_->SetCursor(window, nullptr, YStdCursor(index));
    YCursor cursor;
    auto image = std::make_unique<YBitmap>(16, 16);
    image->Fill(YColor(200, 10, 10, 128));
    cursor.SetImage(std::move(image));
    cursor.hotSpotX = 40; // outside the image: clamped
    system_->SetCursor(window, &cursor, YStdCursor::Arrow);
    // SetCursor leaves the native cursor as a tag on the framework cursor, and a nonzero id shows
    // that the server resource was really asked for.
    const auto* slot = cursor.Tags().Find(YNativeCursor::kTag);
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(static_cast<YX11NativeCursor*>(slot->Object())->GetCursor(), 0u);
    // X errors arrive later than the request that caused them. The round trip brings any from the
    // cursors above back within this test.
    Settle();
}

// Counts its ticks.
class CountingTimer final : public YTimer
{
public:
    void OnTimer() override { ++ticks; }
    int32_t ticks = 0;
};

TEST_F(X11Windows, TheMainLoopsX11ModeRunsTimersWhileItWaitsForTheConnection)
{
    CountingTimer timer;
    timer.Start(20);
    // True means that the predicate held and false that time ran out. The timer must therefore
    // tick inside the X11 loop, with no window open to bring events.
    EXPECT_TRUE(RunUntil([&] { return timer.ticks >= 3; }));
    timer.Stop();
    // With nothing to wait for, the time-out ends the loop.
    EXPECT_FALSE(system_->RunLoopUntil([] { return false; }, 30));
    EXPECT_GT(system_->GetConnectionFileDescriptor(), 0);
    // What a host's run loop watches, through the interface every system offers.
    const YWindowSystem& any = *system_;
    EXPECT_EQ(any.GetEventFileDescriptor(), system_->GetConnectionFileDescriptor());
}

TEST_F(X11Windows, ThePlatformSystemIsX11WithADisplayAndHeadlessWithout)
{
    std::unique_ptr<YWindowSystem> withDisplay = CreatePlatformWindowSystem();
    EXPECT_NE(dynamic_cast<YWindowSystemX11*>(withDisplay.get()), nullptr);
    // A display that cannot be opened gives null, which is how a caller can tell that it needs
    // another system.
    EXPECT_EQ(YWindowSystemX11::Open(":59999"), nullptr);
    // Copied into a string because setenv may invalidate what getenv returned.
    const std::string saved = std::getenv("DISPLAY");
    setenv("DISPLAY", ":59999", 1);
    std::unique_ptr<YWindowSystem> without = CreatePlatformWindowSystem();
    // Restored before the result is checked, so that the changed environment does not reach the
    // tests that follow.
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_NE(dynamic_cast<YWindowSystemHeadless*>(without.get()), nullptr);
}

// The resources the window system's connection holds on the server, by type.
std::vector<XResType> CountResources(Display* display, unsigned long anyResourceOfTheClient)
{
    int count = 0;
    XResType* types = nullptr;
    std::vector<XResType> result;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // A server without the resource extension gives an empty list, which the caller has to check
    // for: two empty lists would compare as equal.
    if (!XResQueryExtension(display, &eventBase, &errorBase) || !XResQueryVersion(display, &major, &minor))
        return result;
    // The extension finds the client from any id that belongs to it, so the test's connection can
    // count what the window system's connection holds.
    if (XResQueryClientResources(display, anyResourceOfTheClient, &count, &types) && types)
    {
        result.assign(types, types + count);
        XFree(types);
    }
    // Sorted by type, so that two snapshots can be compared index by index.
    std::sort(result.begin(), result.end(),
              [](const XResType& a, const XResType& b) { return a.resource_type < b.resource_type; });
    return result;
}

// The holder of detached views exists while a view does: a plug-in whose
// editors are all closed keeps no top-level window on the screen.
TEST_F(X11Windows, TheHolderWindowGoesWithTheLastEmbeddedView)
{
    // Counts the children of the root window, whoever made them, so only the difference between
    // two calls says something about this test.
    auto topLevelWindows = [&]
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
        if (children)
            XFree(children);
        return count;
    };
    Settle();
    const unsigned int before = topLevelWindows();
    EXPECT_EQ(system_->GetConnection().GetHolderWindow(), 0u);
    {
        X11RecordingWindow first("First");
        X11RecordingWindow second("Second");
        OpenWindow(first, YPoint{0, 0}, YSize{40, 30}, true);
        OpenWindow(second, YPoint{0, 0}, YSize{40, 30}, true);
        const unsigned long holder = system_->GetConnection().GetHolderWindow();
        EXPECT_NE(holder, 0u);
        Settle();
        // Two embedded views add one top-level window, because they share the holder.
        EXPECT_EQ(topLevelWindows(), before + 1);
        // Undoes OpenWindow by hand: out of the manager, then the native window, then the flag. It
        // is done before the control leaves its scope.
        manager_.RemoveWindow(&first);
        system_->DestroyWindow(first);
        first.EditFlags().window = false;
        EXPECT_EQ(system_->GetConnection().GetHolderWindow(), holder) << "the second view still lives in it";
        manager_.RemoveWindow(&second);
        system_->DestroyWindow(second);
        second.EditFlags().window = false;
    }
    Settle();
    // The holder must go with the second view, not with the first, and the server's count has to
    // agree with what the connection reports.
    EXPECT_EQ(system_->GetConnection().GetHolderWindow(), 0u);
    EXPECT_EQ(topLevelWindows(), before);
}

TEST_F(X11Windows, AThousandWindowsOpenedAndClosedLeaveNothingBehind)
{
    // A window of the connection's kept throughout names the client to the server.
    X11RecordingWindow anchor("Anchor");
    OpenWindow(anchor, YPoint{0, 0}, YSize{8, 8});
    const unsigned long ofTheClient = system_->GetViewWindowId(anchor);
    auto cycle = [&](int32_t i)
    {
        X11RecordingWindow window("Cycle");
        // Odd cycles take the embedded path and are never shown; even ones are shown and closed as
        // free windows.
        const bool embedded = i % 2 == 1;
        // Widths run from 48 to 54 and heights from 32 to 36, so the 48 by 32 area invalidated
        // below fits each window. Cycle 9 opens 50 by 36 at (9, 9), embedded.
        OpenWindow(window, YPoint{i % 50, i % 40}, YSize{48 + i % 7, 32 + i % 5}, embedded);
        if (!embedded)
            system_->ShowWindow(window);
        // The cursor ends with its cycle, so a server cursor that outlived it would add up in the
        // counts.
        YCursor cursor;
        cursor.SetImage(std::make_unique<YBitmap>(8, 8));
        system_->SetCursor(window, &cursor, YStdCursor::Arrow);
        PaintPattern(window, i);
        system_->InvalidateRect(window, YRect{0, 0, 47, 31});
        system_->UpdateWindow(window);
        system_->ProcessEvents();
        if (!embedded)
            system_->CloseWindow(window);
        manager_.RemoveWindow(&window);
        system_->DestroyWindow(window);
        window.EditFlags().window = false;
    };
    for (int32_t i = 0; i < 10; ++i)
        cycle(i); // warm-up: cursors of the cursor font, shared images
    // The last destroy requests may still be buffered; the round trips make the server carry them
    // out before it counts.
    Settle();
    const std::vector<XResType> before = CountResources(display_, ofTheClient);
    ASSERT_FALSE(before.empty());
    for (int32_t i = 0; i < 1000; ++i)
        cycle(i);
    Settle();
    const std::vector<XResType> after = CountResources(display_, ofTheClient);
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(after[i].resource_type, before[i].resource_type);
        // The counts must match exactly, so even a single resource kept over the thousand cycles
        // fails, and the message names its type.
        EXPECT_EQ(after[i].count, before[i].count) << XGetAtomName(display_, after[i].resource_type);
    }
}
} // namespace
