#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

// The test hosts' own X11 side: a connection of their own to $DISPLAY, a
// top-level window that an editor embeds into, read-back of what the window
// shows (XGetImage, the embedded editor included; a window larger than the
// screen is read whole from its Composite pixmap), pointer drags injected
// with XTest, and a record of every X error in the process (any display).
// One thread.
namespace x11host
{
// How long a test host waits for what a server does (late on a loaded
// machine) before the wait counts as failed.
inline constexpr std::chrono::seconds kWaitDeadline{30};

struct Image
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba; // rows top-down, alpha 255

    bool operator==(const Image&) const = default;
};

// Why no connection to $DISPLAY could be opened, for a test's failure.
std::string DisplayFailure();

// The X errors of the process since the recorder started; installed once.
int ErrorCount() noexcept;
std::string LastError();

class HostWindow
{
public:
    // Opens the connection; IsOpen() is false without a display (every other
    // call needs one).
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool IsOpen() const noexcept { return display_ != nullptr; }
    _XDisplay* Display() const noexcept { return display_; }

    // Whether the windows Create makes are left to a window manager (framed,
    // placed by it) instead of being placed exactly; off by default.
    void SetManaged(bool managed) noexcept { managed_ = managed; }
    // A mapped top-level window of the size at (x, y) on the screen; waits
    // until the server shows it.
    void Create(int32_t width, int32_t height, int32_t x = 40, int32_t y = 40);
    void Destroy();
    unsigned long Id() const noexcept { return window_; }
    // Resizes the window and waits until the server did.
    void Resize(int32_t width, int32_t height);
    void GetSize(int32_t& width, int32_t& height) const;

    // What the window shows now, also where it reaches past the screen.
    Image Screenshot() const;
    // What another window of the screen (an editor's own top-level one) shows.
    Image ScreenshotOf(unsigned long window) const;
    // The top-level windows of every client that the screen shows, bottom first.
    std::vector<unsigned long> ShownTopLevelWindows() const;
    // The pointer pressed at (x0, y0), moved to (x1, y1) in steps, released
    // there (window coordinates); pump runs between the steps, so the
    // editor sees each.
    template <class Pump>
    void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pump&& pump)
    {
        constexpr int kSteps = 8;
        MovePointer(x0, y0);
        pump();
        Button(true);
        pump();
        for (int step = 1; step <= kSteps; ++step)
        {
            MovePointer(x0 + (x1 - x0) * step / kSteps, y0 + (y1 - y0) * step / kSteps);
            pump();
        }
        Button(false);
        pump();
    }
    void MovePointer(int32_t x, int32_t y);
    // The same in another window's coordinates.
    void MovePointerIn(unsigned long window, int32_t x, int32_t y);
    void Button(bool pressed);
    // Presses or releases the key of the keysym (a modifier held for a click).
    void Key(unsigned long keysym, bool pressed);
    // Waits until the server handled every request of this connection and
    // drops the window's own events.
    void Sync();

private:
    // The pixels of the drawable, the window's size.
    Image ImageOf(unsigned long drawable, unsigned long window) const;

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    // Drawn into an off-screen pixmap (it is larger than the screen).
    bool redirected_ = false;
    bool managed_ = false;
};

// A top-level window the server shows, in screen coordinates.
struct ScreenWindow
{
    unsigned long id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
// Every client's top-level windows the server shows, with their places.
std::vector<ScreenWindow> ShownTopLevelWindowPlaces(const HostWindow& window);
// The size of the first child window the host's window holds (the
// plug-in's embedded window), and that child's id when asked; 0 × 0
// without one.
std::pair<int32_t, int32_t> EmbeddedWindowSize(const HostWindow& window, unsigned long* child = nullptr);
// Writes the image as an 8-bit RGBA PNG; false when it cannot.
bool WritePng(const Image& image, const std::string& path);
// Reads an 8-bit PNG as RGBA; empty when it cannot.
Image ReadPng(const std::string& path);
} // namespace x11host
