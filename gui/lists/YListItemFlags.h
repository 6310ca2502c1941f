#pragma once

#include <cstdint>

#include "gui/control/content/YGuiEnumerations.h"

// The flag byte of list rows and tree items: the check state in bits 0-1
// (0 off, 1 on, 2 grayed), then one bit each for the row being enabled,
// selected (multi-selection lists), open (tree items) and showing a check box.
namespace YListItemFlag
{
constexpr uint8_t CheckState = 0x03;
constexpr uint8_t Enabled = 0x04;
constexpr uint8_t Selected = 0x08;
constexpr uint8_t Open = 0x10;
constexpr uint8_t HasCheckBox = 0x20;
// What a new list row starts with.
constexpr uint8_t NewRow = Enabled | HasCheckBox;
// What a new tree item starts with.
constexpr uint8_t NewTreeItem = Enabled | Open | HasCheckBox;

constexpr uint8_t GetCheckState(uint8_t flags) noexcept
{
    return uint8_t(flags & CheckState);
}
constexpr YCheckBoxState CheckBoxStateOf(uint8_t flags) noexcept
{
    return CheckBoxStateFromStored(GetCheckState(flags));
}
constexpr uint8_t WithCheckState(uint8_t flags, int32_t state) noexcept
{
    return uint8_t((flags & ~CheckState) | (uint32_t(state) & CheckState));
}
constexpr uint8_t WithBit(uint8_t flags, uint8_t bit, bool on) noexcept
{
    return on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}
} // namespace YListItemFlag
