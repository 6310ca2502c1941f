#pragma once

#include <cstdint>
#include <functional>

#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YControlMessage.h"
#include "gui/window/YEditorViewKeys.h"

class YControl;
class YStringList;

// What every platform's editor view does with the input it receives, once
// the platform has said which button, key, modifiers and place: it turns it
// into the framework's message records and hands them to the window's root
// control, keeps blocked windows quiet while a modal window runs (a click
// there brings the modal window forward, closing it first when it closes on
// outside clicks), gives the control its new size when the view's frame
// changes and passes dropped files on. The platform's shim keeps the native
// side (windows, cursors, drag protocols) to itself.
//
// Entered from native event handlers: every operation catches what the
// control core throws. GUI thread only.
class YEditorView
{
public:
    // Buttons as platforms number them.
    enum class Button : int32_t
    {
        Left = 0,
        Right = 1,
        Middle = 2,
    };

    explicit YEditorView(YControl& window) noexcept : control_(&window) {}
    YEditorView(const YEditorView&) = delete;
    YEditorView& operator=(const YEditorView&) = delete;

    // Sees every message record a view hands to its window, before the
    // control core routes it (tests and diagnostics); empty: none.
    using MessageObserver = std::function<void(const YControl& window, const YControlMessage& message)>;
    static void SetMessageObserver(MessageObserver observer);

    // Marks a window as the one in action while the scope lives (its input
    // is handled, or one of its ticks runs): what that starts belongs to the
    // editor the window is part of. Scopes nest; a window that dies meanwhile
    // reads as none.
    class InAction
    {
    public:
        explicit InAction(YControl* window) noexcept;
        ~InAction();
        InAction(const InAction&) = delete;
        InAction& operator=(const InAction&) = delete;

    private:
        YControlLink window_;
        InAction* outer_;
        friend class YEditorView;
    };
    // The window of the innermost scope; null when none is in action.
    static YControl* GetWindowInAction() noexcept;

    // The window the view shows; null once forgotten.
    YControl* GetControl() const noexcept { return control_; }
    // The view is being torn down: later input is ignored.
    void Forget() noexcept { control_ = nullptr; }

    // Non-zero when handled. A click count of 2 sends the button's double
    // click first and the plain press only when that was not taken; the
    // framework's queued events are delivered after a left press.
    int32_t ButtonDown(Button button, int32_t clickCount, YPoint point, const YViewModifierState& state);
    int32_t ButtonUp(Button button, YPoint point, const YViewModifierState& state);
    int32_t PointerMoved(YPoint point, const YViewModifierState& state);
    // 120 per wheel step; a delta of 0 sends nothing and is not handled.
    int32_t Wheel(YPoint point, int32_t delta, const YViewModifierState& state);
    // Kind KeyDown or KeyUp; false lets the host have the key.
    bool Key(YMessageKind kind, const YViewKeyStroke& stroke, YPoint point, const YViewModifierState& state);
    // The pointer entered the view: the control core shows its cursor unless
    // a modal window blocks the window.
    void PointerEntered();
    // Activation message with flag 1 (activated) or 0, naming the window
    // that becomes active when it is known; the control's answer.
    int32_t Activation(bool active, YControl* newlyActive = nullptr);
    // Files dropped on the view; true when a control took them.
    bool DropFiles(const YStringList& paths);
    // The view's frame has the new size: the control takes it.
    void FrameResized(YSize size);

private:
    int32_t ProcessMouse(YMessageKind kind, YPoint point, const YViewModifierState& state, int32_t wheel);
    int32_t Send(const YControlMessage& message);

    YControl* control_;
};
