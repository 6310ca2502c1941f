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
} // namespace

bool YLayoutSide::IsVerticalStrip() const
{
    if (kind_ < 0 || kind_ > 3)
        ThrowInvalidSide();
    return kind_ <= 1;
}

YControl* YLayoutSide::SinglePlasticControl() const
{
    if (controls_.Count() != 1)
        return nullptr;
    YControl* control = controls_[0];
    return control->Flags().visible && control->Flags().plastic ? control : nullptr;
}

void YLayoutSide::LoadControlPlacement(YControl& control, YXMLItem& element)
{
    int32_t space = 0;
    if (ReadInteger(element, "space", space))
        control.SetLayoutSpan(space);
}

YRect YLayoutSide::Arrange(YControl& /*owner*/, const YRect& rect)
{
    const int32_t spacing = GetSpacing();
    if (controls_.Count() == 0)
        return rect;
    const bool vertical = IsVerticalStrip();
    YRect r = rect;
    if (YControl* plastic = SinglePlasticControl())
    {
        YSize minimal = plastic->GetMinimalSize();
        if (vertical)
            minimal.width = plastic->GetOuterExtentFor(1, r.bottom - r.top + 1);
        else
            minimal.height = plastic->GetOuterExtentFor(0, r.right - r.left + 1);
        plastic->SetMinimalSizeValue(minimal);
    }
    const CurrentSizeComputer computer;
    if (vertical)
    {
        int32_t width = 0;
        StackSums sums;
        if (MeasureColumnWidth(computer, width) > 0)
            sums = SumColumn(width, computer);
        if (width > 0)
        {
            const bool left = kind_ == 0;
            const YRect column = left ? YRect{r.left, r.top, Saturate32(int64_t(r.left) + width - 1), r.bottom}
                                      : YRect{Saturate32(int64_t(r.right) - width + 1), r.top, r.right, r.bottom};
            PlaceColumn(column, sums.fixedTotal + sums.plasticFixed, sums.ratioSum);
            if (left)
                r.left = Saturate32(int64_t(r.left) + width + spacing);
            else
                r.right = Saturate32(int64_t(r.right) - spacing - width);
        }
    }
    else
    {
        int32_t height = 0;
        MeasureRowHeight(computer, height);
        const StackSums sums = SumRow(height, computer);
        if (height > 0)
        {
            const bool top = kind_ == 2;
            const YRect row = top ? YRect{r.left, r.top, r.right, Saturate32(int64_t(r.top) + height - 1)}
                                  : YRect{r.left, Saturate32(int64_t(r.bottom) - height + 1), r.right, r.bottom};
            PlaceRow(row, sums.fixedTotal + sums.plasticFixed, sums.ratioSum);
            if (top)
                r.top = Saturate32(int64_t(r.top) + height + spacing);
            else
                r.bottom = Saturate32(int64_t(r.bottom) - spacing - height);
        }
    }
    return r;
}

void YLayoutSide::GetMinimalSize(YControl& owner, YSizeAccumulators& sizes)
{
    if (YControl* plastic = SinglePlasticControl())
    {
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
    if (IsVerticalStrip())
    {
        int32_t width = 0;
        if (MeasureColumnWidth(computer, width) == 0)
            return;
        const StackSums sums = SumColumn(width, computer);
        if (width < 1)
            return;
        const int32_t need = ColumnHeightNeeded(sums.fixedTotal + sums.plasticFixed, sums.ratioSum, computer);
        sizes.consumedWidth = Saturate32(sizes.consumedWidth + width + spacing);
        const int64_t inner = int64_t(sizes.innerWidth) - width - spacing;
        const int32_t spare = Saturate32(std::max<int64_t>(0, std::min(-inner, spacing)));
        (kind_ == 1 ? sizes.spareRight : sizes.spareLeft) = spare;
        sizes.spareTop = 0;
        sizes.spareBottom = 0;
        sizes.innerWidth = Saturate32(std::max<int64_t>(inner, 0));
        sizes.innerHeight = std::max(sizes.innerHeight, need);
    }
    else
    {
        int32_t height = 0;
        if (MeasureRowHeight(computer, height) == 0)
            return;
        const StackSums sums = SumRow(height, computer);
        if (height < 1)
            return;
        const int32_t need = RowWidthNeeded(sums.fixedTotal + sums.plasticFixed, sums.ratioSum, computer);
        sizes.consumedHeight = Saturate32(sizes.consumedHeight + height + spacing);
        const int64_t inner = int64_t(sizes.innerHeight) - height - spacing;
        sizes.spareLeft = 0;
        sizes.spareRight = 0;
        const int32_t spare = Saturate32(std::max<int64_t>(0, std::min(-inner, spacing)));
        (kind_ == 2 ? sizes.spareTop : sizes.spareBottom) = spare;
        sizes.innerHeight = Saturate32(std::max<int64_t>(inner, 0));
        sizes.innerWidth = std::max(sizes.innerWidth, need);
    }
}

uint8_t YLayoutSide::GetLayoutFlags()
{
    if (kind_ < 0 || kind_ > 3)
        return 0;
    const bool vertical = kind_ <= 1;
    for (YControl* control : controls_)
    {
        if (!control->Flags().visible)
            continue;
        if (vertical && control->GetLayoutRatio().y > 0 && (control->GetLayoutFlags() & 2))
            return 2;
        if (!vertical && control->GetLayoutRatio().x > 0 && (control->GetLayoutFlags() & 1))
            return 1;
    }
    return 0;
}
