/*
 * Hosts an editor's window in a test: it opens a connection, puts up one top-level window at a
 * time, injects input and reads the pixels back. The constructor installs the error recorder
 * before it connects, so errors that would end the process are counted instead. Calls that change
 * the window or inject input end in a round trip to the server, so the next call finds them
 * handled. Both screenshot paths meet in ImageOf, which turns server pixels into RGBA for the PNG
 * functions, and these need no display.
 */
#include "tests/hosts/X11HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>
#include <png.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace x11host
{
namespace
{
int g_errors = 0;
std::string g_lastError;
XErrorHandler g_previous = nullptr;

// Xlib's default handler ends the process; this one returns, so the failed call just reports its
// failure and the test goes on. An error of a request without a reply arrives only when Xlib next
// reads from the server, so sync before comparing ErrorCount() values. The text is overwritten by
// each new error.
int RecordError(Display* display, XErrorEvent* event)
{
    ++g_errors;
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    g_lastError = std::string(text) + " (request " + std::to_string(event->request_code) + ")";
    return 0;
}

void InstallRecorder()
{
    // The handler belongs to the process, not to a display, so one installation serves every
    // HostWindow. The count is not reset by a new window: compare it before and after a step.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previous = XSetErrorHandler(RecordError);
}

// Waits for an event of the type on the window (a loaded server sends it
// late; the deadline only ends a wait that fails).
bool WaitFor(Display* display, Window window, int type)
{
    const auto end = std::chrono::steady_clock::now() + kWaitDeadline;
    XEvent event;
    while (std::chrono::steady_clock::now() < end)
    {
        // Takes the matching event off the queue and leaves others in place. When there is none it
        // also flushes pending requests, so the loop cannot wait for something never sent.
        if (XCheckTypedWindowEvent(display, window, type, &event))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
} // namespace

std::string DisplayFailure()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "cannot open the X display: DISPLAY is not set (run under xvfb-run -a)";
    return std::string("cannot open the X display \"") + display +
           "\": its server is gone, or another one took its number and refuses this client";
}

int ErrorCount() noexcept
{
    return g_errors;
}

std::string LastError()
{
    return g_lastError;
}

HostWindow::HostWindow()
{
    InstallRecorder();
    // A server busy with the connections a plug-in just closed may refuse
    // a new one for a moment ("resource temporarily unavailable").
    display_ = XOpenDisplay(nullptr);
    const auto end = std::chrono::steady_clock::now() + kWaitDeadline;
    // Only EAGAIN is tried again; another errno ends the loop at once with display_ still null,
    // rather than after the full deadline.
    while (!display_ && errno == EAGAIN && std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        display_ = XOpenDisplay(nullptr);
    }
}

HostWindow::~HostWindow()
{
    if (!display_)
        return;
    Destroy();
    XCloseDisplay(display_);
}

void HostWindow::Create(int32_t width, int32_t height, int32_t x, int32_t y)
{
    // One object holds one window, so an earlier one goes first and its id becomes invalid.
    Destroy();
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display_, screen);
    attributes.override_redirect = managed_ ? False : True; // else placed exactly, no window manager frame
    // This mask makes the server send the MapNotify and ConfigureNotify that WaitFor looks for;
    // without it each wait would run to its deadline.
    attributes.event_mask = StructureNotifyMask;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), x, y, unsigned(width), unsigned(height), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask,
                            &attributes);
    XStoreName(display_, window_, "Tarovine test host");
    // A window that reaches past the screen (an editor at a host's scale of
    // 2) is drawn off-screen in full as well, into a pixmap of its own that
    // the screenshot reads; the screen shows it as before.
    int event = 0;
    int error = 0;
    // Touching the edge still fits: on a screen 1280 wide, x 40 with width 1240 ends at 1280 and
    // is not redirected, while width 1241 is.
    redirected_ = (x + width > DisplayWidth(display_, screen) || y + height > DisplayHeight(display_, screen)) &&
                  XCompositeQueryExtension(display_, &event, &error);
    if (redirected_)
        XCompositeRedirectWindow(display_, window_, CompositeRedirectAutomatic);
    XMapRaised(display_, window_);
    XFlush(display_);
    WaitFor(display_, window_, MapNotify);
    Sync();
}

void HostWindow::Destroy()
{
    if (!window_)
        return;
    XDestroyWindow(display_, window_);
    // Cleared before Sync(), whose event loop then stops at once instead of asking for events of a
    // destroyed window. It also makes a second Destroy() do nothing.
    window_ = 0;
    redirected_ = false;
    Sync();
}

void HostWindow::Resize(int32_t width, int32_t height)
{
    int32_t now[2] = {};
    GetSize(now[0], now[1]);
    if (now[0] == width && now[1] == height)
        return; // no ConfigureNotify would come
    XResizeWindow(display_, window_, unsigned(width), unsigned(height));
    XFlush(display_);
    // Create and Resize end in Sync(), which empties the queue of structure events, so a
    // ConfigureNotify left from an earlier step is not taken for this one.
    WaitFor(display_, window_, ConfigureNotify);
    Sync();
}

void HostWindow::GetSize(int32_t& width, int32_t& height) const
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    width = attributes.width;
    height = attributes.height;
}

