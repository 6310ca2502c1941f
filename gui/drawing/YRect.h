#pragma once

// Drawing geometry. A rectangle's four coordinates are all inclusive: a
// whole bitmap is 0, 0, width - 1, height - 1, and right < left or
// bottom < top is empty. An integer point names a pixel. Plain data.
template <class T>
struct YRectT
{
    T left = 0;
    T top = 0;
    T right = 0;
    T bottom = 0;

    constexpr bool IsEmpty() const noexcept { return right < left || bottom < top; }
    friend constexpr bool operator==(const YRectT&, const YRectT&) = default;
};

template <class T>
struct YVector2DT
{
    T x = 0;
    T y = 0;

    friend constexpr bool operator==(const YVector2DT&, const YVector2DT&) = default;
};

using YRect = YRectT<int>;
using YPoint = YVector2DT<int>;
