// How a list box arranges its rows: fixed-height rows in a grid of columns
// filled line by line, or rows as high as their contents in columns filled
// top to bottom; the first visible row and the scroll bar; the row at a
// point and the rectangles of rows and check boxes.
#include <algorithm>

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/lists/YListBoxCore.h"
#include "gui/widgets/YScrollBar.h"

// Places rows of individual height from a first row down the columns: a row
// that does not fit wholly into a column other than the last starts the
// next column; the last column ends with the first row that overflows it,
// shown cut off.
class YListBoxCore::RowFlow
{
public:
    // Takes the row count, client height and number of columns as they are now. A flow is meant
    // for one pass and has to be built anew after the rows or the layout change.
    RowFlow(YListBoxCore& list, int32_t first)
        : list_(list), measure_(list, list.GetStyle()), index_(std::max(first, 0)), count_(list.GetCount()),
          height_(list.GetClientHeight()), lastColumn_(list.columnCount_ - 1)
    {
    }

    // The next row; false at the end of the list or after the cut-off row.
    bool Next(PlacedRow& row)
    {
        if (cutOff_ || index_ >= count_)
            return false;
        const int64_t height = list_.MeasureItemHeight(index_, measure_);
        // With a height of 100 and three columns, a second row of 60 would end at 120, so it
        // starts column 1 at top 0. A row of 150 fits nowhere: it passes through the columns to
        // the last one and is cut off there. A row that ends exactly at the height still counts as
        // whole.
        while (top_ + height > height_ && column_ < lastColumn_)
        {
            ++column_;
            top_ = 0;
        }
        row.index = index_++;
        row.column = column_;
        row.top = Saturate32(top_);
        row.height = Saturate32(height);
        row.whole = top_ + height <= height_;
        cutOff_ = !row.whole;
        top_ += height;
        return true;
    }
    // Every row from the first one on was placed.
    bool PlacedAll() const noexcept { return index_ >= count_; }
    // The bottom of the rows placed in the current column, relative to the client.
    int64_t GetUsedHeight() const noexcept { return top_; }

private:
    YListBoxCore& list_;
    // One measuring drawer for all the rows the flow places.
    YDrawerUsingStyle<YDrawer> measure_;
    int32_t index_;
    int32_t count_;
    int64_t height_;
    int32_t lastColumn_;
    int32_t column_ = 0;
    int64_t top_ = 0;
    bool cutOff_ = false;
};

int32_t YListBoxCore::GetClientHeight() const noexcept
{
    const YRect& client = GetClientRect();
    // Rectangles include their right and bottom edges, hence the 1: top 0 and bottom 99 make a
    // height of 100.
    return std::max(0, client.bottom - client.top + 1);
}

int32_t YListBoxCore::GetCheckBoxSize() const
{
    return GetStyle().GetMetric(YStdSize::ListBoxItemCheckBoxSize);
}

// The index distance from a row to the one below it. In a grid of 3 columns row 4 lies under row
// 1; rows of individual height run down the column, so the next index is the one below.
int32_t YListBoxCore::GetColumnStep() const noexcept
{
    return HasFixedHeightRows() ? columnCount_ : 1;
}

// ---- Re-layout ---------------------------------------------------------------------

void YListBoxCore::UpdatePosition()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::UpdatePosition();
    Repaint();
}

void YListBoxCore::Repaint()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!HasItemList())
        SetEmptyScrollRange();
    else
    {
        // The order counts: the current row must be valid before it can be selected below, and the
        // columns must be known before UpdateLayout divides the rows among them.
        ClampCurrentIndex();
        const YRect& client = GetClientRect();
        const int32_t width = std::max(0, client.right - client.left + 1);
        // Both divide the layout: neither drops below 1.
        if (computeColumnCount_)
            columnCount_ = std::max(1, width / columnWidth_);
        else
            columnWidth_ = std::max(1, width / columnCount_);
        UpdateLayout();
        // A multi-selection list with rows does not stay without a selection here: the current row
        // is selected. The count is checked because the current index is 0 in an empty list too.
        if (multiSelect_ && GetCount() > 0 && GetFirstSelected() < 0)
            SetItemSelected(currentIndex_, true, false);
    }
    Invalidate();
}

