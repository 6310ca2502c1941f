/*
 * Stacks child items vertically and answers every layout question by combining the children's
 * answers: heights add up, widths take the maximum. LayoutHeight must run before Paint, because
 * painting advances by the height each child stored then. Sums run in 64 bits and are clamped on
 * the way out.
 */
#include "gui/control/stml/YSTMLContainer.h"

YSTMLContainer::YSTMLContainer(const YSTMLContainer& other) : YSTMLItem(other)
{
    for (const YSTMLItem* item : other.items_)
        items_.Add(item->Clone());
}

std::unique_ptr<YSTMLItem> YSTMLContainer::Clone() const
{
    return std::make_unique<YSTMLContainer>(*this);
}

int32_t YSTMLContainer::LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height)
{
    int64_t sum = 0;
    // The remainder may turn negative, and later children are still laid out with it: at height
    // 50, children of 30 and 40 leave -20 for the third.
    for (YSTMLItem* item : items_)
        sum += item->LayoutHeight(context, width, ClampSTMLExtent(height - sum));
    return StoreHeight(ClampSTMLExtent(std::min<int64_t>(sum, height)));
}

int32_t YSTMLContainer::GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth)
{
    int64_t sum = 0;
    int32_t widest = 0;
    for (YSTMLItem* item : items_)
    {
        int32_t used = 0;
        sum += item->GetHeightForWidth(context, width, used);
        widest = std::max(widest, used);
    }
    usedWidth = widest;
    return ClampSTMLExtent(sum);
}

int32_t YSTMLContainer::GetMinimalWidth(YSTMLPaintContext& context)
{
    int32_t widest = 0;
    for (YSTMLItem* item : items_)
        widest = std::max(widest, item->GetMinimalWidth(context));
    return widest;
}

int32_t YSTMLContainer::GetMinimalHeight(YSTMLPaintContext& context)
{
    int64_t sum = 0;
    for (YSTMLItem* item : items_)
        sum += item->GetMinimalHeight(context);
    return ClampSTMLExtent(sum);
}

void YSTMLContainer::Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    // The background call is an argument, so it finishes before any child is painted over it, and
    // its result decides the children's inversion.
    PaintItems(context, topLeft, bottomRight, PaintBackground(context, topLeft, bottomRight, inverted, 0, 255));
}

void YSTMLContainer::PaintItems(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    int32_t y = topLeft.y;
    for (YSTMLItem* item : items_)
    {
        const int32_t height = item->GetHeight();
        // Corners are inclusive: a child of height 20 at y 10 covers 10 to 29, and the next starts
        // at 30.
        item->Paint(context, YPoint{topLeft.x, y}, YPoint{bottomRight.x, ClampSTMLExtent(int64_t(y) + height - 1)},
                    inverted);
        y = ClampSTMLExtent(int64_t(y) + height);
    }
}

bool YSTMLContainer::IsMultiLine() const
{
    for (const YSTMLItem* item : items_)
        if (item->IsMultiLine())
            return true;
    return false;
}
