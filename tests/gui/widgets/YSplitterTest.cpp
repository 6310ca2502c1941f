// Splitters: sharing space by weights with minimums and collapsed tracks,
// the bars' places, dragging a bar, cursors, GUI XML and state.
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Checks how pixels are divided between tracks, first on bare tracks handed to the static
// ShareSpace(), then on splitters placed under the fixture's root window. TwoColumns() builds the
// splitter that the layout, dragging and state tests share, while the container and XML tests fill
// their own. Tests that look at rectangles, bars or the mouse call Show() first; those on state
// and XML read the stored sizes and cells without it. Track sizes are doubles that serve as
// weights going in and as pixels coming out.
std::vector<YSplitter::Track> Tracks(std::initializer_list<std::pair<double, int32_t>> sizes)
{
    std::vector<YSplitter::Track> tracks;
    for (const auto& [size, minimum] : sizes)
        tracks.push_back(YSplitter::Track{size, minimum, true});
    return tracks;
}

TEST(SplitterSharing, WeightsMinimumsAndRepair)
{
    // The sizes already add up to 200, so the first call leaves them alone. The second scales both
    // by 300 / 200.
    auto two = Tracks({{100, 1}, {100, 1}});
    YSplitter::ShareSpace(two, 200);
    EXPECT_DOUBLE_EQ(two[0].size, 100);
    YSplitter::ShareSpace(two, 300);
    EXPECT_DOUBLE_EQ(two[0].size, 150);
    EXPECT_DOUBLE_EQ(two[1].size, 150);

    // The first track starts below its minimum of 51, so the weights count as 51 + 170 = 221.
    auto repaired = Tracks({{30, 51}, {170, 1}});
    YSplitter::ShareSpace(repaired, 200);
    EXPECT_DOUBLE_EQ(repaired[0].size, 51);
    // 170 * 200 / 221 = 153.846, while the first track's share of 46.154 falls 4.846 short of 51.
    // The second track gives up the whole 4 pixels of that, not the fraction, hence the tolerance
    // instead of an exact match.
    EXPECT_NEAR(repaired[1].size, 153.846153846 - 4, 1e-6);

    // Without an expanded track the pixels are dealt out evenly, the later
    // tracks taking the remainder.
    auto collapsed = Tracks({{10, 5}, {10, 5}, {10, 5}});
    for (auto& track : collapsed)
        track.expanded = false;
    YSplitter::ShareSpace(collapsed, 100);
    // 100 / 3 gives 33, the remaining 67 / 2 gives 33 again, and the last track gets the 34 left
    // over.
    EXPECT_DOUBLE_EQ(collapsed[0].size, 33);
    EXPECT_DOUBLE_EQ(collapsed[1].size, 33);
    EXPECT_DOUBLE_EQ(collapsed[2].size, 34);

    // A track that is not expanded keeps its minimum.
    auto mixed = Tracks({{100, 20}, {100, 1}});
    mixed[0].expanded = false;
    YSplitter::ShareSpace(mixed, 200);
    EXPECT_DOUBLE_EQ(mixed[0].size, 20);
    // The expanded track takes all that the fixed one leaves: 200 - 20 = 180, whatever the two
    // weights were.
    EXPECT_DOUBLE_EQ(mixed[1].size, 180);
}

class Splitters : public ValueControlTest
{
protected:
    // Two columns of 100 in a client area 205 wide; vsplittersize 1, margin 2.
    YSplitter& TwoColumns()
    {
        // Rectangles include their right and bottom edges, so 0 to 204 is 205 pixels: two columns
        // of 100 and a bar of 5.
        YSplitter& splitter = Place(&root_->Make<YSplitter>("Splitter", false), YRect{0, 0, 204, 99});
        splitter.SetGridSize(2, 1);
        left_ = &splitter.Make<SizedControl>("Left", YSize{0, 0}, YPoint{100, 100});
        right_ = &splitter.Make<SizedControl>("Right", YSize{0, 0}, YPoint{100, 100});
        left_->EditFlags().automaticSize = true;
        right_->EditFlags().automaticSize = true;
        splitter.SetCellControl(0, 0, left_);
        splitter.SetCellControl(1, 0, right_);
        return splitter;
    }
    // Set by TwoColumns() and null before it. The controls are made as children of the splitter,
    // and these pointers only give the tests access.
    SizedControl* left_ = nullptr;
    SizedControl* right_ = nullptr;
};

TEST_F(Splitters, ColumnsAndBarsTakeTheirPlaces)
{
    YSplitter& splitter = TwoColumns();
    EXPECT_EQ(splitter.GetControlType(), YControlType::NoBackground);
    Show();
    // The splitter size of 1 with the margin of 2 on both sides: 1 + 2 * 2 = 5. The bar covers 100
    // to 104, between the left column's last pixel 99 and the right column's first, 105.
    EXPECT_EQ(splitter.GetColumnBarThickness(), 5);
    EXPECT_EQ(RectOf(*left_), (YRect{0, 0, 99, 99}));
    EXPECT_EQ(RectOf(*right_), (YRect{105, 0, 204, 99}));
    EXPECT_EQ(splitter.GetColumnBarStart(0), 100);
    YCursor* cursor = nullptr;
    EXPECT_EQ(splitter.GetCursorAt(YPoint{102, 50}, cursor), YStdCursor::ArrowLR);
    EXPECT_EQ(splitter.GetLayoutFlags(), YGrowFlag::Both);
    EXPECT_TRUE(splitter.HasCustomHelp());
}

