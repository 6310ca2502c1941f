/*
 * Lays out and paints table rows and their cells. A cell wraps the container's measures and
 * painting in its edges, taking them off the room on the way in and adding them to the result on
 * the way out. A row gives autosized and fixed cells their widths first and splits what is left
 * among the percentage cells. These widths are stored in the cells and read back with GetWidth, so
 * ComputeCellWidths has to run before cells are laid out or painted. Painting also relies on the
 * height a cell stored in its last LayoutHeight.
 */
#include "gui/control/stml/YSTMLTable.h"

#include <algorithm>

#include "gui/control/stml/YSTMLAttributes.h"
#include "gui/drawing/YAlignmentNames.h"

int32_t YSTMLTableCell::LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height)
{
    const int64_t e = Edge();
    const int32_t inner =
        YSTMLContainer::LayoutHeight(context, ClampSTMLExtent(width - 2 * e), ClampSTMLExtent(height - 2 * e));
    // The height is stored with the edges included; Paint takes them off again to find the height
    // of the content.
    return StoreHeight(ClampSTMLExtent(inner + 2 * e));
}

int32_t YSTMLTableCell::GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth)
{
    const int64_t e = Edge();
    const int32_t inner = YSTMLContainer::GetHeightForWidth(context, ClampSTMLExtent(width - 2 * e), usedWidth);
    // The container reports the width of the content alone, and the row needs the width of the
    // whole cell.
    usedWidth = ClampSTMLExtent(usedWidth + 2 * e);
    return ClampSTMLExtent(inner + 2 * e);
}

int32_t YSTMLTableCell::GetMinimalWidth(YSTMLPaintContext& context)
{
    int32_t minimal = YSTMLContainer::GetMinimalWidth(context);
    // A percentage says nothing about pixels here, so such a cell asks for what its content needs
    // and no more.
    if (!IsPercentCell())
        minimal = std::max({minimal, widthSpec_.GetFixedPixels(context, false), minimumContentWidth_});
    return ClampSTMLExtent(minimal + 2 * int64_t(Edge()));
}

int32_t YSTMLTableCell::GetMinimalHeight(YSTMLPaintContext& context)
{
    return ClampSTMLExtent(YSTMLContainer::GetMinimalHeight(context) + 2 * int64_t(Edge()));
}

void YSTMLTableCell::Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    const bool contentInverted = PaintBackground(context, topLeft, bottomRight, inverted, border_, borderAlpha_);
    const int64_t e = Edge();
    const int32_t first = ClampSTMLExtent(topLeft.y + e);
    int32_t top = first;
    int32_t bottom = ClampSTMLExtent(bottomRight.y - e);
    const int64_t content = GetHeight() - 2 * e;
    // With the bottom at 99 and content 30 high, the top is 70. Content taller than the cell
    // starts at the upper edge and runs over at the bottom.
    if (valign_ == 2)
        top = int32_t(std::max<int64_t>(first, bottom - content + 1));
    else if (valign_ == 1)
    {
        // The 2 makes up for the inclusive corners: a cell from 0 to 99 with content 30 high gives
        // (99 + 2 - 30) / 2 = 35, so the content takes rows 35 to 64. The edges are equal on both
        // sides and cancel out.
        const int64_t centred = (int64_t(topLeft.y) + bottomRight.y + 2 - content) / 2;
        if (centred > first)
        {
            top = ClampSTMLExtent(centred);
            bottom = ClampSTMLExtent(centred + content - 1);
        }
    }
    PaintItems(context, YPoint{ClampSTMLExtent(topLeft.x + e), top}, YPoint{ClampSTMLExtent(bottomRight.x - e), bottom},
               contentInverted);
}

// The border opacity is read as hexadecimal, so "80" stands for 128.
void YSTMLTableCell::LoadAttributes(const YAttributeList& attributes)
{
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "width"))
                    widthSpec_ = YSTMLSize::Parse(attribute.value);
                else if (Is(attribute, "valign"))
                    valign_ = int32_t(ParseVerticalAlignmentName(attribute.value));
                else if (Is(attribute, "padding"))
                    padding_ = Extent16(attribute.value);
                else if (Is(attribute, "border"))
                    border_ = Extent16(attribute.value);
                else if (Is(attribute, "autosize"))
                    autosize_ = Decimal8(attribute.value) != 0;
                else if (Is(attribute, "borderalpha"))
                    borderAlpha_ = Hexadecimal8(attribute.value);
            });
    LoadBackgroundAttributes(attributes);
}

