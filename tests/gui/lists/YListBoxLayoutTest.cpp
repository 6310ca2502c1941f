// The list box's rows in the window: visible-row arithmetic of fixed rows in
// columns, scrolling, columns from XML (0 included), rows of individual
// height, hit testing and what is painted for each row.
#include <gtest/gtest.h>

#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "tests/gui/lists/ListTestSupport.h"

namespace
{
// Places list boxes in a test window and compares where their rows lie, how many fit, what a point
// hits and what gets painted with numbers worked out by hand. Each test builds a list, sets its
// columns, heights or flags, and reads the geometry, in most cases after LayOut. Rectangles
// include their right and bottom pixels, so 10 to 49 is 40 pixels, and the scroll bar takes 10
// pixels of the width. Loops over case tables give each case its own list and delete it at the end
// of the pass, while the style and the event counters are shared by the whole test.
class ListLayoutTest : public ListWindowTest
{
protected:
    struct Counts
    {
        // The braces in CountsOf and in the case table fill these fields by position. They share
        // one type, so a changed order would still compile and compare the wrong figures.
        int32_t visibleRows;
        int32_t visibleCount;
        int32_t touchingCount;
        int32_t scrollMaximum;
        int32_t scrollPage;
    };
    static Counts CountsOf(YListBox& list)
    {
        // The bar is dereferenced unchecked, so the list must already have its vertical scroll
        // bar.
        const YScrollBar& bar = *list.GetVScrollBar();
        return Counts{list.GetVisibleRows(), list.GetVisibleCount(), list.GetTouchingCount(), bar.GetMaximum(),
                      bar.GetPageSize()};
    }
    // A list whose rows have 1, 2, 3, 1, 2, 3, ... lines of text.
    YListBox* AddTallRows(int rows, YRect rect)
    {
        YListBox* list = Place(&root_->Make<YListBox>("Tall"), rect);
        // Height 0 gives each row the height of its own text instead of one common height.
        list->SetItemHeight(0);
        // The rows below go straight into the item list, so it has to exist first.
        list->CreateItemList();
        for (int i = 0; i < rows; ++i)
        {
            std::string text = "Row " + std::to_string(i);
            // Adds i % 3 further lines: row 5 gets two and so has three lines, row 6 is back to
            // one.
            for (int line = 0; line < i % 3; ++line)
                text += "\nmore";
            list->GetItemList()->Add(
                std::make_unique<YListBoxItem>(YContent::FromText(YString::FromUTF8Text(text.c_str()), 8)));
        }
        return list;
    }
};

// Rows are 16 pixels high. Three columns at height 40 hold 40 / 16 = 2 whole lines, or 6 rows, and
// touch a third line, or 9 rows. Ten rows then need 4 lines, giving the scroll maximum 4 * 3 = 12,
// while a single column ends at the last index, 9. With 2 rows at height 48 there is room for 3,
// but the page is held to the 2 rows that exist.
TEST_F(ListLayoutTest, FixedRowsCountWholeAndTouchingRowsAndSetTheScrollBar)
{
    const struct
    {
        int rows;
        int32_t columns;
        int32_t clientHeight;
        Counts expected;
    } cases[] = {
        {10, 1, 40, {2, 2, 3, 9, 2}},
        {10, 1, 48, {3, 3, 3, 9, 3}},
        {10, 3, 32, {2, 6, 6, 12, 6}},
        {10, 3, 40, {2, 6, 9, 12, 6}},
        {2, 1, 48, {3, 3, 3, 1, 2}},
        // Lower than one row: nothing whole, one line touched.
        {10, 1, 10, {0, 0, 1, 9, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.columns << " columns, " << c.clientHeight);
        // The bottom edge is inclusive, hence 9 + height: a height of 40 gives the edges 10 and
        // 49.
        YListBox* list = AddList(c.rows, YRect{10, 10, 109, 9 + c.clientHeight});
        list->SetColumnCount(c.columns);
        LayOut();
        const Counts counts = CountsOf(*list);
        EXPECT_EQ(counts.visibleRows, c.expected.visibleRows);
        EXPECT_EQ(counts.visibleCount, c.expected.visibleCount);
        EXPECT_EQ(counts.touchingCount, c.expected.touchingCount);
        EXPECT_EQ(counts.scrollMaximum, c.expected.scrollMaximum);
        EXPECT_EQ(counts.scrollPage, c.expected.scrollPage);
        delete list;
    }
}

TEST_F(ListLayoutTest, FirstVisibleRowKeepsWholeGridLinesWithinTheList)
{
    const struct
    {
        int32_t columns;
        int32_t clientHeight;
        int32_t asked;
        int32_t first;
    } cases[] = {
        {3, 32, 7, 6}, {3, 32, 9, 6}, {3, 32, 4, 3}, {3, 32, -2, 0}, {1, 40, 9, 8}, {1, 40, 5, 5}, {1, 40, 30, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.columns << " columns, asked " << c.asked);
        YListBox* list = AddList(10, YRect{10, 10, 109, 9 + c.clientHeight});
        list->SetColumnCount(c.columns);
        LayOut();
        // Watching starts after the layout, so that only the SetFirstVisible call below is
        // counted.
        events_.Watch(*list);
        list->SetFirstVisible(c.asked);
        Deliver();
        EXPECT_EQ(list->GetFirstVisible(), c.first);
        EXPECT_EQ(list->GetVScrollBar()->GetPosition(), c.first);
        // Asking for -2 leaves the list at row 0, where it already was, and an unchanged position
        // must not be reported.
        EXPECT_EQ(events_.scrolls, c.first != 0 ? 1 : 0);
        // The counter belongs to the fixture and outlives the list; without the reset the next
        // case would count on from this one.
        events_.scrolls = 0;
        delete list;
    }
}

// A computed column count is the client width divided by the column width, 350 / 100 = 3, and at
// least 1 when the width is only 90. A given count divides the width instead: 350 / 3 = 116. Both
// results are held at 1 or more, so a column width of 0 becomes 1 and yields 90 columns, and 5
// columns in 3 pixels are 1 pixel wide each.
TEST_F(ListLayoutTest, ColumnsFollowTheWidthAndNeverDivideByZero)
{
    const struct
    {
        const char* compute;
        const char* columnCount;
        const char* columnWidth;
        int32_t clientWidth;
        int32_t columns;
        int32_t width;
    } cases[] = {
        {"1", nullptr, "100", 350, 3, 100},
        {"1", nullptr, "100", 90, 1, 100},
        {"0", "3", nullptr, 350, 3, 116},
        // Zero from a description counts as one.
        {"0", "0", nullptr, 90, 1, 90},
        {"1", nullptr, "0", 90, 90, 1},
        {"0", "5", nullptr, 3, 5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "client width " << c.clientWidth);
        YXMLItem element("listbox");
        element.SetAttribute("computecolumncount", c.compute);
        // A null entry leaves the attribute out of the element altogether, which is not the same
        // case as the value "0".
        if (c.columnCount)
            element.SetAttribute("columncount", c.columnCount);
        if (c.columnWidth)
            element.SetAttribute("columnwidth", c.columnWidth);
        // The extra 10 pixels go to the scroll bar, which leaves exactly clientWidth for the
        // columns.
        YListBox* list = AddList(0, YRect{10, 10, 10 + c.clientWidth + 9, 49});
        list->LoadFromXML(element);
        for (int i = 0; i < 20; ++i)
            list->AddItem(TextRow("Row " + std::to_string(i)));
        LayOut();
        EXPECT_EQ(list->GetColumnCount(), c.columns);
        EXPECT_EQ(list->GetColumnWidth(), c.width);
        // Hit testing divides by both.
        EXPECT_EQ(list->GetItemAt(YPoint{0, 0}), 0);
        // The last pixel of the second line must still give a row. With 350 pixels in 3 columns, x
        // = 349 lies past the third column, and with 90 columns the 20 rows end within the first
        // line.
        EXPECT_GE(list->GetItemAt(YPoint{c.clientWidth - 1, 17}), 0);
        delete list;
    }
}

TEST_F(ListLayoutTest, GridRowsLieLineByLineAndPointsPastTheEdgesReachHiddenRows)
{
    YListBox* list = AddList(10, YRect{10, 10, 99, 41}); // client 80 x 32
    list->SetColumnCount(2);
    LayOut();
    ASSERT_EQ(list->GetColumnWidth(), 40);
    EXPECT_EQ(list->GetItemRect(0), (YRect{0, 0, 39, 15}));
    EXPECT_EQ(list->GetItemRect(3), (YRect{40, 16, 79, 31}));
    EXPECT_EQ(list->GetItemAt(YPoint{50, 20}), 3);
    // Below the client area: the rows of the next line.
    EXPECT_EQ(list->GetItemAt(YPoint{5, 40}), 4);
    list->SetFirstVisible(4);
    // Row 2 is now above the view, and a row scrolled out has an empty rectangle.
    EXPECT_EQ(list->GetItemRect(2).IsEmpty(), true);
    // Points outside the client area still give rows, here the one a line above the first visible
    // row: 4 - 2 = 2.
    EXPECT_EQ(list->GetItemAt(YPoint{5, -20}), 2);
    // An x beyond the last column counts as that column, so this is row 4 + 1.
    EXPECT_EQ(list->GetItemAt(YPoint{500, 5}), 5);
}

// Only rows that fit whole are counted as visible, while a cut-off row still counts as touched and
// keeps its full rectangle, here down to pixel 59 in a client 50 high.
TEST_F(ListLayoutTest, RowsOfIndividualHeightFillColumnsAndPullEarlierRowsIntoATallerView)
{
    YListBox* list = AddTallRows(9, YRect{10, 10, 109, 59}); // client 90 x 50
    LayOut();
    const int32_t h0 = list->GetItemHeight(0);
    ASSERT_GT(h0, 0);
    ASSERT_EQ(list->GetItemHeight(1), 2 * h0);
    ASSERT_EQ(list->GetItemHeight(2), 3 * h0);
    // Rows of 1, 2 and 3 lines, 10 pixels a line: rows 0-2 fill 60 > 50.
    EXPECT_EQ(list->GetVisibleCount(), 2);
    EXPECT_EQ(list->GetTouchingCount(), 3);
    EXPECT_EQ(list->GetItemRect(2), (YRect{0, 30, 89, 59}));
    // The cut-off row is hit where it is painted.
    EXPECT_EQ(list->GetItemAt(YPoint{5, 45}), 2);

    list->EnsureVisible(8);
    // Counted back from the bottom, rows 8 and 7 take 30 + 20 = 50 pixels and fill the view
    // exactly; row 6 would need 10 more.
    EXPECT_EQ(list->GetFirstVisible(), 7);
    EXPECT_EQ(list->GetVisibleCount(), 2);
    // A taller view: rows 6 (10), 5 (30) come in above 7 (20) and 8 (30)... while they fit.
    Resize(*list, YSize{100, 100});
    // Rows 8 to 5 take 30 + 20 + 10 + 30 = 90 of the 100 pixels. Row 4 would make it 110, so the
    // list stops at 5.
    EXPECT_EQ(list->GetFirstVisible(), 5);
    EXPECT_EQ(list->GetVisibleCount(), 4);
    EXPECT_EQ(list->GetTouchingCount(), 4);
}

// A row that does not fit moves whole to the next column; only the last column shows a cut-off
// row.
TEST_F(ListLayoutTest, RowsOfIndividualHeightStartTheNextColumnWhenTheyDoNotFit)
{
    YListBox* list = AddTallRows(9, YRect{10, 10, 109, 59});
    list->SetColumnCount(2);
    LayOut();
    ASSERT_EQ(list->GetColumnWidth(), 45);
    // Column 0: rows 0 (10) and 1 (20); row 2 (30) starts column 1, row 3 (10)
    // joins it, row 4 (20) is the last column's cut-off row.
    EXPECT_EQ(list->GetItemRect(2), (YRect{45, 0, 89, 29}));
    EXPECT_EQ(list->GetItemRect(4), (YRect{45, 40, 89, 59}));
    EXPECT_EQ(list->GetVisibleCount(), 4);
    EXPECT_EQ(list->GetTouchingCount(), 5);
    // Below the rows of column 0: the first row not placed there.
    EXPECT_EQ(list->GetItemAt(YPoint{5, 45}), 2);
    EXPECT_EQ(list->GetItemAt(YPoint{50, 35}), 3);
}

TEST_F(ListLayoutTest, RowsPaintTheirSelectionCheckBoxAndContentThroughTheStyle)
{
    YListBox* list = AddList(5);
    list->SetItemChecks(true);
    list->GetItem(1)->flags = WithStoredCheckState(list->GetItem(1)->flags, 2);
    list->GetItem(2)->flags &= ~YListItemFlag::Enabled;
    list->GetItem(3)->flags &= ~YListItemFlag::HasCheckBox;
    LayOut();
    list->SetSelection(1, false);
    // The first repaint uses up what layout and selection left to paint. After the records are
    // cleared, Invalidate asks for the whole list again, so the records hold one complete pass.
    Repaint();
    style_.ClearRecords();
    list->Invalidate();
    Repaint();
    // Rows 0-2 whole, row 3 touching (client 40 high).
    ASSERT_EQ(style_.rows.size(), 3u);
    EXPECT_EQ(style_.rows[0].rect, (YRect{0, 0, 89, 15}));
    EXPECT_EQ(style_.rows[1].flags & YListItemFlag::Selected, YListItemFlag::Selected);
    EXPECT_TRUE(style_.rows[1].current);
    EXPECT_EQ(style_.rows[0].flags & YListItemFlag::Selected, YListItemFlag::None);
    EXPECT_EQ(style_.rows[2].state & YDrawState::Enabled, 0);
    EXPECT_NE(style_.rows[0].state & YDrawState::Enabled, 0);
    ASSERT_EQ(style_.checks.size(), 3u);
    EXPECT_EQ(style_.checks[1].state, YCheckBoxState::Grayed);
    // Left after 4 pixels, centred in the 16-pixel row.
    EXPECT_EQ(style_.checks[1].rect, (YRect{4, 19, 13, 28}));
    // Hit testing and painting have to agree on the box, or clicks would miss what is shown.
    EXPECT_EQ(list->GetCheckBoxRect(1), style_.checks[1].rect);
}

// The first layout marks the current row, 0, without a notice. Watching begins before the layout
// so that a notice would be seen.
TEST_F(ListLayoutTest, MultiSelectionListsSelectTheCurrentRowWhenNothingIsSelected)
{
    YListBox* list = AddList(6);
    list->SetMultiSelect(true);
    events_.Watch(*list);
    LayOut();
    Deliver();
    EXPECT_EQ(Selected(*list), std::vector<int32_t>{0});
    EXPECT_EQ(events_.selections, 0);
}

TEST_F(ListLayoutTest, RemovingTheCurrentLastRowMovesTheCurrentRowUp)
{
    YListBox* list = AddList(6);
    LayOut();
    list->SetSelection(5, false);
    list->RemoveItemAt(5);
    EXPECT_EQ(list->GetCurrentIndex(), 4);
    // Five rows are left, so index 17 is out of range and the call removes nothing.
    list->RemoveItemAt(17);
    EXPECT_EQ(list->GetCount(), 5);
}

// The set height is multiplied by the style's factor, 16 * 1.5 = 24, unless it is fixed, and is
// then raised to the line height of 10 if it is lower.
TEST_F(ListLayoutTest, RowHeightScalesWithTheStyleUnlessFixed)
{
    const struct
    {
        double factor;
        bool fixed;
        int32_t itemHeight;
        int32_t expected;
    } cases[] = {
        {1.0, false, 16, 16},
        {1.005, false, 16, 16},
        {1.5, false, 16, 24},
        {1.5, true, 16, 16},
        // Never below the font's line height, nor 0.
        {1.0, false, 4, 10},
        {1.0, true, 4, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "factor " << c.factor << (c.fixed ? ", fixed" : ""));
        // The factor is set before the list is made, so the list never sees the one of the case
        // before.
        style_.resizeY = c.factor;
        YListBox* list = AddList(3);
        list->SetFixedItemHeight(c.fixed);
        list->SetItemHeight(c.itemHeight);
        int32_t width = 0;
        int32_t height = 0;
        list->GetMinimalSize(width, height);
        EXPECT_EQ(list->GetScaledRowHeight(), c.expected);
        // The minimal height has room for two rows, the default minimum checked at the end of the
        // test.
        EXPECT_EQ(height, 2 * c.expected);
        EXPECT_EQ(width, 18);
        delete list;
    }
    style_.resizeY = 1.0;
    YListBox* list = AddList(3);
    EXPECT_EQ(list->GetItemHeightSetting(), 16);
    EXPECT_FALSE(list->HasItemChecks());
    EXPECT_EQ(list->GetMinVisibleRows(), 2);
}
} // namespace
