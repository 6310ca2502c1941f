/*
 * Maps channel modes to and from names and indices, and answers questions about their routing from
 * one table.
 */
#include "plugin/core/YChannelMode.h"

#include "framework/core/YEnumNameTable.h"

namespace
{
// Indexed by the mode's number, effect channels first: Left is entry 1, one effect channel on two
// host channels. A new mode needs its entry at the same position.
constexpr YChannelModeChannels kChannels[kChannelModeCount] = {{2, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {2, 2},
                                                               {2, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {8, 8}};
} // namespace

YChannelModeChannels GetChannelModeChannels(YChannelMode mode) noexcept
{
    // The detour through the index check keeps the read inside the table: a mode cast from 12
    // reads entry 0.
    return kChannels[int32_t(ChannelModeFromIndex(int32_t(mode)))];
}

YString GetChannelModeName(int32_t index)
{
    const char* name = GetEnumNameTable<kChannelModeNames>().GetName(index);
    return name ? YString(name) : YString();
}

YChannelMode ParseChannelModeName(const YString& name) noexcept
{
    return YChannelMode(GetEnumNameTable<kChannelModeNames>().Parse(name, 0));
}

YChannelMode ChannelModeFromIndex(int32_t index) noexcept
{
    return index >= 0 && index < kChannelModeCount ? YChannelMode(index) : YChannelMode::LeftRight;
}

bool IsSingleChannelMode(YChannelMode mode) noexcept
{
    // This covers the mid or side modes with one channel too, not just left and right.
    return GetChannelModeChannels(mode).effect == 1;
}

bool IsMidSideMode(YChannelMode mode) noexcept
{
    switch (mode)
    {
    case YChannelMode::Mono:
    case YChannelMode::Stereo:
    case YChannelMode::MonoStereo:
    case YChannelMode::MonoZeroStereo:
    case YChannelMode::StereoZeroMono:
        return true;
    default:
        return false;
    }
}