void YListBoxCore::ClampCurrentIndex()
{
    const int32_t count = GetCount();
    if (currentIndex_ < 0)
        currentIndex_ = 0;
    // The search for an enabled row goes downwards only. In a list of 5 with rows 3 and 4
    // disabled, starting at 3 runs to 5 and is then brought back to 4, the last row.
    if (skipDisabledItems_)
        while (currentIndex_ < count && !HasAnyFlag(ItemFlags(currentIndex_), YListItemFlag::Enabled))
            ++currentIndex_;
    if (currentIndex_ >= count)
        currentIndex_ = std::max(count - 1, 0);
}

void YListBoxCore::SetEmptyScrollRange()
{
    // With both counts at 0 GetItemRect returns an empty rectangle for any row.
    touchingCount_ = visibleCount_ = 0;
    YScrollBar* bar = GetVScrollBar();
    bar->SetRange(0, 0, 0, 1, false);
    bar->SetEnabled(false);
}

void YListBoxCore::UpdateLayout()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t count = GetCount();
    if (count == 0)
    {
        SetEmptyScrollRange();
        return;
    }
    int32_t maximum = count - 1;
    if (HasFixedHeightRows())
    {
        const int32_t rowHeight = GetScaledRowHeight();
        const int32_t height = GetClientHeight();
        // visibleCount_ counts rows shown whole, touchingCount_ also those cut off at the bottom.
        // A height of 100 with rows of 30 in 3 columns gives 3 lines, 9 visible and, for the 10
        // pixels left, 12 touching rows. Neither is limited by the number of rows in the list.
        visibleRows_ = height / rowHeight;
        visibleCount_ = Saturate32(int64_t(visibleRows_) * columnCount_);
        touchingCount_ = Saturate32(int64_t(visibleCount_) + (height % rowHeight != 0 ? columnCount_ : 0));
        if (columnCount_ >= 2)
            maximum = Saturate32((int64_t(count) - 1 + columnCount_) / columnCount_ * columnCount_);
    }
    else
        LayoutIndividualRows();
    YScrollBar* bar = GetVScrollBar();
    bar->SetRange(0, maximum, firstVisible_, visibleCount_, false);
    // Read back after the range is set, so that the list and the scroll bar agree on the first row
    // even if the bar did not keep the requested position.
    firstVisible_ = bar->GetPosition();
}

void YListBoxCore::LayoutIndividualRows()
{
    touchingCount_ = visibleCount_ = 0;
    RowFlow flow(*this, firstVisible_);
    PlacedRow row;
    while (flow.Next(row))
    {
        ++touchingCount_;
        if (row.whole)
            ++visibleCount_;
    }
    // Scrolled to the end with room left: earlier rows come into view.
    if (flow.PlacedAll() && firstVisible_ > 0)
    {
        if (columnCount_ == 1)
        {
            // With a height of 100, rows of 30 and rows 8 and 9 placed last, 40 is left: row 7
            // fits and leaves 10, row 6 does not. If the last row is cut off, the space is
            // negative and no row is added.
            int64_t space = GetClientHeight() - flow.GetUsedHeight();
            for (int32_t j = firstVisible_ - 1; j >= 0; --j)
            {
                const int32_t height = GetItemHeight(j);
                if (height > space)
                    break;
                space -= height;
                firstVisible_ = j;
                ++visibleCount_;
                ++touchingCount_;
            }
        }
        else
            for (int32_t first = firstVisible_ - 1; first >= 0; --first)
            {
                // An earlier first row can shift every column break after it, so each candidate
                // start needs a complete trial. With two columns of 100 and rows of 60, the last
                // two rows fit, but a third would be cut off, so the start stays at the last but
                // one.
                RowFlow trial(*this, first);
                int32_t placed = 0;
                bool whole = true;
                while (trial.Next(row))
                {
                    ++placed;
                    whole = whole && row.whole;
                }
                if (!trial.PlacedAll() || !whole)
                    break;
                firstVisible_ = first;
                visibleCount_ = touchingCount_ = placed;
            }
    }
    // A row higher than the client is never whole, yet counts as visible here. Otherwise
    // EnsureVisible would take the list for one without visible rows.
    visibleCount_ = std::max(visibleCount_, 1);
    touchingCount_ = std::max(touchingCount_, visibleCount_);
}

// ---- Scrolling ---------------------------------------------------------------------------------

