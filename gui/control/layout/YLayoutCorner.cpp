/*
 * Frames an area with four edge strips and four corner cells. The strips are complete client
 * layouts without an owner, driven from here, while corner controls sit in this layout's own list
 * and in corners_, which must agree. MeasureParts sizes the frame from minimal sizes for both
 * passes; nothing is cached between them, so Arrange measures again before it places the cells and
 * strips and returns the middle.
 */
#include "gui/control/layout/YLayoutCorner.h"

#include <algorithm>

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YMessage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayoutMath.h"

namespace
{
// The index found here is cast to Target, so the order must follow that enum, with the strips from
// 4 on.
inline constexpr const char* kCornerTargetNames[] = {"corner0", "corner1", "corner2", "corner3",
                                                     "left",    "top",     "right",   "bottom"};

// Consumed width and height of a layout's minimal size; the inner size goes out.
YSize MeasureMinimal(YLayout& layout, YControl& owner, YSize& inner)
{
    // Fresh accumulators isolate this one layout's need from that of the layouts around it.
    YSizeAccumulators sizes;
    layout.GetMinimalSize(owner, sizes);
    inner = YSize{sizes.innerWidth, sizes.innerHeight};
    return YSize{sizes.consumedWidth, sizes.consumedHeight};
}

// The spacing of the window manager's current style.
int32_t CurrentStyleSpacing()
{
    // Unlike GetSpacing, this does not depend on a control in the list, which is empty when no
    // corner is filled.
    YWindowsCore* manager = YWindowsCore::GetInstance();
    YStyle* style = manager ? manager->GetStyle() : nullptr;
    return style ? style->GetMetric(YStdSize::DefLayoutSpace) : 0;
}
} // namespace

YLayoutCorner::YLayoutCorner(YControl* owner) : YLayout(owner) {}

YLayoutClient& YLayoutCorner::GetStrip(Target side) noexcept
{
    switch (side)
    {
    case Target::Left:
        return left_;
    case Target::Right:
        return right_;
    case Target::Top:
        return top_;
    // Corner targets would land here too; callers test for an index of 4 or more first.
    default:
        return bottom_;
    }
}

void YLayoutCorner::PlaceAt(YControl* control, Target target)
{
    const int32_t index = int32_t(target);
    // A strip appends, so null has nothing to do there; for a corner, null just empties it.
    if (index >= 4)
    {
        if (control)
            GetStrip(target).Add(*control);
        return;
    }
    if (YControl* previous = corners_[index])
        YLayout::RemoveControl(*previous);
    corners_[index] = control;
    if (control)
    {
        YLayout::AddControl(*control);
        control->SetLayoutPlacement(YPlacement::CenterCenter);
    }
}

void YLayoutCorner::LoadControlPlacement(YControl& control, YXMLItem& element)
{
    const YString name = element.GetRequiredAttribute("target");
    const int32_t index = GetEnumNameTable<kCornerTargetNames>().Find(name);
    if (index < 0)
        YThrowMessageUntranslated(YExceptionCode::General, "Invalid target for corner layout.");
    const Target target = Target(index);
    // The control must be in its strip before the strip reads the placement attributes meant for
    // it.
    PlaceAt(&control, target);
    if (index >= 4)
        GetStrip(target).LoadControlPlacement(control, element);
}

void YLayoutCorner::RemoveControl(YControl& control)
{
    // A control held by a strip is not in this list, so this throws for it and the corners stay
    // untouched.
    YLayout::RemoveControl(control);
    for (YControl*& corner : corners_)
        if (corner == &control)
            corner = nullptr;
}

// A control needs a target to be placed, so a plain add leaves it outside the layout.
void YLayoutCorner::Add(YControl& /*control*/) {}

bool YLayoutCorner::IsShownCorner(int32_t corner) const noexcept
{
    return corners_[corner] && corners_[corner]->Flags().visible;
}

YLayoutCorner::Parts YLayoutCorner::MeasureParts(YControl& owner)
{
    Parts parts;
    YSize inner;
    parts.left = MeasureMinimal(left_, owner, inner).width;
    parts.middleHeight = inner.height;
    parts.right = MeasureMinimal(right_, owner, inner).width;
    parts.middleHeight = std::max(parts.middleHeight, inner.height);
    parts.top = MeasureMinimal(top_, owner, inner).height;
    parts.middleWidth = inner.width;
    parts.bottom = MeasureMinimal(bottom_, owner, inner).height;
    parts.middleWidth = std::max(parts.middleWidth, inner.width);
    // A corner shares its column width and row height with the neighbouring strips. With a left
    // strip of 40 and a visible corner 0 of minimal width 60, the left part becomes 60; hidden
    // corners do not count.
    auto raise = [this](int32_t corner, int32_t& width, int32_t& height)
    {
        if (!IsShownCorner(corner))
            return;
        const YSize minimal = corners_[corner]->GetMinimalSize();
        width = std::max(width, minimal.width);
        height = std::max(height, minimal.height);
    };
    raise(0, parts.left, parts.top);
    raise(1, parts.right, parts.top);
    raise(2, parts.left, parts.bottom);
    raise(3, parts.right, parts.bottom);
    return parts;
}

