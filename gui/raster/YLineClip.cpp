#include "gui/raster/YLineClip.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace
{
enum : unsigned
{
    kLeft = 1,
    kRight = 2,
    kAbove = 4,
    kBelow = 8,
};

template <class T>
unsigned Outcode(const YRectT<T>& r, T x, T y) noexcept
{
    return (x < r.left ? kLeft : 0u) | (x > r.right ? kRight : 0u) | (y < r.top ? kAbove : 0u) |
           (y > r.bottom ? kBelow : 0u);
}

// The steps shared by both forms; Along(a, b, c, d) is a + (b * c) / d in the
// form's arithmetic.
template <class T, class Point, class Along>
bool ClipSorted(const YRectT<T>& r, Point& p, Point& q, Along along) noexcept
{
    // Differences of 32-bit coordinates are formed in 64 bits.
    using W = std::conditional_t<std::is_integral_v<T>, int64_t, double>;
    if (p.x > q.x)
        std::swap(p, q);
    unsigned cp = Outcode<T>(r, p.x, p.y);
    unsigned cq = Outcode<T>(r, q.x, q.y);
    if (cp & cq)
        return false;
    if ((cp | cq) & kLeft)
    {
        p.y = along(p.y, W(q.y) - W(p.y), W(r.left) - W(p.x), W(q.x) - W(p.x));
        p.x = r.left;
    }
    if ((cp | cq) & kRight)
    {
        q.y = along(q.y, -(W(q.y) - W(p.y)), W(q.x) - W(r.right), W(q.x) - W(p.x));
        q.x = r.right;
    }
    cp = Outcode<T>(r, p.x, p.y);
    cq = Outcode<T>(r, q.x, q.y);
    if (cp & cq)
        return false;
    if ((cp | cq) & kAbove)
    {
        if (r.top > p.y)
        {
            p.x = along(p.x, W(q.x) - W(p.x), W(r.top) - W(p.y), W(q.y) - W(p.y));
            p.y = r.top;
        }
        else
        {
            q.x = along(q.x, W(q.x) - W(p.x), W(r.top) - W(q.y), W(q.y) - W(p.y));
            q.y = r.top;
        }
    }
    if ((cp | cq) & kBelow)
    {
        if (p.y > r.bottom)
        {
            p.x = along(p.x, -(W(q.x) - W(p.x)), W(p.y) - W(r.bottom), W(q.y) - W(p.y));
            p.y = r.bottom;
        }
        else
        {
            q.x = along(q.x, -(W(q.x) - W(p.x)), W(q.y) - W(r.bottom), W(q.y) - W(p.y));
            q.y = r.bottom;
        }
    }
    return true;
}
} // namespace

bool ClipIntLineToRect(const YRect& rect, YPoint& p, YPoint& q) noexcept
{
    if (rect.right < rect.left || rect.bottom < rect.top)
        return false;
    // Coordinates far apart overflow a 32-bit product. The differences are
    // 64-bit and the product wider still (two differences of the full 32-bit
    // range reach 2^64); the quotient lies between the two ends.
    return ClipSorted<int32_t>(rect, p, q,
                               [](int32_t base, int64_t a, int64_t b, int64_t d)
                               { return int32_t(base + int64_t((__int128(a) * b) / d)); });
}

bool ClipLineToRect(const YRectT<double>& rect, YPointF& p, YPointF& q) noexcept
{
    if (rect.left + 1e-20 >= rect.right || rect.top + 1e-20 >= rect.bottom)
        return false;
    return ClipSorted<double>(rect, p, q, [](double base, double a, double b, double d) { return base + (a * b) / d; });
}
