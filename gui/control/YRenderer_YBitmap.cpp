/*
 * Paints controls into bitmaps layer by layer and shows the results in the window. NeedsPaint
 * passes the stale areas of controls without a layer to the nearest layer above them in the tree.
 * Paint picks the cache or the scratch bitmap, PaintLayer fills it from the layer below and lets
 * the control draw, and the parts that no higher layer is about to repaint go to the window. That
 * order relies on parents being painted before their children.
 */
#include "gui/control/YRenderer_YBitmap.h"

#include <vector>

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YWindowSystem.h"

namespace
{
const YColor kOpaqueBlack(0, 0, 0, 255);

bool HasLayer(const YControl& control) noexcept
{
    return control.GetControlType() != YControlType::Empty;
}

// The nearest ancestor with a layer, or null.
YControl* LayerAncestor(const YControl& control) noexcept
{
    YControl* ancestor = control.GetParent();
    while (ancestor && !HasLayer(*ancestor))
        ancestor = ancestor->GetParent();
    return ancestor;
}

// Puts the cache's clip back to the whole bitmap, also when painting throws.
class WholeClipOnExit
{
public:
    explicit WholeClipOnExit(YBitmap& bitmap) noexcept : bitmap_(bitmap) {}
    ~WholeClipOnExit() { bitmap_.SetClipRect(YRect{0, 0, bitmap_.GetWidth() - 1, bitmap_.GetHeight() - 1}); }
    WholeClipOnExit(const WholeClipOnExit&) = delete;
    WholeClipOnExit& operator=(const WholeClipOnExit&) = delete;

private:
    YBitmap& bitmap_;
};

// The window rectangles that the control's nearest layers above it (also
// under "empty" controls) repaint in this pass: each copies its layer over
// the window there, so the control's pixels need not go to the window first.
void CollectRepaintedLayers(YControl& control, const YRect& windowRect, std::vector<YRect>& layers)
{
    // When the whole window repaints, the children's pending marks don't matter: each shown layer
    // counts with its full visible rectangle.
    const bool wholeWindow = control.GetRoot()->Flags().wholeWindow;
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
    {
        YControl& child = *control.GetChild(i);
        if (!child.IsShown())
            continue;
        if (!HasLayer(child))
        {
            // A control without a layer covers nothing itself, but its descendants may, so the
            // search goes on below it.
            CollectRepaintedLayers(child, windowRect, layers);
            continue;
        }
        const YInvalidationState& state = child.Invalidation();
        if (!wholeWindow && !state.paint)
            continue;
        const YRect rect =
            wholeWindow ? child.GetVisibleRect() : IntersectRects(state.paintRect, child.GetVisibleRect());
        const YPoint origin = child.GetWindowOrigin();
        const YRect moved = IntersectRects(OffsetRect(rect, origin.x, origin.y), windowRect);
        if (!moved.IsEmpty())
            layers.push_back(moved);
    }
}

// Calls emit for each part of the rectangle outside the holes from the first one on.
template <class Emit>
void EachPartOutside(const YRect& rect, const std::vector<YRect>& holes, size_t first, Emit& emit)
{
    // With 0, 0, 99, 99 and the hole 20, 30, 59, 49 the parts are 0, 0, 99, 29 above, 0, 50, 99,
    // 99 below, 0, 30, 19, 49 left and 60, 30, 99, 49 right. They don't overlap, and holes before
    // i + 1 are already dealt with, so each part is tested against the later holes only.
    for (size_t i = first; i < holes.size(); ++i)
    {
        const YRect hole = IntersectRects(rect, holes[i]);
        if (hole.IsEmpty())
            continue;
        if (hole.top > rect.top)
            EachPartOutside(YRect{rect.left, rect.top, rect.right, hole.top - 1}, holes, i + 1, emit);
        if (hole.bottom < rect.bottom)
            EachPartOutside(YRect{rect.left, hole.bottom + 1, rect.right, rect.bottom}, holes, i + 1, emit);
        if (hole.left > rect.left)
            EachPartOutside(YRect{rect.left, hole.top, hole.left - 1, hole.bottom}, holes, i + 1, emit);
        if (hole.right < rect.right)
            EachPartOutside(YRect{hole.right + 1, hole.top, rect.right, hole.bottom}, holes, i + 1, emit);
        // The parts have been handled by the recursion; a rectangle wholly inside a hole emits
        // nothing.
        return;
    }
    emit(rect);
}

// The style's paint preparation sets the text inversion for one paint only.
class InversionRestoredOnExit
{
public:
    explicit InversionRestoredOnExit(YControl& control) noexcept
        : control_(control), saved_(control.Flags().textInverted)
    {
    }
    ~InversionRestoredOnExit() { control_.EditFlags().textInverted = saved_; }
    InversionRestoredOnExit(const InversionRestoredOnExit&) = delete;
    InversionRestoredOnExit& operator=(const InversionRestoredOnExit&) = delete;

private:
    YControl& control_;
    bool saved_;
};
} // namespace