void YListBoxCore::SetFirstVisible(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t count = GetCount();
    if (count == 0)
        return;
    int64_t first = index;
    if (columnCount_ == 1 || !HasFixedHeightRows())
    {
        if (int64_t(index) + visibleCount_ > count)
            first = int64_t(count) - visibleCount_;
    }
    else
    {
        // In a grid the first visible row must begin a line, or the columns would shift: index 7
        // with 3 columns becomes 6.
        first = index - index % columnCount_;
        if (first + visibleCount_ > int64_t(columnCount_) + count)
        {
            // The limit, again brought to the start of a line. With 10 rows, 3 columns and 9
            // visible rows, index 7 gives 6, which is too far: 3 + 10 - 9 = 4 becomes 3, and rows
            // 3 to 9 are shown.
            const int64_t last = int64_t(columnCount_) + count - visibleCount_;
            first = last - last % columnCount_;
        }
    }
    first = std::clamp<int64_t>(first, 0, count - 1);
    // Without a change there is no repaint and no OnScroll.
    if (first == firstVisible_)
        return;
    firstVisible_ = int32_t(first);
    Invalidate();
    // May still change firstVisible_, through the scroll bar or by pulling in earlier rows, so
    // OnScroll is posted only afterwards.
    UpdateLayout();
    PostNotify(OnScroll);
}

void YListBoxCore::EnsureVisible(int32_t index)
{
    const int32_t count = GetCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    // No whole row fits or nothing has been laid out yet, so the best that can be done is to put
    // the row first.
    if (visibleCount_ == 0)
    {
        SetFirstVisible(index);
        return;
    }
    if (index < firstVisible_)
    {
        SetFirstVisible(index);
        Invalidate();
        return;
    }
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (int64_t(index) < int64_t(firstVisible_) + visibleCount_)
        return;
    int32_t before = firstVisible_;
    // Makes the row the last visible one: for index 20 and 5 visible rows the first becomes 16.
    SetFirstVisible(Saturate32(int64_t(index) + 1 - visibleCount_));
    // Rows of individual height change the count of whole rows with the
    // first row: step on until the row is whole.
    while (int64_t(index) >= int64_t(firstVisible_) + visibleCount_ && visibleCount_ >= 1 && firstVisible_ > before)
    {
        before = firstVisible_;
        SetFirstVisible(Saturate32(int64_t(firstVisible_) + GetColumnStep()));
    }
    Invalidate();
}

void YListBoxCore::RefreshItem(int32_t index)
{
    if (!IsValidIndex(index))
        return;
    const YRect rect = GetItemRect(index);
    if (!rect.IsEmpty())
        InvalidateRect(rect);
}

// ---- Geometry ---------------------------------------------------------------------------------------

int32_t YListBoxCore::GetItemHeight(int32_t index)
{
    // Sets up a drawer for this one call. Loops over many rows go through RowFlow, which keeps one
    // for all of them.
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    return MeasureItemHeight(index, measure);
}

int32_t YListBoxCore::MeasureItemHeight(int32_t index, YStyledDrawer& measure)
{
    const YRect& client = GetClientRect();
    int32_t width = client.right - client.left + 1;
    // The box takes its own size and the spacing on both sides from the text: a box of 16 with a
    // spacing of 4 takes 24. If no width is left, the content is measured without one.
    if (HasCheckBoxAt(index))
        width -= 2 * GetCheckBoxSpacing() + GetCheckBoxSize();
    YContent content = GetItemContent(index);
    YContentData& data = YContentData::Of(content);
    return width > 0 ? data.GetHeightForWidth(content, measure, width, nullptr) : data.GetHeight(content, measure);
}

YRect YListBoxCore::RectOfPlacedRow(const PlacedRow& row) const noexcept
{
    const YRect& client = GetClientRect();
    const int32_t left = Saturate32(client.left + int64_t(row.column) * columnWidth_);
    const int32_t top = Saturate32(int64_t(client.top) + row.top);
    return YRect{left, top, Saturate32(int64_t(left) + columnWidth_ - 1), Saturate32(int64_t(top) + row.height - 1)};
}

bool YListBoxCore::FindPlacedRow(int32_t index, PlacedRow& placed)
{
    // Positions of individual rows are not stored, so each lookup repeats the flow from the first
    // visible row. After a failure placed holds some other row and must not be used.
    RowFlow flow(*this, firstVisible_);
    while (flow.Next(placed))
        if (placed.index == index)
            return true;
    return false;
}

