#pragma once

#include <optional>

#include "gui/window/YEditorView.h"
#include "gui/window/YEditorViewKeys.h"

union _XEvent;

// The X11 shim's reading of input events for the editor view: modifier and
// button state, buttons, wheel steps and keys. Ctrl is the Command key, Alt
// (Mod1) the Option key; a Ctrl-click stays a left click. GUI thread only.

// The state of an event's modifier mask. For a button release, the released
// button (1, 2, 3) no longer counts as held.
YViewModifierState ModifierStateFromX(unsigned int state, unsigned int releasedButton = 0) noexcept;

// What an X button is to the view.
struct YX11Button
{
    enum class Kind
    {
        Button,
        Wheel,
        Ignored, // the horizontal wheel
    } kind = Kind::Ignored;
    YEditorView::Button button = YEditorView::Button::Left;
    int32_t wheelDelta = 0; // 120 per step, up is positive
};
YX11Button ButtonFromX(unsigned int button) noexcept;

// The keystroke of a key event: the named key from its keysym, and the
// characters typed with Ctrl and Alt ignored (so Ctrl-A reads "a").
YViewKeyStroke KeyStrokeFromX(const _XEvent& keyEvent) noexcept;
// The view's named key of a keysym (None for text keys).
YViewKey NamedKeyFromKeysym(unsigned long keysym) noexcept;
