// A style image laid out with borders through the kept pictures paints the
// same bytes as stretching it at each paint: for every fill, operation and
// alpha, through a control's offset drawer, clipped or not, at first paint
// and from the kept picture, and for layouts whose pieces overlap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/styles/YScaledImageCache.h"

namespace
{
YBitmap Pattern(int32_t width, int32_t height, uint32_t seed)
{
    YBitmap bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const uint32_t v = (uint32_t(x) * 73u + uint32_t(y) * 151u + seed * 17u) * 2654435761u;
            bitmap.GetRow(y)[x] = YColor(uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24), uint8_t(v >> 3));
        }
    return bitmap;
}

bool SameBytes(const YBitmap& a, const YBitmap& b)
{
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
        {
            const YColor p = a.GetRow(y)[x];
            const YColor q = b.GetRow(y)[x];
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
                return false;
        }
    return true;
}

TEST(ScaledImageCache, PaintsWhatStretchingPaints)
{
    const YBitmap image = Pattern(24, 20, 1);
    const YRect whole{0, 0, 23, 19};
    const struct
    {
        const char* name;
        YRect rect;
        YScaledImageCache::Layout layout;
        YRect clip;
    } cases[] = {
        {"stretched nine parts", {3, 4, 90, 60}, {whole, {6, 5}}, {0, 0, 119, 79}},
        {"patterns",
         {0, 0, 70, 41},
         {whole, {4, 4}, YBitmapFill::Pattern, YBitmapFill::HPattern, YBitmapFill::VPattern},
         {0, 0, 119, 79}},
        {"no borders", {10, 10, 109, 69}, {YRect{2, 2, 21, 17}, {0, 0}}, {0, 0, 119, 79}},
        {"clipped", {-5, 8, 130, 50}, {whole, {6, 5}}, {0, 0, 119, 79}},
        {"inside a smaller clip", {3, 4, 90, 60}, {whole, {6, 5}}, {20, 10, 60, 40}},
        {"overlapping corners", {5, 5, 12, 40}, {whole, {6, 5}}, {0, 0, 119, 79}},
        {"an empty centre", {1, 1, 80, 70}, {YRect{0, 0, 11, 9}, {6, 5}}, {0, 0, 119, 79}},
    };
    const YColorOp ops[] = {YColorOp::Alphablend, YColorOp::Copy, YColorOp::Add, YColorOp::Modulate};
    for (const auto& c : cases)
        for (const YColorOp op : ops)
            for (const uint8_t alpha : {uint8_t(255), uint8_t(130)})
            {
                YBitmap direct = Pattern(120, 80, 2);
                YBitmap kept = direct;
                YDrawerToYBitmap directWindow(&direct);
                YDrawerToYBitmap keptWindow(&kept);
                YDrawer directControl(&directWindow, 7, 3);
                YDrawer keptControl(&keptWindow, 7, 3);
                directWindow.SetClipRect(c.clip);
                keptWindow.SetClipRect(c.clip);
                YScaledImageCache cache;
                for (int paint = 0; paint < 3; ++paint) // stretched, made, then kept
                {
                    directControl.DrawBitmapWithBorders(c.rect, image, c.layout.source, c.layout.border,
                                                        c.layout.centre, c.layout.topBottom, c.layout.leftRight, alpha,
                                                        op);
                    cache.DrawWithBorders(keptControl, c.rect, image, c.layout, alpha, op);
                    EXPECT_TRUE(SameBytes(direct, kept))
                        << c.name << ", op " << int(op) << ", alpha " << int(alpha) << ", paint " << paint;
                }
            }
}
} // namespace

// A size painted whole once keeps nothing; painted whole again, its picture
// is kept, and a third paint makes nothing new.
TEST(ScaledImageCache, KeepsASizeFromItsSecondWholePaint)
{
    const YBitmap image = Pattern(24, 20, 1);
    const YScaledImageCache::Layout layout{YRect{0, 0, 23, 19}, {6, 5}};
    YBitmap target = Pattern(120, 80, 2);
    YDrawerToYBitmap drawer(&target);
    YScaledImageCache cache;
    const YRect rect{3, 4, 90, 60};
    const size_t pixels = size_t(88) * size_t(57);
    for (const size_t kept : {size_t(0), pixels, pixels})
    {
        cache.DrawWithBorders(drawer, rect, image, layout, 255, YColorOp::Alphablend);
        EXPECT_EQ(cache.KeptPixels(), kept);
    }
    cache.DrawWithBorders(drawer, YRect{0, 0, 50, 30}, image, layout, 255, YColorOp::Alphablend);
    EXPECT_EQ(cache.KeptPixels(), pixels) << "a new size is stretched at its first paint";
}

// One image shown at more sizes than are kept, in turn and then again (so
// some come from kept pictures, some are made afresh after being dropped),
// and at a size too large to keep beside the others, paints what
// stretching paints every time.
TEST(ScaledImageCache, ManySizesInTurnPaintWhatStretchingPaints)
{
    const YBitmap image = Pattern(24, 22, 3);
    const YScaledImageCache::Layout layout{YRect{0, 0, 23, 21}, {5, 5}};
    std::vector<YRect> rects;
    for (int32_t i = 0; i < 20; ++i)
        rects.push_back(YRect{1, 2, 30 + 7 * i, 24 + (i % 3) * 4});
    rects.push_back(YRect{0, 0, 1399, 799});
    YScaledImageCache cache;
    YBitmap direct = Pattern(1400, 800, 4);
    YBitmap kept = direct;
    YDrawerToYBitmap directDrawer(&direct);
    YDrawerToYBitmap keptDrawer(&kept);
    for (int round = 0; round < 3; ++round)
        for (const YRect& rect : rects)
        {
            directDrawer.DrawBitmapWithBorders(rect, image, layout.source, layout.border, layout.centre,
                                               layout.topBottom, layout.leftRight, 255, YColorOp::Alphablend);
            cache.DrawWithBorders(keptDrawer, rect, image, layout, 255, YColorOp::Alphablend);
            ASSERT_TRUE(SameBytes(direct, kept)) << "round " << round << ", right " << rect.right;
        }
}
