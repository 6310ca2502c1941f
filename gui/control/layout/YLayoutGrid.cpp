/*
 * Arranges controls in a table of rows and columns with spans, fixed widths and weighted widths.
 * Add, SetSpan and the XML placement fill cells through a shared cursor. Arrange and ComputeSize
 * both begin with MeasureRows, which writes height, weight and the all-plastic mark into the rows;
 * these are working values of the current pass, overwritten by the next. Column widths live in a
 * local Columns, are settled from single cells, then spans, then groups and weights, and rows made
 * up of plastic controls get their height from those widths.
 */
#include "gui/control/layout/YLayoutGrid.h"

#include <algorithm>

#include "framework/core/YList.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/layout/YLayoutMath.h"

namespace
{
// Keeps column loops within the kMaxColumns bound that the cell checks use.
int32_t ClampColumns(int32_t count) noexcept
{
    return std::clamp(count, 0, YLayoutGrid::kMaxColumns);
}

// Widened before doubling the border, so that the sum cannot overflow 32 bits.
int64_t OuterWidth(const YControl& control) noexcept
{
    return int64_t(control.GetDisplayedSize().width) + 2 * int64_t(control.GetLayoutBorder().x);
}

int64_t OuterHeight(const YControl& control) noexcept
{
    return int64_t(control.GetDisplayedSize().height) + 2 * int64_t(control.GetLayoutBorder().y);
}
} // namespace

// The span word holds columns in its low half and rows in its high half, both signed: 0x00020003
// is three columns by two rows. A reset word reads as 0, not 1.
int32_t YLayoutGrid::GetColumnSpan(const YControl& control) noexcept
{
    return int16_t(uint32_t(control.GetLayoutSpan()) & 0xFFFF);
}

int32_t YLayoutGrid::GetRowSpan(const YControl& control) noexcept
{
    return int16_t(uint32_t(control.GetLayoutSpan()) >> 16);
}

void YLayoutGrid::SetRowSpan(YControl& control, int32_t span) noexcept
{
    // The low half is carried over, so setting the row span leaves the column span alone.
    const uint32_t word = (uint32_t(control.GetLayoutSpan()) & 0xFFFF) | uint32_t(uint16_t(span)) << 16;
    control.SetLayoutSpan(int32_t(word));
}

YLayoutGrid::YLayoutGrid(YControl* owner, int32_t columns, int32_t rows)
    : YLayout(owner), columns_(ClampColumns(columns))
{
    SetRows(rows);
}

void YLayoutGrid::LoadFromXML(YXMLItem& element)
{
    YLayout::LoadFromXML(element);
    int32_t value = 0;
    // ReadInteger writes the value just when the attribute is present, so one variable can serve
    // these reads in turn.
    if (ReadInteger(element, "columns", value))
        SetColumns(value);
    if (ReadInteger(element, "rows", value))
        SetRows(value);
    if (ReadInteger(element, "verticalfill", value))
        verticalFill_ = uint8_t(value);
    ReadInteger(element, "columnspancount", columnGroupCount_);
}

void YLayoutGrid::SetColumns(int32_t count)
{
    count = ClampColumns(count);
    for (Row& row : rows_)
        for (int32_t column = count; column < columns_; ++column)
            if (YControl* control = row.cells[column])
            {
                row.cells[column] = nullptr;
                // The base version is called on purpose: this class's RemoveControl can erase a
                // row that became empty, which would invalidate the loop over rows_. The column
                // count changes after the loop, because the loop needs the old one.
                YLayout::RemoveControl(*control);
            }
    columns_ = count;
}

void YLayoutGrid::SetRows(int32_t count)
{
    count = std::clamp(count, 0, kMaxRows);
    while (int32_t(rows_.size()) < count)
        rows_.emplace_back();
    while (int32_t(rows_.size()) > count)
        RemoveRowAt(int32_t(rows_.size()) - 1, true);
}

void YLayoutGrid::AppendRow()
{
    // Appending leaves the cursor where it is; NewRow is the one that moves it.
    if (int32_t(rows_.size()) < kMaxRows)
        rows_.emplace_back();
}

void YLayoutGrid::NewRow()
{
    AppendRow();
    cursorRow_ = int32_t(rows_.size()) - 1;
    cursorColumn_ = 0;
}

void YLayoutGrid::RemoveRowAt(int32_t index, bool shrink)
{
    if (index < 0 || index >= int32_t(rows_.size()))
        YThrowIndexOutOfRange();
    rows_.erase(rows_.begin() + index);
    if (shrink)
        rows_.shrink_to_fit();
}

