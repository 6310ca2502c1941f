/*
 * Checks how the grid layout sizes its columns and rows, positions controls and maintains its
 * cells. Add places a control at a cursor that runs along the columns and then on to the next row;
 * spans are set afterwards through the XML placement path. Arrange then turns fixed sizes,
 * weights, spans and the spacing of 4 into rectangles, and GetMinimalSize reports what the same
 * content needs. The expected numbers use inclusive edges, so a control of width 50 at 10 ends at
 * 59.
 */
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "tests/gui/control/layout/LayoutTestFixture.h"

namespace
{
// A plastic control twice as high as it is wide (and a third as wide as high).
class TallPlastic : public YControl
{
public:
    TallPlastic(YControl* parent) : YControl(parent, "Tall") { EditFlags().plastic = true; }
    // For axis 0 the given size is a width and the result a height, so 50 gives 100. Otherwise a
    // height is turned into a width with integer division, so 100 gives 33.
    int32_t GetExtentFor(int32_t axis, int32_t size) override { return axis == 0 ? 2 * size : size / 3; }
};

class GridLayout : public LayoutTest
{
protected:
    YLayoutGrid* Grid(int32_t columns) { return &owner_.MakeLayout<YLayoutGrid>(columns, 0); }
    // Sets one placement attribute the way a loaded document would. The tests call it after Add,
    // when the control already occupies a cell.
    void Span(YLayoutGrid* grid, YControl* control, const char* attribute, const char* value)
    {
        YXMLItem element("control");
        element.SetAttribute(attribute, value);
        grid->LoadControlPlacement(*control, element);
    }
};

TEST_F(GridLayout, AWeightedColumnTakesTheFreeWidth)
{
    YLayoutGrid* grid = Grid(2);
    SizedControl* label = Fixed("Label", YSize{50, 20});
    SizedControl* edit = Fixed("Edit", YSize{30, 20}, YPoint{100, 0});
    grid->Add(*label);
    grid->Add(*edit);
    EXPECT_EQ(grid->Arrange(owner_, YRect{10, 0, 213, 99}), (YRect{10, 24, 213, 99}));
    EXPECT_EQ(RectOf(*label), (YRect{10, 0, 59, 19}));
    // The rectangle is 204 wide. After the label's 50 and a spacing of 4, the weighted column gets
    // the remaining 150, from 64 to 213.
    EXPECT_EQ(RectOf(*edit), (YRect{64, 0, 213, 19}));
    YSizeAccumulators sizes;
    grid->GetMinimalSize(owner_, sizes);
    // The minimum counts the edit's own width, not the stretched one: 50 + 4 + 30.
    EXPECT_EQ(sizes.innerWidth, 84);
    EXPECT_EQ(sizes.consumedHeight, 24);
    // The spacing below the last row is part of the consumed 24 and is also reported as spare.
    EXPECT_EQ(sizes.spareTop, 4);
}

TEST_F(GridLayout, AnEmptyColumnAfterAFilledOneSharesTheWidth)
{
    YLayoutGrid* grid = Grid(3);
    grid->Add(*Fixed("A", YSize{50, 20}));
    grid->Add(*Fixed("B", YSize{30, 20}));
    // A hidden control of zero width, placed on the right, makes the column's right edge readable
    // through its position without adding to the column's width.
    SizedControl* marker = Fixed("Marker", YSize{0, 0});
    marker->EditFlags().visible = false;
    marker->SetLayoutPlacement(YPlacement::Right);
    grid->Add(*marker);
    grid->Arrange(owner_, YRect{0, 0, 299, 99});
    // Column 2 starts at 50 + 4 + 30 + 4 and is 300 - 8 - 80 = 212 wide.
    EXPECT_EQ(marker->GetPosition().x, 88 + 212);
}

TEST_F(GridLayout, AColumnSpanMovesTheCursorOn)
{
    YLayoutGrid* grid = Grid(2);
    SizedControl* wide = Fixed("Wide", YSize{10, 10});
    SizedControl* next = Fixed("Next", YSize{10, 10});
    grid->Add(*wide);
    // Widening the control to both columns fills row 0, so the cursor must move to column 0 of row
    // 1 before the next Add.
    Span(grid, wide, "hspan", "2");
    grid->Add(*next);
    EXPECT_EQ(YLayoutGrid::GetColumnSpan(*wide), 2);
    EXPECT_EQ(grid->GetCell(0, 1), next);
    EXPECT_EQ(grid->GetRowCount(), 2);
}

TEST_F(GridLayout, ASpanWithoutWeightsGrowsItsColumns)
{
    YLayoutGrid* grid = Grid(2);
    SizedControl* a = Fixed("A", YSize{30, 10});
    SizedControl* b = Fixed("B", YSize{20, 10});
    b->SetLayoutPlacement(YPlacement::Right);
    SizedControl* spanning = Fixed("Spanning", YSize{80, 10});
    grid->Add(*a);
    grid->Add(*b);
    grid->Add(*spanning);
    Span(grid, spanning, "hspan", "2");
    grid->Arrange(owner_, YRect{0, 0, 999, 99});
    // Columns 45 and 35: the second grows by 30 / 2, the first by the rest.
    EXPECT_EQ(b->GetPosition().x, 45 + 4 + 35 - 20);
    YSizeAccumulators sizes;
    grid->GetMinimalSize(owner_, sizes);
    // Measuring splits the 80 in proportion to the columns' 30 and 20: 80 x 30 / 50 = 48 and 80 x
    // 20 / 50 = 32.
    EXPECT_EQ(sizes.innerWidth, 84); // 48 + 32 and a spacing
}

// Four columns in two groups pair the third column with the first. A weighted third column takes
// the first one's fixed 40, while a fixed third column of 60 is the wider of the pair and keeps
// its width.
TEST_F(GridLayout, ColumnGroupsEqualiseMixedWeights)
{
    for (bool weightedThird : {false, true})
    {
        // A fresh owner for each pass keeps the previous pass's grid and controls out of the
        // measurement.
        YControl owner(nullptr, "O");
        owner.SetStyle(&style_);
        YLayoutGrid* grid = &owner.MakeLayout<YLayoutGrid>(4, 0);
        grid->SetColumnGroupCount(2);
        grid->Add(owner.Make<SizedControl>("L0", YSize{40, 10}));
        grid->Add(owner.Make<SizedControl>("E1", YSize{10, 10}, YPoint{100, 0}));
        SizedControl* third = weightedThird ? &owner.Make<SizedControl>("E2", YSize{10, 10}, YPoint{100, 0})
                                            : &owner.Make<SizedControl>("L2", YSize{60, 10});
        grid->Add(*third);
        grid->Add(owner.Make<SizedControl>("E3", YSize{10, 10}, YPoint{100, 0}));
        grid->Arrange(owner, YRect{0, 0, 411, 99});
        EXPECT_EQ(third->GetSize().width, weightedThird ? 40 : 60) << weightedThird;
    }
}

TEST_F(GridLayout, RemovingTheOnlyControlOfARowRemovesTheRow)
{
    YLayoutGrid* grid = Grid(1);
    SizedControl* a = Fixed("A", YSize{10, 10});
    SizedControl* b = Fixed("B", YSize{10, 10});
    grid->Add(*a);
    grid->Add(*b);
    EXPECT_EQ(grid->GetCursor(), (YPoint{0, 2}));
    // The emptied row disappears and the cursor steps back with it, so the next Add does not leave
    // a gap.
    grid->RemoveControl(*b);
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetCursor(), (YPoint{0, 1}));
    // The control is no longer in the grid, so a second removal is an error, as is a row index
    // past the end.
    EXPECT_THROW(grid->RemoveControl(*b), YException);
    EXPECT_THROW(grid->RemoveRowAt(5, true), YException);
}

