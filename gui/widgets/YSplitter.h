#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/YPanel.h"

// Controls in a grid of columns and rows, separated by bars the user drags
// to share the space. Each column and row has a size that is its weight in
// the next layout and, after it, its extent in pixels: resizing keeps the
// proportions, dragging a bar moves space between its two neighbours only.
// A track none of whose cells is expanded keeps only its minimum. The grid
// refers to its controls (children of the splitter); it owns none.
//
// Threads: GUI thread only; setters, input and state take the window lock
// for writing, hit tests and cursors for reading.
class YSplitter : public YPanel
{
public:
    static constexpr int32_t kMargin = 2;

    YSplitter(YControl* parent, const YString& identifier, bool background);

    // New cells are empty; cells that fall outside are dropped (their
    // controls stay children). New tracks have size 100 and minimum 1.
    void SetGridSize(int32_t columns, int32_t rows);
    int32_t GetColumnCount() const noexcept { return int32_t(columns_.size()); }
    int32_t GetRowCount() const noexcept { return int32_t(rows_.size()); }
    // The control's layout ratios become the cell's column and row sizes.
    void SetCellControl(int32_t column, int32_t row, YControl* control);
    YControl* GetCellControl(int32_t column, int32_t row) const noexcept;
    // True when the cell's flag changed; every track's flag follows its cells.
    bool SetCellExpanded(int32_t column, int32_t row, bool expanded);
    // The cell holding the control takes its minimal size and layout
    // borders as its column and row sizes.
    void SetCellWeightsFromControl(YControl& control);
    double GetColumnSize(int32_t column) const noexcept { return columns_[size_t(column)].size; }
    double GetRowSize(int32_t row) const noexcept { return rows_[size_t(row)].size; }
    void SetColumnSize(int32_t column, double size) noexcept { columns_[size_t(column)].size = size; }
    void SetRowSize(int32_t row, double size) noexcept { rows_[size_t(row)].size = size; }
    int32_t GetColumnMinimum(int32_t column) const noexcept { return columns_[size_t(column)].minimum; }
    int32_t GetRowMinimum(int32_t row) const noexcept { return rows_[size_t(row)].minimum; }
    // The first pixel of a bar (client coordinates) and the bars' thickness.
    int32_t GetColumnBarStart(int32_t bar) const noexcept;
    int32_t GetRowBarStart(int32_t bar) const noexcept;
    int32_t GetColumnBarThickness();
    int32_t GetRowBarThickness();
    int32_t GetDraggedColumnBar() const noexcept { return draggedColumnBar_; }
    int32_t GetDraggedRowBar() const noexcept { return draggedRowBar_; }

    // The control's attributes and children, then "background", "columns"
    // and "rows"; the children fill the cells row by row.
    void LoadFromXML(YXMLItem& element) override;
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override;
    bool HasCustomHelp() override { return true; }
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // "row<i>" and "columns<i>": the sizes with 12 decimals.
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

    struct Track
    {
        double size = 100.0;
        int32_t minimum = 1;
        bool expanded = true;
    };
    // Shares the pixels among the tracks by their sizes as weights; tracks
    // that are not expanded keep their minimum.
    static void ShareSpace(std::vector<Track>& tracks, int32_t pixels);

private:
    struct Cell
    {
        YControl* control = nullptr;
        int32_t minimalWidth = 0;
        int32_t minimalHeight = 0;
        bool expanded = true;
    };
    struct Hit
    {
        int32_t column = -1;
        int32_t row = -1;
    };

    Cell& CellAt(int32_t column, int32_t row) noexcept
    {
        return cells_[size_t(row) * columns_.size() + size_t(column)];
    }
    const Cell& CellAt(int32_t column, int32_t row) const noexcept
    {
        return cells_[size_t(row) * columns_.size() + size_t(column)];
    }
    void ComputeMinimums();
    void UpdateTrackFlags();
    // The bars under a point of the client area, recording grab offsets when asked.
    Hit HitTest(YPoint clientPoint, bool record);
    void MoveBar(std::vector<Track>& tracks, int32_t bar, int32_t target);
    static int32_t BarStart(const std::vector<Track>& tracks, int32_t bar, int32_t thickness) noexcept;

    std::vector<Cell> cells_;
    std::vector<Track> columns_;
    std::vector<Track> rows_;
    int32_t draggedColumnBar_ = -1;
    int32_t draggedRowBar_ = -1;
    YPoint grabOffset_;
    int32_t columnBar_ = 0; // thickness, from the last layout
    int32_t rowBar_ = 0;
};