YControl* YLayoutGrid::GetCell(int32_t column, int32_t row) const noexcept
{
    // A position outside the grid reads as an empty cell, whereas PutControlAt throws for it.
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= int32_t(rows_.size()))
        return nullptr;
    return rows_[size_t(row)].cells[column];
}

void YLayoutGrid::Add(YControl& control)
{
    // The cursor may rest one past the last row; that row is made when something needs it. With
    // three columns, the third Add leaves the cursor at column 0 of row 1, and the fourth creates
    // row 1.
    if (cursorRow_ >= int32_t(rows_.size()))
        NewRow();
    PutControlAt(cursorColumn_, cursorRow_, control);
    if (++cursorColumn_ >= columns_)
    {
        cursorColumn_ = 0;
        ++cursorRow_;
    }
}

void YLayoutGrid::PutControlAt(int32_t column, int32_t row, YControl& control)
{
    // Checked before anything changes, so a throw leaves the grid as it was.
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= int32_t(rows_.size()))
        YThrowIndexOutOfRange();
    YControl*& cell = rows_[size_t(row)].cells[column];
    if (YControl* previous = cell)
    {
        // The occupant leaves the layout, but its row stays: the new control
        // goes where it was asked to go.
        cell = nullptr;
        // The base version does not touch rows_, so the reference to the cell stays valid for the
        // assignment below.
        YLayout::RemoveControl(*previous);
    }
    cell = &control;
    YLayout::AddControl(control);
    // Placing resets both spans to 1, so spans have to be set after the control is in the grid.
    SetSpan(control, 1, false);
    SetRowSpan(control, 1);
}

void YLayoutGrid::SetSpan(YControl& control, int32_t columnSpan, bool skipCells)
{
    const uint32_t word = (uint32_t(control.GetLayoutSpan()) & 0xFFFF0000u) | uint32_t(uint16_t(columnSpan));
    control.SetLayoutSpan(int32_t(word));
    // Moves the cursor past the further cells the control covers. Added at column 0 of four, the
    // control leaves the cursor at 1; a span of 3 skips two cells and leaves it at 3.
    if (skipCells)
        for (int32_t i = 1; i < columnSpan; ++i)
            SkipCell();
}

void YLayoutGrid::SkipCell()
{
    if (cursorRow_ >= int32_t(rows_.size()))
    {
        // The skipped cell is the first one of the new row, so the cursor goes to column 1. In a
        // grid of one column the check below wraps it on to the next row.
        NewRow();
        cursorColumn_ = 1;
    }
    else
        ++cursorColumn_;
    if (cursorColumn_ >= columns_)
    {
        cursorColumn_ = 0;
        ++cursorRow_;
    }
}

void YLayoutGrid::LoadControlPlacement(YControl& control, YXMLItem& element)
{
    int32_t value = 0;
    if (ReadInteger(element, "hspan", value))
    {
        // Cut to the 16 bits that the span word stores, so that the number of cells skipped agrees
        // with what GetColumnSpan returns later.
        const int32_t span = int16_t(uint16_t(value));
        SetSpan(control, span, false);
        for (int32_t i = 1; i < span; ++i)
            SkipCell();
    }
    if (ReadInteger(element, "vspan", value))
        SetRowSpan(control, value);
}

void YLayoutGrid::RemoveControl(YControl& control)
{
    // Throws for a control that is not in the layout, before any cell is cleared.
    YLayout::RemoveControl(control);
    for (size_t r = 0; r < rows_.size(); ++r)
    {
        Row& row = rows_[r];
        for (int32_t column = 0; column < columns_; ++column)
        {
            if (row.cells[column] != &control)
                continue;
            row.cells[column] = nullptr;
            const bool empty = std::all_of(row.cells, row.cells + columns_, [](YControl* c) { return !c; });
            if (empty)
            {
                // Later rows move up by one, and the cursor with them. With three rows and the
                // cursor waiting at row 3, emptying row 1 leaves two rows and the cursor at row 2,
                // again one past the last.
                RemoveRowAt(int32_t(r), true);
                cursorRow_ = std::max(0, cursorRow_ - 1);
            }
            // The erased row invalidates the row reference, so the search must not go on after it.
            return;
        }
    }
}

