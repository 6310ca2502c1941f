#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YString.h"
#include "gui/widgets/YControlContainer.h"

// A grid of on/off cells with optional row and column labels. Each cell
// points at a byte its owner keeps (0 off, anything else on; a null pointer
// is a cell that does not exist). Clicking and dragging turns cells on
// (left button) or off (right button, or left with Ctrl); options allow at
// most one cell per column, per row or in the whole grid, or make a click
// toggle. Grids linked into a ring share their row label width and cell
// height so that they line up. The owner sets the cells, labels, options,
// active range, highlights and the ring directly and reads the bytes when
// the change notification runs.
//
// Threads: GUI thread only; help takes the window's read lock, painting and
// input run inside the window's passes, which hold it.
class YCheckGrid : public YControlContainer
{
public:
    // Option bits.
    static constexpr uint8_t kOnePerColumn = 1;
    static constexpr uint8_t kOnePerRow = 2; // with kOnePerColumn: one in the whole grid
    static constexpr uint8_t kCanTurnOff = 4;
    static constexpr uint8_t kSquareCells = 8;
    static constexpr uint8_t kCompact = 16;
    static constexpr uint8_t kToggle = 32;

    // Inclusive cell indices; the cells outside neither answer the mouse nor
    // show at full strength.
    struct Range
    {
        int32_t firstColumn = 0;
        int32_t firstRow = 0;
        int32_t lastColumn = 0;
        int32_t lastRow = 0;
    };

    // Negative counts are taken as 0 (a grid without cells).
    YCheckGrid(YControl* parent, const YString& identifier, int32_t columns, int32_t rows, bool withoutBackground);

    int32_t GetColumnCount() const noexcept { return columns_; }
    int32_t GetRowCount() const noexcept { return rows_; }

    // What the owner sets. Cell throws "Index out of range." outside the grid.
    uint8_t*& Cell(int32_t column, int32_t row);
    std::vector<YString>& RowLabels() noexcept { return rowLabels_; }
    std::vector<YString>& ColumnLabels() noexcept { return columnLabels_; }
    Range& ActiveRange() noexcept { return activeRange_; }
    std::vector<int32_t>& HighlightedRows() noexcept { return highlightedRows_; }
    std::vector<int32_t>& HighlightedColumns() noexcept { return highlightedColumns_; }
    uint8_t& Options() noexcept { return options_; }
    // The next grid of the ring (null: not linked).
    YCheckGrid*& LinkedGrid() noexcept { return linkedGrid_; }

    // The measured sizes (after a layout pass).
    int32_t GetRowLabelWidth() const noexcept { return rowLabelWidth_; }
    int32_t GetCellWidth() const noexcept { return cellWidth_; }
    int32_t GetCellHeight() const noexcept { return cellHeight_; }
    int32_t GetColumnLabelHeight() const noexcept { return columnLabelHeight_; }

    // Turns a cell on (non-zero) or off under the options, runs the change
    // notification at once and repaints the grid.
    virtual void SetCell(int32_t column, int32_t row, uint8_t value);
    // The cell under a point in control coordinates that answers the mouse;
    // false when there is none.
    bool CellAt(YPoint point, int32_t& column, int32_t& row);

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }
    bool HasCustomHelp() override { return true; }
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    void CollectHelpInfo(YXMLItem& element) override;

private:
    // Where the cells lie in control coordinates.
    struct Geometry
    {
        YRect client;
        int32_t left = 0; // of the cells, right of the row labels
        int32_t top = 0;  // of the cells, below the column labels
        int32_t ColumnBoundary(int32_t k, int32_t columns) const noexcept;
        int32_t RowBoundary(int32_t k, int32_t rows) const noexcept;
    };
    // The active range limited to the grid (empty when it lies outside).
    Range ClampedActiveRange() const noexcept;
    bool IsActive(int32_t column, int32_t row, const Range& active) const noexcept;
    // Measures labels and cells in the small font of the style.
    void Measure();
    // Runs the action on this grid and every grid the ring reaches.
    template <class Action>
    void ForEachInRing(Action action) const;
    // The largest row label width and cell height of the ring.
    void GetSharedSizes(int32_t& labelWidth, int32_t& cellHeight) const;
    Geometry GetGeometry() const;
    void ClearCells(int32_t column, int32_t row);
    void PaintLabels(YDrawer& drawer, YFont& font, const Geometry& g, YColor full, YColor dim, const Range& active);

    int32_t columns_;
    int32_t rows_;
    std::vector<uint8_t*> cells_;
    std::vector<YString> rowLabels_;
    std::vector<YString> columnLabels_;
    Range activeRange_;
    std::vector<int32_t> highlightedRows_;
    std::vector<int32_t> highlightedColumns_;
    uint8_t options_ = kCanTurnOff | kSquareCells;
    YCheckGrid* linkedGrid_ = nullptr;
    int32_t rowLabelWidth_ = 0;
    int32_t cellWidth_ = 10;
    int32_t cellHeight_ = 10;
    int32_t columnLabelHeight_ = 0;
};
