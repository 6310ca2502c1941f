// How the X11 shim reads buttons, modifier masks and keysyms.
#include <gtest/gtest.h>

#include "gui/window/x11/YX11Input.h"

namespace
{
// Named before Xlib defines None as a macro.
constexpr YViewKey kTextKey = YViewKey::None;
} // namespace

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace
{
// Checks the pure translation functions with constants alone, so no display is needed. Buttons
// become a view button, a wheel step or nothing, state masks become held buttons and modifier
// flags, and keysyms become named view keys.
TEST(X11InputTranslation, ButtonsWheelStepsAndModifierMasks)
{
    EXPECT_EQ(ButtonFromX(Button1).button, YEditorView::Button::Left);
    EXPECT_EQ(ButtonFromX(Button2).button, YEditorView::Button::Middle);
    EXPECT_EQ(ButtonFromX(Button3).button, YEditorView::Button::Right);
    // Button 8 counts as a further middle button, while 6 below is ignored.
    EXPECT_EQ(ButtonFromX(8).button, YEditorView::Button::Middle);
    EXPECT_EQ(ButtonFromX(Button4).kind, YX11Button::Kind::Wheel);
    EXPECT_EQ(ButtonFromX(Button4).wheelDelta, 120);
    EXPECT_EQ(ButtonFromX(Button5).wheelDelta, -120);
    EXPECT_EQ(ButtonFromX(6).kind, YX11Button::Kind::Ignored);

    const YViewModifierState s = ModifierStateFromX(Button1Mask | Button3Mask | ControlMask | Mod1Mask | ShiftMask);
    EXPECT_EQ(s.pressedButtons, YModifier::LeftButton | YModifier::RightButton);
    EXPECT_TRUE(s.command && s.option && s.shift);
    // The released button no longer counts as held.
    EXPECT_EQ(ModifierStateFromX(Button1Mask | Button2Mask, Button1).pressedButtons, YModifier::MiddleButton);
    // The mask holds only Control; the 0x01 in 0x11 comes from the message kind, as X reports the
    // state from before the press.
    EXPECT_EQ(TranslateModifierFlags(ModifierStateFromX(ControlMask), YMessageKind::LeftDown), 0x11);
}

TEST(X11InputTranslation, KeysymsNameTheViewsKeys)
{
    // kTextKey marks keysyms without a name of their own: the letter a, and F13, just past the
    // named F12. Space is named although it also types text.
    const struct
    {
        KeySym keysym;
        YViewKey key;
    } cases[] = {
        {XK_BackSpace, YViewKey::Backspace},
        {XK_ISO_Left_Tab, YViewKey::BackTab},
        {XK_KP_Enter, YViewKey::KeypadEnter},
        {XK_F1, YViewKey::F1},
        {XK_F12, YViewKey::F12},
        {XK_F13, kTextKey},
        {XK_KP_0, YViewKey::Keypad0},
        {XK_KP_9, YViewKey::Keypad9},
        {XK_KP_Begin, YViewKey::Begin},
        {XK_KP_Left, YViewKey::Left},
        {XK_Delete, YViewKey::ForwardDelete},
        {XK_Prior, YViewKey::PageUp},
        {XK_Print, YViewKey::PrintScreen},
        {XK_KP_Separator, YViewKey::KeypadDecimal},
        {XK_a, kTextKey},
        {XK_space, YViewKey::Space},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamedKeyFromKeysym(c.keysym), c.key) << c.keysym;
}
} // namespace
