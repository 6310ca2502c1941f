/*
 * Cuts a strip off one edge of a rectangle, stacks the controls in it and returns what remains.
 * The strip is as thick as its thickest visible control, so Arrange and ComputeSize first measure
 * across, then sum the lengths along the strip for that thickness. Arrange then places the stack,
 * while ComputeSize books the strip in the accumulators. A lone plastic control has no fixed
 * thickness, so Arrange and GetMinimalSize derive one from the strip's length before measuring.
 */
#include "gui/control/layout/YLayoutSide.h"

#include <algorithm>

#include "framework/core/YMessage.h"
#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutMath.h"

namespace
{
[[noreturn]] void ThrowInvalidSide()
{
    YThrowMessageUntranslated(YExceptionCode::General, "Invalid side-layout direction.");
}

bool IsValidSide(YSide side) noexcept
{
    return side == YSide::Left || side == YSide::Right || side == YSide::Top || side == YSide::Bottom;
}

bool IsLeftOrRight(YSide side) noexcept
{
    return side == YSide::Left || side == YSide::Right;
}
} // namespace

// Throws for a value outside YSide, so code after the call can rely on one of the four sides.
// Callers return early for an empty layout, which therefore never throws.
bool YLayoutSide::IsVerticalStrip() const
{
    if (!IsValidSide(GetSide()))
        ThrowInvalidSide();
    return IsLeftOrRight(GetSide());
}

// Hidden controls count too: one visible plastic control beside a hidden one gives null.
YControl* YLayoutSide::SinglePlasticControl() const
{
    if (controls_.Count() != 1)
        return nullptr;
    YControl* control = controls_[0];
    return control->Flags().visible && control->Flags().plastic ? control : nullptr;
}

YRect YLayoutSide::Arrange(YControl& /*owner*/, const YRect& rect)
{
    const int64_t spacing = GetSpacing();
    if (controls_.Count() == 0)
        return rect;
    const bool column = IsVerticalStrip();
    YRect r = rect;
    if (YControl* plastic = SinglePlasticControl())
    {
        // Only the extent across the strip is replaced: a width computed for the full height, or a
        // height for the full width. The + 1 is there because both edges belong to the rectangle.
        // This must happen before MeasureAcross.
        YSize minimal = plastic->GetMinimalSize();
        if (column)
            minimal.width = plastic->GetOuterExtentFor(1, r.bottom - r.top + 1);
        else
            minimal.height = plastic->GetOuterExtentFor(0, r.right - r.left + 1);
        plastic->SetMinimalSizeValue(minimal);
    }
    const CurrentSizeComputer computer;
    int32_t thickness = 0;
    StackSums sums;
    // SumStack needs the final thickness, since the length of a plastic control depends on it, and
    // it stores that length in the control before PlaceStack runs.
    if (MeasureAcross(computer, column, thickness) > 0)
        sums = SumStack(thickness, computer, column);
    // A strip without thickness takes no spacing either.
    if (thickness <= 0)
        return r;
    // The strip lies along the low edge (left, top) or the high one (right,
    // bottom); the edge moves inward by its thickness and one spacing.
    const bool lowEdge = GetSide() == YSide::Left || GetSide() == YSide::Top;
    // These refer into r, the rectangle that is returned, so the strip must take its edges from
    // them before they move. With 0 to 99, thickness 20 and spacing 5, a left strip covers 0 to 19
    // and the rest starts at 25; a right strip covers 80 to 99 and the rest ends at 74.
    int32_t& low = column ? r.left : r.top;
    int32_t& high = column ? r.right : r.bottom;
    YRect strip = r;
    (column ? strip.right : strip.bottom) = lowEdge ? Saturate32(int64_t(low) + thickness - 1) : high;
    (column ? strip.left : strip.top) = lowEdge ? low : Saturate32(int64_t(high) - thickness + 1);
    PlaceStack(strip, sums.fixedTotal + sums.plasticFixed, sums.ratioSum, column);
    if (lowEdge)
        low = Saturate32(low + thickness + spacing);
    else
        high = Saturate32(high - spacing - thickness);
    return r;
}

