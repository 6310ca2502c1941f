#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/core/YFlagEnum.h"
#include "gui/control/YGrowFlags.h"
#include "gui/drawing/YRect.h"

// Geometry of the control core. Rectangles are inclusive (YRect): empty when
// right < left or bottom < top, (0, 0, -1, -1) after a reset. Coordinates are
// top-left origin with y down, on the screen, in a window and in a control.

struct YSize
{
    int32_t width = 0;
    int32_t height = 0;

    friend constexpr bool operator==(const YSize&, const YSize&) = default;
};

// Which way a bar (scroll bar, zoomer, meter) runs.
enum class YOrientation : int32_t
{
    Horizontal = 1,
    Vertical = 2,
};

// An edge of a rectangle: where a side layout stacks its controls.
enum class YSide : int32_t
{
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
};

// The edges of a window a resize by the mouse moves; two for a corner.
enum class YWindowEdge : uint8_t
{
    None = 0,
    Left = 1,
    Right = 2,
    Top = 4,
    Bottom = 8,
};
template <>
inline constexpr bool kIsFlagEnum<YWindowEdge> = true;

inline constexpr YRect kEmptyRect{0, 0, -1, -1};
inline constexpr int32_t kNoSizeLimit = 2147483647;

constexpr YRect MakeRect(int32_t left, int32_t top, YSize size) noexcept
{
    return YRect{left, top, left + size.width - 1, top + size.height - 1};
}

constexpr YRect IntersectRects(const YRect& a, const YRect& b) noexcept
{
    return YRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

// The bounding box of both; an empty rectangle adds nothing.
constexpr YRect BoundingRect(const YRect& a, const YRect& b) noexcept
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return YRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
}

constexpr YRect OffsetRect(const YRect& r, int32_t dx, int32_t dy) noexcept
{
    return YRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

constexpr bool RectContainsPoint(const YRect& r, YPoint p) noexcept
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