TEST_F(Splitters, DraggingABarMovesSpaceBetweenItsNeighboursOnly)
{
    YSplitter& splitter = TwoColumns();
    Show();
    // x = 102 is the middle of the bar at 100 to 104.
    Mouse(YMessageKind::LeftDown, {102, 50});
    EXPECT_EQ(splitter.GetDraggedColumnBar(), 0);
    // 30 pixels to the right of the press, so column 0 grows from 100 to 130 and column 1 shrinks
    // by the same 30.
    Mouse(YMessageKind::MouseMove, {132, 50}, YModifier::LeftButton);
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(0), 130);
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(1), 70);
    // Far past the right edge, the drag stops where column 1 reaches its minimum of 1. The sum
    // stays 200.
    Mouse(YMessageKind::MouseMove, {400, 50}, YModifier::LeftButton);
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(0), 199);
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(1), 1);
    // The release is outside the splitter's 0 to 204 and must still end the drag; -1 means that no
    // bar is held.
    Mouse(YMessageKind::LeftUp, {400, 50});
    EXPECT_EQ(splitter.GetDraggedColumnBar(), -1);
}

TEST_F(Splitters, StateRestoresTheTracksItNames)
{
    YSplitter& splitter = TwoColumns();
    splitter.SetGridSize(2, 2);
    splitter.SetColumnSize(0, 70);
    splitter.SetRowSize(0, 30);
    YXMLItem saved("state");
    EXPECT_TRUE(splitter.SaveState(saved));
    EXPECT_EQ(saved.GetAttributeWithDefault("row0", "").ToStdString(), "30");
    // The attribute prefixes differ, "row" for rows but "columns" for columns, and saved states
    // depend on both spellings.
    EXPECT_EQ(saved.GetAttributeWithDefault("columns0", "").ToStdString(), "70");
    YXMLItem rowOnly("state");
    rowOnly.SetAttribute("row0", "44");
    // A size that is not a number is ignored, so column 1 keeps its 100. Column 0 is not named at
    // all and keeps 70.
    rowOnly.SetAttribute("columns1", "nan");
    splitter.LoadState(rowOnly);
    EXPECT_DOUBLE_EQ(splitter.GetRowSize(0), 44);
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(0), 70);
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(1), 100);
}

TEST_F(Splitters, ACollapsedContainerKeepsItsColumnAtTheMinimum)
{
    YSplitter& splitter = Place(&root_->Make<YSplitter>("Splitter", false), YRect{0, 0, 204, 99});
    splitter.SetGridSize(2, 1);
    auto* folders = &splitter.Make<YCollapsableContainer>("Folders", YSide::Left, 0);
    auto* list = &splitter.Make<SizedControl>("List", YSize{0, 0}, YPoint{100, 100});
    folders->PlaceInSplitter(splitter, 0, 0);
    splitter.SetCellControl(1, 0, list);
    Show();
    folders->SetCollapsedLink(YBoolLink::Value(true));
    // Lays the tracks out again after the collapse, before their sizes are read.
    splitter.UpdatePosition();
    EXPECT_DOUBLE_EQ(splitter.GetColumnSize(0), double(splitter.GetColumnMinimum(0)));
    // 200 pixels remain beside the bar, so more than 150 here means the collapsed column took less
    // than 50.
    EXPECT_GT(splitter.GetColumnSize(1), 150);
}

TEST_F(Splitters, XmlFillsTheCellsRowByRow)
{
    // Registers the creators before loading, so that the "container" elements can become controls.
    AddXmlRows(&RegisterWidgetXmlCreators);
    YSplitter& splitter = root_->Make<YSplitter>("Splitter", false);
    YXMLItem element("splitter");
    element.SetAttribute("columns", "2");
    element.SetAttribute("rows", "2");
    element.SetAttribute("background", "1");
    // One element more than the four cells: the fifth still becomes a child.
    for (int i = 0; i < 5; ++i)
        element.AddSubItem("container");
    splitter.LoadFromXML(element);
    EXPECT_EQ(splitter.GetControlType(), YControlType::Control);
    ASSERT_EQ(splitter.GetChildCount(), 5);
    // Cells are addressed as column, row, and child i belongs to row i / 2, column i % 2. Child 2
    // therefore opens the second row at (0, 1).
    EXPECT_EQ(splitter.GetCellControl(1, 0), splitter.GetChild(1));
    EXPECT_EQ(splitter.GetCellControl(0, 1), splitter.GetChild(2));
    EXPECT_EQ(splitter.GetCellControl(1, 1), splitter.GetChild(3));
}
} // namespace
