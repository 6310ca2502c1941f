#pragma once

#include <cstdint>

class YControl;

// The GUI message record: one mouse, keyboard, focus or activation event as
// the window system hands it to the root control (YControl::DispatchMessage).
// Positions are window coordinates. Plain data.
enum class YMessageKind : uint32_t
{
    LeftDown = 0,
    RightDown = 1,
    MiddleDown = 2,
    LeftUp = 3,
    RightUp = 4,
    MiddleUp = 5,
    LeftDoubleClick = 6,
    RightDoubleClick = 7,
    MiddleDoubleClick = 8,
    MouseMove = 9,
    Wheel = 10,
    MouseEnter = 11,
    MouseLeave = 12,
    KeyDown = 13,
    KeyUp = 14,
    Character = 15,
    FocusGained = 16,
    FocusLost = 17,
    Activation = 18,
    CollapseChanged = 19,
    Hidden = 20,
    // A pop-up menu tells the control that opened it that it closed.
    MenuClosed = 21,
};

// Modifier bits of the message.
namespace YModifier
{
constexpr uint8_t LeftButton = 0x01;
constexpr uint8_t MiddleButton = 0x02;
constexpr uint8_t RightButton = 0x04;
constexpr uint8_t Command = 0x10;
constexpr uint8_t Option = 0x20;
constexpr uint8_t Shift = 0x40;
constexpr uint8_t Buttons = LeftButton | MiddleButton | RightButton;
} // namespace YModifier

// Key codes of key messages besides letters (upper-case codes) and digits.
namespace YKeyCode
{
constexpr uint32_t Home = 1;
constexpr uint32_t End = 4;
constexpr uint32_t Insert = 5;
constexpr uint32_t Backspace = 8;
constexpr uint32_t Tab = 9;
constexpr uint32_t PageUp = 11;
constexpr uint32_t PageDown = 12;
constexpr uint32_t Return = 13;
constexpr uint32_t Escape = 27;
constexpr uint32_t Left = 28;
constexpr uint32_t Right = 29;
constexpr uint32_t Up = 30;
constexpr uint32_t Down = 31;
constexpr uint32_t Space = 32;
constexpr uint32_t Help = 114;
constexpr uint32_t Delete = 127;
constexpr uint32_t Keypad0 = 256;
constexpr uint32_t F1 = 300;
constexpr uint32_t PrintScreen = 321;
} // namespace YKeyCode

struct YControlMessage
{
    YMessageKind kind = YMessageKind::MouseMove;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t modifiers = 0;
    uint32_t key = 0;
    char16_t character = 0;
    int32_t wheel = 0; // 120 per notch
    // Activation: 1 activated, 0 deactivated; MenuClosed: 1 a row was
    // chosen, 2 cancelled.
    uint8_t flag = 0;
    // Activation (and the focus loss it causes): the window that becomes
    // active, null when unknown; MenuClosed: the menu. Not owned.
    YControl* window = nullptr;

    // Presses, releases, double-clicks, moves, the wheel, entering and leaving.
    bool IsMouseMessage() const noexcept
    {
        switch (kind)
        {
        case YMessageKind::LeftDown:
        case YMessageKind::RightDown:
        case YMessageKind::MiddleDown:
        case YMessageKind::LeftUp:
        case YMessageKind::RightUp:
        case YMessageKind::MiddleUp:
        case YMessageKind::LeftDoubleClick:
        case YMessageKind::RightDoubleClick:
        case YMessageKind::MiddleDoubleClick:
        case YMessageKind::MouseMove:
        case YMessageKind::Wheel:
        case YMessageKind::MouseEnter:
        case YMessageKind::MouseLeave:
            return true;
        default:
            return false;
        }
    }
    bool IsKeyMessage() const noexcept
    {
        return kind == YMessageKind::KeyDown || kind == YMessageKind::KeyUp || kind == YMessageKind::Character;
    }
};
