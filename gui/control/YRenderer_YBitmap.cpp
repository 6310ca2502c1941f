#include "gui/control/YRenderer_YBitmap.h"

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
} // namespace

YBitmap* YRenderer_YBitmap::FindCacheBitmap(YControl& control) noexcept
{
    const YControlPropertyTable::Slot* slot = control.Properties().Find(kCacheTag);
    return slot && slot->kind == YPropertyKind::OwnedObject ? static_cast<YBitmap*>(static_cast<YObject*>(slot->value))
                                                            : nullptr;
}

YBitmap& YRenderer_YBitmap::EnsureCacheBitmap(YControl& control)
{
    const YSize size = control.GetDisplayedSize();
    if (YBitmap* cache = FindCacheBitmap(control))
    {
        cache->SetSize(size.width, size.height);
        return *cache;
    }
    auto made = std::make_unique<YBitmap>();
    YBitmap& cache = *made;
    if (!control.Properties().InsertOwned(kCacheTag, std::move(made)))
        YThrowUntranslated("The control's property table is full.");
    cache.SetSize(size.width, size.height);
    cache.Fill(kOpaqueBlack);
    return cache;
}

bool YRenderer_YBitmap::NeedsPaint(YControl& control, const YRect& rect)
{
    if (!control.ExtendPendingPaintRect(rect))
        return false;
    if (HasLayer(control) || !control.GetParent())
        return true;
    YControl* layer = LayerAncestor(control);
    if (!layer)
        return true;
    const YPoint origin = control.GetWindowOrigin();
    const YPoint layerOrigin = layer->GetWindowOrigin();
    const YRect moved =
        IntersectRects(OffsetRect(rect, origin.x - layerOrigin.x, origin.y - layerOrigin.y), layer->GetVisibleRect());
    if (!moved.IsEmpty())
        layer->ExtendPendingPaintRect(moved);
    return true;
}

void YRenderer_YBitmap::Paint(YControl& control, const YRect& rect)
{
    if (!HasLayer(control))
        return;
    YBitmap& cache = EnsureCacheBitmap(control);
    {
        WholeClipOnExit restore(cache);
        cache.SetClipRect(IntersectRects(rect, YRect{0, 0, cache.GetWidth() - 1, cache.GetHeight() - 1}));
        if (control.GetParent())
        {
            // The layer below shows through where the control paints nothing.
            YControl* layer = LayerAncestor(control);
            if (const YBitmap* below = layer ? FindCacheBitmap(*layer) : nullptr)
            {
                const YPoint origin = control.GetWindowOrigin();
                const YPoint layerOrigin = layer->GetWindowOrigin();
                YDrawerToYBitmap::CopyBlt(
                    cache, rect, *below,
                    YPoint{origin.x - layerOrigin.x + rect.left, origin.y - layerOrigin.y + rect.top});
            }
        }
        else if (control.GetControlType() != YControlType::Window && clearOption_)
            cache.FillRect(rect, kOpaqueBlack);
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control.GetStyle(), &cache, drawerOption_);
        drawer.SetClipRect(rect);
        control.PaintSelf(drawer, rect);
    }
    YWindowSystem* system = YControl::GetWindowSystem();
    YControl& window = *control.GetRoot();
    if (YDrawer* target = system && window.Flags().window ? system->GetDrawer(window) : nullptr)
    {
        const YPoint origin = control.GetWindowOrigin();
        target->BitBlt(OffsetRect(rect, origin.x, origin.y), cache, YPoint{rect.left, rect.top}, 255, YColorOp::Copy);
    }
}

void YRenderer_YBitmap::InvalidateCache(YControl& control)
{
    control.Properties().Remove(kCacheTag);
}

void YRenderer_YBitmap::ReleaseCache(YControl& control)
{
    control.Properties().Remove(kCacheTag);
}
