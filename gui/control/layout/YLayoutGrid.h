#pragma once

#include <vector>

#include "gui/control/layout/YLayout.h"

// Rows and columns of controls, added in reading order through a cursor; a
// control may span columns and rows (column span in the low 16 bits of its
// layout span, row span in the high 16 bits) and columns share the free
// width by weight. The grid is a block at the top of the rectangle; the rest
// below goes to the next layout. At most 32 columns (a larger count is
// clamped) and kMaxRows rows. GUI thread only.
class YLayoutGrid final : public YLayout
{
public:
    static constexpr int32_t kMaxColumns = 32;
    // Rows beyond this are not made, whatever a description asks for.
    static constexpr int32_t kMaxRows = 4096;

    YLayoutGrid(YControl* owner, int32_t columns, int32_t rows);

    // The base attributes, then "columns", "rows", "verticalfill" and
    // "columnspancount" when present.
    void LoadFromXML(YXMLItem& element) override;
    // "hspan" (skipping the spanned cells) and "vspan".
    void LoadControlPlacement(YControl& control, YXMLItem& element) override;
    // Also empties the control's cell; a row left without controls goes.
    void RemoveControl(YControl& control) override;
    // Puts the control at the cursor and moves the cursor on.
    void Add(YControl& control) override;
    void SetSpan(YControl& control, int32_t columnSpan, bool skipCells) override;
    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    YGrowFlag GetLayoutFlags() override;

    int32_t GetColumns() const noexcept { return columns_; }
    void SetColumns(int32_t count);
    int32_t GetRowCount() const noexcept { return int32_t(rows_.size()); }
    void SetRows(int32_t count);
    // Puts the control into the cell, in place of the one it held (which
    // stays a child of the owner; its row stays). Throws "Index out of
    // range." for a cell outside the grid.
    void PutControlAt(int32_t column, int32_t row, YControl& control);
    YControl* GetCell(int32_t column, int32_t row) const noexcept;
    void SkipCell();
    void NewRow();
    void RemoveRowAt(int32_t index, bool shrink);
    YPoint GetCursor() const noexcept { return YPoint{cursorColumn_, cursorRow_}; }
    void SetVerticalFill(bool on) noexcept { verticalFill_ = on ? 1 : 0; }
    void SetColumnGroupCount(int32_t count) noexcept { columnGroupCount_ = count; }
    int32_t GetGridSpacing() const;

    static int32_t GetColumnSpan(const YControl& control) noexcept;
    static int32_t GetRowSpan(const YControl& control) noexcept;
    static void SetRowSpan(YControl& control, int32_t span) noexcept;

private:
    struct Row
    {
        YControl* cells[kMaxColumns] = {};
        int32_t height = 0;
        int32_t weight = 0;
        bool allPlastic = false;
    };
    struct Columns
    {
        int64_t width[kMaxColumns] = {};
        int64_t weight[kMaxColumns] = {};
    };
    // Visible single-row controls give the rows their heights (and, when
    // arranging, their weights); returns whether a row is all plastic.
    bool MeasureRows(const SizeComputer* computer);
    void FillVerticalSpace(int64_t available, int64_t rowSpacing);
    // Step of Arrange and ComputeSize for a control spanning columns.
    void WidenForWeightedSpan(Columns& columns, int32_t first, int32_t span, int64_t need) const;
    // Widens weighted spanned columns to the need; without weighted ones,
    // the width the spanned columns still lack (0 or less: none).
    int64_t MissingSpanWidth(Columns& columns, int32_t first, int32_t span, int64_t need) const;
    void MeasureAllPlasticRows(const Columns& columns);
    void GroupColumns(Columns& columns) const;
    int32_t HorizontalSpan(int32_t column, const YControl& control) const noexcept;
    int32_t VerticalSpan(int32_t row, const YControl& control) const noexcept;
    void AppendRow();

    int32_t columns_;
    int32_t cursorRow_ = 0;
    int32_t cursorColumn_ = 0;
    int32_t columnGroupCount_ = 0;
    uint8_t verticalFill_ = 0;
    std::vector<Row> rows_;
};
