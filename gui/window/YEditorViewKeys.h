#pragma once

#include <cstdint>
#include <optional>

#include "gui/control/YControlMessage.h"

// The editor view's keyboard and modifier rules, the same on every platform:
// a platform names the key it received (or only gives its character), the
// rules turn it into the framework's key code and decide whether a character
// message goes first. Plain functions and data; any thread.

// Keys a platform reports by name rather than by their character.
enum class YViewKey : uint8_t
{
    None, // a text key: only its character counts
    Backspace,
    Tab,
    BackTab, // Shift-Tab
    Return,
    Space,
    Escape,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert,
    ForwardDelete,
    Home,
    Begin,
    End,
    PageUp,
    PageDown,
    PrintScreen,
    Help,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadMultiply,
    KeypadPlus,
    KeypadMinus,
    KeypadDecimal,
    KeypadDivide,
    KeypadEnter,
};

// One keystroke as the platform saw it: the named key, if any, and the
// characters it typed with the modifiers other than Shift ignored.
struct YViewKeyStroke
{
    YViewKey key = YViewKey::None;
    char16_t character = 0;
    int32_t characterCount = 0;
};

// How a key reaches the controls.
enum class YKeySendRule : uint8_t
{
    // One key message.
    KeyOnly,
    // On a press without Command or Option, a character message first; the
    // key message when the character was not taken.
    CharacterFirst,
    // As CharacterFirst, with the character as key code (a to z raised); a
    // digit counts as handled even when no control took it.
    Text,
};

struct YTranslatedKey
{
    uint32_t keyCode = 0;
    char16_t character = 0;
    YKeySendRule rule = YKeySendRule::KeyOnly;
};

// The framework's key code and sending rule of a keystroke; nothing for a
// text key that typed no character or several.
std::optional<YTranslatedKey> TranslateViewKey(const YViewKeyStroke& stroke) noexcept;

// The platform's modifier state at an event, already mapped to the
// framework's keys (on Linux, Ctrl is Command and Alt is Option).
struct YViewModifierState
{
    // YModifier::LeftButton, MiddleButton and RightButton of the buttons held.
    uint8_t pressedButtons = 0;
    bool command = false;
    bool option = false;
    bool shift = false;
};

// The message's modifier bits: the buttons held, the button of a press or
// double click of the kind (none for key messages), Command, Option, Shift.
uint8_t TranslateModifierFlags(const YViewModifierState& state, std::optional<YMessageKind> kind) noexcept;
