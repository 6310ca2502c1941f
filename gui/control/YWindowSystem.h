#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/content/YGuiEnumerations.h"

class YAlphaMask;
class YBitmap;
class YControl;
class YCursor;
class YDrawer;
class YWindowsCore;

// What a window system tells about itself.
struct YWindowSystemDescription
{
    int32_t reserved = 0;
    YString name;
    YString credits;
};

// Capability bits of a window system.
namespace YWindowSystemCapability
{
// The control core captures the mouse for the control under the pointer on
// every move, without testing first whether the pointer is inside it.
constexpr uint32_t ReportsMouseLeave = 1;
// Windows move and resize live; no drag frame is drawn.
constexpr uint32_t LiveResize = 2;
} // namespace YWindowSystemCapability

// The platform layer between the control core and the operating system's
// GUI. Every top-level window is a root control with the window flag; the
// control core asks the window system, through the window manager, to
// create, place, show, paint, capture and destroy its native counterpart, to
// run modal loops, to set cursors and to tell mouse positions and modifier
// keys. Screen coordinates: x right, y down from the top of the main
// screen's work area; window coordinates from the top left of the window's
// content; rectangles inclusive. Operations on a window are only called for
// a root control with the window flag. GUI (host main) thread only.
class YWindowSystem : public YObject
{
public:
    // YWindowSystemCapability bits.
    virtual uint32_t GetCapabilities() = 0;
    virtual void GetDescription(YWindowSystemDescription& description) = 0;
    virtual void Initialize(YWindowsCore& windowManager) = 0;
    // The work area of the screen that holds the control (any screen when null).
    virtual YRect GetScreenWorkArea(const YControl* control) = 0;
    // The descriptor that becomes readable when the system has events to
    // handle, for a host's run loop to watch; -1 when there is none.
    virtual int GetEventFileDescriptor() const noexcept { return -1; }

    // Creates the native window of a root control: a view, and a window
    // around it unless embedded (then the host's view holds it).
    virtual void CreateWindow(YControl& window, const YString& title, int32_t windowKind, YPoint position, YSize size,
                              bool embedded) = 0;
    virtual void DestroyWindow(YControl& window) = 0;
    virtual void OnWindowRealized(YControl& window) = 0;
    virtual void PrepareChangeStyle(YControl& window) = 0;
    virtual void SetOwnerWindow(YControl& window, YControl* owner) = 0;
    // Adds the window's view to a host view, or detaches it (null).
    virtual void AttachView(YControl& window, void* parentView) = 0;
    virtual void* GetNativeWindow(YControl& window) = 0;
    virtual void* GetView(YControl& window) = 0;
    virtual bool IsWindowVisible(YControl& window) = 0;
    virtual void SetWindowTitle(YControl& window) = 0;
    // Places the window's top-left corner on the screen.
    virtual void SetWindowPosition(YControl& window, YPoint position) = 0;
    virtual void SetWindowSize(YControl& window, const YRect& rect) = 0;
    // A drag of the window's caption starts at the point (window
    // coordinates): true when the platform's window manager moves the window
    // from here on, false when the control core is to track the drag itself.
    virtual bool BeginSystemMove(YControl& /*window*/, YPoint /*point*/) { return false; }
    virtual void SetWindowShape(YControl& window, const YAlphaMask& shape) = 0;
    // The window's screen rectangle; an embedded window's own area.
    virtual YRect GetWindowRect(YControl& window) = 0;
    // The screen rectangle the window goes back to when restored: its own
    // while it is not maximized.
    virtual YRect GetRestoredWindowRect(YControl& window) { return GetWindowRect(window); }
    virtual void MaximizeWindow(YControl& window) = 0;
    virtual void RestoreWindow(YControl& window) = 0;
    virtual void MinimizeWindow(YControl& window) = 0;
    virtual bool IsWindowMaximized(YControl& window) = 0;
    virtual bool IsWindowMinimized(YControl& window) = 0;
    virtual void ShowWindow(YControl& window) = 0;
    virtual void CloseWindow(YControl& window) = 0;
    virtual int32_t ActivateWindow(YControl& window) = 0;
    virtual YControl* GetControlUnderMouse() = 0;
    // Handles pending platform events; returns how many.
    virtual int32_t ProcessEvents() = 0;
    // Runs a nested loop until EndModal; the GUI tick keeps running.
    virtual void RunModal(YControl& window) = 0;
    // Stores the result in the window and ends its modal loop; the first
    // result stays.
    virtual void EndModal(YControl& window, YModalValue result) = 0;
    virtual void DrawDragFrame(YControl& window, const YRect& rect, bool show) = 0;
    // Marks an area of the window for repainting by the platform.
    virtual void InvalidateRect(YControl& window, const YRect& rect) = 0;
    // Paints the pending areas now.
    virtual void UpdateWindow(YControl& window) = 0;
    // The window's drawer, its clip reset to the whole window.
    virtual YDrawer* GetDrawer(YControl& window) = 0;
    // Shows the bitmap's pixels from the source point in the window's
    // rectangle (copied as they are): by default through the window's drawer;
    // a platform may put them on the screen itself.
    virtual void ShowPixels(YControl& window, const YRect& rect, const YBitmap& bitmap, YPoint source);
    virtual bool GetScreenshot(YControl& window, YBitmap& target) = 0;
    virtual void CaptureMouse(YControl& window, bool on) = 0;
    virtual void SetCursor(YControl& control, YCursor* cursor, YStdCursor standardCursor) = 0;
    virtual void ResetCursor(YControl& window) = 0;
    // The pointer on the screen.
    virtual YPoint GetMousePosition() = 0;
    // The pointer in window coordinates; (0, 0) when it is far outside.
    virtual YPoint GetMousePositionInControl(YControl& window) = 0;
    // False when moving the pointer is not offered.
    virtual bool SetMousePosition(YControl& window, YPoint point) = 0;
    virtual void SetWindowCapture(YControl& window, bool on) = 0;
    // Message modifier bits of the current event.
    virtual uint8_t GetModifierKeys() = 0;
};
