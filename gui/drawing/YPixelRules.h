#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "gui/drawing/YColor.h"
#include "gui/drawing/YColorOp.h"

// The pixel rule of every colour operation: how one destination pixel changes
// under a source colour (R, G, B) at a weight 0..255. Every drawing primitive
// ends in one of these, with the operation fixed at compile time so that no
// loop tests it per pixel. All operands are 0..255; ">> 8" divides by 256
// rounding down, so full weight loses one step (white over black gives 254).
namespace YPixelRules
{
// d blended towards x by the weight w: (d * (255 - w) + x * w) >> 8.
constexpr uint8_t Mix(uint32_t d, uint32_t x, uint32_t w) noexcept
{
    return uint8_t((d * (255 - w) + x * w) >> 8);
}

// The weight of a source pixel of alpha sa drawn at the call's alpha g, and
// of a colour of alpha a over a coverage (mask byte or anti-aliasing) c:
// ((alpha + 1) * strength) >> 8, 255 at full strength, 0 at none.
constexpr uint8_t Weight(uint32_t alpha, uint32_t strength) noexcept
{
    return uint8_t(((alpha + 1) * strength) >> 8);
}

// The weight of a colour painted over whole pixels: (A * 255 + 255) >> 8,
// which is A itself for every byte.
constexpr uint8_t SpanWeight(uint32_t alpha) noexcept
{
    return uint8_t((alpha * 255 + 255) >> 8);
}

constexpr int32_t Clamp255(int32_t v) noexcept
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

namespace Detail
{
template <class Channel>
inline void EachChannel(YColor& d, const YColor& s, Channel channel) noexcept
{
    d.r = uint8_t(channel(int32_t(d.r), int32_t(s.r)));
    d.g = uint8_t(channel(int32_t(d.g), int32_t(s.g)));
    d.b = uint8_t(channel(int32_t(d.b), int32_t(s.b)));
}

// Lighten and Darken move the brightest channel to t and scale the others by
// the same ratio; black becomes grey t.
inline void ScaleBrightness(YColor& d, int32_t v, int32_t t) noexcept
{
    if (v > 0)
    {
        d.r = uint8_t(int32_t(d.r) * t / v);
        d.g = uint8_t(int32_t(d.g) * t / v);
        d.b = uint8_t(int32_t(d.b) * t / v);
    }
    else
        d.r = d.g = d.b = uint8_t(t);
}
} // namespace Detail

// Combines the source colour's R, G, B into the destination pixel at weight
// a by the operation's rule. The source's alpha byte is not read. Only Copy
// and Overlay write the destination's alpha byte. None is not an operation
// here: callers draw nothing for it.
template <YColorOp Op>
inline void Apply(YColor& d, const YColor& s, uint32_t a) noexcept
{
    using Detail::EachChannel;
    const int32_t w = int32_t(a);
    if constexpr (Op == YColorOp::Alphablend)
        EachChannel(d, s, [w](int32_t dc, int32_t sc) { return Mix(dc, sc, w); });
    else if constexpr (Op == YColorOp::Modulate)
        EachChannel(d, s, [w](int32_t dc, int32_t sc) { return Mix(dc, ((dc + 1) * sc) >> 8, w); });
    else if constexpr (Op == YColorOp::Copy)
        d = YColor(s.r, s.g, s.b, uint8_t(a));
    else if constexpr (Op == YColorOp::Overlay)
    {
        if (d.a == 0)
            d = YColor(s.r, s.g, s.b, uint8_t(a));
        else
        {
            EachChannel(d, s, [w](int32_t dc, int32_t sc) { return Mix(dc, sc, w); });
            d.a = uint8_t(std::min(255, int32_t(d.a) + w));
        }
    }
    else if constexpr (Op == YColorOp::Color)
    {
        const YColorHSV hd = ColorToHSV(d);
        const YColorHSV hs = ColorToHSV(s);
        YColor n;
        ColorFromHSV(n, hs.h, uint8_t(((int32_t(hs.s) + 1) * hd.s) >> 8), hd.v);
        EachChannel(d, n, [w](int32_t dc, int32_t nc) { return Mix(dc, nc, w); });
    }
    else if constexpr (Op == YColorOp::Invert)
        EachChannel(d, s, [w](int32_t dc, int32_t) { return Mix(dc, 255 - dc, w); });
    else if constexpr (Op == YColorOp::Add)
        EachChannel(d, s, [w](int32_t dc, int32_t sc) { return std::min(255, dc + (((sc + 1) * w) >> 8)); });
    else if constexpr (Op == YColorOp::Subtract)
        EachChannel(d, s, [w](int32_t dc, int32_t sc) { return std::max(0, dc - (((sc + 1) * w) >> 8)); });
    else if constexpr (Op == YColorOp::Lighten)
    {
        const int32_t v = d.Brightness();
        const int32_t t = std::min(255, v + (((int32_t(s.Brightness()) + 1) * w) >> 8));
        Detail::ScaleBrightness(d, v, t);
    }
    else if constexpr (Op == YColorOp::Darken)
    {
        const int32_t v = d.Brightness();
        const int32_t t = std::max(0, v - (((256 - int32_t(s.Brightness())) * w) >> 8));
        Detail::ScaleBrightness(d, v, t);
    }
    else if constexpr (Op == YColorOp::Difference)
        EachChannel(d, s, [w](int32_t dc, int32_t sc) { return Mix(dc, std::max(0, sc - dc), w); });
    else if constexpr (Op == YColorOp::IncContrast)
        EachChannel(d, s,
                    [w](int32_t dc, int32_t sc)
                    { return Mix(dc, Clamp255(127 + ((4335 - 16 * sc) * (dc - 127)) / 255), w); });
    else if constexpr (Op == YColorOp::DecContrast)
        EachChannel(d, s, [w](int32_t dc, int32_t sc) { return Mix(dc, Clamp255(127 + ((dc - 127) * sc) / 255), w); });
    else if constexpr (Op == YColorOp::LightenByContrast)
        EachChannel(d, s,
                    [w](int32_t dc, int32_t sc)
                    {
                        const int32_t m = ((sc + 1) * w) >> 8;
                        return m == 255 ? 255 : std::min(255, dc * 255 / (255 - m));
                    });
    else if constexpr (Op == YColorOp::DarkenByContrast)
        EachChannel(d, s,
                    [w](int32_t dc, int32_t sc)
                    {
                        const int32_t m = ((256 - sc) * w) >> 8;
                        return m == 255 ? 0 : Clamp255((dc - m) * 255 / (255 - m));
                    });
    else if constexpr (Op == YColorOp::AddAndOverflow)
        EachChannel(d, s, [](int32_t dc, int32_t sc) { return (dc + sc) & 255; });
    else
        static_assert(Op != Op, "no pixel rule for this operation");
}

// Runs body(std::integral_constant<YColorOp, Op>) for an operation 1..16;
// None and any other value run nothing. The one place where a drawing call
// picks the loop of its operation.
template <class Body>
inline void DispatchColorOp(YColorOp op, Body&& body)
{
    switch (op)
    {
#define YPIXELRULES_CASE(name)                                                                                         \
    case YColorOp::name:                                                                                               \
        body(std::integral_constant<YColorOp, YColorOp::name>{});                                                      \
        break;
        YPIXELRULES_CASE(Alphablend)
        YPIXELRULES_CASE(Modulate)
        YPIXELRULES_CASE(Copy)
        YPIXELRULES_CASE(Overlay)
        YPIXELRULES_CASE(Color)
        YPIXELRULES_CASE(Invert)
        YPIXELRULES_CASE(Add)
        YPIXELRULES_CASE(Subtract)
        YPIXELRULES_CASE(Lighten)
        YPIXELRULES_CASE(Darken)
        YPIXELRULES_CASE(Difference)
        YPIXELRULES_CASE(IncContrast)
        YPIXELRULES_CASE(DecContrast)
        YPIXELRULES_CASE(LightenByContrast)
        YPIXELRULES_CASE(DarkenByContrast)
        YPIXELRULES_CASE(AddAndOverflow)
#undef YPIXELRULES_CASE
    default:
        break;
    }
}
} // namespace YPixelRules
