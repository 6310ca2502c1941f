#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColorOp.h"
#include "gui/drawing/YDrawer.h"

// A style image laid into rectangles with borders (DrawBitmapWithBorders):
// for the software drawer its stretched pieces are made once per size, when
// the size is painted whole a second time, and kept, so that a repaint blits
// them (a size shown once, as by a window's first paint, costs no picture). The bytes are those of stretching at
// each paint: the kept picture is used only where stretching would give the
// same samples (the rectangle inside the clip) and only when its pieces
// cover it once each; otherwise, and for other drawers, the image is
// stretched as before. It goes with the image that owns it (a style's looks
// are made afresh when the style changes); copies start empty. GUI thread.
class YScaledImageCache
{
public:
    struct Layout
    {
        YRect source;
        YPoint border;
        YBitmapFill centre = YBitmapFill::Stretch;
        YBitmapFill topBottom = YBitmapFill::Stretch;
        YBitmapFill leftRight = YBitmapFill::Stretch;
    };

    YScaledImageCache() = default;
    YScaledImageCache(const YScaledImageCache&) noexcept {}
    YScaledImageCache& operator=(const YScaledImageCache&) noexcept
    {
        sizes_.clear();
        return *this;
    }

    // What drawer.DrawBitmapWithBorders(rect, bitmap, layout..., alpha, op)
    // draws, to the byte.
    void DrawWithBorders(YDrawer& drawer, const YRect& rect, const YBitmap& bitmap, const Layout& layout, uint8_t alpha,
                         YColorOp op);

    // The pixels of the pictures kept now.
    size_t KeptPixels() const noexcept;

private:
    // The sizes a style image is shown at are a handful (a window, panels,
    // buttons of a few widths and heights); beyond this many, or beyond this
    // many pixels together, the least recently painted go (the newest stays).
    static constexpr size_t kMaxSizes = 16;
    static constexpr size_t kMaxPixels = size_t(1) << 20;

    struct Scaled
    {
        Layout layout;
        int32_t width = 0;
        int32_t height = 0;
        bool made = false;   // false: painted whole once, stretched so far
        bool usable = false; // false: the pieces leave pixels out or overlap
        YBitmap picture;
    };

    // The size's entry, most recently painted from now on; its picture is
    // made on the second whole paint.
    const Scaled& Find(const YBitmap& bitmap, const Layout& layout, int32_t width, int32_t height);
    void Make(Scaled& scaled, const YBitmap& bitmap);
    // Forgets the least recently painted sizes beyond the bounds.
    void Trim() noexcept;

    std::vector<std::unique_ptr<Scaled>> sizes_; // most recently painted last
};