YBitmap* YRenderer_YBitmap::FindCacheBitmap(YControl& control) noexcept
{
    const YControlPropertyTable::Slot* slot = control.Properties().Find(kCacheTag);
    // A slot of another kind counts as no cache, since its value can't be taken for an owned
    // bitmap.
    return slot && slot->kind == YPropertyKind::OwnedObject ? static_cast<YBitmap*>(static_cast<YObject*>(slot->value))
                                                            : nullptr;
}

YBitmap& YRenderer_YBitmap::EnsureCacheBitmap(YControl& control)
{
    const YSize size = control.GetDisplayedSize();
    if (YBitmap* cache = FindCacheBitmap(control))
    {
        // An existing cache follows the control's present size; only a newly made one is filled
        // with black here.
        cache->SetSize(size.width, size.height);
        return *cache;
    }
    auto made = std::make_unique<YBitmap>();
    // The reference stays valid after the move below, which hands over ownership without moving
    // the bitmap itself.
    YBitmap& cache = *made;
    if (!control.Properties().InsertOwned(kCacheTag, std::move(made)))
        YThrowUntranslated("The control's property table is full.");
    cache.SetSize(size.width, size.height);
    cache.Fill(kOpaqueBlack);
    return cache;
}

bool YRenderer_YBitmap::NeedsPaint(YControl& control, const YRect& rect)
{
    // An area that adds nothing new stops here, so the layer isn't marked again either.
    if (!control.ExtendPendingPaintRect(rect))
        return false;
    if (HasLayer(control) || !control.GetParent())
        return true;
    YControl* layer = LayerAncestor(control);
    if (!layer)
        return true;
    const YPoint origin = control.GetWindowOrigin();
    const YPoint layerOrigin = layer->GetWindowOrigin();
    // Shifts by the difference of the two origins: a control at 50, 40 over a layer at 30, 10
    // moves its rectangle by 20, 30.
    const YRect moved =
        IntersectRects(OffsetRect(rect, origin.x - layerOrigin.x, origin.y - layerOrigin.y), layer->GetVisibleRect());
    if (!moved.IsEmpty())
        layer->ExtendPendingPaintRect(moved);
    return true;
}

YBitmap* YRenderer_YBitmap::LayerPixels(YControl& layer)
{
    if (YBitmap* cache = FindCacheBitmap(layer))
        return cache;
    // A bottom layer's pixels build on its earlier frames: they cannot be made anew.
    if (!LayerAncestor(layer))
        return nullptr;
    // PaintLayer may call back into LayerPixels for the next layer down; the recursion ends at a
    // layer that has a cache or at the bottom one.
    YBitmap& cache = EnsureCacheBitmap(layer);
    const YSize size = layer.GetDisplayedSize();
    InversionRestoredOnExit restore(layer);
    // This paint happens outside the control's own turn, so the style's preparation is run here
    // and the text inversion it sets is undone on return.
    layer.GetStyle().PrepareControlPaint(layer);
    PaintLayer(layer, cache, IntersectRects(YRect{0, 0, size.width - 1, size.height - 1}, layer.GetVisibleRect()));
    return &cache;
}

