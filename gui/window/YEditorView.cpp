/*
 * Translates a platform view's input into control messages for one control. Mouse events pass
 * through ProcessMouse, which handles blocking by modal windows, and keys through Key; both end in
 * Send, as does Activation. Send marks the control as the window in action, shows the message to
 * the observer and dispatches it. File drops and resizing call the control directly. The observer
 * and the chain of actions are static, so all views share them.
 */
#include "gui/window/YEditorView.h"

#include "framework/core/YEventProcessor.h"
#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControl.h"

namespace
{
// The three tables are indexed by size_t(button), so they must keep the same order as each other
// and as the Button enumeration: left, right, middle.
constexpr YMessageKind kDownKinds[] = {YMessageKind::LeftDown, YMessageKind::RightDown, YMessageKind::MiddleDown};
constexpr YMessageKind kUpKinds[] = {YMessageKind::LeftUp, YMessageKind::RightUp, YMessageKind::MiddleUp};
constexpr YMessageKind kDoubleKinds[] = {YMessageKind::LeftDoubleClick, YMessageKind::RightDoubleClick,
                                         YMessageKind::MiddleDoubleClick};

bool IsButtonRelease(YMessageKind kind) noexcept
{
    return kind == YMessageKind::LeftUp || kind == YMessageKind::RightUp || kind == YMessageKind::MiddleUp;
}

bool IsDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// Returns a reference to the pointer so that the constructor and destructor can relink the chain.
// There is one chain for the whole process, not one per thread.
YEditorView::InAction*& InnermostInAction() noexcept
{
    static YEditorView::InAction* innermost = nullptr;
    return innermost;
}

YEditorView::MessageObserver& Observer()
{
    static YEditorView::MessageObserver observer;
    return observer;
}
} // namespace

void YEditorView::SetMessageObserver(MessageObserver observer)
{
    Observer() = std::move(observer);
}

// outer_ remembers the previous innermost action before this one takes its place. When dispatching
// for window A leads to a message for window B, B is in action until its object is destroyed, and
// then A is again. The objects must therefore be destroyed in reverse order of construction.
YEditorView::InAction::InAction(YControl* window) noexcept : window_(window), outer_(InnermostInAction())
{
    InnermostInAction() = this;
}

YEditorView::InAction::~InAction()
{
    InnermostInAction() = outer_;
}

YControl* YEditorView::GetWindowInAction() noexcept
{
    const InAction* innermost = InnermostInAction();
    return innermost ? innermost->window_.Get() : nullptr;
}

int32_t YEditorView::Send(const YControlMessage& message)
{
    // Read once, so the action, the observer and the dispatch all use the same control even if a
    // handler changes control_. Callers check for null first.
    YControl* control = control_;
    const InAction inAction(control);
    if (const MessageObserver& observer = Observer())
        observer(*control, message);
    return YGuarded("YEditorView::DispatchMessage", 0, [&] { return control->DispatchMessage(message); });
}

int32_t YEditorView::ProcessMouse(YMessageKind kind, YPoint point, const YViewModifierState& state, int32_t wheel)
{
    if (!control_)
        return 1;
    return YGuarded("YEditorView::ProcessMouseEvent", 1,
                    [&]() -> int32_t
                    {
                        YControl* modal = control_->GetActiveModalWindow();
                        // A release passes even when a modal window is up, so a control that got
                        // the press before the modal window opened also gets the matching release.
                        if (!modal || IsButtonRelease(kind))
                        {
                            // A wheel event without movement is reported as unhandled and never
                            // reaches the control.
                            if (kind == YMessageKind::Wheel && wheel == 0)
                                return 0;
                            YControlMessage message;
                            message.kind = kind;
                            message.x = point.x;
                            message.y = point.y;
                            message.modifiers = TranslateModifierFlags(state, kind);
                            message.wheel = wheel;
                            return Send(message);
                        }
                        // A modal window blocks this one: motion is dropped, a
                        // click brings the modal window forward.
                        if (kind == YMessageKind::MouseMove)
                            return 1;
                        // A window of this kind is cancelled by the click or wheel event outside
                        // it. The modal window is then looked up again, since another may remain
                        // and need activating. The event itself is used up either way and is not
                        // passed to this control.
                        if (modal->Flags().closeWhenInactive)
                        {
                            modal->CloseWindow(YModalValue::Cancel);
                            modal = control_->GetActiveModalWindow();
                            if (!modal)
                                return 1;
                        }
                        modal->ActivateWindow();
                        return 1;
                    });
}

