#pragma once

#include <cstdint>

#include "gui/control/YControlPropertyTable.h"
#include "gui/control/YRenderer.h"
#include "gui/drawing/YBitmap.h"

// The renderer of a window drawn by the software drawer. Each control with
// a layer of its own (a type other than "empty") paints into a bitmap of its
// size: a paint first copies the parent layer's pixels under the rectangle
// into it, lets the control paint over them and shows the rectangle in the
// window (the window system's ShowPixels). The bottom layer (the root's: no
// layer below it) and every control with children keep that bitmap as their
// cache in their property table ("YBCP"), the pixels their children's
// partial repaints start from; a childless control paints through the renderer's scratch bitmap and
// keeps none. A layer copies to the window only what no layer above it
// repaints in the same pass. "Empty" controls paint nothing of their own;
// their stale areas go to the nearest ancestor with a layer. GUI thread only.
class YRenderer_YBitmap : public YRenderer
{
public:
    static constexpr uint32_t kCacheTag = MakePropertyTag("YBCP");

    YRenderer_YBitmap() = default;
    // The drawer option is handed to the drawer that paints into a cache;
    // with the clear option a root that is no "window" starts each paint of
    // its cache from opaque black.
    YRenderer_YBitmap(uint8_t drawerOption, uint8_t clearOption) noexcept
        : drawerOption_(drawerOption), clearOption_(clearOption)
    {
    }

    bool NeedsPaint(YControl& control, const YRect& rect) override;
    void Paint(YControl& control, const YRect& rect) override;
    void InvalidateCache(YControl& control) override;
    void ReleaseCache(YControl& control) override;

    // The control's cache at its displayed size, made (opaque black) when missing.
    static YBitmap& EnsureCacheBitmap(YControl& control);
    // The control's cache, or null.
    static YBitmap* FindCacheBitmap(YControl& control) noexcept;

private:
    // Fills the rectangle of the control's layer bitmap from the layer below
    // and paints the control over it, clipped to the rectangle.
    void PaintLayer(YControl& control, YBitmap& layer, const YRect& rect);
    // The cache the control's children start from; a control that was
    // childless when it last painted has none yet and repaints one whole.
    YBitmap* LayerPixels(YControl& layer);

    YBitmap scratch_;
    uint8_t drawerOption_ = 0;
    uint8_t clearOption_ = 1;
};
