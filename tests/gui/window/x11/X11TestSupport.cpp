/*
 * Runs the tested X11 window system beside a second X connection, so that a test can ask the
 * server what the first one really achieved. SetUp must have registered the manager before
 * OpenWindow is called; OpenWindow and ShowAndWait then take a root to the mapped state, Settle
 * and the Run methods let events through, and ReadScreen fetches pixels over the test's own
 * connection. MakePattern is both what the recording window paints and what tests compare the
 * screen with. Messages seen by the observer gather in sent_, which SentTo filters by window.
 */
#include "tests/gui/window/x11/X11TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/core/YStringList.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/drawing/YDrawer.h"
#include "gui/window/x11/YX11Window.h"
#include "tests/support/X11DisplayWait.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

bool X11RecordingWindow::DropFiles(const YStringList& paths)
{
    for (const YString& path : paths)
        droppedFiles.push_back(path.ToStdString());
    return true;
}

void X11RecordingWindow::Paint(YDrawer& drawer)
{
    // The picture is computed from the current size and seed at paint time, so a changed seed
    // shows only where a later paint reaches.
    if (patternSeed >= 0)
        drawer.BitBlt(MakeRect(0, 0, GetDisplayedSize()), MakePattern(GetDisplayedSize(), patternSeed), YPoint{0, 0},
                      255, YColorOp::Copy);
}

YBitmap MakePattern(YSize size, int32_t seed)
{
    YBitmap pattern(size.width, size.height);
    // The casts wrap modulo 256. With seed 1, pixel (0, 0) is 1, 3, 11 with alpha 0 and its right
    // neighbour is 8, 3, 12 with alpha 1.
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = 0; x < size.width; ++x)
            pattern.GetRow(y)[x] =
                YColor(uint8_t(x * 7 + seed), uint8_t(y * 5 + seed * 3), uint8_t((x ^ y) + seed * 11), uint8_t(x + y));
    return pattern;
}

void X11Test::SetUp()
{
    if (NoDisplayToTestOn())
        GTEST_SKIP() << "needs a display: run under xvfb-run -a (tools/test.sh does)";
    display_ = OpenDisplayPatiently();
    ASSERT_NE(display_, nullptr) << "cannot open the X display";
    GetWindowsSettings().gpuAcceleration = YGPUMode::Disabled;
    std::unique_ptr<YWindowSystemX11> system = YWindowSystemX11::Open();
    ASSERT_NE(system, nullptr);
    // The plain pointer is taken before the move, which leaves the unique_ptr null; the manager
    // owns the system from then on.
    system_ = system.get();
    manager_.SetWindowSystemObject(std::move(system));
    system_->Initialize(manager_);
    YWindowsCore::SetInstance(&manager_);
    YEditorView::SetMessageObserver(
        [this](const YControl& window, const YControlMessage& message) {
            sent_.push_back({&window, message});
        });
}

void X11Test::TearDown()
{
    // The observer captures this fixture and the instance points into it, so both are unset before
    // the fixture is destroyed.
    YEditorView::SetMessageObserver(nullptr);
    YWindowsCore::SetInstance(nullptr);
    // TearDown also runs after a skipped or failed SetUp, when no connection may have been opened.
    if (display_)
        XCloseDisplay(display_);
    GetWindowsSettings().gpuAcceleration = YGPUMode::Full;
    GetWindowsSettings().gpuAccelerationChosen = false;
}

void X11Test::OpenWindow(YControl& root, YPoint position, YSize size, bool embedded)
{
    root.CreateWindowLock();
    root.SetPosition(position);
    root.SetSizeValue(size);
    system_->CreateWindow(root, root.GetCaption(), 0, position, size, embedded);
    root.EditFlags().window = true;
    root.EditFlags().embedded = embedded;
    // Shown in the control core, so that it paints.
    root.EditFlags().visible = true;
    root.UpdatePosition();
    manager_.AddWindow(&root);
}

void X11Test::ShowAndWait(YControl& root)
{
    system_->ShowWindow(root);
    const unsigned long id = system_->GetViewWindowId(root);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // The record is looked up anew at each check, and a missing one counts as not mapped
            // yet.
            const YX11Window* record = system_->GetConnection().Find(id);
            return record && record->mapped;
        }));
}

bool X11Test::RunUntil(const std::function<bool()>& done, int64_t timeoutMs)
{
    return system_->RunLoopUntil(done, timeoutMs);
}

void X11Test::RunFor(int64_t milliseconds)
{
    const int64_t end = NowMs() + milliseconds;
    // The predicate is meant to end the loop, so the time-out lies 100 ms behind it: RunFor(50)
    // stops at 50 ms, with 150 as the limit.
    system_->RunLoopUntil([&] { return NowMs() >= end; }, milliseconds + 100);
}

void X11Test::Settle()
{
    XSync(display_, False);
    // The events the requests caused are in the system's queue once the
    // server has answered its own round trip.
    XSync(system_->GetConnection().GetDisplay(), False);
    system_->ProcessEvents();
    GetMainLoop().RunDue();
}

YBitmap X11Test::ReadScreen(unsigned long window, int32_t width, int32_t height)
{
    YBitmap result(width, height);
    // The server refuses this for a window that is not viewable or reaches off the screen, so a
    // window is mapped before it is read. A null image gives back the bitmap as constructed, at
    // the size asked for.
    XImage* image = XGetImage(display_, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return result;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            YColor& c = result.GetRow(y)[x];
            // Each mask is shifted down by its trailing zeros: with red mask 0xff0000, pixel
            // 0x123456 gives 0x120000 >> 16 = 0x12.
            c.r = uint8_t((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            c.g = uint8_t((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            c.b = uint8_t((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            c.a = 255;
        }
    XDestroyImage(image);
    return result;
}

std::vector<YControlMessage> X11Test::SentTo(const YControl& window) const
{
    std::vector<YControlMessage> messages;
    for (const auto& [to, message] : sent_)
        if (to == &window)
            messages.push_back(message);
    return messages;
}
