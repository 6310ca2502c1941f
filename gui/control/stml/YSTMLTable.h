#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "gui/control/stml/YSTMLContainer.h"

// One cell of a table row: a container of paragraphs, objects and further
// rows, with padding and border inside its edge. The row gives it a width
// at every pass; a cell without a width asks for a share of what the row
// leaves (the share it gets at the first pass is kept). GUI thread only.
class YSTMLTableCell final : public YSTMLContainer
{
public:
    // Vertical alignment of the content: 0 top, 1 centre, 2 bottom.
    YSTMLTableCell() = default;
    YSTMLTableCell(const YSTMLTableCell& other) = default;

    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLTableCell>(*this); }
    int32_t LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    void Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;

    // Reads "width" (a size), "valign" (Top, Center, Bottom), "padding",
    // "border" (decimal), "autosize" (decimal, 8 bits), "borderalpha"
    // (hexadecimal) and the background attributes.
    void LoadAttributes(const YAttributeList& attributes);

    // Padding plus border: the space on every side of the content.
    int32_t Edge() const noexcept { return int32_t(padding_) + border_; }
    int32_t GetWidth() const noexcept { return width_; }
    void SetWidth(int32_t width) noexcept { width_ = width; }
    YSTMLSize& WidthSpec() noexcept { return widthSpec_; }
    const YSTMLSize& WidthSpec() const noexcept { return widthSpec_; }
    bool IsAutosized() const noexcept { return autosize_; }
    bool IsPercentCell() const noexcept { return widthSpec_.kind == YSTMLSize::Kind::Percent; }
    void SetAutosize(bool autosize) noexcept { autosize_ = autosize; }
    void SetVerticalAlignment(int32_t valign) noexcept { valign_ = valign; }
    // Content pixels a pixel or standard-size cell never gets fewer of,
    // whatever its width spec: a caller's picture wider than the column
    // would otherwise not fit its line and not show at all.
    int32_t GetMinimumContentWidth() const noexcept { return minimumContentWidth_; }
    void SetMinimumContentWidth(int32_t pixels) noexcept { minimumContentWidth_ = pixels; }

private:
    int32_t width_ = 0;
    YSTMLSize widthSpec_ = YSTMLSize::Percent(0);
    int16_t padding_ = 2;
    uint8_t borderAlpha_ = 255;
    int16_t border_ = 0;
    int32_t valign_ = 0;
    bool autosize_ = false;
    int32_t minimumContentWidth_ = 0;
};

// A table row: cells side by side, with padding, border and spaces between
// cells. There is no table object: consecutive rows line up only when their
// cells are given the same widths. GUI thread only.
class YSTMLTableRow final : public YSTMLItem
{
public:
    YSTMLTableRow() = default;
    YSTMLTableRow(const YSTMLTableRow& other);

    std::unique_ptr<YSTMLItem> Clone() const override { return std::make_unique<YSTMLTableRow>(*this); }
    int32_t LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    void Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    bool IsMultiLine() const override;

    // Reads "height" (a size), "padding", "cellspaces", "border" (decimal)
    // and "borderalpha" (hexadecimal).
    void LoadAttributes(const YAttributeList& attributes);

    // Gives autosized, pixel and standard-size cells their widths, shares the
    // percent left among the cells without one, and returns the sum of the
    // fixed widths.
    int32_t ComputeFixedWidths(YSTMLPaintContext& context);
    void DistributePercentages(int32_t count, int32_t percent) noexcept;
    // Gives every cell its width for the width available to the cells.
    void ComputeCellWidths(YSTMLPaintContext& context, int32_t available);

    YSTMLTableCell& AddCell() { return *cells_[cells_.Add(std::make_unique<YSTMLTableCell>())]; }
    const YList<YSTMLTableCell>& Cells() const noexcept { return cells_; }
    YSTMLTableCell* LastCell() const noexcept { return cells_.IsEmpty() ? nullptr : cells_[cells_.Count() - 1]; }

private:
    // Padding plus border.
    int32_t Edge() const noexcept { return int32_t(padding_) + border_; }
    // The room the cells share: the width less the edges and the spaces.
    int32_t CellRoom(int32_t width) const noexcept;

    YList<YSTMLTableCell> cells_;
    YSTMLSize heightSpec_;
    int16_t padding_ = 0;
    uint8_t borderAlpha_ = 255;
    int16_t border_ = 0;
    int16_t cellSpaces_ = 0;
};
