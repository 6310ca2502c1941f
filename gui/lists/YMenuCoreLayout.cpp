// How a pop-up menu measures itself from its rows and the screen (choosing
// its column count and row height on the way) and paints the arrow column.
#include <algorithm>

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YContentDrawing.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/lists/YMenuCore.h"

namespace
{
constexpr YStdIcon kArrowIcon = 1; // "right"
// Pixels of a row around its content, and of a column beside its widest row.
constexpr int32_t kRowPadding = 2;
constexpr int32_t kColumnPadding = 4;

// Division rounded up, for a of at least 0 and b above 0: 10 rows at 4 a column give (10 + 3) / 4
// = 3, and no rows give 0.
int32_t CeilDivide(int64_t a, int64_t b) noexcept
{
    return Saturate32((a + b - 1) / b);
}
} // namespace

// Disabled rows count too, so enabling or disabling a row does not shift the texts.
bool YMenuCore::HasRowWithSubMenu() const
{
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (GetRowSubMenu(i))
            return true;
    return false;
}

// Measuring and painting both use this width and must agree, or texts would be cut. A 16-pixel
// icon with the default gap gives 28; without an icon the gap alone remains.
int32_t YMenuCore::ArrowColumnWidth(YStyledDrawer& drawer) const
{
    const YAlphaMask* arrow = drawer.GetStdIcon(kArrowIcon);
    return arrowGap_ + (arrow ? arrow->GetWidth() : 0);
}

void YMenuCore::GetMinimalSize(int32_t& width, int32_t& height)
{
    // Locked for writing although it looks like a query: measuring stores the arrow column flag,
    // the row height and the column count, which painting then relies on.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    int32_t listWidth = 0;
    int32_t listHeight = 0;
    YListBoxCore::GetMinimalSize(listWidth, listHeight);
    const YRect area = GetWindowScreenArea();
    YDrawerUsingStyle<YDrawer> drawer(*this, GetStyle());

    int64_t extra = 0;
    subMenuColumn_ = HasRowWithSubMenu();
    if (subMenuColumn_)
        extra = ArrowColumnWidth(drawer);
    // Check boxes take their size plus the spacing on both sides: a box of 13 with spacing 3 adds
    // 19 to each row.
    if (HasItemChecks())
        extra += int64_t(GetStyle().GetMetric(YStdSize::ListBoxItemCheckBoxSize)) + 2 * GetCheckBoxSpacing();

    int32_t rowsWidth = 0;
    int32_t rowsHeight = 0;
    if (naturalRowSize_)
        MeasureNaturalRows(drawer, Saturate32(extra), rowsWidth, rowsHeight);
    else
        MeasureFixedRows(drawer, Saturate32(extra), area, rowsWidth, rowsHeight);
    width = std::max(listWidth, rowsWidth);
    height = std::max(listHeight, rowsHeight);
}

void YMenuCore::MeasureNaturalRows(YStyledDrawer& drawer, int32_t extra, int32_t& width, int32_t& height)
{
    // The extra pixel keeps the width positive for a menu without rows.
    int64_t widest = int64_t(extra) + 1;
    int64_t total = 0;
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        YContent content = GetItemContent(i);
        int32_t w = 0;
        int32_t h = 0;
        YContentData::Of(content).GetSize(content, drawer, w, h);
        widest = std::max(widest, int64_t(extra) + w);
        total += h;
    }
    // Rows as high as their contents, in one column.
    StoreItemHeight(0);
    SetColumnCount(1);
    width = Saturate32(widest);
    height = Saturate32(total);
}

