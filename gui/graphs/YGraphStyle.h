#pragma once

#include <cstdint>

#include "framework/core/YFlagEnum.h"

// How a per-pixel curve graph draws: a line, a fill down to its baseline (or
// between the edges of a band) and point markers, three bits to each group;
// the lowest set bit of a group wins. It converts to and from its bits for
// readers and writers of stored numbers.
enum class YGraphStyleFlag : uint16_t
{
    LineWidth1 = 1u << 0,
    LineWidth2 = 1u << 1,
    LineWidth3 = 1u << 2,
    FillLight = 1u << 3,  // alpha factor 32
    FillCustom = 1u << 4, // alpha factor: the graph's fill alpha
    FillSolid = 1u << 5,  // alpha factor 255
    Markers2 = 1u << 6,   // radius 2
    Markers4 = 1u << 7,
    Markers6 = 1u << 8,
};
template <>
inline constexpr bool kIsFlagEnum<YGraphStyleFlag> = true;

class YGraphStyle
{
public:
    constexpr YGraphStyle() noexcept = default;
    constexpr explicit YGraphStyle(uint16_t bits) noexcept : flags_(YGraphStyleFlag(bits)) {}
    constexpr YGraphStyle(YGraphStyleFlag flags) noexcept : flags_(flags) {}

    constexpr uint16_t Bits() const noexcept { return uint16_t(flags_); }
    constexpr bool Has(YGraphStyleFlag flag) const noexcept { return Any(flags_ & flag); }
    friend constexpr YGraphStyle operator|(YGraphStyle a, YGraphStyle b) noexcept
    {
        return YGraphStyle(a.flags_ | b.flags_);
    }
    friend constexpr bool operator==(YGraphStyle, YGraphStyle) = default;

    // 0: no line.
    constexpr int32_t LineWidth() const noexcept { return Pick(0, 1, 2, 3); }
    // The alpha factor out of 256 of the fill; 0: no fill.
    constexpr int32_t FillFactor(uint8_t fillAlpha) const noexcept { return Pick(3, 32, fillAlpha, 255); }
    // 0: no markers.
    constexpr int32_t MarkerRadius() const noexcept { return Pick(6, 2, 4, 6); }

private:
    constexpr int32_t Pick(int32_t shift, int32_t first, int32_t second, int32_t third) const noexcept
    {
        const uint32_t group = (uint32_t(flags_) >> shift) & 7u;
        if ((group & 1u) != 0)
            return first;
        if ((group & 2u) != 0)
            return second;
        return (group & 4u) != 0 ? third : 0;
    }

    YGraphStyleFlag flags_ = YGraphStyleFlag::LineWidth2 | YGraphStyleFlag::FillCustom;
};
