#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/YString.h"
#include "gui/control/YControlMessage.h"
#include "gui/control/content/YMainLoopClock.h"
#include "gui/window/YWindowSystemBase.h"

// A window system without a display, for tests and for painting screenshots:
// a window is a record with its back bitmap, the region the control core
// asked to refresh and the cursor it showed last; the pointer, the modifier
// keys and the clock are the system's own. Tests queue input as the message
// records the control core expects (mouse, keys, wheel, activation, dropped
// files) and waits in virtual time; ProcessEvents delivers them, a modal
// loop runs over them until EndModal, and PumpMessagesFor advances the
// virtual clock, so waiting costs no real time. GUI thread only.
class YWindowSystemHeadless final : public YWindowSystemBase
{
public:
    struct Options
    {
        uint32_t capabilities = YWindowSystemCapability::ReportsMouseLeave | YWindowSystemCapability::LiveResize;
        YRect workArea{0, 0, 1919, 1079};
        // Runs the library's main loop on this system's virtual clock.
        bool virtualTime = true;
    };

    // What the system keeps of one window.
    class Window final : public YWindowDescriptor
    {
    public:
        using YWindowDescriptor::YWindowDescriptor;

        YRect screenRect = kEmptyRect; // free windows; embedded ones only keep their size
        YString title;
        bool visible = false;
        bool active = false;
        bool captured = false;
        bool windowCaptured = false;
        void* parentView = nullptr;
        YControl* owner = nullptr;
        // Everything asked to be refreshed since the last paint (bounding box,
        // inclusive).
        YRect dirtyRegion = kEmptyRect;
        // The last standard cursor shown; none after a reset or a custom
        // cursor.
        std::optional<YStdCursor> standardCursor;
        YCursor* customCursor = nullptr;
        YRect dragFrame = kEmptyRect;
        bool dragFrameShown = false;
        bool modalRunning = false;
        bool modalEnded = false;
        int32_t paintCount = 0;
        int32_t realizedCount = 0;
        bool hasShape = false;

        // The standard cursor shown as what it is; none after a reset or a
        // custom cursor.
        std::optional<YStdCursor> ShownCursor() const noexcept { return standardCursor; }
    };

    YWindowSystemHeadless();
    explicit YWindowSystemHeadless(const Options& options);
    ~YWindowSystemHeadless() override;

    // ---- Test interface ----------------------------------------------------------
    YVirtualClock& GetClock() noexcept { return clock_; }
    Window* GetRecord(const YControl& window) const noexcept;
    // The pointer moves to the window point (the events of the mouse kinds).
    void InjectMouse(YControl& window, YMessageKind kind, YPoint point, uint8_t modifiers = 0);
    void InjectWheel(YControl& window, YPoint point, int32_t delta, uint8_t modifiers = 0);
    // Kinds KeyDown, KeyUp and Character.
    void InjectKey(YControl& window, YMessageKind kind, uint32_t key, char16_t character = 0, uint8_t modifiers = 0);
    // A deactivation may name the window that becomes active.
    void InjectActivation(YControl& window, bool active, YControl* newlyActive = nullptr);
    void InjectFileDrop(YControl& window, YPoint point, const std::vector<YString>& paths);
    // The script waits: delivering this entry advances virtual time.
    void InjectWait(int64_t milliseconds);
    // The script acts as the user would on a window that does not exist
    // yet (a modal window built by the code under test): delivering this
    // entry runs the action.
    void InjectAction(std::function<void()> action);
    int32_t GetPendingInputCount() const noexcept { return int32_t(input_.size()); }
    // Delivers the queued input, runs the timers for the milliseconds of
    // virtual time, then hands the window's dirty region to the system and
    // paints what it asks for.
    void PumpMessagesFor(YControl& window, int64_t milliseconds);
    // A copy of the window's back bitmap as painted last.
    bool GrabWindowImage(YControl& window, YBitmap& target);
    // Moves the pointer to a screen point.
    void SetPointer(YPoint screenPoint) noexcept { pointer_ = screenPoint; }

    // ---- YWindowSystem -----------------------------------------------------------
    uint32_t GetCapabilities() override { return options_.capabilities; }
    void GetDescription(YWindowSystemDescription& description) override;
    void OnWindowRealized(YControl& window) override;
    void PrepareChangeStyle(YControl& window) override;
    void SetOwnerWindow(YControl& window, YControl* owner) override;
    void AttachView(YControl& window, void* parentView) override;
    void* GetNativeWindow(YControl& window) override;
    void* GetView(YControl& window) override;
    bool IsWindowVisible(YControl& window) override;
    void SetWindowTitle(YControl& window) override;
    void SetWindowPosition(YControl& window, YPoint position) override;
    void SetWindowSize(YControl& window, const YRect& rect) override;
    void SetWindowShape(YControl& window, const YAlphaMask& shape) override;
    YRect GetWindowRect(YControl& window) override;
    void MinimizeWindow(YControl& window) override;
    bool IsWindowMinimized(YControl& window) override;
    void ShowWindow(YControl& window) override;
    void CloseWindow(YControl& window) override;
    int32_t ActivateWindow(YControl& window) override;
    YControl* GetControlUnderMouse() override { return nullptr; }
    int32_t ProcessEvents() override;
    // Delivers the queued input one entry at a time until EndModal; input
    // that runs out first closes the window as the user would, with 2.
    void RunModal(YControl& window) override;
    void DrawDragFrame(YControl& window, const YRect& rect, bool show) override;
    void InvalidateRect(YControl& window, const YRect& rect) override;
    void UpdateWindow(YControl& window) override;
    void CaptureMouse(YControl& window, bool on) override;
    void ResetCursor(YControl& window) override;
    YPoint GetMousePosition() override { return pointer_; }
    bool SetMousePosition(YControl& window, YPoint point) override;
    void SetWindowCapture(YControl& window, bool on) override;
    uint8_t GetModifierKeys() override { return modifiers_; }

protected:
    YRect QueryWorkArea() override { return options_.workArea; }
    std::unique_ptr<YWindowDescriptor> CreateDescriptor(YControl& window, const YString& title, int32_t windowKind,
                                                        YPoint position, YSize size, bool embedded) override;
    void DestroyNativeWindow(YWindowDescriptor& descriptor) override;
    void Deminimize(YWindowDescriptor&) override {}
    std::unique_ptr<YNativeCursor> CreateNativeCursor(YCursor& cursor) override;
    void ShowNativeCursor(YWindowDescriptor& descriptor, YCursor& cursor, YNativeCursor& native) override;
    void ShowStandardCursor(YWindowDescriptor& descriptor, YStdCursor standardCursor) override;
    YPoint QueryPointerInWindow(YWindowDescriptor& descriptor) override;
    void PresentBackBuffer(YWindowDescriptor& descriptor, const YRect& rect) override;
    void StopModalLoop(YWindowDescriptor& descriptor) override;

private:
    struct Input
    {
        enum class Kind
        {
            Message,
            FileDrop,
            Wait,
            Action,
        } kind = Kind::Message;
        YControl* window = nullptr;
        YControlMessage message;
        std::vector<YString> paths;
        int64_t waitMs = 0;
        std::function<void()> action;
    };

    void Queue(Input input);
    // The screen point of a window point.
    YPoint ToScreen(const YControl& window, YPoint point) const;
    void Deliver(const Input& input);
    // Drops the queued input of a window that goes.
    void ForgetWindow(const YControl& window) noexcept;

    Options options_;
    YVirtualClock clock_;
    YPoint pointer_;
    uint8_t modifiers_ = 0;
    std::deque<Input> input_;
};
