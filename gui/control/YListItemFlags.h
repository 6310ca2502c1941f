#pragma once

#include <cstdint>

#include "framework/core/YFlagEnum.h"
#include "gui/control/content/YGuiEnumerations.h"

// The flag byte of list rows, menu items and tree items: the check state in
// bits 0-1 (0 off, 1 on, 2 grayed; 3 shows as on), then one bit each for the
// row being enabled, selected (multi-selection lists), open (tree items) and
// showing a check box.
enum class YListItemFlag : uint8_t
{
    None = 0,
    CheckState = 0x03,
    Enabled = 0x04,
    Selected = 0x08,
    Open = 0x10,
    HasCheckBox = 0x20,
    // What a new list row starts with.
    NewRow = Enabled | HasCheckBox,
    // What a new tree item starts with.
    NewTreeItem = Enabled | Open | HasCheckBox,
};
template <>
inline constexpr bool kIsFlagEnum<YListItemFlag> = true;

// The check state as the row stores it (0 to 3).
constexpr int32_t StoredCheckStateOf(YListItemFlag flags) noexcept
{
    return int32_t(flags & YListItemFlag::CheckState);
}
constexpr YCheckBoxState CheckBoxStateOf(YListItemFlag flags) noexcept
{
    return CheckBoxStateFromStored(StoredCheckStateOf(flags));
}
// The flags with a stored check state (its low two bits).
constexpr YListItemFlag WithStoredCheckState(YListItemFlag flags, int32_t state) noexcept
{
    return (flags & ~YListItemFlag::CheckState) | (YListItemFlag(uint32_t(state) & 0x03));
}