// Fields are listed by hand, so a new one has to be added here or copies lose it. The cells are
// copied too, which gives the new row widths and percentages of its own.
YSTMLTableRow::YSTMLTableRow(const YSTMLTableRow& other)
    : YSTMLItem(other), heightSpec_(other.heightSpec_), padding_(other.padding_), borderAlpha_(other.borderAlpha_),
      border_(other.border_), cellSpaces_(other.cellSpaces_)
{
    for (const YSTMLTableCell* cell : other.cells_)
        cells_.Add(std::make_unique<YSTMLTableCell>(*cell));
}

int32_t YSTMLTableRow::CellRoom(int32_t width) const noexcept
{
    // Three cells have two gaps between them: a width of 200 with edges of 5 and spaces of 4
    // leaves 200 - 10 - 8 = 182.
    return ClampSTMLExtent(int64_t(width) - 2 * int64_t(Edge()) - int64_t(cells_.Count() - 1) * cellSpaces_);
}

// Returns the width taken by the cells that are not sized by percentage. It also fills in missing
// percentages, so it has to run before code that reads them; the widths of the percentage cells
// are left to ComputeCellWidths.
int32_t YSTMLTableRow::ComputeFixedWidths(YSTMLPaintContext& context)
{
    int64_t fixed = 0;
    int64_t percentSum = 0;
    int32_t unset = 0;
    for (YSTMLTableCell* cell : cells_)
    {
        const int64_t e = cell->Edge();
        // Tested first, so autosize overrides a width given for the cell.
        if (cell->IsAutosized())
        {
            // The used width already holds the cell's edges: they count twice.
            int32_t used = 0;
            cell->GetHeightForWidth(context, kSTMLUnlimited, used);
            cell->SetWidth(ClampSTMLExtent(used + 2 * e));
            fixed += cell->GetWidth();
        }
        else if (cell->IsPercentCell())
        {
            // A percentage of 0 means that none was given, and the cell shares what the others
            // leave of 100: next to a cell of 50, two such cells get 25 each.
            if (cell->WidthSpec().value != 0)
                percentSum += cell->WidthSpec().value;
            else
                ++unset;
        }
        else
        {
            const int64_t content =
                std::max(cell->WidthSpec().GetFixedPixels(context, false), cell->GetMinimumContentWidth());
            cell->SetWidth(ClampSTMLExtent(content + 2 * e));
            fixed += cell->GetWidth();
        }
    }
    DistributePercentages(unset, ClampSTMLExtent(100 - percentSum));
    return ClampSTMLExtent(fixed);
}

// Dividing what remains by the cells still to come loses nothing to rounding: 100 over three cells
// gives 33, 33 and 34. The shares are written into the cells, so later calls see them as given
// percentages.
void YSTMLTableRow::DistributePercentages(int32_t count, int32_t percent) noexcept
{
    for (YSTMLTableCell* cell : cells_)
    {
        if (count <= 0)
            return;
        // Has to pick the same cells that ComputeFixedWidths counted, or the shares would not add
        // up.
        if (cell->IsAutosized() || !cell->IsPercentCell() || cell->WidthSpec().value != 0)
            continue;
        const int32_t share = percent / count;
        cell->WidthSpec().value = share;
        percent -= share;
        --count;
    }
}

// Percentages apply to the room the other cells leave, not to the whole row: with 300 available
// and 100 fixed, a cell of 25 percent gets 50. The caller has already taken off the row's edges
// and the gaps.
void YSTMLTableRow::ComputeCellWidths(YSTMLPaintContext& context, int32_t available)
{
    const int64_t room = int64_t(available) - ComputeFixedWidths(context);
    for (YSTMLTableCell* cell : cells_)
        if (cell->IsPercentCell() && !cell->IsAutosized())
            cell->SetWidth(ClampSTMLExtent(room * cell->WidthSpec().value / 100));
}

int32_t YSTMLTableRow::LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height)
{
    ComputeCellWidths(context, CellRoom(width));
    const int64_t edges = 2 * int64_t(Edge());
    const int32_t inner = ClampSTMLExtent(height - edges);
    int32_t tallest = 0;
    // Needed even when the row's height is given, because it makes the cells store the height they
    // use to align their content when painted.
    for (YSTMLTableCell* cell : cells_)
        tallest = std::max(tallest, cell->LayoutHeight(context, cell->GetWidth(), inner));
    int32_t result = ClampSTMLExtent(tallest + edges);
    if (heightSpec_.IsGiven())
        result = heightSpec_.ResolveAtLeast(context, result, height, true);
    return StoreHeight(result);
}

