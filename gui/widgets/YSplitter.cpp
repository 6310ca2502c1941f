/*
 * Lays out controls in a grid and lets the user drag the bars between tracks. A layout pass
 * measures the cells, turns the measurements into track minimums, shares the client area among the
 * tracks and places each control. Painting, hit tests and dragging then work from the resulting
 * track sizes and the bar thicknesses cached by that pass, so a layout must come before them.
 * Dragging edits the same sizes, which serve as weights in the next layout and are what the state
 * saves and loads.
 */
#include "gui/widgets/YSplitter.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/YXMLItem.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/drawing/YDrawer.h"

namespace
{
// Grids larger than this come only from damaged descriptions.
constexpr int32_t kMaxTracks = 256;

int32_t Whole(double size) noexcept
{
    // Clamping comes before the cast because converting a double outside the int32_t range is
    // undefined. Truncation goes toward zero, so 49.7 becomes 49.
    return int32_t(std::clamp(std::trunc(size), -double(kMaxGuiXmlMagnitude), double(kMaxGuiXmlMagnitude)));
}

int32_t ClampTrackCount(int32_t count) noexcept
{
    // A negative count becomes 0, which gives an empty grid.
    return std::clamp(count, 0, kMaxTracks);
}

YString RowAttribute(int32_t row)
{
    // SaveState and LoadState both build their names here, so a change of format would orphan
    // sizes already saved.
    return YString::Printf("row%d", int(row));
}

YString ColumnAttribute(int32_t column)
{
    // The prefix is plural, unlike the one for rows: the first column is "columns0".
    return YString::Printf("columns%d", int(column));
}
} // namespace

YSplitter::YSplitter(YControl* parent, const YString& identifier, bool background)
    : YPanel(parent, identifier, background)
{
    if (!background)
        SetControlType(YControlType::NoBackground);
    SetDefaultSizeByStyle();
}

// Cells inside both the old and the new grid keep their contents, though their index in the flat
// array changes with the column count.
void YSplitter::SetGridSize(int32_t columns, int32_t rows)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    columns = ClampTrackCount(columns);
    rows = ClampTrackCount(rows);
    std::vector<Cell> cells(size_t(columns) * size_t(rows));
    // Must run before columns_ is resized, because CellAt uses the current column count as its
    // stride. Going from 2 to 3 columns, the cell at column 1, row 1 moves from index 3 to index
    // 4.
    for (int32_t r = 0; r < std::min(rows, GetRowCount()); ++r)
        for (int32_t c = 0; c < std::min(columns, GetColumnCount()); ++c)
            cells[size_t(r) * size_t(columns) + size_t(c)] = CellAt(c, r);
    cells_ = std::move(cells);
    columns_.resize(size_t(columns));
    rows_.resize(size_t(rows));
    // Dropped cells may have been the expanded ones of a track, so the flags are derived again.
    UpdateTrackFlags();
    Update();
}

YControl* YSplitter::GetCellControl(int32_t column, int32_t row) const noexcept
{
    if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount())
        return nullptr;
    return CellAt(column, row).control;
}

void YSplitter::SetCellControl(int32_t column, int32_t row, YControl* control)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount())
        return;
    CellAt(column, row).control = control;
    // Emptying a cell leaves the sizes of its column and row as they were.
    if (!control)
        return;
    control->EditFlags().layoutPlaced = true;
    // The sizes belong to whole tracks, so the control set last in a column or row decides its
    // weight.
    columns_[size_t(column)].size = control->GetLayoutRatio().x;
    rows_[size_t(row)].size = control->GetLayoutRatio().y;
}

bool YSplitter::SetCellExpanded(int32_t column, int32_t row, bool expanded)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount())
        return false;
    Cell& cell = CellAt(column, row);
    const bool changed = cell.expanded != expanded;
    cell.expanded = expanded;
    // A track's flag may stay the same although the cell's changed, since one other expanded cell
    // is enough to keep the track expanded.
    UpdateTrackFlags();
    return changed;
}