int32_t YLayoutGrid::GetGridSpacing() const
{
    // This is the gap between columns; the gap between rows comes from GetSpacing, which uses
    // another style metric.
    YStyle* style = GetFirstControlStyle();
    return style ? style->GetMetric(YStdSize::DefGridLayoutSpace) + layoutSpace_ : 0;
}

int32_t YLayoutGrid::HorizontalSpan(int32_t column, const YControl& control) const noexcept
{
    // A span is cut at the grid's edge: in four columns, a span of 3 starting at column 3 counts
    // as 1. A stored span of 0 or less passes through, so callers that need at least one cell
    // raise it themselves.
    return std::min(GetColumnSpan(control), columns_ - column);
}

int32_t YLayoutGrid::VerticalSpan(int32_t row, const YControl& control) const noexcept
{
    return std::min(GetRowSpan(control), int32_t(rows_.size()) - row);
}

// Without a computer, as in Arrange, heights come from displayed sizes and the weights are kept;
// with one, the weights are zeroed and the rows report plain heights. The result tells whether
// MeasureAllPlasticRows has to follow once the column widths are known.
bool YLayoutGrid::MeasureRows(const SizeComputer* computer)
{
    bool anyAllPlastic = false;
    for (Row& row : rows_)
    {
        row.allPlastic = true;
        int64_t height = 0;
        int32_t weight = 0;
        for (int32_t column = 0; column < columns_; ++column)
        {
            const YControl* control = row.cells[column];
            // A control over several rows does not raise the height of its first row. A row where
            // nothing is counted stays marked all plastic, with height 0.
            if (!control || !control->Flags().visible || GetRowSpan(*control) > 1)
                continue;
            if (!control->Flags().plastic)
                row.allPlastic = false;
            height = std::max(height, computer ? int64_t(computer->Height(*control)) : OuterHeight(*control));
            weight = std::max(weight, control->GetLayoutRatio().y);
        }
        row.height = Saturate32(height);
        row.weight = computer ? 0 : weight;
        anyAllPlastic = anyAllPlastic || row.allPlastic;
    }
    return anyAllPlastic;
}

void YLayoutGrid::FillVerticalSpace(int64_t available, int64_t rowSpacing)
{
    int64_t sum = 0;
    int64_t counted = 0;
    for (const Row& row : rows_)
        if (row.weight != 0)
        {
            sum += row.weight;
            ++counted;
        }
        else if (row.height > 0)
        {
            available -= row.height;
            ++counted;
        }
    // Rows with neither weight nor height are not counted, because Arrange gives them no gap
    // either.
    available -= (counted - 1) * rowSpacing;
    for (Row& row : rows_)
        if (row.weight != 0)
        {
            // Each share is taken from what is left, so the last weighted row gets the whole rest
            // and rounding loses no pixel. With 200 available, gaps of 10, a fixed row of 40 and
            // weights 1 and 3, 140 is shared as 35 and 105.
            const int64_t height = ShareOf(row.weight, available, sum);
            row.height = Saturate32(height);
            available -= height;
            sum -= row.weight;
        }
}

void YLayoutGrid::WidenForWeightedSpan(Columns& columns, int32_t first, int32_t span, int64_t need) const
{
    int64_t sumSoFar = 0;
    for (int32_t j = first; j < first + span; ++j)
    {
        if (columns.weight[j] == 0)
        {
            sumSoFar += columns.width[j];
            continue;
        }
        // Nothing is widened when the unweighted columns ahead of the first weighted one already
        // cover the need.
        if (sumSoFar < need)
        {
            int64_t unweighted = 0;
            int64_t totalWeight = 0;
            for (int32_t k = first; k < first + span; ++k)
            {
                if (columns.weight[k] == 0)
                    unweighted += columns.width[k];
                else
                    totalWeight += columns.weight[k];
            }
            // The weighted columns share what the unweighted ones do not cover. For a need of 120
            // over a fixed 30 and weights 1 and 2, the remaining 90 becomes widths of at least 30
            // and 60; wider columns stay as they are.
            const int64_t weightedNeed = need - unweighted;
            for (int32_t k = first; k < first + span; ++k)
                if (columns.weight[k] != 0)
                    columns.width[k] =
                        std::max(columns.width[k], ShareOf(columns.weight[k], weightedNeed, totalWeight));
        }
        // The first weighted column settles the whole span, so the walk stops there.
        return;
    }
}

