#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/widgets/YCheckGrid.h"
#include "tests/gui/widgets/ContainerTestSupport.h"

namespace
{
// A grid of 5 columns and 4 rows whose bytes the test keeps.
class CheckGridTest : public ContainerWindowTest
{
protected:
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kRows = 4;
    // Without labels the cells fill the grid's rectangle: 100 x 80 at (10, 10).
    static constexpr YRect kRect{10, 10, 109, 89};

    YCheckGrid& MakeGrid(uint8_t options)
    {
        grid_ = &Place(root_->Make<YCheckGrid>("Grid", kColumns, kRows, false), kRect);
        grid_->Options() = options;
        for (int32_t r = 0; r < kRows; ++r)
            for (int32_t c = 0; c < kColumns; ++c)
                grid_->Cell(c, r) = &bytes_[size_t(r * kColumns + c)];
        changes_.Watch(grid_->GetChangeEvent());
        return *grid_;
    }
    // The middle of a cell in window coordinates (cells 99 / 5 and 79 / 4 apart).
    static YPoint CellPoint(int32_t column, int32_t row)
    {
        return YPoint{kRect.left + (2 * column + 1) * 99 / (2 * kColumns),
                      kRect.top + (2 * row + 1) * 79 / (2 * kRows)};
    }
    uint8_t& Byte(int32_t column, int32_t row) { return bytes_[size_t(row * kColumns + column)]; }
    std::string Pattern() const
    {
        std::string text;
        for (int32_t r = 0; r < kRows; ++r)
        {
            for (int32_t c = 0; c < kColumns; ++c)
                text += bytes_[size_t(r * kColumns + c)] ? '#' : '.';
            text += r + 1 < kRows ? "/" : "";
        }
        return text;
    }