// Works in two passes: the first finds the widest row at the normal height, the second finds how
// high rows become at the screen's width. All rows then share the largest height, and the columns
// follow from how many rows fit on the screen.
void YMenuCore::MeasureFixedRows(YStyledDrawer& drawer, int32_t extra, YRect area, int32_t& width, int32_t& height)
{
    // The area's edges are inclusive, so 0 to 1919 is 1920 pixels. The floor of 1 keeps an empty
    // area from giving a zero or negative size.
    const int64_t areaWidth = std::max<int64_t>(int64_t(area.right) - area.left + 1, 1);
    const int64_t areaHeight = std::max<int64_t>(int64_t(area.bottom) - area.top + 1, 1);
    const int32_t rowHeight = GetScaledRowHeight();
    const int32_t count = GetCount();
    int64_t widest = int64_t(extra) + 1;
    int32_t contentHeight = rowHeight - kRowPadding;
    for (int32_t i = 0; i < count; ++i)
    {
        YContent content = GetItemContent(i);
        const int64_t w = int64_t(extra) + YContentData::Of(content).GetWidthForHeight(content, drawer, contentHeight);
        if (w > areaWidth)
        {
            // A row wider than the screen: every row wraps to the screen.
            widest = 1;
            // Both first-pass results are dropped, leaving width and height to the wrapped lines
            // measured below.
            contentHeight = 1;
            break;
        }
        widest = std::max(widest, w);
    }
    const int32_t wrapWidth = Saturate32(std::max<int64_t>(areaWidth - extra, 1));
    for (int32_t i = 0; i < count; ++i)
    {
        YContent content = GetItemContent(i);
        int32_t line = 0;
        const int32_t h = YContentData::Of(content).GetHeightForWidth(content, drawer, wrapWidth, &line);
        widest = std::max(widest, int64_t(extra) + line);
        contentHeight = std::max(contentHeight, h);
    }
    // The normal row height is the lower limit. At 20, contents of up to 18 keep it, while a
    // wrapped row of 30 makes every row 32.
    const int32_t fixedHeight = std::max(rowHeight, Saturate32(int64_t(contentHeight) + kRowPadding));
    StoreItemHeight(fixedHeight);
    SetFixedItemHeight(true);

    const int64_t columnWidth = widest + kColumnPadding;
    // Example: 50 rows of 20 on a screen 600 high fit 30 to a column and need 2 columns, so the
    // menu is 25 rows or 500 pixels high. At least one row counts as fitting, since the next line
    // divides by this.
    const int64_t fitting = std::max<int64_t>(areaHeight / fixedHeight, 1);
    int64_t columns = CeilDivide(count, fitting);
    columns = std::max<int64_t>(columns, GetColumnCount());
    // The order of the limits matters: the screen's width overrides the wanted columns and the
    // list's present count, and the final floor of 1 covers an empty menu or a column wider than
    // the screen, keeping the height's divisor above zero.
    columns = std::min<int64_t>(columns, areaWidth / columnWidth);
    columns = std::max<int64_t>(columns, 1);
    SetColumnCount(int32_t(columns));
    // Rows run across the columns first.
    width = Saturate32(columns * columnWidth);
    height = Saturate32(int64_t(CeilDivide(count, columns)) * fixedHeight);
}

void YMenuCore::PaintItemContent(YDrawer& drawer, YContent& content, YRect rect, uint8_t drawState, int32_t index)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    // Without a styled drawer there is no icon to measure, so the row keeps its full width.
    if (!subMenuColumn_ || !styled)
    {
        YListBoxCore::PaintItemContent(drawer, content, rect, drawState, index);
        return;
    }
    const int32_t column = ArrowColumnWidth(*styled);
    const YAlphaMask* arrow = styled->GetStdIcon(kArrowIcon);
    if (arrow && IsValidIndex(index) && GetRowSubMenu(index))
    {
        // Taken from the full rectangle, before it is narrowed. Edges are inclusive: with right at
        // 199 and a column of 28, the arrow gets 172 to 199 and the text ends at 171.
        const YRect arrowRect{rect.right - column + 1, rect.top, rect.right, rect.bottom};
        DrawBitmapFitted(drawer, arrowRect, *arrow, YRect{0, 0, arrow->GetWidth() - 1, arrow->GetHeight() - 1}, 0,
                         styled->GetStdColor(YStdColor::Shape), YColorOp::Alphablend);
    }
    // Every row is narrowed, so that the texts of all rows end at one edge.
    rect.right -= column;
    YListBoxCore::PaintItemContent(drawer, content, rect, drawState, index);
}