TEST_F(GridLayout, VerticalFillSharesTheHeightByRowWeight)
{
    YLayoutGrid* grid = Grid(1);
    grid->SetVerticalFill(true);
    SizedControl* first = Fixed("First", YSize{10, 10}, YPoint{0, 1});
    SizedControl* second = Fixed("Second", YSize{10, 10}, YPoint{0, 3});
    grid->Add(*first);
    grid->Add(*second);
    grid->Arrange(owner_, YRect{0, 0, 99, 99});
    // One spacing leaves 96 of the 100 pixels. Weights 1 and 3 give 24 and 72, so the second row
    // starts at 24 + 4 = 28 and reaches the bottom edge.
    EXPECT_EQ(RectOf(*first), (YRect{0, 0, 9, 23}));
    EXPECT_EQ(RectOf(*second), (YRect{0, 28, 9, 99}));
    EXPECT_EQ(grid->GetLayoutFlags(), YGrowFlag::Vertical);
}

TEST_F(GridLayout, AnEmptyRowTakesNoRoomAndNoSpacing)
{
    YLayoutGrid* grid = Grid(1);
    SizedControl* a = Fixed("A", YSize{10, 20});
    SizedControl* hidden = Fixed("Hidden", YSize{10, 20});
    SizedControl* c = Fixed("C", YSize{10, 20});
    hidden->EditFlags().visible = false;
    grid->Add(*a);
    grid->Add(*hidden);
    grid->Add(*c);
    // Two visible rows count, each with its spacing: 20 + 4 + 20 + 4 = 48.
    EXPECT_EQ(grid->Arrange(owner_, YRect{0, 0, 99, 99}).top, 48);
    EXPECT_EQ(c->GetPosition().y, 24);
}