void YLayoutCorner::ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& /*computer*/)
{
    const Parts parts = MeasureParts(owner);
    const int64_t spacing = GetSpacing();
    const int32_t c0 = IsShownCorner(0), c1 = IsShownCorner(1), c2 = IsShownCorner(2), c3 = IsShownCorner(3);
    const int64_t kx = std::max(c0 + c2, c1 + c3);
    const int64_t ky = std::max(c0 + c1, c2 + c3);
    const int64_t widthSum = int64_t(parts.left) + parts.right + spacing * kx;
    const int64_t heightSum = int64_t(parts.top) + parts.bottom + spacing * ky;
    sizes.consumedWidth = Saturate32(sizes.consumedWidth + widthSum);
    sizes.consumedHeight = Saturate32(sizes.consumedHeight + heightSum);
    // The frame's own extent comes off the inner need, which is then raised to what the strips
    // need along their length. An inner width of 200 less a frame of 80 leaves 120; a middle width
    // of 150 raises it to 150.
    sizes.innerWidth = Saturate32(std::max<int64_t>(0, sizes.innerWidth - widthSum));
    sizes.innerHeight = Saturate32(std::max<int64_t>(0, sizes.innerHeight - heightSum));
    sizes.innerWidth = std::max(sizes.innerWidth, parts.middleWidth);
    sizes.innerHeight = std::max(sizes.innerHeight, parts.middleHeight);
    sizes.ClearSpares();
}

YRect YLayoutCorner::Arrange(YControl& owner, const YRect& rect)
{
    const int64_t s = int64_t(CurrentStyleSpacing()) + layoutSpace_;
    const Parts parts = MeasureParts(owner);
    const int64_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const int64_t lw = parts.left, th = parts.top, rw = parts.right, bh = parts.bottom;
    auto box = [](int64_t l, int64_t t, int64_t r, int64_t b) {
        return YRect{Saturate32(l), Saturate32(t), Saturate32(r), Saturate32(b)};
    };
    // Cells are inclusive: in 0..99, a left part of 20 covers 0..19 and a right part of 20 covers
    // 80..99.
    const YRect cornerCells[4] = {box(L, T, L + lw - 1, T + th - 1), box(R - rw + 1, T, R, T + th - 1),
                                  box(L, B - bh + 1, L + lw - 1, B), box(R - rw + 1, B - bh + 1, R, B)};
    for (int32_t corner = 0; corner < 4; ++corner)
        if (IsShownCorner(corner))
            corners_[corner]->PlaceInArea(cornerCells[corner]);
    const bool c0 = IsShownCorner(0), c1 = IsShownCorner(1), c2 = IsShownCorner(2), c3 = IsShownCorner(3);
    // A strip keeps a gap at an end where a corner is shown. Without that corner it still starts
    // beyond the height of the top part, but with no gap.
    left_.Arrange(owner, box(L, T + th + (c0 ? s : 0), L + lw - 1, B - bh - (c2 ? s : 0)));
    top_.Arrange(owner, box(L + lw + (c0 ? s : 0), T, R - rw - (c1 ? s : 0), T + th - 1));
    right_.Arrange(owner, box(R - rw + 1, T + th + (c1 ? s : 0), R, B - bh - (c3 ? s : 0)));
    bottom_.Arrange(owner, box(L + lw + (c2 ? s : 0), B - bh + 1, R - rw - (c3 ? s : 0), B));
    // An edge without extent gets no gap: with spacing 4, a left part of 20 moves the middle in by
    // 24, one of 0 by nothing.
    auto withSpacing = [s](int64_t extent) { return extent > 0 ? extent + s : extent; };
    return box(L + withSpacing(lw), T + withSpacing(th), R - withSpacing(rw), B - withSpacing(bh));
}

YGrowFlag YLayoutCorner::GetLayoutFlags()
{
    // Corner controls have no say in growth, since their cells are sized from minimal sizes.
    return left_.GetLayoutFlags() | right_.GetLayoutFlags() | top_.GetLayoutFlags() | bottom_.GetLayoutFlags();
}