int64_t YLayoutGrid::MissingSpanWidth(Columns& columns, int32_t first, int32_t span, int64_t need) const
{
    if (std::any_of(columns.weight + first, columns.weight + first + span, [](int64_t w) { return w != 0; }))
    {
        WidenForWeightedSpan(columns, first, span, need);
        // The weighted columns have taken up the need, so the caller has nothing left to spread.
        // Otherwise the result is the shortage, and 0 or less means that the span fits.
        return 0;
    }
    int64_t widths = 0;
    for (int32_t k = first; k < first + span; ++k)
        widths += columns.width[k];
    return need - widths;
}

void YLayoutGrid::MeasureAllPlasticRows(const Columns& columns)
{
    for (Row& row : rows_)
    {
        if (!row.allPlastic)
            continue;
        int32_t height = 0;
        for (int32_t column = 0; column < columns_; ++column)
        {
            YControl* control = row.cells[column];
            // The height of a plastic control follows from its width here, so the column widths
            // must be settled before this runs.
            if (control && control->Flags().visible && control->Flags().plastic && GetRowSpan(*control) <= 1)
                height = std::max(height, control->GetOuterExtentFor(0, Saturate32(columns.width[column])));
        }
        row.height = height;
    }
}

void YLayoutGrid::GroupColumns(Columns& columns) const
{
    const int32_t count = columnGroupCount_;
    // A count of 0 or less, or one that leaves no column to pair up, turns grouping off.
    if (count <= 0 || count >= columns_)
        return;
    for (int32_t g = 0; g < count; ++g)
    {
        int64_t largestWeight = columns.weight[g];
        int64_t smallestWeight = columns.weight[g];
        int64_t largestWidth = columns.width[g];
        // Columns a count apart form one group: with six columns and a count of 3, columns 0 and 3
        // belong together.
        for (int32_t j = g; j < columns_; j += count)
        {
            largestWeight = std::max(largestWeight, columns.weight[j]);
            smallestWeight = std::min(smallestWeight, columns.weight[j]);
            largestWidth = std::max(largestWidth, columns.width[j]);
        }
        // Just a group that mixes weighted and unweighted columns is changed. With weights 1 and 0
        // and widths 20 and 50, the weighted column becomes fixed at 50; the unweighted ones keep
        // their own widths.
        if (largestWeight <= 0 || smallestWeight > 0)
            continue;
        for (int32_t j = g; j < columns_; j += count)
            if (columns.weight[j] > 0)
            {
                columns.weight[j] = 0;
                columns.width[j] = largestWidth;
            }
    }
}