void YLayoutSide::GetMinimalSize(YControl& owner, YSizeAccumulators& sizes)
{
    if (YControl* plastic = SinglePlasticControl())
    {
        // No rectangle exists yet, so the owner's scaled minimal client size stands for the
        // strip's length.
        YStyle& style = owner.GetStyle();
        YSize minimal = plastic->GetMinimalSize();
        if (IsVerticalStrip())
            minimal.width = plastic->GetOuterExtentFor(1, style.ScaleY(owner.GetMinimalClientSize().height));
        else
            minimal.height = plastic->GetOuterExtentFor(0, style.ScaleX(owner.GetMinimalClientSize().width));
        plastic->SetMinimalSizeValue(minimal);
    }
    ComputeSize(owner, sizes, MinimalSizeComputer());
}

void YLayoutSide::ComputeSize(YControl& /*owner*/, YSizeAccumulators& sizes, const SizeComputer& computer)
{
    const int64_t spacing = GetSpacing();
    if (controls_.Count() == 0)
        return;
    const bool column = IsVerticalStrip();
    int32_t thickness = 0;
    if (MeasureAcross(computer, column, thickness) == 0)
        return;
    const StackSums sums = SumStack(thickness, computer, column);
    if (thickness < 1)
        return;
    const int32_t need = LengthNeeded(sums.fixedTotal + sums.plasticFixed, sums.ratioSum, computer, column);
    // A strip reserves its thickness and one spacing across itself, and
    // raises what is needed along itself.
    int32_t& consumed = column ? sizes.consumedWidth : sizes.consumedHeight;
    int32_t& inner = column ? sizes.innerWidth : sizes.innerHeight;
    int32_t& along = column ? sizes.innerHeight : sizes.innerWidth;
    consumed = Saturate32(consumed + thickness + spacing);
    const int64_t left = int64_t(inner) - thickness - spacing;
    // The strips of the other direction cover these two edges.
    (column ? sizes.spareTop : sizes.spareLeft) = 0;
    (column ? sizes.spareBottom : sizes.spareRight) = 0;
    // The part of the spacing that no longer fits into the inner size, between 0 and one spacing.
    // With inner 22, thickness 20 and spacing 5, left is -3 and the spare is 3.
    const int32_t spare = Saturate32(std::max<int64_t>(0, std::min(-left, spacing)));
    switch (GetSide())
    {
    case YSide::Left:
        sizes.spareLeft = spare;
        break;
    case YSide::Right:
        sizes.spareRight = spare;
        break;
    case YSide::Top:
        sizes.spareTop = spare;
        break;
    // Only Bottom gets here, as IsVerticalStrip has already thrown for invalid values.
    default:
        sizes.spareBottom = spare;
    }
    inner = Saturate32(std::max<int64_t>(left, 0));
    // The strip lies beside the inner area, so the lengths are compared, not added.
    along = std::max(along, need);
}

// Reports growth only along the strip, and only when a visible control has a positive ratio and
// can itself grow that way. Unlike the other methods, it answers None for an invalid side instead
// of throwing.
YGrowFlag YLayoutSide::GetLayoutFlags()
{
    if (!IsValidSide(GetSide()))
        return YGrowFlag::None;
    const bool vertical = IsLeftOrRight(GetSide());
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        if (vertical && control->GetLayoutRatio().y > 0 && HasAnyFlag(control->GetLayoutFlags(), YGrowFlag::Vertical))
            return YGrowFlag::Vertical;
        if (!vertical && control->GetLayoutRatio().x > 0 &&
            HasAnyFlag(control->GetLayoutFlags(), YGrowFlag::Horizontal))
            return YGrowFlag::Horizontal;
    }
    return YGrowFlag::None;
}
