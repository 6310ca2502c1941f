/*
 * Insets the rectangle it is given by four fixed margins and places nothing in it. Arrange shrinks
 * the actual rectangle, while ComputeSize books the same margins plus one spacing per direction as
 * consumed and takes them off the inner size. Both add in 64 bits and saturate only when storing
 * the result.
 */
#include "gui/control/layout/YLayoutOccupyBorder.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "gui/control/layout/YLayoutMath.h"

void YLayoutOccupyBorder::LoadFromXML(YXMLItem& element)
{
    YLayout::LoadFromXML(element);
    ReadInteger(element, "x1", left_);
    ReadInteger(element, "y1", top_);
    ReadInteger(element, "x2", right_);
    // Read after "y1", because the fallback copies the top border that may just have been loaded.
    if (!ReadInteger(element, "y2", bottom_))
        bottom_ = top_;
}

void YLayoutOccupyBorder::Add(YControl& /*control*/)
{
    YThrowNotImplemented("add control to occupy-space layout");
}

YRect YLayoutOccupyBorder::Arrange(YControl& /*owner*/, const YRect& rect)
{
    const int64_t left = int64_t(rect.left) + left_;
    const int64_t top = int64_t(rect.top) + top_;
    // When the margins exceed the area, the high edge stops at the low one: 0 to 9 with 6 on both
    // sides gives 6 to 6.
    return YRect{Saturate32(left), Saturate32(top), Saturate32(std::max(left, int64_t(rect.right) - right_)),
                 Saturate32(std::max(top, int64_t(rect.bottom) - bottom_))};
}

void YLayoutOccupyBorder::ComputeSize(YControl& /*owner*/, YSizeAccumulators& sizes, const SizeComputer& /*computer*/)
{
    const int64_t spacing = GetSpacing();
    const int64_t across = int64_t(left_) + spacing + right_;
    const int64_t down = int64_t(top_) + spacing + bottom_;
    sizes.consumedHeight = Saturate32(sizes.consumedHeight + down);
    sizes.innerHeight = Saturate32(std::max<int64_t>(0, sizes.innerHeight - down));
    sizes.innerWidth = Saturate32(std::max<int64_t>(sizes.innerWidth, int64_t(left_) + right_));
    sizes.consumedWidth = Saturate32(sizes.consumedWidth + across);
    sizes.innerWidth = Saturate32(std::max<int64_t>(0, sizes.innerWidth - across));
    sizes.innerHeight = Saturate32(std::max<int64_t>(sizes.innerHeight, int64_t(top_) + bottom_));
    sizes.ClearSpares();
}
