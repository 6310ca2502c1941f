// Painting a window: the stale areas spread down the tree to the controls
// that overlap them, then each stale control repaints its part through the
// window's renderer; the draw state and the base background painting.
#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlPaintLock.h"
#include "gui/control/YRenderer_ToWindow.h"
#include "gui/control/YWindowsCore.h"

namespace
{
constexpr const char* kPaintLabel = "YControl::PerformPaintDispatch";
} // namespace

// Returns false for an empty area, in whole-window mode or without a renderer; otherwise the
// answer is the renderer's.
bool YControl::MarkDirty(const YRect& rect)
{
    if (rect.IsEmpty() || root_->flags_.wholeWindow)
        return false;
    LockGuard guard(GetPaintLock());
    YRenderer* renderer = GetRenderer();
    return renderer && renderer->NeedsPaint(*this, rect);
}

void YControl::MarkAllDirty()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YSize size = GetDisplayedSize();
    // Right and bottom edges are inclusive, so a size of 100 by 20 marks 0..99 by 0..19.
    MarkDirty(YRect{0, 0, size.width - 1, size.height - 1});
}

void YControl::PerformPaintDispatch()
{
    YGuardedVoid(kPaintLabel,
                 [this]
                 {
                     YControl& window = *root_;
                     // Whole-window mode needs no paint rectangles, because PaintTree then takes
                     // each control's visibleRect_ instead.
                     if (!window.flags_.wholeWindow)
                     {
                         // Both guards end with this block, so the painting below does not run
                         // under them.
                         YWindowLockGuard lock(window, YERWLock::kRead);
                         LockGuard guard(GetPaintLock());
                         window.ComputePaintRects(nullptr);
                     }
                     window.PaintTree();
                 });
}

// Caller holds the window lock for reading and the paint lock.
void YControl::ComputePaintRects(const YRect* inherited)
{
    // Both paint fields are rewritten on each pass, so a control with nothing dirty and nothing
    // inherited drops the area of the pass before. The dirty fields are cleared at the end, and
    // later marks count towards the next pass.
    YInvalidationState& state = invalidation_;
    state.paint = state.dirty;
    state.paintRect = state.dirtyRect;
    if (inherited)
    {
        state.paint = true;
        state.paintRect = BoundingRect(state.paintRect, *inherited);
    }
    for (auto& child : children_)
    {
        if (!child->IsShown())
        {
            child->invalidation_.paint = false;
            child->invalidation_.dirty = false;
            child->invalidation_.dirtyRect = kEmptyRect;
            continue;
        }
        const YPoint offset = child->GetPositionInParent();
        // The overlap is found in this control's coordinates and then moved into the child's. With
        // the child at (10, 20), sized 50 by 30, and a paint area of (0, 0)..(29, 29), the overlap
        // is (10, 20)..(29, 29), which the child receives as (0, 0)..(19, 9).
        const YRect overlap = IntersectRects(MakeRect(offset.x, offset.y, child->GetDisplayedSize()), state.paintRect);
        // A child outside the area is still visited, since it may have a dirty area of its own to
        // turn into a paint area.
        if (overlap.IsEmpty())
            child->ComputePaintRects(nullptr);
        else
        {
            const YRect moved = OffsetRect(overlap, -offset.x, -offset.y);
            child->ComputePaintRects(&moved);
        }
    }
    state.dirty = false;
    state.dirtyRect = kEmptyRect;
}

void YControl::PaintTree()
{
    if (!IsShown())
        return;
    YGuardedVoid(kPaintLabel,
                 [this]
                 {
                     GetStyle().PrepareControlPaint(*this);
                     // Painting may change the inversion flag. The inner guard around Paint lets
                     // the restore below run even when painting fails.
                     const bool savedInversion = flags_.textInverted;
                     YRect rect = kEmptyRect;
                     if (root_->flags_.wholeWindow)
                         rect = visibleRect_;
                     else if (invalidation_.paint)
                         rect = IntersectRects(invalidation_.paintRect, visibleRect_);
                     // One control that fails to paint leaves the others painting.
                     if (YRenderer* renderer = GetRenderer(); renderer && !rect.IsEmpty())
                         YGuardedVoid(kPaintLabel, [&] { renderer->Paint(*this, rect); });
                     flags_.textInverted = savedInversion;
                 });
    // The children are painted after their parent and outside its guard, so a failure there does
    // not skip them. The index and the size are read afresh on each turn, which keeps the loop
    // valid if painting adds a child.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->PaintTree();
}

void YControl::PaintSelf(YDrawer& drawer, const YRect& /*clip*/)
{
    // The control's own content is drawn only when the background step returns true, and a
    // collapsed control shows just its background.
    if (PaintBackground(drawer) && !IsCollapsed())
        Paint(drawer);
}

uint8_t YControl::GetDrawState()
{
    uint8_t state = 0;
    if (IsEnabledInTree())
        state |= YDrawState::Enabled;
    if (root_->Role().focusedControl == this)
        state |= YDrawState::Focused;
    if (flags_.mouseOver && flags_.hotLook)
        state |= YDrawState::Highlighted;
    if (flags_.leftPressed && flags_.pressedLook)
        state |= YDrawState::Clicked;
    return state;
}

bool YControl::PaintBackground(YDrawer& drawer)
{
    return GetStyle().PaintControl(*this, drawer);
}

void YControl::NotifyHidden()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (YRenderer* renderer = GetRenderer())
        renderer->InvalidateCache(*this);
    YControlMessage hidden;
    hidden.kind = YMessageKind::Hidden;
    DispatchMessage(hidden);
    // The parent hears of it before its children. A child whose own visible flag is clear is
    // passed over with its whole subtree.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->flags_.visible)
            children_[i]->NotifyHidden();
}

void YControl::UseWindowRenderer(YDrawerOpenGL& drawer)
{
    YControl& window = *root_;
    auto renderer = std::make_unique<YRenderer_ToWindow>(window, uint8_t(1));
    // The reference is taken before the move, because the local pointer is null afterwards while
    // the drawer still needs the renderer's address.
    YRenderer_ToWindow& installed = *renderer;
    window.SetRenderer(std::move(renderer));
    drawer.SetUp(&installed, GetWindowsSettings().gpuAcceleration);
}