YRect YLayoutGrid::Arrange(YControl& /*owner*/, const YRect& rect)
{
    if (rows_.empty())
        return rect;
    const int64_t rowSpacing = GetSpacing();
    const int64_t columnSpacing = GetGridSpacing();
    // Row heights come first, since the width of a plastic control is asked for at its row's
    // height.
    const bool anyAllPlastic = MeasureRows(nullptr);
    if (verticalFill_)
        FillVerticalSpace(int64_t(rect.bottom) - rect.top + 1, rowSpacing);

    Columns columns;
    for (int32_t j = 0; j < columns_; ++j)
    {
        bool spanStarts = false;
        for (const Row& row : rows_)
        {
            // Rows marked all plastic do not shape the columns; they adapt their height to the
            // widths later.
            YControl* control = row.allPlastic ? nullptr : row.cells[j];
            if (!control)
                continue;
            if (HorizontalSpan(j, *control) >= 2)
                spanStarts = true;
            else if (control->Flags().plastic)
                columns.width[j] = std::max<int64_t>(columns.width[j], control->GetOuterExtentFor(1, row.height));
            else if (control->GetLayoutRatio().x != 0)
                columns.weight[j] = std::max<int64_t>(columns.weight[j], control->GetLayoutRatio().x);
            else
                columns.width[j] = std::max(columns.width[j], OuterWidth(*control));
        }
        // A column that got neither width nor weight takes a weight of 100 when a span starts in
        // it or the column before it has a fixed width; otherwise it stays at zero.
        if (columns.width[j] == 0 && columns.weight[j] == 0)
            columns.weight[j] = spanStarts || (j > 0 && columns.width[j - 1] > 0) ? 100 : 0;
    }

    for (int32_t j = 0; j < columns_; ++j)
        for (const Row& row : rows_)
        {
            YControl* control = row.cells[j];
            const int32_t span = control ? HorizontalSpan(j, *control) : 0;
            // A stretching control asks for no fixed width, so its span raises nothing.
            if (!control || control->GetLayoutRatio().x != 0 || span < 2)
                continue;
            const int64_t need =
                control->Flags().plastic ? control->GetOuterExtentFor(1, row.height) : OuterWidth(*control);
            const int64_t diff = MissingSpanWidth(columns, j, span, need);
            if (diff <= 0)
                continue;
            for (int32_t k = j + 1; k < j + span; ++k)
                columns.width[k] += diff / span;
            // The first column also takes the remainder of the division: a shortage of 10 over
            // three columns adds 3 to the later two and 4 to the first.
            columns.width[j] += diff - (diff / span) * (span - 1);
        }

    // Grouping turns weights into fixed widths, so it has to come before the free width is
    // computed.
    GroupColumns(columns);

    int64_t free = int64_t(rect.right) - rect.left + 1 - int64_t(columns_ - 1) * columnSpacing;
    int64_t totalWeight = 0;
    for (int32_t j = 0; j < columns_; ++j)
    {
        if (columns.weight[j] == 0)
            free -= columns.width[j];
        totalWeight += columns.weight[j];
    }
    for (int32_t j = 0; j < columns_; ++j)
        if (columns.weight[j] > 0)
        {
            columns.width[j] = std::max(columns.width[j], ShareOf(columns.weight[j], free, totalWeight));
            // The width really taken is subtracted, not the share. With 200 free, equal weights
            // and a first column already raised to 120, the second gets the remaining 80.
            free -= columns.width[j];
            totalWeight -= columns.weight[j];
        }

    if (anyAllPlastic)
        MeasureAllPlasticRows(columns);

    int64_t y = rect.top;
    for (size_t i = 0; i < rows_.size(); ++i)
    {
        const Row& row = rows_[i];
        // A row without height is passed over with its gap, and its controls are not placed.
        if (row.height <= 0)
            continue;
        int64_t x = rect.left;
        for (int32_t j = 0; j < columns_; ++j)
        {
            if (YControl* control = row.cells[j])
            {
                const int32_t hs = std::max(1, HorizontalSpan(j, *control));
                const int32_t vs = std::max(1, VerticalSpan(int32_t(i), *control));
                // The gaps inside a span belong to the control: two columns of 50 with a gap of 5
                // give it a width of 105.
                int64_t width = (hs - 1) * columnSpacing;
                for (int32_t k = j; k < j + hs; ++k)
                    width += columns.width[k];
                int64_t height = (vs - 1) * rowSpacing;
                for (size_t k = i; k < i + size_t(vs); ++k)
                    height += rows_[k].height;
                control->PlaceInArea(
                    YRect{Saturate32(x), Saturate32(y), Saturate32(x + width - 1), Saturate32(y + height - 1)});
            }
            x += columns.width[j] + columnSpacing;
        }
        y += row.height + rowSpacing;
    }
    // y already includes the gap after the last shown row: from top 0, rows of 20 and 30 with gaps
    // of 5 hand on a rectangle starting at 60.
    return YRect{rect.left, Saturate32(y), rect.right, rect.bottom};
}