// Clears all flags first, then lets each expanded cell mark both its column and its row.
void YSplitter::UpdateTrackFlags()
{
    for (Track& column : columns_)
        column.expanded = false;
    for (Track& row : rows_)
        row.expanded = false;
    for (int32_t r = 0; r < GetRowCount(); ++r)
        for (int32_t c = 0; c < GetColumnCount(); ++c)
            if (CellAt(c, r).expanded)
            {
                columns_[size_t(c)].expanded = true;
                rows_[size_t(r)].expanded = true;
            }
}

void YSplitter::SetCellWeightsFromControl(YControl& control)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    for (int32_t r = 0; r < GetRowCount(); ++r)
        for (int32_t c = 0; c < GetColumnCount(); ++c)
            if (CellAt(c, r).control == &control)
            {
                const YSize minimal = control.GetMinimalSize();
                const YPoint border = control.GetLayoutBorder();
                columns_[size_t(c)].size = double(minimal.width) + 2.0 * border.x;
                rows_[size_t(r)].size = double(minimal.height) + 2.0 * border.y;
                // The search goes row by row and stops at the first match; a control that is not
                // in the grid changes nothing.
                return;
            }
}

int32_t YSplitter::GetColumnBarThickness()
{
    // The margin lies on both sides of the drawn bar: a style metric of 4 gives 4 + 2 * 2 = 8
    // pixels.
    return GetStyle().GetMetric(YStdSize::VSplitterSize) + 2 * kMargin;
}

int32_t YSplitter::GetRowBarThickness()
{
    return GetStyle().GetMetric(YStdSize::HSplitterSize) + 2 * kMargin;
}

// Measures every cell, then gives each track the largest need among its cells plus one pixel.
// ShareSpace and GetMinimalSize rely on these minimums being fresh.
void YSplitter::ComputeMinimums()
{
    for (Cell& cell : cells_)
    {
        if (!cell.control)
        {
            // An empty cell still counts one pixel, so a track of empty cells gets a minimum of 2.
            cell.minimalWidth = 1;
            cell.minimalHeight = 1;
            continue;
        }
        const YSize minimal = cell.control->GetMinimalSize();
        const YPoint border = cell.control->GetLayoutBorder();
        cell.minimalWidth = 2 * border.x + minimal.width;
        cell.minimalHeight = 2 * border.y + minimal.height;
    }
    for (int32_t r = 0; r < GetRowCount(); ++r)
    {
        int32_t largest = 0;
        for (int32_t c = 0; c < GetColumnCount(); ++c)
            largest = std::max(largest, CellAt(c, r).minimalHeight);
        rows_[size_t(r)].minimum = 1 + largest;
    }
    for (int32_t c = 0; c < GetColumnCount(); ++c)
    {
        int32_t largest = 0;
        for (int32_t r = 0; r < GetRowCount(); ++r)
            largest = std::max(largest, CellAt(c, r).minimalWidth);
        columns_[size_t(c)].minimum = 1 + largest;
    }
}

// Works in three steps: raise sizes to their minimums and total them, scale the expanded tracks
// into the room left by the fixed ones, then repair tracks the scaling pushed below their minimum.
// Sizes 100 and 300 in 200 pixels become 50 and 150; if the first has a minimum of 60, it takes 10
// from the second, giving 60 and 140.
void YSplitter::ShareSpace(std::vector<Track>& tracks, int32_t pixels)
{
    if (pixels <= 0 || tracks.empty())
        return;
    double weights = 0.0;
    double fixed = 0.0;
    for (Track& track : tracks)
    {
        track.size = std::max(track.size, double(track.minimum));
        if (track.expanded)
            weights += std::max(1.0, track.size);
        else
        {
            track.size = track.minimum;
            fixed += track.minimum <= 0 ? 1 : track.minimum;
        }
    }
    // Each expanded track adds at least 1, so a smaller total means that none is expanded. The
    // pixels are then split evenly regardless of minimums, with the rounding remainder going to
    // later tracks: 10 pixels over 3 tracks give 3, 3 and 4.
    if (weights < 1.0)
    {
        int32_t left = pixels;
        for (size_t i = 0; i < tracks.size(); ++i)
        {
            const int32_t share = left / int32_t(tracks.size() - i);
            tracks[i].size = share;
            left -= share;
        }
        return;
    }
    // Zero when the fixed tracks alone fill the space; expanded tracks then shrink to 1 before the
    // repair below.
    const double room = std::max(0.0, double(pixels) - fixed);
    if (weights != room)
        for (Track& track : tracks)
            if (track.expanded)
                track.size = std::max(1.0, std::min(room, track.size * room / weights));

    // Tracks below their minimum take what they lack from the expanded ones
    // that have room to spare, in order.
    double deficit = 0.0;
    double surplus = 0.0;
    for (const Track& track : tracks)
    {
        // Differences of less than a pixel truncate to 0 and count on neither side. Tracks that
        // are not expanded sit exactly at their minimum, so the surplus comes from expanded ones
        // only.
        const double d = std::trunc(track.size - track.minimum);
        (d < 0 ? deficit : surplus) += std::fabs(d);
    }
    // When the spare room cannot cover the whole shortage, the proportional sizes stand, even
    // below the minimums.
    if (deficit <= 0 || surplus < deficit)
        return;
    for (Track& track : tracks)
    {
        const double d = std::trunc(track.size - track.minimum);
        if (d < 0)
            track.size = track.minimum;
        else if (track.expanded)
        {
            const double take = std::min(d, deficit);
            track.size -= take;
            deficit -= take;
        }
    }
}

