#pragma once

// A window manager core with the X11 window system on the display of
// $DISPLAY (tools/test.sh runs these tests under xvfb-run -a), and a second
// connection of the test's own that plays the user (XTest input), the host
// (foreign windows to embed into) and the screen (XGetImage read-back).
// Without a display the tests are skipped, unless YTEST_REQUIRE_DISPLAY=1
// asks for them to fail instead.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/YAlertResponder.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/window/YEditorView.h"
#include "gui/window/x11/YWindowSystemX11.h"

struct _XDisplay;

// A root control that records what reaches it and answers as told, and
// paints the pattern of its seed (none while negative).
class X11RecordingWindow : public YControl
{
public:
    explicit X11RecordingWindow(const char* identifier) : YControl(nullptr, identifier) {}
    int32_t ProcessMessage(const YControlMessage& message) override { return answer ? answer(message) : 1; }
    bool DropFiles(const YStringList& paths) override;
    void Paint(YDrawer& drawer) override;
    std::function<int32_t(const YControlMessage&)> answer;
    std::vector<std::string> droppedFiles;
    int32_t patternSeed = -1;
};

// A pattern where neighbouring pixels differ (alpha too), at the size.
YBitmap MakePattern(YSize size, int32_t seed);

// Records alerts instead of showing them, while it lives.
class AlertRecorder final : public YAlertResponder
{
public:
    AlertRecorder() { previous_ = SetAlertResponder(this); }
    ~AlertRecorder() override { SetAlertResponder(previous_); }
    void ShowAlert(const YString& text) override { alerts.push_back(text.ToStdString()); }
    std::vector<std::string> alerts;

private:
    YAlertResponder* previous_ = nullptr;
};

class X11Test : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What creating a native window does to a root (the control core's
    // part), then the window system's record.
    void OpenWindow(YControl& root, YPoint position, YSize size, bool embedded = false);
    // Shows a free window and waits until the server has mapped it.
    void ShowAndWait(YControl& root);
    // Runs the X11 main loop until the predicate holds; the generous bound
    // only ends a wait that fails (a loaded machine maps and paints late).
    bool RunUntil(const std::function<bool()>& done, int64_t timeoutMs = 30000);
    // Handles events and timers for a while.
    void RunFor(int64_t milliseconds);
    // Waits until the test connection's requests have reached the server and
    // the window system has handled what they caused.
    void Settle();

    // The window's image on the screen, as R, G, B, 255.
    YBitmap ReadScreen(unsigned long window, int32_t width, int32_t height);
    // The window paints the pattern of the seed from now on (nothing is
    // invalidated).
    static void PaintPattern(X11RecordingWindow& window, int32_t seed) { window.patternSeed = seed; }
    // What the views sent to a window, in order (the editor view's boundary).
    std::vector<YControlMessage> SentTo(const YControl& window) const;
    void ClearSent() { sent_.clear(); }

    _XDisplay* display_ = nullptr; // the test's own connection
    YWindowsCore manager_;
    YWindowSystemX11* system_ = nullptr;
    std::vector<std::pair<const YControl*, YControlMessage>> sent_;
};
