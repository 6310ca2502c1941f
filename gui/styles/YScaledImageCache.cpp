#include "gui/styles/YScaledImageCache.h"

#include <algorithm>
#include <cstring>

#include "gui/raster/YDrawerToYBitmap.h"

namespace
{
bool SameLayout(const YScaledImageCache::Layout& a, const YScaledImageCache::Layout& b) noexcept
{
    return a.source.left == b.source.left && a.source.top == b.source.top && a.source.right == b.source.right &&
           a.source.bottom == b.source.bottom && a.border.x == b.border.x && a.border.y == b.border.y &&
           a.centre == b.centre && a.topBottom == b.topBottom && a.leftRight == b.leftRight;
}

// The drawer that finally paints, past the forwarding ones.
YDrawer& Innermost(YDrawer& drawer) noexcept
{
    YDrawer* inner = &drawer;
    while (inner->GetInnerDrawer())
        inner = inner->GetInnerDrawer();
    return *inner;
}

bool Inside(const YRect& rect, const YRect& clip) noexcept
{
    return rect.left >= clip.left && rect.top >= clip.top && rect.right <= clip.right && rect.bottom <= clip.bottom;
}

// The pieces drawn by the copy rule over a ground of one colour.
void DrawPieces(YBitmap& picture, const YBitmap& bitmap, const YScaledImageCache::Layout& layout, int32_t width,
                int32_t height, YColor ground)
{
    picture.SetSize(width, height);
    picture.Fill(ground);
    YDrawerToYBitmap drawer(&picture);
    drawer.DrawBitmapWithBorders(YRect{0, 0, width - 1, height - 1}, bitmap, layout.source, layout.border,
                                 layout.centre, layout.topBottom, layout.leftRight, 255, YColorOp::Copy);
}

size_t KeptPixels(const YBitmap& picture) noexcept
{
    return size_t(picture.GetWidth()) * size_t(picture.GetHeight());
}
} // namespace

void YScaledImageCache::DrawWithBorders(YDrawer& drawer, const YRect& rect, const YBitmap& bitmap, const Layout& layout,
                                        uint8_t alpha, YColorOp op)
{
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    const YRect& s = layout.source;
    // Blitting the kept picture applies the operation at the weight of each
    // piece's own alpha, as stretching does: every operation but a copy at
    // less than full alpha, which keeps a blitted piece's alpha.
    const bool keepable = width > 0 && height > 0 && !bitmap.IsEmpty() && !bitmap.IsPaletteForm() &&
                          (width != s.right - s.left + 1 || height != s.bottom - s.top + 1) && op != YColorOp::None &&
                          (op != YColorOp::Copy || alpha == 255) && layout.border.x >= 0 && layout.border.y >= 0 &&
                          width >= 2 * layout.border.x && height >= 2 * layout.border.y &&
                          dynamic_cast<YDrawerToYBitmap*>(&Innermost(drawer)) != nullptr &&
                          Inside(rect, drawer.GetClipRect());
    if (keepable)
    {
        const Scaled& scaled = Find(bitmap, layout, width, height);
        if (scaled.usable)
        {
            drawer.BitBlt(rect, scaled.picture, YPoint{0, 0}, alpha, op);
            return;
        }
    }
    drawer.DrawBitmapWithBorders(rect, bitmap, layout.source, layout.border, layout.centre, layout.topBottom,
                                 layout.leftRight, alpha, op);
}

const YScaledImageCache::Scaled& YScaledImageCache::Find(const YBitmap& bitmap, const Layout& layout, int32_t width,
                                                         int32_t height)
{
    const auto found = std::find_if(sizes_.begin(), sizes_.end(),
                                    [&](const std::unique_ptr<Scaled>& scaled) {
                                        return scaled->width == width && scaled->height == height &&
                                               SameLayout(scaled->layout, layout);
                                    });
    if (found != sizes_.end())
    {
        std::rotate(found, found + 1, sizes_.end());
        Scaled& scaled = *sizes_.back();
        if (!scaled.made)
        {
            Make(scaled, bitmap);
            Trim();
        }
        return *sizes_.back();
    }
    // A size painted whole once (a window's first paint, a one-off resize)
    // is stretched: its picture is made when the size is painted whole again.
    auto scaled = std::make_unique<Scaled>();
    scaled->layout = layout;
    scaled->width = width;
    scaled->height = height;
    sizes_.push_back(std::move(scaled));
    Trim();
    return *sizes_.back();
}

void YScaledImageCache::Make(Scaled& scaled, const YBitmap& bitmap)
{
    const int32_t width = scaled.width;
    const int32_t height = scaled.height;
    const YColor ground(1, 2, 3, 4);
    DrawPieces(scaled.picture, bitmap, scaled.layout, width, height, ground);
    // A pixel no piece covers shows the ground. Where none has its colour
    // every pixel is covered; otherwise the pieces are drawn over a second
    // ground, through which an uncovered pixel shows: such a layout is
    // stretched at each paint.
    const YColor* drawn = scaled.picture.GetPixels();
    const size_t count = size_t(width) * size_t(height);
    scaled.usable = std::find(drawn, drawn + count, ground) == drawn + count;
    if (!scaled.usable)
    {
        YBitmap check;
        DrawPieces(check, bitmap, scaled.layout, width, height, YColor(250, 251, 252, 253));
        scaled.usable = std::memcmp(drawn, check.GetPixels(), count * sizeof(YColor)) == 0;
    }
    if (!scaled.usable)
        scaled.picture.Free();
    scaled.made = true;
}

size_t YScaledImageCache::KeptPixels() const noexcept
{
    size_t keptPixels = 0;
    for (const auto& kept : sizes_)
        keptPixels += ::KeptPixels(kept->picture);
    return keptPixels;
}

void YScaledImageCache::Trim() noexcept
{
    size_t keptPixels = KeptPixels();
    while (sizes_.size() > 1 && (sizes_.size() > kMaxSizes || keptPixels > kMaxPixels))
    {
        keptPixels -= ::KeptPixels(sizes_.front()->picture);
        sizes_.erase(sizes_.begin());
    }
}
