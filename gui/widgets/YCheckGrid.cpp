#include "gui/widgets/YCheckGrid.h"

#include <algorithm>

#include "framework/core/YList.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContrastColors.h"

namespace
{
constexpr int32_t kDesignCellSize = 10;
constexpr int32_t kLabelPadding = 4;
constexpr int32_t kCellSpacing = 4;
constexpr int32_t kCircleInset = 4;
constexpr uint8_t kCentredSingleLine = 25;

int32_t Clamp32(int64_t value) noexcept
{
    return int32_t(std::clamp<int64_t>(value, 0, kNoSizeLimit));
}

uint8_t ScaledAlpha(uint8_t alpha, int32_t factor) noexcept
{
    return uint8_t((alpha * factor + factor) / 256);
}

void FillLine(YDrawer& drawer, int32_t x1, int32_t y1, int32_t x2, int32_t y2, YColor color)
{
    drawer.FillRectangle(YRect{x1, y1, x2, y2}, color, YColorOp::Alphablend);
}

bool HasText(const std::vector<YString>& labels) noexcept
{
    return std::any_of(labels.begin(), labels.end(), [](const YString& label) { return !label.IsEmpty(); });
}
} // namespace

YCheckGrid::YCheckGrid(YControl* parent, const YString& identifier, int32_t columns, int32_t rows,
                       bool withoutBackground)
    : YControlContainer(parent, identifier), columns_(std::max(columns, 0)), rows_(std::max(rows, 0)),
      cells_(size_t(columns_) * size_t(rows_), nullptr), rowLabels_(size_t(rows_)), columnLabels_(size_t(columns_))
{
    EditFlags().tabStop = false;
    if (withoutBackground)
        SetControlType(YControlType::NoBackground);
    activeRange_ = Range{0, 0, columns_ - 1, rows_ - 1};
}

uint8_t*& YCheckGrid::Cell(int32_t column, int32_t row)
{
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        YThrowIndexOutOfRange();
    return cells_[size_t(row) * size_t(columns_) + size_t(column)];
}

YCheckGrid::Range YCheckGrid::ClampedActiveRange() const noexcept
{
    const Range& r = activeRange_;
    return Range{std::max(r.firstColumn, 0), std::max(r.firstRow, 0), std::min(r.lastColumn, columns_ - 1),
                 std::min(r.lastRow, rows_ - 1)};
}

bool YCheckGrid::IsActive(int32_t column, int32_t row, const Range& active) const noexcept
{
    return column >= active.firstColumn && column <= active.lastColumn && row >= active.firstRow &&
           row <= active.lastRow;
}

void YCheckGrid::ClearCells(int32_t column, int32_t row)
{
    const bool perColumn = options_ & kOnePerColumn;
    const bool perRow = options_ & kOnePerRow;
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c)
        {
            const bool cleared = (perColumn && perRow) || (perColumn && c == column) || (perRow && r == row);
            if (uint8_t* cell = Cell(c, r); cleared && cell)
                *cell = 0;
        }
}

void YCheckGrid::SetCell(int32_t column, int32_t row, uint8_t value)
{
    if (!(options_ & kCanTurnOff) && value == 0)
        return;
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return;
    uint8_t* cell = Cell(column, row);
    if (options_ & kToggle)
    {
        if (cell)
            *cell = *cell ? 0 : 1;
    }
    else
    {
        if (value != 0)
            ClearCells(column, row);
        if (cell)
            *cell = value ? 1 : 0;
    }
    ExecuteOnChange();
    Invalidate();
}

void YCheckGrid::Measure()
{
    YStyle& style = GetStyle();
    YDrawerUsingStyle<YDrawer> measure(*this, style);
    YFont& font = measure.GetStdFont(YStdFont::Small);
    const int32_t lineHeight = font.GetLineHeight();

    int32_t widest = -1;
    for (const YString& label : rowLabels_)
        if (!label.IsEmpty())
            widest = std::max(widest, font.GetTextSize(label).width);
    rowLabelWidth_ = widest >= 0 ? widest + kLabelPadding : 0;
    cellHeight_ = widest >= 0 ? std::max(style.ScaleY(kDesignCellSize), lineHeight) : style.ScaleY(kDesignCellSize);

    cellWidth_ = style.ScaleX(kDesignCellSize);
    columnLabelHeight_ = 0;
    if (HasText(columnLabels_))
    {
        int32_t widestColumn = 0;
        for (const YString& label : columnLabels_)
            if (!label.IsEmpty())
                widestColumn = std::max(widestColumn, font.GetTextSize(label).width);
        cellWidth_ = std::max(cellWidth_, widestColumn) + kLabelPadding;
        columnLabelHeight_ = lineHeight;
    }
    if (!(options_ & kSquareCells))
    {
        cellWidth_ |= 1;
        cellHeight_ |= 1;
    }
}