Image HostWindow::Screenshot() const
{
    if (!redirected_)
        return ScreenshotOf(window_);
    // Covers the requests of this connection only; drawing that another connection still holds in
    // its buffer is not in the picture.
    XSync(display_, False);
    // Named anew for each screenshot, because the server allocates another pixmap when the window
    // is resized and an old name would keep the old contents.
    const Pixmap contents = XCompositeNameWindowPixmap(display_, window_);
    Image image = ImageOf(contents, window_);
    // Frees only this name; the window keeps its storage.
    XFreePixmap(display_, contents);
    return image;
}

Image HostWindow::ScreenshotOf(unsigned long window) const
{
    return ImageOf(window, window);
}

// The size and visual come from the window, since a pixmap has no window attributes; the pixels
// come from the drawable. For an unredirected window both are the same id. Any failure gives an
// empty image.
Image HostWindow::ImageOf(unsigned long drawable, unsigned long window) const
{
    Image image;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes))
        return {};
    image.width = attributes.width;
    image.height = attributes.height;
    // On a window, the server refuses an area that is unmapped or reaches off the screen, which is
    // why such windows are read from the pixmap. The refusal is recorded as an X error and yields
    // null here.
    XImage* pixels =
        XGetImage(display_, drawable, 0, 0, unsigned(image.width), unsigned(image.height), AllPlanes, ZPixmap);
    if (!pixels)
        return {};
    // The window's visual gives the channels: a pixmap's image has no masks.
    const Visual& visual = *attributes.visual;
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    uint8_t* out = image.rgba.data();
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x, out += 4)
        {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            // The shifts expect 8-bit channels with red highest: pixel 0x336699 gives 0x33, 0x66,
            // 0x99.
            out[0] = uint8_t((pixel & visual.red_mask) >> 16);
            out[1] = uint8_t((pixel & visual.green_mask) >> 8);
            out[2] = uint8_t(pixel & visual.blue_mask);
            out[3] = 255;
        }
    XDestroyImage(pixels);
    return image;
}

void HostWindow::MovePointer(int32_t x, int32_t y)
{
    MovePointerIn(window_, x, y);
}

void HostWindow::MovePointerIn(unsigned long window, int32_t x, int32_t y)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTest takes root coordinates. With the window's corner at (40, 40), the point (10, 5)
    // becomes (50, 45).
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XSync(display_, False);
}

void HostWindow::Button(bool pressed)
{
    // Acts wherever the pointer is, so move it first, as Drag does. The server keeps the button
    // down until the matching release.
    XTestFakeButtonEvent(display_, 1, pressed ? True : False, CurrentTime);
    XSync(display_, False);
}

void HostWindow::Key(unsigned long keysym, bool pressed)
{
    // A keycode names a physical key, not a character: on common layouts "a" and "A" give the same
    // one, so a capital needs Shift held by a call of its own.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, KeySym(keysym)), pressed ? True : False, CurrentTime);
    XSync(display_, False);
}

std::vector<unsigned long> HostWindow::ShownTopLevelWindows() const
{
    XSync(display_, False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<unsigned long> shown;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return shown;
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes{};
        // A window may vanish after the query; its attributes then fail and it is left out. Under
        // a window manager that reparents, the root's children are its frames, so Id() may not be
        // listed.
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
            shown.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return shown;
}

void HostWindow::Sync()
{
    XSync(display_, False);
    XEvent event;
    while (window_ && XCheckWindowEvent(display_, window_, StructureNotifyMask, &event))
    {
    }
}

bool WritePng(const Image& image, const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || image.width <= 0 || image.height <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here with a nonzero value, so later failures also
    // reach this cleanup. No object with a destructor may be created below, as the jump would skip
    // it.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int32_t y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + size_t(y) * size_t(image.width) * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

Image ReadPng(const std::string& path)
{
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&read, path.c_str()))
        return {};
    // Set between the two read calls: the first fills in the size, the second converts to this
    // format, and PNG_IMAGE_SIZE depends on it.
    read.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = int32_t(read.width);
    image.height = int32_t(read.height);
    image.rgba.resize(PNG_IMAGE_SIZE(read));
    if (!png_image_finish_read(&read, nullptr, image.rgba.data(), 0, nullptr))
        return {};
    return image;
}

std::pair<int32_t, int32_t> EmbeddedWindowSize(const HostWindow& window, unsigned long* child)
{
    Display* display = window.Display();
    XSync(display, False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::pair<int32_t, int32_t> size{0, 0};
    if (XQueryTree(display, window.Id(), &root, &parent, &children, &count) && count > 0)
    {
        XWindowAttributes attributes{};
        // Children come bottom first, so this is the lowest in the stack. Without children *child
        // stays untouched, so the caller should initialise it.
        XGetWindowAttributes(display, children[0], &attributes);
        size = {attributes.width, attributes.height};
        if (child)
            *child = children[0];
    }
    if (children)
        XFree(children);
    return size;
}

std::vector<ScreenWindow> ShownTopLevelWindowPlaces(const HostWindow& window)
{
    std::vector<ScreenWindow> places;
    for (unsigned long id : window.ShownTopLevelWindows())
    {
        XWindowAttributes attributes{};
        // The parent is the root, so x and y are already screen coordinates.
        if (XGetWindowAttributes(window.Display(), id, &attributes))
            places.push_back({id, attributes.x, attributes.y, attributes.width, attributes.height});
    }
    return places;
}
} // namespace x11host