void YSplitter::GetMinimalSize(int32_t& width, int32_t& height)
{
    ComputeMinimums();
    // The sums are 64-bit so that many large minimums cannot overflow before the clamp.
    int64_t w = 0;
    int64_t h = 0;
    for (const Track& column : columns_)
        w += column.minimum;
    for (const Track& row : rows_)
        h += row.minimum;
    // Bars lie only between tracks, so n columns need n - 1 bars; an empty grid needs none.
    w += int64_t(std::max(GetColumnCount() - 1, 0)) * GetColumnBarThickness();
    h += int64_t(std::max(GetRowCount() - 1, 0)) * GetRowBarThickness();
    width = int32_t(std::clamp<int64_t>(w, 0, kMaxGuiXmlMagnitude));
    height = int32_t(std::clamp<int64_t>(h, 0, kMaxGuiXmlMagnitude));
}

// The splitter grows in a direction as soon as one visible control has a positive layout ratio
// there.
YGrowFlag YSplitter::GetLayoutFlags()
{
    YGrowFlag flags = YGrowFlag::None;
    for (const Cell& cell : cells_)
        if (cell.control && cell.control->Flags().visible)
        {
            if (cell.control->GetLayoutRatio().x > 0)
                flags |= YGrowFlag::Horizontal;
            if (cell.control->GetLayoutRatio().y > 0)
                flags |= YGrowFlag::Vertical;
        }
    return flags;
}

void YSplitter::UpdatePosition()
{
    YPanel::UpdatePosition();
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Cached so that painting and hit tests use the same thickness as this layout.
    columnBar_ = GetColumnBarThickness();
    rowBar_ = GetRowBarThickness();
    ComputeMinimums();
    const YRect client = GetClientRect();
    // Rectangles include their right and bottom edges, hence the + 1. The bars' pixels are taken
    // off first, so the tracks share only what remains.
    ShareSpace(columns_, client.right - client.left + 1 - std::max(GetColumnCount() - 1, 0) * columnBar_);
    ShareSpace(rows_, client.bottom - client.top + 1 - std::max(GetRowCount() - 1, 0) * rowBar_);
    int32_t x = 0;
    for (int32_t c = 0; c < GetColumnCount(); ++c)
    {
        // The right edge is inclusive: a column of 50 at x = 0 ends at 49, and with a bar of 8 the
        // next column starts at 58.
        const int32_t right = Whole(x + columns_[size_t(c)].size - 1);
        int32_t y = 0;
        for (int32_t r = 0; r < GetRowCount(); ++r)
        {
            const int32_t bottom = Whole(y + rows_[size_t(r)].size - 1);
            if (YControl* control = CellAt(c, r).control)
                control->PlaceInArea(YRect{client.left + x, client.top + y, client.left + right, client.top + bottom});
            y = bottom + rowBar_ + 1;
        }
        x = right + columnBar_ + 1;
    }
}