// The column limit holds in the constructor and in LoadFromXML alike, and the row limit keeps a
// huge number in a document from creating that many rows.
TEST_F(GridLayout, MoreThanThirtyTwoColumnsAreClamped)
{
    YLayoutGrid* grid = Grid(40);
    EXPECT_EQ(grid->GetColumns(), 32);
    YXMLItem element("grid");
    element.SetAttribute("columns", "1000");
    element.SetAttribute("rows", "2000000000");
    grid->LoadFromXML(element);
    EXPECT_EQ(grid->GetColumns(), 32);
    EXPECT_EQ(grid->GetRowCount(), YLayoutGrid::kMaxRows);
}

TEST_F(GridLayout, ReplacingTheOnlyControlOfARowKeepsTheRow)
{
    YLayoutGrid* grid = Grid(2);
    SizedControl* old = Fixed("Old", YSize{10, 10});
    SizedControl* replacement = Fixed("New", YSize{10, 10});
    grid->Add(*old);
    // Replacing must not go through the removal of an emptied row, or the target cell would vanish
    // before the new control is stored. The old control stays a child of owner_.
    grid->PutControlAt(0, 0, *replacement);
    EXPECT_EQ(grid->GetRowCount(), 1);
    EXPECT_EQ(grid->GetCell(0, 0), replacement);
    EXPECT_FALSE(old->Flags().layoutPlaced);
    EXPECT_EQ(old->GetParent(), &owner_);
    // The cell lies outside a grid of two columns and one row.
    EXPECT_THROW(grid->PutControlAt(0, 3, *old), YException);
}

TEST_F(GridLayout, AnAllPlasticRowIsAsHighAsItsColumnWidthAsks)
{
    YLayoutGrid* grid = Grid(1);
    grid->Add(*Fixed("Fixed", YSize{50, 10}));
    TallPlastic* plastic = &owner_.Make<TallPlastic>();
    grid->Add(*plastic);
    grid->Arrange(owner_, YRect{0, 0, 499, 499});
    // No column is weighted, so the column stays at the fixed control's 50 despite the 500
    // available. The row starts at 10 + 4.
    EXPECT_EQ(RectOf(*plastic), (YRect{0, 14, 49, 113})); // 50 wide, 2 x 50 high
}
} // namespace

namespace
{
TEST_F(GridLayout, WeightedColumnsKeepTheirOwnWidthsAfterRounding)
{
    YLayoutGrid* grid = Grid(2);
    grid->Add(*Fixed("A", YSize{10, 10}, YPoint{62, 0}));
    grid->Add(*Fixed("B", YSize{10, 10}, YPoint{156, 0}));
    grid->Add(*Fixed("C", YSize{14, 10}));
    SizedControl* wide = Fixed("D", YSize{493, 10});
    grid->Add(*wide);
    YSizeAccumulators sizes;
    grid->GetMinimalSize(owner_, sizes);
    // 195 and 493 with a spacing: proportional widths rounded down would
    // give the second column 492, less than its control.
    EXPECT_EQ(sizes.innerWidth, 692);
    grid->Arrange(owner_, YRect{0, 0, sizes.innerWidth - 1, 99});
    // 195 + 4 + 493 = 692, so the control ends exactly at the last pixel.
    EXPECT_EQ(RectOf(*wide).right, 691);
}
} // namespace