YRect YListBoxCore::GetItemRect(int32_t index)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (GetCount() == 0 || index < firstVisible_ || int64_t(index) >= int64_t(firstVisible_) + touchingCount_)
        return kEmptyRect;
    if (!HasFixedHeightRows())
    {
        PlacedRow placed;
        return FindPlacedRow(index, placed) ? RectOfPlacedRow(placed) : kEmptyRect;
    }
    if (visibleRows_ == 0)
        return kEmptyRect;
    const YRect& client = GetClientRect();
    const int32_t rowHeight = GetScaledRowHeight();
    const int32_t k = index - firstVisible_;
    const int32_t left = Saturate32(client.left + int64_t(k % columnCount_) * columnWidth_);
    const int32_t top = Saturate32(client.top + int64_t(k / columnCount_) * rowHeight);
    return YRect{left, top, Saturate32(int64_t(left) + columnWidth_ - 1), Saturate32(int64_t(top) + rowHeight - 1)};
}

void YListBoxCore::GetShownRows(std::vector<std::pair<int32_t, YRect>>& rows)
{
    rows.clear();
    // touchingCount_ can exceed the rows that exist in a grid, so the end is limited by the count.
    const int32_t end = int32_t(std::min<int64_t>(int64_t(firstVisible_) + touchingCount_, GetCount()));
    rows.reserve(size_t(std::max(end - firstVisible_, 0)));
    if (HasFixedHeightRows())
    {
        for (int32_t i = firstVisible_; i < end; ++i)
            rows.emplace_back(i, GetItemRect(i));
        return;
    }
    // One flow yields all the rectangles in a single pass. Calling GetItemRect for each row would
    // start the flow again every time.
    RowFlow flow(*this, firstVisible_);
    PlacedRow placed;
    while (flow.Next(placed) && placed.index < end)
        rows.emplace_back(placed.index, RectOfPlacedRow(placed));
}

int32_t YListBoxCore::GetItemAt(YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t count = GetCount();
    if (count == 0)
        return -1;
    const YRect& client = GetClientRect();
    // The clamp assigns points beside the client, and the pixels left over to the right of the
    // last column, to the nearest column.
    const int32_t column = std::clamp((point.x - client.left) / columnWidth_, 0, columnCount_ - 1);
    const int64_t dy = int64_t(point.y) - client.top;
    // Stays at the count when no placed row matches, and the final clamp turns that into the last
    // row.
    int64_t index = count;
    if (HasFixedHeightRows())
        index = dy / GetScaledRowHeight() * columnCount_ + column + firstVisible_;
    else
    {
        const int64_t height = GetClientHeight();
        // Rows out of view are not measured; the height of the first visible row stands in for
        // theirs. At 45 above the top and a height of 20, the result is two rows before the first.
        const int64_t firstHeight = std::max(1, GetItemHeight(std::clamp(firstVisible_, 0, count - 1)));
        if (dy < 0)
            index = firstVisible_ + dy / firstHeight;
        else if (dy > height - 1)
            index = int64_t(firstVisible_) + touchingCount_ + (dy - (height - 1)) / firstHeight;
        else
        {
            RowFlow flow(*this, firstVisible_);
            PlacedRow row;
            while (flow.Next(row))
            {
                // The first row past the column: the point lies below the
                // rows wholly placed there.
                if (row.column > column)
                {
                    index = row.index;
                    break;
                }
                if (row.column == column && (dy < int64_t(row.top) + row.height || !row.whole))
                {
                    index = row.index;
                    break;
                }
            }
        }
    }
    return int32_t(std::clamp<int64_t>(index, 0, count - 1));
}

YRect YListBoxCore::GetCheckBoxRect(int32_t index)
{
    const YRect row = GetItemRect(index);
    if (row.IsEmpty())
        return row;
    const int32_t size = GetCheckBoxSize();
    const int32_t rowHeight = HasFixedHeightRows() ? GetScaledRowHeight() : GetItemHeight(index);
    const int32_t left = row.left + GetCheckBoxSpacing();
    // Centres the box in the row: for a row of 30 and a box of 13 the offset is 15 - 6 = 9.
    const int32_t top = row.top + (rowHeight / 2 - size / 2);
    return YRect{left, top, left + size - 1, top + size - 1};
}