void YLayoutGrid::ComputeSize(YControl& /*owner*/, YSizeAccumulators& sizes, const SizeComputer& computer)
{
    if (columns_ <= 0)
        return;
    const int64_t rowSpacing = GetSpacing();
    const int64_t columnSpacing = GetGridSpacing();
    const bool anyAllPlastic = MeasureRows(&computer);

    Columns columns;
    bool counted = false;
    for (int32_t j = 0; j < columns_; ++j)
        for (const Row& row : rows_)
        {
            YControl* control = row.allPlastic ? nullptr : row.cells[j];
            if (!control || !control->Flags().visible)
                continue;
            counted = true;
            if (HorizontalSpan(j, *control) > 1)
                continue;
            if (control->Flags().plastic)
                columns.width[j] = std::max<int64_t>(columns.width[j], control->GetOuterExtentFor(1, row.height));
            else
            {
                // Width and weight are both kept here, unlike in Arrange, because the weighted
                // columns are scaled below from the widths they need.
                columns.width[j] = std::max<int64_t>(columns.width[j], computer.Width(*control));
                columns.weight[j] = std::max<int64_t>(columns.weight[j], control->GetLayoutRatio().x);
            }
        }
    // With no control counted, the accumulators stay as they came in.
    if (!counted)
        return;

    for (int32_t j = 0; j < columns_; ++j)
        for (const Row& row : rows_)
        {
            YControl* control = row.allPlastic ? nullptr : row.cells[j];
            const int32_t span = control ? HorizontalSpan(j, *control) : 0;
            if (!control || !control->Flags().visible || span < 2)
                continue;
            const int64_t need = computer.Width(*control);
            int64_t diff = MissingSpanWidth(columns, j, span, need);
            if (diff <= 0)
                continue;
            const int64_t widths = need - diff;
            // With no widths there are no proportions to follow, so the first column takes the
            // whole need, along with the control's weight.
            if (widths == 0)
            {
                columns.width[j] = diff;
                columns.weight[j] = std::max<int64_t>(columns.weight[j], control->GetLayoutRatio().x);
                continue;
            }
            int64_t remainingWidths = widths;
            for (int32_t k = j; k < j + span; ++k)
            {
                const int64_t old = columns.width[k];
                // The shortage is spread in proportion to the present widths, and the last column
                // takes what remains. Widths 30 and 60 with a need of 120 lack 30, which is split
                // 10 and 20 to give 40 and 80.
                const int64_t add = k == j + span - 1 ? diff : ShareOf(old, diff, remainingWidths);
                columns.width[k] += add;
                diff -= add;
                remainingWidths -= old;
            }
        }

    int64_t totalWeight = 0;
    for (int32_t j = 0; j < columns_; ++j)
        totalWeight += std::max<int64_t>(0, columns.weight[j]);
    // Rounded up, so that every weighted column keeps at least its own width.
    int64_t largest = 0;
    // Finds the total at which each weighted column's share reaches its own width. Widths 40 and
    // 30 with weights 1 and 2 ask for 120 and 45; the larger, 120, gives columns of 40 and 80.
    for (int32_t j = 0; j < columns_; ++j)
        if (columns.weight[j] > 0)
            largest = std::max(largest, (columns.width[j] * totalWeight + columns.weight[j] - 1) / columns.weight[j]);
    for (int32_t j = 0; j < columns_; ++j)
        if (columns.weight[j] > 0)
            columns.width[j] = ShareOf(columns.weight[j], largest, totalWeight);

    if (anyAllPlastic)
        MeasureAllPlasticRows(columns);
    GroupColumns(columns);

    int64_t totalWidth = int64_t(columns_ - 1) * columnSpacing;
    for (int32_t j = 0; j < columns_; ++j)
        totalWidth += columns.width[j];
    // Starting one gap below zero leaves gaps just between the shown rows: 20 and 30 with gaps of
    // 5 make 55. With no shown row the result is negative and is raised to 0.
    int64_t totalHeight = -rowSpacing;
    for (const Row& row : rows_)
        if (row.height > 0)
            totalHeight += row.height + rowSpacing;
    totalHeight = std::max<int64_t>(0, totalHeight);
    const int64_t d = totalHeight + rowSpacing;
    sizes.consumedHeight = Saturate32(sizes.consumedHeight + d);
    const int64_t inner = sizes.innerHeight - d;
    sizes.spareLeft = 0;
    sizes.spareRight = 0;
    // The gap below the grid is spare as far as the inner need does not reach it. With a gap of 5
    // and 60 consumed, an inner height of 58 leaves 2 spare, one of 0 leaves 5, and one of 100
    // leaves none.
    sizes.spareTop = Saturate32(std::max<int64_t>(0, std::min(rowSpacing, -inner)));
    sizes.innerHeight = Saturate32(std::max<int64_t>(inner, 0));
    sizes.innerWidth = Saturate32(std::max<int64_t>(sizes.innerWidth, totalWidth));
}

YGrowFlag YLayoutGrid::GetLayoutFlags()
{
    YGrowFlag flags = YGrowFlag::None;
    for (const Row& row : rows_)
        for (int32_t column = 0; column < columns_; ++column)
        {
            YControl* control = row.cells[column];
            if (!control || !control->Flags().visible)
                continue;
            const YPoint ratio = control->GetLayoutRatio();
            const bool wide = ratio.x >= 1;
            // Without vertical fill the rows keep their measured heights, so a vertical ratio
            // gives no reason to grow.
            const bool tall = verticalFill_ && ratio.y > 0;
            if (!wide && !tall)
                continue;
            const YGrowFlag grows = control->GetLayoutFlags();
            if (wide)
                flags |= grows & YGrowFlag::Horizontal;
            if (tall)
                flags |= grows & YGrowFlag::Vertical;
        }
    return flags;
}
