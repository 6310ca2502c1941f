/*
 * Turns the input bytes into up to 24 drawing calls on a 16 x 16 bitmap and compares the result
 * with a copy taken before the first call. A single Reader supplies the clip rectangle, the mask's
 * form and then each shape's kind, operation, colour and geometry, so the meaning of a byte
 * depends on all reads before it. One drawer serves every shape, and the comparison runs once,
 * after the last of them.
 */
#pragma once

// Draws shapes with coordinates, radii and operations taken from the input
// (huge, negative and non-finite values included) into a small bitmap with
// a clip rectangle inside it, and checks what the drawer promises: nothing is
// written outside the clip rectangle. AddressSanitizer catches writes outside
// the bitmap itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gui/raster/YDrawerToYBitmap.h"

namespace ShapeFuzzing
{
// A cursor over the input that cannot fail: once the bytes run out, every further read yields
// zeros. It does not own the data, which must outlive it.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const noexcept { return position_ >= size_; }
    template <class T>
    T Take() noexcept
    {
        // The bytes are gathered one by one so that a value cut off by the end of the input is
        // padded with zeros, and memcpy then gives them their type without any alignment demand on
        // the input. For a double, any bit pattern can come out, infinities and NaN included.
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = position_ < size_ ? data_[position_++] : 0;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    // Mostly small values near the bitmap, sometimes anything.
    int32_t Coordinate() noexcept
    {
        // A first byte below 200 gives -12 to 27, a little beyond both sides of the 16-pixel
        // bitmap: 53 becomes 13 - 12 = 1. From 200 on, four more bytes form the whole value.
        const uint8_t kind = Take<uint8_t>();
        return kind < 200 ? int32_t(kind % 40) - 12 : Take<int32_t>();
    }
    double Floating() noexcept
    {
        // The same range as Coordinate, plus a fraction in steps of 1/256; from 200 on, eight raw
        // bytes are the value.
        const uint8_t kind = Take<uint8_t>();
        return kind < 200 ? double(int32_t(kind % 40) - 12) + Take<uint8_t>() / 256.0 : Take<double>();
    }
    // Braces evaluate their elements from left to right, so x is always read before y.
    YPoint Point() noexcept { return YPoint{Coordinate(), Coordinate()}; }
    YRect Rect() noexcept { return YRect{Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
    YColor Color() noexcept { return YColor::FromPacked(Take<uint32_t>()); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
} // namespace ShapeFuzzing

inline void FuzzShapes(const uint8_t* data, size_t size)
{
    using ShapeFuzzing::Reader;
    Reader in(data, size);
    constexpr int32_t kSide = 16;
    YBitmap target(kSide, kSide);
    // Every pixel gets a colour of its own, since x * 16 and y * 16 stay at or below 240. A pixel
    // moved to another place therefore shows up as well as a painted one.
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            target.GetRow(y)[x] = YColor(uint8_t(x * 16), uint8_t(y * 16), 77, 200);
    const YBitmap untouched(target);
    YDrawerToYBitmap drawer(&target);
    // Left and top range from -2 to 13, right and bottom from 1 to 16, so the rectangle may stick
    // out of the bitmap or have its left beyond its right.
    drawer.SetClipRect(YRect{in.Take<uint8_t>() % kSide - 2, in.Take<uint8_t>() % kSide - 2,
                             in.Take<uint8_t>() % kSide + 1, in.Take<uint8_t>() % kSide + 1});
    // The final check uses the rectangle the drawer reports, not the one it was given.
    const YRect clip = drawer.GetClipRect();
    YBitmap source(3, 4);
    source.Fill(YColor(10, 200, 30, 128));
    YAlphaMask mask;
    mask.SetSize(5, 3);
    mask.Fill(190);
    // The low bit decides whether the mask has a run list, so AlphaMask meets both forms.
    if (in.Take<uint8_t>() & 1)
        mask.BuildRunList();
    // A shape begun with the last bytes is still drawn, with zeros for what is missing.
    for (int shapes = 0; shapes < 24 && !in.Empty(); ++shapes)
    {
        const uint8_t kind = in.Take<uint8_t>();
        // The remainder keeps the operation between 0 and 17.
        const YColorOp op = YColorOp(in.Take<uint8_t>() % 18);
        const YColor color = in.Color();
        const YPen pen{color, op, 1};
        switch (kind % 20)
        {
        case 0:
            drawer.Line(in.Point(), in.Point(), pen);
            break;
        case 1:
            drawer.LineToF(YPointF{in.Floating(), in.Floating()}, YPointF{in.Floating(), in.Floating()}, pen);
            break;
        case 2:
            drawer.Rectangle(in.Rect(), color, op);
            break;
        case 3:
            drawer.FillRectangle(in.Rect(), color, op);
            break;
        case 4:
            drawer.Circle(in.Point(), in.Coordinate(), color, op);
            break;
        case 5:
            drawer.FillCircle(in.Point(), in.Coordinate(), color, op);
            break;
        case 6:
            drawer.RoundRectangle(in.Rect(), in.Coordinate(), color, op);
            break;
        case 7:
            drawer.FillRoundRectangle(in.Rect(), in.Coordinate(), color, op);
            break;
        case 8:
            drawer.FillTriangle(in.Point(), in.Point(), in.Point(), color, op);
            break;
        case 9:
        case 10:
        {
            // Zero to 11 points, so empty, one-point and two-point polygons occur too. Both arrays
            // are filled whichever polygon is drawn, because both polylines follow.
            const int count = in.Take<uint8_t>() % 12;
            YPointArray points;
            YPointFArray floating;
            for (int i = 0; i < count; ++i)
            {
                points.Add(in.Point());
                floating.Add(YPointF{in.Floating(), in.Floating()});
            }
            const YPoint offset = in.Point();
            if (kind % 20 == 9)
                drawer.FillPolygon(points, color, op, offset);
            else
                drawer.FillPolygon(floating, color, op, offset);
            drawer.PolyLine(points, pen, offset);
            drawer.PolyLineF(floating, pen, offset);
            break;
        }
        case 11:
            drawer.LineTo(in.Point(), pen);
            break;
        case 12:
            drawer.LineToF(YPointF{in.Floating(), in.Floating()}, pen);
            break;
        case 13:
            drawer.StretchBlt(in.Rect(), source, in.Rect(), color.a, op);
            break;
        case 14:
            drawer.StretchBltH(in.Rect(), source, in.Rect(), color.a, op);
            break;
        case 15:
            drawer.StretchBltV(in.Rect(), source, in.Rect(), color.a, op);
            break;
        case 16:
            drawer.PatBlt(in.Rect(), source, in.Rect(), color.a, op);
            break;
        case 17:
            drawer.BitBlt(in.Rect(), source, in.Point(), color.a, op);
            break;
        case 18:
            drawer.AlphaMask(in.Rect(), mask, in.Point(), color, op);
            break;
        default:
            drawer.FillRectangleGradient(in.Rect(), color, in.Color(), in.Take<uint8_t>() & 1, op);
            break;
        }
    }
    // Right and bottom belong to the clip rectangle: with a right edge of 10, column 10 may change
    // and column 11 may not. If left lies beyond right, every pixel counts as outside and none may
    // change. The abort is what makes libFuzzer report the input.
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            if ((x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) &&
                target.GetPixel(x, y) != untouched.GetPixel(x, y))
                std::abort();
}
