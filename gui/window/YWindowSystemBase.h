#pragma once

#include <memory>

#include "gui/control/YWindowSystem.h"
#include "gui/control/content/YTimer.h"
#include "gui/window/YWindowDescriptor.h"

// What every window system does the same way, on top of the platform's own
// operations: the native record of each window, maximizing and restoring
// with the saved rectangle, the cursor attachments, screenshots from the
// back buffer, the software paint step, and the rule that a pointer far
// outside a window reads as (0, 0). A platform implements the protected
// hooks and the operations this class leaves open. GUI thread only.
class YWindowSystemBase : public YWindowSystem
{
public:
    // A pointer farther than this outside a window is not reported.
    static constexpr int32_t kPointerReach = 10000;
    // The last standard cursor; a value past it (cast from a number) shows
    // nothing.
    static constexpr YStdCursor kLastStandardCursor = YStdCursor::Hollow;

    YWindowSystemBase();
    ~YWindowSystemBase() override;

    YWindowsCore* GetOwner() const noexcept { return owner_; }

    void Initialize(YWindowsCore& windowManager) override;
    YRect GetScreenWorkArea(const YControl* control) override;

    void CreateWindow(YControl& window, const YString& title, int32_t windowKind, YPoint position, YSize size,
                      bool embedded) override;
    void DestroyWindow(YControl& window) override;
    YRect GetRestoredWindowRect(YControl& window) override;
    void MaximizeWindow(YControl& window) override;
    void RestoreWindow(YControl& window) override;
    bool IsWindowMaximized(YControl& window) override;
    void EndModal(YControl& window, YModalValue result) override;
    YDrawer* GetDrawer(YControl& window) override;
    bool GetScreenshot(YControl& window, YBitmap& target) override;
    void SetCursor(YControl& control, YCursor* cursor, YStdCursor standardCursor) override;
    YPoint GetMousePositionInControl(YControl& window) override;

    // The view's paint step: paints the window's pending controls into its
    // back buffer (sized to the window first; a new size repaints it whole)
    // and shows the rectangle. Returns the rectangle painted.
    YRect PaintWindowRect(YControl& window, YRect rect);

    // The record of a window, or null when it has none.
    static YWindowDescriptor* FindDescriptor(const YControl& window) noexcept;

protected:
    // Marks what a paint of the rectangle covers and returns it: the whole
    // window at a new size (on its first paint, with everything building it
    // invalidated), else the rectangle within the window.
    static YRect MarkForPaint(YControl& window, const YRect& rect, bool newSize, bool first);
    // A screenshot: the back bitmap's pixels, made opaque.
    static void CopyOpaque(const YBitmap& backBuffer, YBitmap& target);
    // The work area of the main screen, taken once at Initialize.
    virtual YRect QueryWorkArea() = 0;
    virtual std::unique_ptr<YWindowDescriptor> CreateDescriptor(YControl& window, const YString& title,
                                                                int32_t windowKind, YPoint position, YSize size,
                                                                bool embedded) = 0;
    // Called before the record goes.
    virtual void DestroyNativeWindow(YWindowDescriptor& descriptor) = 0;
    virtual void Deminimize(YWindowDescriptor& descriptor) = 0;
    // The platform's cursor for a framework cursor; null when it cannot make one.
    virtual std::unique_ptr<YNativeCursor> CreateNativeCursor(YCursor& cursor) = 0;
    virtual void ShowNativeCursor(YWindowDescriptor& descriptor, YCursor& cursor, YNativeCursor& native) = 0;
    virtual void ShowStandardCursor(YWindowDescriptor& descriptor, YStdCursor standardCursor) = 0;
    // The pointer in the window's coordinates, however far outside.
    virtual YPoint QueryPointerInWindow(YWindowDescriptor& descriptor) = 0;
    // Shows the rectangle of the back buffer on the screen.
    virtual void PresentBackBuffer(YWindowDescriptor& descriptor, const YRect& rect) = 0;
    // Ends the platform's modal loop of the window.
    virtual void StopModalLoop(YWindowDescriptor& descriptor) = 0;

    // Runs the GUI tick every 25 ms while a modal loop of the platform runs.
    class ModalTick final : public YTimer
    {
    public:
        void OnTimer() override;
    };

private:
    YWindowsCore* owner_ = nullptr;
    YRect workArea_ = kEmptyRect;
};