int32_t YEditorView::ButtonDown(Button button, int32_t clickCount, YPoint point, const YViewModifierState& state)
{
    const size_t index = size_t(button);
    int32_t handled = 0;
    // A double click is offered as such first and, when the control returns 0, sent again as an
    // ordinary press. A click count of 3 goes straight to the ordinary press.
    if (clickCount == 2)
        handled = ProcessMouse(kDoubleKinds[index], point, state, 0);
    if (!handled)
        handled = ProcessMouse(kDownKinds[index], point, state, 0);
    // control_ is tested again because handling the press may have cleared it.
    if (button == Button::Left && control_)
        YGuardedVoid("YEditorView::ProcessEvents",
                     []
                     {
                         if (YEventProcessor* processor = GetGlobalEventProcessor())
                             processor->ProcessEvents();
                     });
    return handled;
}

int32_t YEditorView::ButtonUp(Button button, YPoint point, const YViewModifierState& state)
{
    return ProcessMouse(kUpKinds[size_t(button)], point, state, 0);
}

int32_t YEditorView::PointerMoved(YPoint point, const YViewModifierState& state)
{
    return ProcessMouse(YMessageKind::MouseMove, point, state, 0);
}

int32_t YEditorView::Wheel(YPoint point, int32_t delta, const YViewModifierState& state)
{
    return ProcessMouse(YMessageKind::Wheel, point, state, delta);
}

bool YEditorView::Key(YMessageKind kind, const YViewKeyStroke& stroke, YPoint point, const YViewModifierState& state)
{
    if (!control_)
        return false;
    return YGuarded("YEditorView::ProcessKeyEvent", false,
                    [&]
                    {
                        // Returning false leaves the key unhandled here while a modal window is
                        // shown, so the caller can pass it on.
                        if (control_->GetRoot()->FindShownModalOwnedWindow())
                            return false;
                        const std::optional<YTranslatedKey> key = TranslateViewKey(stroke);
                        if (!key)
                            return false;
                        YControlMessage message;
                        message.kind = kind;
                        message.x = point.x;
                        message.y = point.y;
                        message.modifiers = TranslateModifierFlags(state, std::nullopt);
                        // The character goes out before the key, and only on a key press without
                        // Command or Option. If the control takes the character, the key message
                        // is not sent at all.
                        if (key->rule != YKeySendRule::KeyOnly && kind == YMessageKind::KeyDown &&
                            (message.modifiers & (YModifier::Command | YModifier::Option)) == 0)
                        {
                            YControlMessage character = message;
                            character.kind = YMessageKind::Character;
                            character.character = key->character;
                            if (Send(character))
                                return true;
                        }
                        // Set only now, so the character message copied above carries no key code.
                        message.key = key->keyCode;
                        const bool handled = Send(message) != 0;
                        // A digit under the Text rule counts as handled even when the control
                        // ignored it: an ignored 5 returns true, an ignored letter false.
                        return handled || (key->rule == YKeySendRule::Text && IsDigit(key->character));
                    });
}

void YEditorView::PointerEntered()
{
    if (!control_)
        return;
    YControl* control = control_;
    YGuardedVoid("YEditorView::MouseEntered",
                 [control]
                 {
                     if (!control->GetActiveModalWindow())
                         control->UpdateMouseCursor();
                 });
}

// There is no modal check here, so the control learns of activation changes even while a modal
// window blocks its mouse input.
int32_t YEditorView::Activation(bool active, YControl* newlyActive)
{
    if (!control_)
        return 0;
    YControlMessage message;
    message.kind = YMessageKind::Activation;
    message.flag = active ? 1 : 0;
    message.window = newlyActive;
    return Send(message);
}

bool YEditorView::DropFiles(const YStringList& paths)
{
    if (!control_)
        return false;
    YControl* control = control_;
    // Goes straight to the control and not through Send, so neither the observer nor
    // GetWindowInAction learns of the drop.
    return YGuarded("YEditorView::PerformDragOperation", false, [&] { return control->DeliverDroppedFiles(paths); });
}

void YEditorView::FrameResized(YSize size)
{
    if (!control_)
        return;
    YControl* control = control_;
    YGuardedVoid("YEditorView::SetFrame", [&] { control->SetSizeFromRect(size); });
}
