#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "sdk/glx/YGLXViewContexts.h"

struct _XDisplay;
class YX11Window;

// An X resource id (window, cursor, atom), as Xlib's XID.
using YXID = unsigned long;

// The atoms the window system speaks with the server and other clients.
struct YX11Atoms
{
    YXID wmProtocols = 0;
    YXID wmDeleteWindow = 0;
    YXID netWmName = 0;
    YXID utf8String = 0;
    YXID netWorkArea = 0;
    YXID netCurrentDesktop = 0;
    YXID motifWmHints = 0;
    YXID wmState = 0;
    YXID netWmMoveResize = 0;
    YXID netSupported = 0;
    YXID netSupportingWmCheck = 0;
    YXID xdndAware = 0;
    YXID xdndEnter = 0;
    YXID xdndPosition = 0;
    YXID xdndStatus = 0;
    YXID xdndLeave = 0;
    YXID xdndDrop = 0;
    YXID xdndFinished = 0;
    YXID xdndSelection = 0;
    YXID xdndTypeList = 0;
    YXID xdndActionCopy = 0;
    YXID textUriList = 0;
    YXID dropData = 0;
};

// The window system's connection to the X server, shared by the window
// records, which may outlive the window system: the display, its atoms, the
// hidden holder window that keeps detached views alive, the cursors of the
// cursor font, the shared OpenGL context, and the table from X window ids to
// window records. A broken connection (the server went away) is marked, not
// fatal: Xlib is told not to end the process. GUI thread only.
class YX11Connection
{
public:
    // Null, with the reason, when the display cannot be opened.
    static std::shared_ptr<YX11Connection> Open(const char* displayName, std::string& error);
    ~YX11Connection();
    YX11Connection(const YX11Connection&) = delete;
    YX11Connection& operator=(const YX11Connection&) = delete;

    _XDisplay* GetDisplay() const noexcept { return display_; }
    int GetScreen() const noexcept { return screen_; }
    YXID GetRootWindow() const noexcept { return root_; }
    int GetFileDescriptor() const noexcept;
    const YX11Atoms& GetAtoms() const noexcept { return atoms_; }
    bool IsBroken() const noexcept { return broken_; }

    // An unmapped top-level window that detached views live in; it exists
    // while some view holds it, so no window of ours outlives the views.
    YXID GetHolderWindow() const noexcept { return holder_; }
    void HoldHolderWindow();
    void ReleaseHolderWindow() noexcept;
    // Whether the server shares image memory with this process (MIT-SHM).
    bool HasSharedMemory() const noexcept { return sharedMemory_; }
    // After a failed attach, images go through the connection.
    void DisableSharedMemory() noexcept { sharedMemory_ = false; }

    // Whether a window manager that speaks the extended hints runs now, and
    // whether it offers the request (an atom such as _NET_WM_MOVERESIZE);
    // asked anew each time, since one may start or stop meanwhile.
    bool HasWindowManager() const { return WindowManagerSupports(0); }
    bool WindowManagerSupports(YXID request) const;

    // A cursor of the cursor font, made once and kept with the connection.
    YXID GetFontCursor(unsigned int shape);

    // The shared OpenGL visual and root context, created at the first call;
    // null when OpenGL cannot be set up on this display.
    YGLXSharedContext* GetSharedGLContext();
    void ReleaseSharedGLContext() noexcept;
    // Whether OpenGL on this display would render in software (no graphics
    // device, or one of Mesa's software rasterisers), asked once.
    bool RendersGLInSoftware();

    // Window records by the X windows they receive events for (their view,
    // and the host's window they are embedded in).
    void Register(YXID window, YX11Window* record);
    void Unregister(YXID window, const YX11Window* record) noexcept;
    YX11Window* Find(YXID window) const noexcept;
    template <class Visit>
    void ForEachWindow(Visit&& visit) const
    {
        for (const auto& [id, record] : windows_)
            visit(id, *record);
    }

private:
    YX11Connection() = default;
    static void OnBroken(_XDisplay* display, void* connection);

    _XDisplay* display_ = nullptr;
    int screen_ = 0;
    YXID root_ = 0;
    YXID holder_ = 0;
    int holderUsers_ = 0;
    bool broken_ = false;
    bool sharedMemory_ = false;
    YX11Atoms atoms_;
    std::unordered_map<unsigned int, YXID> fontCursors_;
    std::unique_ptr<YGLXSharedContext> glContext_;
    bool glTried_ = false;
    int softwareGL_ = -1; // unknown until asked
    std::unordered_map<YXID, YX11Window*> windows_;
};

// Catches the X protocol errors of the requests made on one connection
// during its life (the default handler would end the process): the
// outermost trap installs a handler for the connection's display, and on
// leaving waits for the server's answers and puts the previous handler
// back. Errors of other displays go on to the previous handler. GUI thread.
class YX11ErrorTrap
{
public:
    explicit YX11ErrorTrap(const YX11Connection& connection) noexcept;
    ~YX11ErrorTrap();
    YX11ErrorTrap(const YX11ErrorTrap&) = delete;
    YX11ErrorTrap& operator=(const YX11ErrorTrap&) = delete;

    // Waits for the answers so far; true when any request since the trap
    // was set (or the last check) failed.
    bool Failed() noexcept;

private:
    _XDisplay* display_;
    unsigned long requestBefore_; // the display's next request when the trap was set
    int errorsBefore_;
};
