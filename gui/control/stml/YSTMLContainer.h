#pragma once

#include <memory>

#include "framework/core/YList.h"
#include "gui/control/stml/YSTMLItem.h"

// Items stacked top to bottom: the document itself and every table cell.
// The container owns its items. GUI thread only.
class YSTMLContainer : public YSTMLItem
{
public:
    YSTMLContainer() = default;
    // Copies the item base and clones every child.
    YSTMLContainer(const YSTMLContainer& other);

    std::unique_ptr<YSTMLItem> Clone() const override;
    // Each child in order gets the width and what the children before it
    // left of the height; the height is their sum, at most the height given.
    int32_t LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    void Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    bool IsMultiLine() const override;

    // Paints the children one below the other from the top, each at its
    // stored height; the drawer's clip rectangle cuts what passes the bottom.
    void PaintItems(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted);

    void AddItem(std::unique_ptr<YSTMLItem> item) { items_.Add(std::move(item)); }
    const YList<YSTMLItem>& Items() const noexcept { return items_; }

private:
    YList<YSTMLItem> items_;
};