int32_t YSplitter::BarStart(const std::vector<Track>& tracks, int32_t bar, int32_t thickness) noexcept
{
    // Adds the tracks up to and including this one and the bars before it. With sizes 50 and 70
    // and a thickness of 8, bar 0 starts at 50 and bar 1 at 50 + 70 + 8 = 128.
    int64_t start = int64_t(bar) * thickness;
    for (int32_t i = 0; i <= bar && i < int32_t(tracks.size()); ++i)
        start += Whole(tracks[size_t(i)].size);
    // Half the integer range leaves headroom for the client offsets and thicknesses that callers
    // add.
    return int32_t(std::clamp<int64_t>(start, INT32_MIN / 2, INT32_MAX / 2));
}

int32_t YSplitter::GetColumnBarStart(int32_t bar) const noexcept
{
    return BarStart(columns_, bar, columnBar_);
}

int32_t YSplitter::GetRowBarStart(int32_t bar) const noexcept
{
    return BarStart(rows_, bar, rowBar_);
}

void YSplitter::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YRect client = GetClientRect();
    YStyle& style = GetStyle();
    for (int32_t k = 0; k + 1 < GetColumnCount(); ++k)
    {
        const int32_t b = client.left + GetColumnBarStart(k);
        // Only the middle of the bar is drawn: a bar of 8 starting at 50 is painted from 52 to 55.
        style.PaintSplitter(*this, drawer, YRect{b + kMargin, client.top, b + columnBar_ - kMargin - 1, client.bottom},
                            YOrientation::Vertical, k == draggedColumnBar_);
    }
    for (int32_t k = 0; k + 1 < GetRowCount(); ++k)
    {
        const int32_t b = client.top + GetRowBarStart(k);
        style.PaintSplitter(*this, drawer, YRect{client.left, b + kMargin, client.right, b + rowBar_ - kMargin - 1},
                            YOrientation::Horizontal, k == draggedRowBar_);
    }
}

// Columns and rows are searched independently, so a point where two bars cross hits both and drags
// both. The margins count as part of the bar, which makes it easier to grab than its painted area
// suggests.
YSplitter::Hit YSplitter::HitTest(YPoint point, bool record)
{
    Hit hit;
    const YRect client = GetClientRect();
    if (!RectContainsPoint(OffsetRect(client, -client.left, -client.top), point))
        return hit;
    for (int32_t k = 0; k + 1 < GetColumnCount(); ++k)
    {
        const int32_t b = GetColumnBarStart(k);
        if (b <= point.x && point.x < b + columnBar_)
        {
            hit.column = k;
            // Remembers how far into the bar the press landed, so the bar does not jump to the
            // pointer when the drag begins.
            if (record)
                grabOffset_.x = point.x - b;
            break;
        }
    }
    for (int32_t k = 0; k + 1 < GetRowCount(); ++k)
    {
        const int32_t b = GetRowBarStart(k);
        if (b <= point.y && point.y < b + rowBar_)
        {
            hit.row = k;
            if (record)
                grabOffset_.y = point.y - b;
            break;
        }
    }
    return hit;
}

// The target is the wanted size of the track before the bar. The pair's total is kept, so other
// tracks do not move.
void YSplitter::MoveBar(std::vector<Track>& tracks, int32_t bar, int32_t target)
{
    Track& before = tracks[size_t(bar)];
    Track& after = tracks[size_t(bar) + 1];
    const double pair = Whole(before.size + after.size);
    // With sizes 50 and 70, a target of 100 and a minimum of 30 after the bar, the result is 90
    // and 30. If the pair cannot hold both minimums, the track before the bar gets its own first.
    before.size = std::max(double(before.minimum), std::min(double(target), pair - after.minimum));
    after.size = pair - before.size;
}