void YRenderer_YBitmap::PaintLayer(YControl& control, YBitmap& layer, const YRect& rect)
{
    WholeClipOnExit restore(layer);
    layer.SetClipRect(IntersectRects(rect, YRect{0, 0, layer.GetWidth() - 1, layer.GetHeight() - 1}));
    if (control.GetParent())
    {
        // The layer below shows through where the control paints nothing.
        YControl* below = LayerAncestor(control);
        // Without pixels from below, a cache keeps its content, but the scratch bitmap may still
        // hold another control's picture and is blackened.
        if (const YBitmap* pixels = below ? LayerPixels(*below) : nullptr)
        {
            const YPoint origin = control.GetWindowOrigin();
            const YPoint belowOrigin = below->GetWindowOrigin();
            // The source point is in the lower layer's coordinates: origins 50, 40 and 30, 10 with
            // a rectangle starting at 5, 5 read from 25, 35.
            YDrawerToYBitmap::CopyBlt(
                layer, rect, *pixels,
                YPoint{origin.x - belowOrigin.x + rect.left, origin.y - belowOrigin.y + rect.top});
        }
        else if (&layer == &scratch_)
            layer.FillRect(rect, kOpaqueBlack); // what a new cache would have held
    }
    else if (control.GetControlType() != YControlType::Window && clearOption_)
        layer.FillRect(rect, kOpaqueBlack);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control.GetStyle(), &layer, drawerOption_);
    drawer.SetClipRect(rect);
    control.PaintSelf(drawer, rect);
}

void YRenderer_YBitmap::Paint(YControl& control, const YRect& rect)
{
    if (!HasLayer(control))
        return;
    const bool bottom = !LayerAncestor(control);
    YBitmap* layer = nullptr;
    if (bottom || control.GetChildCount() > 0)
        layer = &EnsureCacheBitmap(control);
    else
    {
        // Each paint fills its rectangle afresh: nothing needs keeping.
        control.Properties().Remove(kCacheTag);
        const YSize size = control.GetDisplayedSize();
        // The scratch bitmap is shared by all childless controls above the bottom layer, so it
        // takes the size of the current one each time.
        scratch_.Reshape(size.width, size.height);
        layer = &scratch_;
    }
    PaintLayer(control, *layer, rect);
    // The layer is already painted at this point, so a cache is up to date even when there is no
    // window to show it in.
    YWindowSystem* system = YControl::GetWindowSystem();
    YControl& window = *control.GetRoot();
    if (!system || !window.Flags().window)
        return;
    const YPoint origin = control.GetWindowOrigin();
    const YRect windowRect = OffsetRect(rect, origin.x, origin.y);
    const auto copy = [&](const YRect& part) {
        // Parts arrive in window coordinates; subtracting the control's origin gives the matching
        // place in its layer.
        system->ShowPixels(window, part, *layer, YPoint{part.left - origin.x, part.top - origin.y});
    };
    std::vector<YRect> repainted;
    CollectRepaintedLayers(control, windowRect, repainted);
    EachPartOutside(windowRect, repainted, 0, copy);
}

void YRenderer_YBitmap::InvalidateCache(YControl& control)
{
    // Removing the property drops the bitmap. A later paint, or a child needing these pixels,
    // makes a new one, except that LayerPixels gives null for a bottom layer.
    control.Properties().Remove(kCacheTag);
}

void YRenderer_YBitmap::ReleaseCache(YControl& control)
{
    control.Properties().Remove(kCacheTag);
}