template <class Action>
void YCheckGrid::ForEachInRing(Action action) const
{
    // The ring ends where it comes back; a chain that loops elsewhere ends
    // at the first grid seen twice.
    std::vector<const YCheckGrid*> seen{this};
    action(*this);
    for (const YCheckGrid* grid = linkedGrid_; grid && std::find(seen.begin(), seen.end(), grid) == seen.end();
         grid = grid->linkedGrid_)
    {
        seen.push_back(grid);
        action(*grid);
    }
}

void YCheckGrid::GetSharedSizes(int32_t& labelWidth, int32_t& cellHeight) const
{
    labelWidth = 0;
    cellHeight = 0;
    ForEachInRing(
        [&](const YCheckGrid& grid)
        {
            labelWidth = std::max(labelWidth, grid.rowLabelWidth_);
            cellHeight = std::max(cellHeight, grid.cellHeight_);
        });
}

void YCheckGrid::GetMinimalSize(int32_t& width, int32_t& height)
{
    // The ring is measured now as well, so that the first layout pass has
    // the sizes of every grid.
    ForEachInRing([](const YCheckGrid& grid) { const_cast<YCheckGrid&>(grid).Measure(); });
    int32_t labelWidth = 0;
    int32_t cellHeight = 0;
    GetSharedSizes(labelWidth, cellHeight);
    const int32_t spacing = (options_ & kCompact) ? 0 : kCellSpacing;
    width = Clamp32(int64_t(labelWidth) + int64_t(columns_) * (cellWidth_ + spacing));
    height = Clamp32(int64_t(columnLabelHeight_) + int64_t(rows_) * (cellHeight + spacing));
}

void YCheckGrid::UpdatePosition()
{
    YControlContainer::UpdatePosition();
    Measure();
}

int32_t YCheckGrid::Geometry::ColumnBoundary(int32_t k, int32_t columns) const noexcept
{
    return left + int32_t(int64_t(k) * (client.right - left) / columns);
}

int32_t YCheckGrid::Geometry::RowBoundary(int32_t k, int32_t rows) const noexcept
{
    return top + int32_t(int64_t(k) * (client.bottom - top) / rows);
}

YCheckGrid::Geometry YCheckGrid::GetGeometry() const
{
    int32_t labelWidth = 0;
    int32_t cellHeight = 0;
    GetSharedSizes(labelWidth, cellHeight);
    Geometry g;
    g.client = GetClientRect();
    g.left = g.client.left + labelWidth;
    g.top = g.client.top + columnLabelHeight_;
    return g;
}

bool YCheckGrid::CellAt(YPoint point, int32_t& column, int32_t& row)
{
    const Geometry g = GetGeometry();
    const int32_t width = g.client.right - g.left;
    const int32_t height = g.client.bottom - g.top;
    if (columns_ == 0 || rows_ == 0 || width <= 0 || height <= 0)
        return false;
    if (point.x < g.left || point.x > g.client.right || point.y < g.top || point.y > g.client.bottom)
        return false;
    column = int32_t(int64_t(point.x - g.left) * columns_ / width);
    row = int32_t(int64_t(point.y - g.top) * rows_ / height);
    return IsActive(column, row, ClampedActiveRange());
}

void YCheckGrid::PaintLabels(YDrawer& drawer, YFont& font, const Geometry& g, YColor full, YColor dim,
                             const Range& active)
{
    const YAlignment centred = YAlignment(kCentredSingleLine);
    if (HasText(columnLabels_))
        for (int32_t i = 0; i < columns_; ++i)
        {
            const bool inside = i >= active.firstColumn && i <= active.lastColumn;
            const YRect rect{g.ColumnBoundary(i, columns_), g.client.top, g.ColumnBoundary(i + 1, columns_), g.top};
            drawer.DrawAlignedText(font, rect, columnLabels_[size_t(i)], centred, inside ? full : dim,
                                   YColorOp::Alphablend);
        }
    if (HasText(rowLabels_))
        for (int32_t i = 0; i < rows_; ++i)
        {
            const bool inside = i >= active.firstRow && i <= active.lastRow;
            const YRect rect{g.client.left, g.RowBoundary(i, rows_), g.left, g.RowBoundary(i + 1, rows_)};
            drawer.DrawAlignedText(font, rect, rowLabels_[size_t(i)], centred, inside ? full : dim,
                                   YColorOp::Alphablend);
        }
}

