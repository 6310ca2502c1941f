#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/window/YWindowSystemBase.h"

class YX11Clipboard;
class YX11Connection;
class YX11Window;
union _XEvent;

// The window system on an X server. A free window (dialog, menu, pop-up) is
// an undecorated top-level X window, transient for its owner's, kept when
// closed; an embedded window (the editor) is a child window that lives in
// the host's window, or in a hidden holder window while detached, so that it
// survives until the host attaches it again. Windows paint with a double-
// buffered OpenGL context per view sharing one root context when the GPU
// setting allows and OpenGL can be set up (else the whole process falls
// back to software painting, with an alert), or through the software drawer
// into the back bitmap, whose dirty rectangle is put on the screen (MIT-SHM
// when the server offers it). Input becomes message records through the
// editor view (double clicks made from press times, wheel buttons as 120
// steps, keys by the view's table); files arrive by XDND "text/uri-list".
// While the system lives, the clipboard is the X11 CLIPBOARD selection.
//
// The system starts no thread of its own: a host's run loop watches the
// connection (GetConnectionFileDescriptor) and calls ProcessEvents, its
// timer runs YMainLoop::RunDue; without a host, RunLoopUntil is the main
// loop's X11 mode (modal loops use it too). Screen coordinates are the root
// window's. GUI thread only.
class YWindowSystemX11 final : public YWindowSystemBase
{
public:
    // The system on the display (null: $DISPLAY); null when it cannot be opened.
    static std::unique_ptr<YWindowSystemX11> Open(const char* displayName = nullptr);
    ~YWindowSystemX11() override;

    // ---- The event loop --------------------------------------------------------
    // The descriptor a host's run loop watches for input of the connection.
    int GetConnectionFileDescriptor() const noexcept;
    int GetEventFileDescriptor() const noexcept override { return GetConnectionFileDescriptor(); }
    // Handles events and runs the main loop's due timers, waiting for the
    // connection with the next timer's due time as time-out, until the
    // predicate holds or the milliseconds pass (negative: no limit). True
    // when the predicate held; false also when the connection broke.
    bool RunLoopUntil(const std::function<bool()>& done, int64_t timeoutMs);
    // The server went away: windows no longer show or receive anything.
    bool IsConnectionBroken() const noexcept;
    // Releases the OpenGL visual and root context (the window module, when
    // the library is unloaded); later views make them anew.
    void ReleaseSharedOpenGLObjects() noexcept;

    // ---- Inspection (tests and diagnostics) -----------------------------------
    YX11Connection& GetConnection() const noexcept { return *connection_; }
    // The X window of a window's view; 0 when it has none.
    unsigned long GetViewWindowId(const YControl& window) const noexcept;
    bool UsesOpenGL(const YControl& window) const noexcept;
    bool UsesSharedMemory(const YControl& window) const noexcept;