    std::array<uint8_t, kColumns * kRows> bytes_{};
    YCheckGrid* grid_ = nullptr;
    NotifyCounter changes_;
};

TEST_F(CheckGridTest, IsBuiltWithSquareCellsThatCanBeTurnedOff)
{
    YCheckGrid& grid = MakeGrid(YCheckGrid::kCanTurnOff | YCheckGrid::kSquareCells);
    EXPECT_FALSE(grid.Flags().tabStop);
    EXPECT_EQ(grid.GetControlType(), YControlType::Control);
    YCheckGrid plain(nullptr, "Plain", 2, 3, true);
    EXPECT_EQ(plain.GetControlType(), YControlType::NoBackground);
    EXPECT_EQ(plain.Options(), YCheckGrid::kCanTurnOff | YCheckGrid::kSquareCells);
    EXPECT_EQ(plain.GetCellWidth(), 10);
    EXPECT_EQ(plain.GetCellHeight(), 10);
    EXPECT_EQ(plain.ActiveRange().lastColumn, 1);
    EXPECT_EQ(plain.ActiveRange().lastRow, 2);
    EXPECT_EQ(plain.Cell(1, 2), nullptr);
    EXPECT_THROW(plain.Cell(2, 0), YException);
}

// Turning a cell on clears first what the one-per options say: its column,
// its row, or the whole grid; cells without a byte are skipped.
TEST_F(CheckGridTest, GrowsBothWaysAndHasItsOwnHelp)
{
    YCheckGrid& grid = MakeGrid(0);
    EXPECT_EQ(grid.GetLayoutFlags(), YGrowFlag::Both);
    EXPECT_TRUE(grid.HasCustomHelp());
}

TEST_F(CheckGridTest, TurningACellOnClearsItsColumnRowOrGrid)
{
    struct Case
    {
        uint8_t options;
        const char* expected;
    };
    const Case cases[] = {
        {0, "#..#./.#.#./...#./#...#"},
        {YCheckGrid::kOnePerColumn, "#..../.#.#./...../#...#"},
        {YCheckGrid::kOnePerRow, "#..#./...#./...#./#...#"},
        {YCheckGrid::kOnePerColumn | YCheckGrid::kOnePerRow, "...../...#./...../....."},
    };
    for (const Case& c : cases)
    {
        root_->DeleteChildren(0);
        bytes_.fill(0);
        MakeGrid(uint8_t(c.options | YCheckGrid::kCanTurnOff | YCheckGrid::kSquareCells));
        for (auto [column, row] : {std::pair{0, 0}, {3, 0}, {1, 1}, {3, 2}, {0, 3}, {4, 3}})
            Byte(column, row) = 1;
        grid_->Cell(2, 1) = nullptr;
        grid_->SetCell(3, 1, 1);
        EXPECT_EQ(Pattern(), c.expected) << int(c.options);
    }
}

// Clicks and drags: the left button turns cells on (off with Ctrl), the
// right button off; a drag paints every cell it crosses.
TEST_F(CheckGridTest, ClicksAndDragsTurnCellsOnAndOff)
{
    MakeGrid(YCheckGrid::kCanTurnOff | YCheckGrid::kSquareCells);
    Show();
    Mouse(YMessageKind::LeftDown, CellPoint(0, 0));
    Mouse(YMessageKind::MouseMove, CellPoint(1, 0), YModifier::LeftButton);
    Mouse(YMessageKind::MouseMove, CellPoint(2, 1), YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, CellPoint(2, 1));
    EXPECT_EQ(Pattern(), "##.../..#../...../.....");
    Mouse(YMessageKind::MouseMove, CellPoint(3, 3));
    EXPECT_EQ(Pattern(), "##.../..#../...../.....");
    Mouse(YMessageKind::RightDown, CellPoint(1, 0));
    Mouse(YMessageKind::MouseMove, CellPoint(2, 1), YModifier::RightButton);
    Mouse(YMessageKind::RightUp, CellPoint(2, 1));
    EXPECT_EQ(Pattern(), "#..../...../...../.....");
    Click(CellPoint(0, 0), YModifier::Command);
    EXPECT_EQ(Pattern(), "...../...../...../.....");
    EXPECT_EQ(changes_.count, 6);
}

// Without the turn-off option neither a right click nor Ctrl + left click
// changes anything; in toggle mode only the press toggles, dragging not.
TEST_F(CheckGridTest, TurnOffAndToggleOptions)
{
    MakeGrid(YCheckGrid::kSquareCells);
    Byte(1, 1) = 1;
    Show();
    Click(CellPoint(1, 1), 0, true);
    Click(CellPoint(1, 1), YModifier::Command);
    EXPECT_EQ(Pattern(), "...../.#.../...../.....");
    EXPECT_EQ(changes_.count, 0);

    grid_->Options() = YCheckGrid::kToggle | YCheckGrid::kSquareCells;
    Mouse(YMessageKind::LeftDown, CellPoint(1, 1));
    Mouse(YMessageKind::MouseMove, CellPoint(2, 1), YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, CellPoint(2, 1));
    Click(CellPoint(3, 0));
    EXPECT_EQ(Pattern(), "...#./...../...../.....");
    // A right press toggles only when cells may be turned off.
    Click(CellPoint(3, 0), 0, true);
    EXPECT_EQ(Pattern(), "...#./...../...../.....");
    grid_->Options() |= YCheckGrid::kCanTurnOff;
    Click(CellPoint(3, 0), 0, true);
    EXPECT_EQ(Pattern(), "...../...../...../.....");
}

// The cells answer inside the active range only; the right and bottom edges
// belong to no cell.
TEST_F(CheckGridTest, CellsOutsideTheActiveRangeAndOnTheEdgesDoNotAnswer)
{
    MakeGrid(YCheckGrid::kCanTurnOff | YCheckGrid::kSquareCells);
    grid_->ActiveRange() = YCheckGrid::Range{1, 1, 3, 2};
    Show();
    int32_t column = -1;
    int32_t row = -1;
    struct Case
    {
        YPoint point; // control coordinates
        bool hit;
        int32_t column;
        int32_t row;
    };
    const Case cases[] = {
        {{99, 79}, false, 0, 0}, {{98, 50}, false, 0, 0}, {{30, 79}, false, 0, 0}, {{0, 0}, false, 0, 0},
        {{20, 20}, true, 1, 1},  {{60, 59}, true, 3, 2},  {{85, 40}, false, 0, 0}, {{-1, 30}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(grid_->CellAt(c.point, column, row), c.hit) << c.point.x << "," << c.point.y;
        if (c.hit)
        {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
    }
    Click(CellPoint(0, 0));
    Click(CellPoint(4, 3));
    Click(CellPoint(2, 2));
    EXPECT_EQ(Pattern(), "...../...../..#../.....");
    YCursor* cursor = nullptr;
    EXPECT_EQ(grid_->GetCursorAt(YPoint{20, 20}, cursor), YStdCursor::Link);
    EXPECT_NE(grid_->GetCursorAt(YPoint{2, 2}, cursor), YStdCursor::Link);
    // An active range beyond the grid is limited to it.
    grid_->ActiveRange() = YCheckGrid::Range{-3, -3, 99, 99};
    EXPECT_TRUE(grid_->CellAt(YPoint{97, 77}, column, row));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 3);
}

// Measures in the small font (1 pixel a character, lines 10 high): the row
// label width is the widest label + 4, the cell height at least the line
// height while there are row labels; column labels widen the cells; dots
// (no square option) make both extents odd.
TEST(YCheckGrid, MeasuresLabelsAndCells)
{
    struct Case
    {
        std::vector<std::string> rowLabels;
        std::vector<std::string> columnLabels;
        double resize;
        uint8_t options;
        int32_t labelWidth, cellWidth, cellHeight, columnLabelHeight;
    };
    const Case cases[] = {
        {{"", "", ""}, {"", ""}, 1.0, YCheckGrid::kSquareCells, 0, 10, 10, 0},
        {{"xxxxx", "", "xxxxxxx"}, {"", ""}, 0.5, YCheckGrid::kSquareCells, 11, 5, 10, 0},
        {{"xxxxx", "", "xxxxxxx"}, {"", ""}, 2.0, YCheckGrid::kSquareCells, 11, 20, 20, 0},
        {{"", "", ""}, {"xxxxxxxxxxxx", "x"}, 1.0, YCheckGrid::kSquareCells, 0, 16, 10, 10},
        {{"", "", ""}, {"xx", ""}, 1.0, YCheckGrid::kSquareCells, 0, 14, 10, 10},
        {{"", "", ""}, {"", ""}, 1.0, 0, 0, 11, 11, 0},
    };
    for (const Case& c : cases)
    {
        ContainerTestStyle style;
        style.resizeX = style.resizeY = c.resize;
        YCheckGrid grid(nullptr, "Grid", 2, 3, false);
        grid.SetStyle(&style);
        grid.Options() = c.options;
        for (size_t i = 0; i < c.rowLabels.size(); ++i)
            grid.RowLabels()[i] = YString::CopyText(c.rowLabels[i].c_str());
        for (size_t i = 0; i < c.columnLabels.size(); ++i)
            grid.ColumnLabels()[i] = YString::CopyText(c.columnLabels[i].c_str());
        int32_t width = 0;
        int32_t height = 0;
        grid.GetMinimalSize(width, height);
        EXPECT_EQ(grid.GetRowLabelWidth(), c.labelWidth) << c.resize;
        EXPECT_EQ(grid.GetCellWidth(), c.cellWidth) << c.resize;
        EXPECT_EQ(grid.GetCellHeight(), c.cellHeight) << c.resize;
        EXPECT_EQ(grid.GetColumnLabelHeight(), c.columnLabelHeight) << c.resize;
        EXPECT_EQ(width, c.labelWidth + 2 * (c.cellWidth + 4));
        EXPECT_EQ(height, c.columnLabelHeight + 3 * (c.cellHeight + 4));
    }
}

// Grids linked into a ring share the widest row labels and the tallest
// cells; a compact grid leaves no spacing.
TEST(YCheckGrid, LinkedGridsShareLabelWidthAndCellHeight)
{
    ContainerTestStyle style;
    YCheckGrid first(nullptr, "First", 4, 2, false);
    YCheckGrid second(nullptr, "Second", 3, 1, false);
    YCheckGrid third(nullptr, "Third", 1, 1, false);
    for (YCheckGrid* grid : {&first, &second, &third})
        grid->SetStyle(&style);
    first.RowLabels()[0] = YString::CopyText(std::string(26, 'x').c_str());
    second.RowLabels()[0] = YString::CopyText(std::string(46, 'x').c_str());
    first.LinkedGrid() = &second;
    second.LinkedGrid() = &first;
    second.Options() |= YCheckGrid::kCompact;
    int32_t width = 0;
    int32_t height = 0;
    first.GetMinimalSize(width, height);
    EXPECT_EQ(width, 50 + 4 * 14);
    EXPECT_EQ(height, 2 * 14);
    second.GetMinimalSize(width, height);
    EXPECT_EQ(width, 50 + 3 * 10);
    EXPECT_EQ(height, 10);
    // A chain that loops behind the grid ends at the first grid seen twice.
    third.LinkedGrid() = &first;
    third.GetMinimalSize(width, height);
    EXPECT_EQ(width, 50 + 14);
}

// A grid without columns or rows measures, paints and answers nothing.
TEST_F(CheckGridTest, AGridWithoutCellsNeitherDividesNorAnswers)
{
    for (auto [columns, rows] : {std::pair{0, 3}, {4, 0}, {-2, -5}})
    {
        auto& grid = Place(root_->Make<YCheckGrid>("Empty", columns, rows, false), kRect);
        grid.ActiveRange() = YCheckGrid::Range{0, 0, 5, 5};
        int32_t width = 0;
        int32_t height = 0;
        grid.GetMinimalSize(width, height);
        EXPECT_EQ(width, columns > 0 ? columns * 14 : 0);
        EXPECT_EQ(height, rows > 0 ? rows * 14 : 0);
        int32_t column = 0;
        int32_t row = 0;
        EXPECT_FALSE(grid.CellAt(YPoint{5, 5}, column, row));
        grid.SetCell(0, 0, 1);
    }
    Show();
    root_->Invalidate();
    Repaint();
    Click(YPoint{15, 15});
}

TEST_F(CheckGridTest, HelpNamesTheGestures)
{
    MakeGrid(YCheckGrid::kCanTurnOff);
    YXMLItem help("help");
    grid_->CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", ""), "Check grid");
    EXPECT_EQ(help.GetAttributeWithDefault("control", ""), "Check grid controls a grid of on/off values.");
    EXPECT_EQ(SubItemTexts(help, "controlitem"),
              (std::vector<std::string>{
                  "<control>Left mouse button</control> click and drag turns the items on.",
                  "<control>Right mouse button</control> click and drag turns the items off. You can also use the "
                  "<control>left mouse button while holding ctrl key</control>."}));
    grid_->Options() |= YCheckGrid::kToggle;
    YXMLItem toggle("help");
    grid_->CollectHelpInfo(toggle);
    EXPECT_EQ(SubItemTexts(toggle, "controlitem"),
              std::vector<std::string>{"<control>Left mouse button</control> toggles value of an item."});
}
} // namespace