int32_t YSplitter::ProcessMessage(const YControlMessage& message)
{
    const YRect client = GetClientRect();
    const YPoint local = GetLocalPoint(message);
    // Made relative to the client area's corner, the coordinates in which the bar starts are
    // computed.
    const YPoint point{local.x - client.left, local.y - client.top};
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const Hit hit = HitTest(point, true);
        if (hit.column >= 0 || hit.row >= 0)
        {
            draggedColumnBar_ = hit.column;
            draggedRowBar_ = hit.row;
            Invalidate();
        }
        return 1;
    }
    case YMessageKind::MouseMove:
    {
        if (!Flags().leftPressed)
            break;
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // The index is checked against the current grid, which may have shrunk since the press.
        // The target is the pointer less the grab offset and the track's own start: for bar 1
        // after a column of 50 and a bar of 8, a pointer at 141 grabbed 3 pixels in gives 141 - 3
        // - 58 = 80.
        if (draggedColumnBar_ >= 0 && draggedColumnBar_ + 1 < GetColumnCount())
            MoveBar(columns_, draggedColumnBar_,
                    point.x - grabOffset_.x -
                        (draggedColumnBar_ > 0 ? GetColumnBarStart(draggedColumnBar_ - 1) + columnBar_ : 0));
        if (draggedRowBar_ >= 0 && draggedRowBar_ + 1 < GetRowCount())
            MoveBar(rows_, draggedRowBar_,
                    point.y - grabOffset_.y - (draggedRowBar_ > 0 ? GetRowBarStart(draggedRowBar_ - 1) + rowBar_ : 0));
        if (draggedColumnBar_ >= 0 || draggedRowBar_ >= 0)
            Update();
        return 1;
    }
    case YMessageKind::LeftUp:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        draggedColumnBar_ = -1;
        draggedRowBar_ = -1;
        Invalidate();
        return 1;
    }
    default:
        break;
    }
    return YPanel::ProcessMessage(message);
}

YStdCursor YSplitter::GetCursorAt(YPoint point, YCursor*& cursor)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // A drag in progress decides the cursor, so it stays the same when the pointer runs ahead of
    // the bar.
    Hit hit{draggedColumnBar_, draggedRowBar_};
    if (hit.column < 0 && hit.row < 0)
    {
        const YRect client = GetClientRect();
        // Must not record: this runs under the read lock, and a hover would overwrite the grab
        // offset.
        hit = HitTest(YPoint{point.x - client.left, point.y - client.top}, false);
    }
    if (hit.column >= 0 && hit.row >= 0)
        return YStdCursor::Size;
    if (hit.column >= 0)
        return YStdCursor::ArrowLR;
    if (hit.row >= 0)
        return YStdCursor::ArrowUD;
    return YPanel::GetCursorAt(point, cursor);
}

void YSplitter::LoadFromXML(YXMLItem& element)
{
    // The base goes first because the cells are filled from the children it loads.
    YPanel::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    int32_t background = 0;
    // Only the low byte counts, so 256 means no background just as 0 does.
    if (ReadXmlInteger(element, "background", INT32_MIN, INT32_MAX, background))
        SetControlType((background & 0xff) != 0 ? YControlType::Control : YControlType::NoBackground);
    int32_t columns = 1;
    int32_t rows = 1;
    ReadXmlInteger(element, "columns", 0, kMaxTracks, columns);
    ReadXmlInteger(element, "rows", 0, kMaxTracks, rows);
    SetGridSize(columns, rows);
    int32_t child = 0;
    // Stops filling when the children run out, leaving the remaining cells empty; children beyond
    // the grid get no cell.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns && child < GetChildCount(); ++c)
            SetCellControl(c, r, GetChild(child++));
}

bool YSplitter::SaveState(YXMLItem& element)
{
    YPanel::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The sizes are saved as they stand, fractions included, so the proportions survive.
    for (int32_t r = 0; r < GetRowCount(); ++r)
        SetAttributeDouble(element, RowAttribute(r), rows_[size_t(r)].size);
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        SetAttributeDouble(element, ColumnAttribute(c), columns_[size_t(c)].size);
    return true;
}

void YSplitter::LoadState(YXMLItem& element)
{
    YPanel::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    auto load = [&](Track& track, const YString& name)
    {
        // This call also selects the attribute that the GetAttribute below reads, so the two must
        // stay together. A track without a saved size keeps its current one.
        if (!element.HasAttribute(name))
            return;
        const double size = YString::ToDouble(element.GetAttribute());
        // A damaged state keeps the track's size.
        if (std::isfinite(size) && std::fabs(size) <= kMaxGuiXmlMagnitude)
            track.size = size;
    };
    // Runs over the current grid, so the grid must be set up first; saved sizes for tracks it does
    // not have are ignored.
    for (int32_t r = 0; r < GetRowCount(); ++r)
        load(rows_[size_t(r)], RowAttribute(r));
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        load(columns_[size_t(c)], ColumnAttribute(c));
}