    // ---- YWindowSystem -----------------------------------------------------------
    uint32_t GetCapabilities() override;
    void GetDescription(YWindowSystemDescription& description) override;
    void OnWindowRealized(YControl& window) override;
    void PrepareChangeStyle(YControl& window) override;
    void SetOwnerWindow(YControl& window, YControl* owner) override;
    // The parent is an X window id of the host; null detaches the view.
    void AttachView(YControl& window, void* parentView) override;
    // The X window id of a free window; null for an embedded one.
    void* GetNativeWindow(YControl& window) override;
    // The X window id of the window's view, made first when missing.
    void* GetView(YControl& window) override;
    bool IsWindowVisible(YControl& window) override;
    void SetWindowTitle(YControl& window) override;
    void SetWindowPosition(YControl& window, YPoint position) override;
    void SetWindowSize(YControl& window, const YRect& rect) override;
    // The window manager's move (_NET_WM_MOVERESIZE) where one offers it.
    bool BeginSystemMove(YControl& window, YPoint point) override;
    void SetWindowShape(YControl& window, const YAlphaMask& shape) override;
    YRect GetWindowRect(YControl& window) override;
    void MinimizeWindow(YControl& window) override;
    bool IsWindowMinimized(YControl& window) override;
    void ShowWindow(YControl& window) override;
    void CloseWindow(YControl& window) override;
    int32_t ActivateWindow(YControl& window) override;
    YControl* GetControlUnderMouse() override { return nullptr; }
    int32_t ProcessEvents() override;
    void RunModal(YControl& window) override;
    void DrawDragFrame(YControl& window, const YRect& rect, bool show) override;
    void InvalidateRect(YControl& window, const YRect& rect) override;
    void UpdateWindow(YControl& window) override;
    YDrawer* GetDrawer(YControl& window) override;
    void ShowPixels(YControl& window, const YRect& rect, const YBitmap& bitmap, YPoint source) override;
    bool GetScreenshot(YControl& window, YBitmap& target) override;
    void CaptureMouse(YControl& window, bool on) override;
    void ResetCursor(YControl& window) override;
    YPoint GetMousePosition() override;
    bool SetMousePosition(YControl& window, YPoint point) override;
    void SetWindowCapture(YControl& window, bool on) override;
    uint8_t GetModifierKeys() override;

protected:
    YRect QueryWorkArea() override;
    std::unique_ptr<YWindowDescriptor> CreateDescriptor(YControl& window, const YString& title, int32_t windowKind,
                                                        YPoint position, YSize size, bool embedded) override;
    void DestroyNativeWindow(YWindowDescriptor& descriptor) override;
    void Deminimize(YWindowDescriptor& descriptor) override;
    std::unique_ptr<YNativeCursor> CreateNativeCursor(YCursor& cursor) override;
    void ShowNativeCursor(YWindowDescriptor& descriptor, YCursor& cursor, YNativeCursor& native) override;
    void ShowStandardCursor(YWindowDescriptor& descriptor, YStdCursor standardCursor) override;
    YPoint QueryPointerInWindow(YWindowDescriptor& descriptor) override;
    void PresentBackBuffer(YWindowDescriptor& descriptor, const YRect& rect) override;
    void StopModalLoop(YWindowDescriptor& descriptor) override;

private:
    // Paints the windows' pending areas once the current event is done.
    class PaintTimer final : public YTimer
    {
    public:
        explicit PaintTimer(YWindowSystemX11& system) noexcept : system_(system) {}
        void OnTimer() override;

    private:
        YWindowSystemX11& system_;
    };

    explicit YWindowSystemX11(std::shared_ptr<YX11Connection> connection);
    static YX11Window* GetRecord(const YControl& window) noexcept;
    // The clipboard in use when it is this connection's X11 selection.
    YX11Clipboard* FindClipboard() const noexcept;

    // The view's X window and, when the GPU setting allows, its OpenGL
    // context; a failed OpenGL set-up switches the process to software.
    void CreateWindowView(YX11Window& record, YPoint position, YSize size);
    void SetUpOpenGL(YX11Window& record);
    void SwitchToSoftwarePainting(const YString& reason);
    void PaintPendingWindows();
    void Paint(YX11Window& record);
    void PaintWithOpenGL(YX11Window& record, const YRect& rect);
    void SetTitle(YX11Window& record, const YString& title);
    // Following the host's window (YWindowSystemX11Host.cpp). The client
    // window that holds a window's view: the one a window manager manages,
    // never its frame, else the top-level one.
    unsigned long FindTopLevelWindow(const YX11Window& record) const;
    // Watches the host's top-level window of an embedded view besides its
    // parent, and brings the editor's windows in line with it.
    void WatchHostWindow(YX11Window& record);
    bool IsHostWindowWatched(unsigned long window) const;
    // A watched host window was mapped or unmapped.
    void HostWindowMapped(unsigned long window);
    // The windows the editor owns leave the screen while the host's window
    // does not show the editor, and come back when it does again.
    void FollowHostWindow(YX11Window& record);

    // Events (YWindowSystemX11Events.cpp).
    void HandleEvent(_XEvent& event);
    void HandleButton(YX11Window& record, _XEvent& event);
    void HandleKey(YX11Window& record, _XEvent& event);
    void HandleStructure(YX11Window& record, _XEvent& event);
    void HandleClientMessage(YX11Window& record, _XEvent& event);
    void HandleCloseRequest(YX11Window& record);
    // The window of ours that has the keyboard now, other than the one
    // losing it; null for a window of another client or none.
    YControl* FindFocusedWindow(const YX11Window& losing) const;
    // XDND (YX11DragAndDrop.cpp).
    void HandleDragMessage(YX11Window& record, _XEvent& event);
    void HandleDropData(YX11Window& record, _XEvent& event);
    void FinishDrop(YX11Window& record, bool accepted);
    void SendToDragSource(YX11Window& record, unsigned long type, long l1, long l2, long l3, long l4);

    std::shared_ptr<YX11Connection> connection_;
    PaintTimer paintTimer_{*this};
};
