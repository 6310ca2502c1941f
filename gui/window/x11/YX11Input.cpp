/*
 * Translates raw X11 input into the editor view's own terms, without keeping any state between
 * events. Modifier masks, button numbers and key events each have their own function, and
 * KeyStrokeFromX relies on NamedKeyFromKeysym for the key part of a stroke. Input with no
 * counterpart yields a neutral result, such as an ignored button or the text key, rather than an
 * error. The text key constant has to be set before the Xlib headers are included.
 */
#include "gui/window/x11/YX11Input.h"

namespace
{
// Named before Xlib defines None as a macro.
constexpr YViewKey kTextKey = YViewKey::None;
} // namespace

#include "gui/window/x11/YX11Headers.h"

YViewModifierState ModifierStateFromX(unsigned int state, unsigned int releasedButton) noexcept
{
    // X reports the state as it was just before the event, so a released button still shows as
    // held. Releasing button 3 shifts Button1Mask by 2, which gives Button3Mask, and that bit is
    // cleared; 0 or a button above 5 clears nothing.
    const unsigned int releasedMask =
        releasedButton >= 1 && releasedButton <= 5 ? Button1Mask << (releasedButton - 1) : 0;
    state &= ~releasedMask;
    YViewModifierState result;
    if (state & Button1Mask)
        result.pressedButtons |= YModifier::LeftButton;
    if (state & Button2Mask)
        result.pressedButtons |= YModifier::MiddleButton;
    if (state & Button3Mask)
        result.pressedButtons |= YModifier::RightButton;
    result.command = (state & ControlMask) != 0;
    result.option = (state & Mod1Mask) != 0;
    result.shift = (state & ShiftMask) != 0;
    return result;
}

YX11Button ButtonFromX(unsigned int button) noexcept
{
    YX11Button result;
    switch (button)
    {
    case Button1:
        result.kind = YX11Button::Kind::Button;
        result.button = YEditorView::Button::Left;
        break;
    case Button3:
        result.kind = YX11Button::Kind::Button;
        result.button = YEditorView::Button::Right;
        break;
    // X has no wheel event: each wheel step arrives as a press of button 4 (up) or 5 (down).
    case Button4:
    case Button5:
        result.kind = YX11Button::Kind::Wheel;
        result.wheelDelta = button == Button4 ? 120 : -120;
        break;
    // The horizontal wheel keeps the result's initial kind, Ignored.
    case 6:
    case 7:
        break;
    default: // the middle button and every further one
        result.kind = YX11Button::Kind::Button;
        result.button = YEditorView::Button::Middle;
        break;
    }
    return result;
}

YViewKey NamedKeyFromKeysym(unsigned long keysym) noexcept
{
    // Relies on F1 to F12 being consecutive in YViewKey as they are among the keysyms: XK_F5 is 4
    // past XK_F1 and so gives F1 + 4. The keypad digits below need the same of Keypad0 onwards.
    if (keysym >= XK_F1 && keysym <= XK_F12)
        return YViewKey(uint32_t(YViewKey::F1) + uint32_t(keysym - XK_F1));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return YViewKey(uint32_t(YViewKey::Keypad0) + uint32_t(keysym - XK_KP_0));
    switch (keysym)
    {
    case XK_BackSpace:
        return YViewKey::Backspace;
    case XK_Tab:
    case XK_KP_Tab:
        return YViewKey::Tab;
    case XK_ISO_Left_Tab:
        return YViewKey::BackTab;
    case XK_Return:
        return YViewKey::Return;
    case XK_space:
    case XK_KP_Space:
        return YViewKey::Space;
    case XK_Escape:
        return YViewKey::Escape;
    // The keypad's navigation keysyms give the same keys as the main block, so the view can't tell
    // the two apart.
    case XK_Up:
    case XK_KP_Up:
        return YViewKey::Up;
    case XK_Down:
    case XK_KP_Down:
        return YViewKey::Down;
    case XK_Left:
    case XK_KP_Left:
        return YViewKey::Left;
    case XK_Right:
    case XK_KP_Right:
        return YViewKey::Right;
    case XK_Insert:
    case XK_KP_Insert:
        return YViewKey::Insert;
    case XK_Delete:
    case XK_KP_Delete:
        return YViewKey::ForwardDelete;
    case XK_Home:
    case XK_KP_Home:
        return YViewKey::Home;
    case XK_Begin:
    case XK_KP_Begin:
        return YViewKey::Begin;
    case XK_End:
    case XK_KP_End:
        return YViewKey::End;
    case XK_Prior:
    case XK_KP_Prior:
        return YViewKey::PageUp;
    case XK_Next:
    case XK_KP_Next:
        return YViewKey::PageDown;
    case XK_Print:
        return YViewKey::PrintScreen;
    case XK_Help:
        return YViewKey::Help;
    case XK_KP_Multiply:
        return YViewKey::KeypadMultiply;
    case XK_KP_Add:
        return YViewKey::KeypadPlus;
    case XK_KP_Subtract:
        return YViewKey::KeypadMinus;
    case XK_KP_Decimal:
    case XK_KP_Separator:
        return YViewKey::KeypadDecimal;
    case XK_KP_Divide:
        return YViewKey::KeypadDivide;
    case XK_KP_Enter:
        return YViewKey::KeypadEnter;
    default:
        return kTextKey;
    }
}

YViewKeyStroke KeyStrokeFromX(const _XEvent& keyEvent) noexcept
{
    // Works on a copy, as the state is changed before the lookup. With Control left in,
    // XLookupString would turn Ctrl-A into the control character 1 instead of "a".
    XKeyEvent event = keyEvent.xkey;
    // The characters with the modifiers other than Shift (and the locks) ignored.
    event.state &= ~(ControlMask | Mod1Mask | Mod4Mask);
    char text[16] = {};
    KeySym keysym = NoSymbol;
    const int count = XLookupString(&event, text, int(sizeof(text)), &keysym, nullptr);
    YViewKeyStroke stroke;
    stroke.key = NamedKeyFromKeysym(keysym);
    // The text is not zero-terminated, so count alone tells whether there is any. Only the first
    // character is kept, while characterCount holds the full number.
    if (count > 0)
    {
        // XLookupString types Latin-1, which is the first block of Unicode.
        stroke.character = char16_t(static_cast<unsigned char>(text[0]));
        stroke.characterCount = count;
    }
    else if (keysym >= 0x01000100 && keysym <= 0x0110FFFF)
    {
        // Keysyms of the Unicode range carry their code point.
        const unsigned long codePoint = keysym - 0x01000000;
        // Keysym 0x010020AC gives 0x20AC, which fits one char16_t. A code point above 0xFFFF, such
        // as 0x1F600, would need two UTF-16 units, so the character is 0 and the count 2.
        stroke.character = codePoint <= 0xFFFF ? char16_t(codePoint) : char16_t(0);
        stroke.characterCount = codePoint <= 0xFFFF ? 1 : 2;
    }
    return stroke;
}