void YCheckGrid::Paint(YDrawer& drawer)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled || columns_ == 0 || rows_ == 0)
        return;
    const Geometry g = GetGeometry();
    const int32_t width = g.client.right - g.left;
    const int32_t height = g.client.bottom - g.top;
    if (width < 0 || height < 0)
        return;
    auto colX = [&](int32_t k) { return g.ColumnBoundary(k, columns_); };
    auto rowY = [&](int32_t k) { return g.RowBoundary(k, rows_); };

    const YColor full = styled->GetStdColor(YStdColor::Shape);
    const YColor dim = ColorWithAlpha(full, ScaledAlpha(full.a, 40));
    const YColor contrast = NormalizeColorBrightness(full);
    const YColor strong = ColorWithAlpha(contrast, ScaledAlpha(full.a, 120));
    const YColor faint = ColorWithAlpha(contrast, std::min<uint8_t>(ScaledAlpha(full.a, 40), 127));
    const YColor stripe = ColorWithAlpha(strong, ScaledAlpha(strong.a, 20));
    const Range active = ClampedActiveRange();
    const bool anyActive = active.firstColumn <= active.lastColumn && active.firstRow <= active.lastRow;

    PaintLabels(drawer, styled->GetStdFont(YStdFont::Small), g, full, dim, active);

    for (int32_t k = 0; k <= columns_; ++k)
        FillLine(drawer, colX(k), g.top, colX(k), g.client.bottom, faint);
    for (int32_t k = 0; k <= rows_; ++k)
        FillLine(drawer, g.left, rowY(k), g.client.right, rowY(k), faint);
    for (int32_t i = 1; i < columns_; i += 2)
        FillLine(drawer, colX(i) + 1, g.top, colX(i + 1) - 1, g.client.bottom, stripe);
    for (int32_t i = 1; i < rows_; i += 2)
        FillLine(drawer, g.left, rowY(i) + 1, g.client.right, rowY(i + 1) - 1, stripe);

    if (anyActive)
    {
        const int32_t activeTop = rowY(active.firstRow);
        const int32_t activeBottom = rowY(active.lastRow + 1);
        const int32_t activeLeft = colX(active.firstColumn);
        const int32_t activeRight = colX(active.lastColumn + 1);
        for (int32_t k = active.firstColumn; k <= active.lastColumn + 1; ++k)
            FillLine(drawer, colX(k), activeTop, colX(k), activeBottom, strong);
        for (int32_t k = active.firstRow; k <= active.lastRow + 1; ++k)
            FillLine(drawer, activeLeft, rowY(k), activeRight, rowY(k), strong);
        for (int32_t r : highlightedRows_)
            if (r >= 0 && r < rows_)
                FillLine(drawer, activeLeft, rowY(r), activeRight, rowY(r + 1), faint);
        for (int32_t c : highlightedColumns_)
            if (c >= 0 && c < columns_)
                FillLine(drawer, colX(c), activeTop, colX(c + 1), activeBottom, faint);
    }

    const int32_t inset = (options_ & kCompact) ? 1 : 2;
    const int32_t radius = std::min(height / (2 * rows_), width / (2 * columns_)) - kCircleInset;
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c)
        {
            const uint8_t* cell = Cell(c, r);
            if (!cell || *cell == 0)
                continue;
            const YColor color = IsActive(c, r, active) ? full : dim;
            if (options_ & kSquareCells)
                FillLine(drawer, colX(c) + inset, rowY(r) + inset, colX(c + 1) - inset, rowY(r + 1) - inset, color);
            else if (radius >= 0)
                drawer.FillCircle(YPoint{(colX(c) + colX(c + 1)) / 2, (rowY(r) + rowY(r + 1)) / 2}, radius, color,
                                  YColorOp::Alphablend);
        }
}

int32_t YCheckGrid::ProcessMessage(const YControlMessage& message)
{
    int32_t column = 0;
    int32_t row = 0;
    const YPoint point = GetLocalPoint(message);
    if (!message.IsMouseMessage() || !CellAt(point, column, row))
        return YControlContainer::ProcessMessage(message);
    const bool ctrl = message.modifiers & YModifier::Command;
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
    case YMessageKind::LeftDoubleClick:
        SetCell(column, row, ctrl ? 0 : 1);
        return 1;
    case YMessageKind::RightDown:
    case YMessageKind::RightDoubleClick:
        SetCell(column, row, 0);
        return 1;
    case YMessageKind::MouseMove:
        if (options_ & kToggle)
            return 1;
        if (message.modifiers & YModifier::LeftButton)
            SetCell(column, row, ctrl ? 0 : 1);
        else if (message.modifiers & YModifier::RightButton)
            SetCell(column, row, 0);
        return 1;
    default:
        return YControlContainer::ProcessMessage(message);
    }
}

YStdCursor YCheckGrid::GetCursorAt(YPoint point, YCursor*& cursor)
{
    int32_t column = 0;
    int32_t row = 0;
    if (CellAt(point, column, row))
        return YStdCursor::Link;
    return YControlContainer::GetCursorAt(point, cursor);
}

void YCheckGrid::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControlContainer::CollectHelpInfo(element);
    element.SetAttribute("controlname", YTranslate("Check grid"));
    element.SetAttribute("control", YTranslate("Check grid controls a grid of on/off values."));
    auto addItem = [&element](const char* text) { element.AddSubItem("controlitem")->SetText(YTranslate(text)); };
    if (options_ & kToggle)
    {
        addItem("<control>Left mouse button</control> toggles value of an item.");
        return;
    }
    addItem("<control>Left mouse button</control> click and drag turns the items on.");
    addItem("<control>Right mouse button</control> click and drag turns the items off. You can also use the "
            "<control>left mouse button while holding ctrl key</control>.");
}
