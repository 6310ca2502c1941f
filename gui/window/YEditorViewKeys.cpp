/*
 * Turns a keystroke into a key code, a character and a sending rule, and packs held buttons and
 * modifier keys into one byte of message bits. A named key goes through a fixed lookup, after
 * which a keypad key may take the character the layout typed; a keystroke without a name is judged
 * by its character alone. The two translations share no state, so a caller can use either without
 * the other and in either order.
 */
#include "gui/window/YEditorViewKeys.h"

namespace
{
struct NamedKey
{
    uint32_t keyCode;
    char16_t character; // the character a character-first key sends
    YKeySendRule rule;
};

constexpr NamedKey KeyOnly(uint32_t code) noexcept
{
    return NamedKey{code, 0, YKeySendRule::KeyOnly};
}
constexpr NamedKey CharacterFirst(uint32_t code, char16_t character) noexcept
{
    return NamedKey{code, character, YKeySendRule::CharacterFirst};
}

NamedKey LookUpNamedKey(YViewKey key) noexcept
{
    using K = YViewKey;
    // Works by offset from F1, so F1 to F12 must stay consecutive and in order in YViewKey: F5
    // lies four past F1 and gives YKeyCode::F1 + 4.
    if (key >= K::F1 && key <= K::F12)
        return KeyOnly(YKeyCode::F1 + uint32_t(key) - uint32_t(K::F1));
    if (key >= K::Keypad0 && key <= K::Keypad9)
    {
        // One offset serves both results: Keypad7 gives digit 7, so the key code is Keypad0 + 7
        // and the character u'7'.
        const uint32_t digit = uint32_t(key) - uint32_t(K::Keypad0);
        return CharacterFirst(YKeyCode::Keypad0 + digit, char16_t(u'0' + digit));
    }
    switch (key)
    {
    case K::Backspace:
        return KeyOnly(YKeyCode::Backspace);
    case K::Tab:
    // Shift-Tab gets the same code and character as Tab; a receiver tells them apart by the Shift
    // bit from TranslateModifierFlags.
    case K::BackTab:
        return CharacterFirst(YKeyCode::Tab, u'\t');
    case K::Return:
        return CharacterFirst(YKeyCode::Return, u'\r');
    case K::Space:
        return CharacterFirst(YKeyCode::Space, u' ');
    case K::Escape:
        return KeyOnly(YKeyCode::Escape);
    case K::Up:
        return KeyOnly(YKeyCode::Up);
    case K::Down:
        return KeyOnly(YKeyCode::Down);
    case K::Left:
        return KeyOnly(YKeyCode::Left);
    case K::Right:
        return KeyOnly(YKeyCode::Right);
    case K::Insert:
        return KeyOnly(YKeyCode::Insert);
    case K::ForwardDelete:
        return KeyOnly(YKeyCode::Delete);
    case K::Home:
    case K::Begin:
        return KeyOnly(YKeyCode::Home);
    case K::End:
        return KeyOnly(YKeyCode::End);
    case K::PageUp:
        return KeyOnly(YKeyCode::PageUp);
    case K::PageDown:
        return KeyOnly(YKeyCode::PageDown);
    case K::PrintScreen:
        return KeyOnly(YKeyCode::PrintScreen);
    case K::Help:
        return KeyOnly(YKeyCode::Help);
    case K::KeypadMultiply:
        // The operators carry on after the digits, which end at Keypad0 + 9, and take the offsets
        // 10 to 14.
        return CharacterFirst(YKeyCode::Keypad0 + 10, u'*');
    case K::KeypadPlus:
        return CharacterFirst(YKeyCode::Keypad0 + 11, u'+');
    case K::KeypadMinus:
        return CharacterFirst(YKeyCode::Keypad0 + 12, u'-');
    case K::KeypadDecimal:
        return CharacterFirst(YKeyCode::Keypad0 + 13, u'.');
    case K::KeypadDivide:
        return CharacterFirst(YKeyCode::Keypad0 + 14, u'/');
    case K::KeypadEnter:
        return CharacterFirst(YKeyCode::Return, u'\r');
    default:
        // A named key without a case still yields a result, with key code 0, not an empty
        // optional.
        return KeyOnly(0);
    }
}

bool IsKeypadKey(YViewKey key) noexcept
{
    // A range test on the enum order: a key whose layout character should win has to stand between
    // Keypad0 and KeypadDivide. KeypadEnter lies past the end and so keeps its fixed u'\r'.
    return key >= YViewKey::Keypad0 && key <= YViewKey::KeypadDivide;
}
} // namespace

std::optional<YTranslatedKey> TranslateViewKey(const YViewKeyStroke& stroke) noexcept
{
    if (stroke.key != YViewKey::None)
    {
        const NamedKey named = LookUpNamedKey(stroke.key);
        YTranslatedKey translated{named.keyCode, named.character, named.rule};
        // A keypad key types the character of the keyboard layout (a decimal
        // comma on some), the others their fixed one.
        if (IsKeypadKey(stroke.key) && stroke.characterCount == 1 && stroke.character != 0)
            translated.character = stroke.character;
        return translated;
    }
    if (stroke.characterCount != 1)
        return std::nullopt;
    const char16_t c = stroke.character;
    // Raises a to z and nothing else: 'q' gives key code 'Q' with character 'q', while '5' or an
    // accented letter is its own key code.
    const char16_t raised = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    return YTranslatedKey{raised, c, YKeySendRule::Text};
}

uint8_t TranslateModifierFlags(const YViewModifierState& state, std::optional<YMessageKind> kind) noexcept
{
    uint8_t bits = state.pressedButtons & YModifier::Buttons;
    // A press sets its button's bit even if the platform's state does not list the button as held
    // yet. An empty kind equals none of these, so it adds no button.
    if (kind == YMessageKind::LeftDown || kind == YMessageKind::LeftDoubleClick)
        bits |= YModifier::LeftButton;
    if (kind == YMessageKind::MiddleDown || kind == YMessageKind::MiddleDoubleClick)
        bits |= YModifier::MiddleButton;
    if (kind == YMessageKind::RightDown || kind == YMessageKind::RightDoubleClick)
        bits |= YModifier::RightButton;
    if (state.command)
        bits |= YModifier::Command;
    if (state.option)
        bits |= YModifier::Option;
    if (state.shift)
        bits |= YModifier::Shift;
    return bits;
}