int32_t YSTMLTableRow::GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth)
{
    // A fixed height is answered without measuring the cells, and the width reported is then the
    // minimal one.
    if (heightSpec_.IsFixed())
    {
        usedWidth = GetMinimalWidth(context);
        return heightSpec_.GetFixedPixels(context, true);
    }
    int64_t used = int64_t(cells_.Count() - 1) * cellSpaces_ + 2 * int64_t(Edge());
    ComputeCellWidths(context, ClampSTMLExtent(width - used));
    int32_t tallest = 0;
    int64_t demand = 0;
    for (YSTMLTableCell* cell : cells_)
    {
        int32_t cellUsed = 0;
        tallest = std::max(tallest, cell->GetHeightForWidth(context, cell->GetWidth(), cellUsed));
        const int64_t percent = cell->WidthSpec().value;
        if (!cell->IsPercentCell() || cell->IsAutosized())
            used += cell->GetWidth();
        else if (percent > 0)
            demand = std::max(demand, (int64_t(cellUsed) * 100 + percent - 1) / percent);
    }
    usedWidth = ClampSTMLExtent(used + demand);
    return ClampSTMLExtent(tallest + 2 * int64_t(Edge()));
}

int32_t YSTMLTableRow::GetMinimalWidth(YSTMLPaintContext& context)
{
    // Comes first because it fills in the missing percentages read below.
    const int64_t fixed = ComputeFixedWidths(context);
    int64_t demand = 0;
    for (YSTMLTableCell* cell : cells_)
    {
        const int64_t percent = cell->WidthSpec().value;
        // The test for a percentage above 0 also guards the division.
        if (cell->IsPercentCell() && !cell->IsAutosized() && percent > 0)
            demand = std::max(demand, (int64_t(cell->GetMinimalWidth(context)) * 100 + percent - 1) / percent);
    }
    return ClampSTMLExtent(fixed + demand + 2 * int64_t(Edge()) + int64_t(cells_.Count() - 1) * cellSpaces_);
}

int32_t YSTMLTableRow::GetMinimalHeight(YSTMLPaintContext& context)
{
    if (heightSpec_.IsFixed())
        return heightSpec_.GetFixedPixels(context, true);
    int32_t tallest = 0;
    for (YSTMLTableCell* cell : cells_)
        tallest = std::max(tallest, cell->GetMinimalHeight(context));
    return ClampSTMLExtent(tallest + 2 * int64_t(Edge()));
}

void YSTMLTableRow::Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    const bool contentInverted = PaintBackground(context, topLeft, bottomRight, inverted, border_, borderAlpha_);
    // The widths are worked out again because a measure may have left those of another row width
    // in the cells.
    ComputeCellWidths(context, CellRoom(ClampSTMLExtent(int64_t(bottomRight.x) - topLeft.x + 1)));
    const int64_t e = Edge();
    const int32_t top = ClampSTMLExtent(topLeft.y + e);
    const int32_t bottom = ClampSTMLExtent(bottomRight.y - e);
    int64_t x = topLeft.x + e;
    for (YSTMLTableCell* cell : cells_)
    {
        const int32_t left = ClampSTMLExtent(x);
        // Cells get the full inner height of the row, whatever their content needs; the cell does
        // its own vertical alignment.
        cell->Paint(context, YPoint{left, top}, YPoint{ClampSTMLExtent(int64_t(left) + cell->GetWidth() - 1), bottom},
                    contentInverted);
        x = ClampSTMLExtent(x + cell->GetWidth() + cellSpaces_);
    }
}

// One cell that wraps makes the row multi-line; a row without cells is not.
bool YSTMLTableRow::IsMultiLine() const
{
    for (const YSTMLTableCell* cell : cells_)
        if (cell->IsMultiLine())
            return true;
    return false;
}

void YSTMLTableRow::LoadAttributes(const YAttributeList& attributes)
{
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "height"))
                    heightSpec_ = YSTMLSize::Parse(attribute.value);
                else if (Is(attribute, "padding"))
                    padding_ = Extent16(attribute.value);
                else if (Is(attribute, "cellspaces"))
                    cellSpaces_ = Extent16(attribute.value);
                else if (Is(attribute, "border"))
                    border_ = Extent16(attribute.value);
                else if (Is(attribute, "borderalpha"))
                    borderAlpha_ = Hexadecimal8(attribute.value);
            });
}
