// The tree control under injected mouse, keys and wheel: the shown order,
// hidden roots that never become current, clicks in the indentation, the
// current item when its branch closes, scrolling, painting.
#include <gtest/gtest.h>

#include "tests/gui/lists/ListTestSupport.h"

namespace
{
// Offers a small tree for order, clicks and painting and a long one for scrolling and paging.
// Items are open when added, so the tests close what they need closed. A layout comes before the
// injected input, since the points and rows depend on it, and Deliver comes before event counts
// are read.
class TreeTest : public TreeWindowTest
{
protected:
    // Root > A (A1, A2), B (B1 (B1a)), C.
    void BuildSmallTree()
    {
        YTreeControlItem* root = AddTree()->GetRoot();
        YTreeControlItem* a = Add(root, "A");
        Add(a, "A1");
        Add(a, "A2");
        YTreeControlItem* b = Add(root, "B");
        Add(Add(b, "B1"), "B1a");
        Add(root, "C");
    }
    // Root > A (A0 ... A9), B (B0 ... B9), C.
    void BuildLongTree()
    {
        // Gives 24 shown items against a page of six rows. Their indices are used throughout: Root
        // 0, A 1, A0 to A9 2 to 11, B 12, B0 to B9 13 to 22, C 23.
        YTreeControlItem* root = AddTree()->GetRoot();
        for (const char* name : {"A", "B"})
        {
            YTreeControlItem* branch = Add(root, name);
            for (int i = 0; i < 10; ++i)
                Add(branch, name + std::to_string(i));
        }
        Add(root, "C");
    }
};

TEST_F(TreeTest, TheShownOrderWalksOpenBranchesAndSkipsClosedOnes)
{
    BuildSmallTree();
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Root", "A", "A1", "A2", "B", "B1", "B1a", "C"}));
    Find("B")->SetOpen(false);
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Root", "A", "A1", "A2", "B", "C"}));
    EXPECT_EQ(TextOf(tree_->GetPreviousShownItem(Find("C"))), "B");
    // The item shown before "B" is the last one shown in the branch above it, A2, not the sibling
    // "A". Above "C" it is "B" itself, because "B" is closed.
    EXPECT_EQ(TextOf(tree_->GetPreviousShownItem(Find("B"))), "A2");
    // An item inside a closed branch is not shown and so has no index.
    EXPECT_EQ(tree_->GetItemIndex(Find("B1a")), -1);
    // With "B" closed the order is Root 0, A 1, A1 2, A2 3, B 4, C 5.
    EXPECT_EQ(TextOf(tree_->GetItemAtIndex(5)), "C");
    tree_->SetShowRoot(false);
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"A", "A1", "A2", "B", "C"}));
    EXPECT_EQ(tree_->GetPreviousShownItem(Find("A")), nullptr);
}

TEST_F(TreeTest, AHiddenRootNeverBecomesCurrent)
{
    BuildSmallTree();
    tree_->SetShowRoot(false);
    // With the scroll bar hidden the wheel moves the current item, which is the way it could reach
    // the hidden root.
    tree_->GetVScrollBar()->SetVisible(false);
    events_.WatchTree(*tree_);
    LayOut();
    tree_->SetFocus();
    ASSERT_EQ(TextOf(tree_->GetCurrentItem()), "A");
    // These three keys move upwards, and above "A" there is only the hidden root.
    for (const uint32_t key : {YKeyCode::Up, YKeyCode::PageUp, YKeyCode::Home})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(Stroke(key), 1);
        EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "A");
    }
    Wheel(TreePoint(0, 50), 120);
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "A");
    // Deleting the current first item: its next sibling stands in.
    tree_->DeleteItem(Find("A"), true);
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "B");
    // A root made hidden while current gives way to the first item.
    tree_->SetShowRoot(true);
    tree_->SetCurrentItem(tree_->GetRoot(), false);
    tree_->SetShowRoot(false);
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "B");
}

TEST_F(TreeTest, AHiddenRootWithoutChildrenShowsNothing)
{
    AddTree();
    tree_->SetShowRoot(false);
    LayOut();
    tree_->SetFocus();
    EXPECT_EQ(tree_->GetCurrentItem(), nullptr);
    // Home and End look for a first and a last item; with none shown they must leave the current
    // item null.
    Stroke(YKeyCode::Home);
    Stroke(YKeyCode::End);
    EXPECT_EQ(tree_->GetCurrentItem(), nullptr);
    EXPECT_EQ(tree_->GetShownCount(), 0);
}

TEST_F(TreeTest, ClicksInTheIndentationOpenCheckOrSelect)
{
    // Shown root: A (level 1) has its content at 30, its box step 16 ... 30,
    // its check box 30 ... 40 (x in control coordinates).
    const struct
    {
        const char* name;
        int32_t row;
        int32_t x;
        bool doubleClick;
        const char* current;
        // "A" starts open, so false means that it was toggled once. The double click on its text
        // selects with the first press and closes with the second.
        bool aOpen;
        // The state after a single press. The edges count: x 30 already belongs to the check box
        // and not to the box before it, and x 40 still does.
        int32_t aCheck;
    } cases[] = {
        {"box of A", 1, 20, false, "Root", false, 0},
        {"box edge of A", 1, 16, false, "Root", false, 0},
        {"check box of A", 1, 30, false, "Root", true, 1},
        {"check box far edge", 1, 40, false, "Root", true, 1},
        {"text of A", 1, 60, false, "A", true, 0},
        {"indentation of childless A1", 2, 36, false, "A1", true, 0},
        {"double click on A", 1, 60, true, "A", false, 0},
        {"double click on A's check box", 1, 32, true, "Root", true, 1},
        {"below the last item", 6, 60, false, "Root", true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuildSmallTree();
        tree_->SetItemChecks(true);
        // Leaves six rows, 0 to 5, so that row 6 in the table lies below the last item.
        Find("B")->SetOpen(false);
        events_ = ListEventRecorder();
        LayOut();
        const YPoint point = TreePoint(c.row, c.x);
        Mouse(YMessageKind::LeftDown, point);
        Mouse(YMessageKind::LeftUp, point);
        if (c.doubleClick)
        {
            Mouse(YMessageKind::LeftDoubleClick, point);
            Mouse(YMessageKind::LeftUp, point);
        }
        EXPECT_EQ(TextOf(tree_->GetCurrentItem()), c.current);
        EXPECT_EQ(Find("A")->IsOpen(), c.aOpen);
        // Twice toggled by a double click on the box: back where it was... once more.
        EXPECT_EQ(StoredCheckStateOf(Find("A")->flags), c.doubleClick && c.aCheck ? 0 : c.aCheck);
        // Each case starts from a newly built tree, as the clicks change open, check and current
        // state.
        delete tree_;
    }
}

TEST_F(TreeTest, PressesOutsideTheRowsGoToTheControl)
{
    BuildSmallTree();
    LayOut();
    YControlMessage press;
    press.kind = YMessageKind::LeftDown;
    press.x = 10 + 95; // on the scroll bar's column, outside the client area
    press.y = 10 + 20;
    // The qualified call goes past the tree's override to the base control, so equal results show
    // that the press is passed on and not taken as a click on a row.
    EXPECT_EQ(tree_->ProcessMessage(press), tree_->YControl::ProcessMessage(press));
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "Root");
}

TEST_F(TreeTest, ClosingTheBranchOfTheCurrentItemMakesTheClosedItemCurrentAndReportsIt)
{
    BuildLongTree();
    events_.WatchTree(*tree_);
    LayOut();
    tree_->SetFocus();
    tree_->SetCurrentItem(Find("B5"), false);
    tree_->EnsureVisible(Find("B5"));
    // Puts the first visible item inside the branch that is about to close, so the tree has to
    // find a new one.
    tree_->SetFirstVisibleItem(Find("B2"));
    Deliver();
    // Drops the selections reported during the setup, so the count below covers the closing alone.
    events_.selections = 0;
    // Return on B: closes it from the keyboard.
    tree_->SetCurrentItem(Find("B5"), false);
    tree_->ToggleOpen(Find("B"));
    Deliver();
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "B");
    EXPECT_EQ(events_.selections, 1);
    EXPECT_EQ(events_.treeOpens, std::vector<YTreeControlItem*>{Find("B")});
    // The page starts at a shown item, filled to the end.
    YTreeControlItem* first = tree_->GetFirstVisibleItem();
    EXPECT_NE(tree_->GetItemIndex(first), -1);
    EXPECT_EQ(TextOf(tree_->GetLastItem()), "C");
    // With "B" closed 14 items are shown and "C" has index 13. In the bottom one of six rows it
    // needs index 8, A6, at the top; starting at "B" would leave four rows empty.
    EXPECT_EQ(tree_->GetItemRow(Find("C")), tree_->GetPageRows() - 1);
}

TEST_F(TreeTest, ABranchClosedFromCodeNeverKeepsTheFirstVisibleItem)
{
    BuildLongTree();
    LayOut();
    tree_->SetFirstVisibleItem(Find("A3"));
    // Null stands for the whole tree. The branches below the root close while the root stays open,
    // since "A" still has row 1. A3, the first visible item until now, is hidden by this.
    tree_->SetBranchOpen(nullptr, false, true);
    EXPECT_EQ(TextOf(tree_->GetFirstVisibleItem()), "Root");
    EXPECT_EQ(tree_->GetItemRow(Find("A")), 1);
}

TEST_F(TreeTest, TheWheelMovesOneItemPerTurnOrScrollsAShownScrollBar)
{
    BuildLongTree();
    LayOut();
    // With the scroll bar shown the wheel moves the page by one row.
    Wheel(TreePoint(0, 50), -120);
    Deliver();
    EXPECT_EQ(tree_->GetFirstVisibleIndex(), 1);
    tree_->GetVScrollBar()->SetVisible(false);
    tree_->SetCurrentItem(Find("A3"), false);
    const struct
    {
        // Only the sign decides: half a turn moves one item just as three turns do. The turns
        // build on each other: A3, A4, A5, A4, A3.
        int32_t delta;
        const char* current;
    } turns[] = {{-60, "A4"}, {-360, "A5"}, {120, "A4"}, {720, "A3"}};
    for (const auto& turn : turns)
    {
        SCOPED_TRACE(turn.delta);
        Wheel(TreePoint(0, 50), turn.delta);
        EXPECT_EQ(TextOf(tree_->GetCurrentItem()), turn.current);
    }
}

TEST_F(TreeTest, EndShowsTheLastItemInTheBottomRowAndPagesMoveByAPage)
{
    BuildLongTree();
    events_.WatchTree(*tree_);
    LayOut();
    tree_->SetFocus();
    ASSERT_EQ(tree_->GetPageRows(), 6);
    Stroke(YKeyCode::End);
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "C");
    EXPECT_EQ(tree_->GetItemRow(Find("C")), 5);
    Stroke(YKeyCode::PageUp);
    // A page is six items: from C at index 23 to 17, which is B4. Below, PageDown goes from the
    // root at 0 to 6, which is A4.
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "B4");
    Stroke(YKeyCode::Home);
    Stroke(YKeyCode::PageDown);
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "A4");
    Stroke(YKeyCode::Down);
    EXPECT_EQ(TextOf(tree_->GetCurrentItem()), "A5");
    Deliver();
    // One selection for each of the five keys. They are delivered together at the end and must not
    // be merged into one.
    EXPECT_EQ(events_.selections, 5);
}

TEST_F(TreeTest, OpeningNearTheBottomScrollsItsChildrenIntoView)
{
    BuildLongTree();
    Find("A")->SetOpen(false);
    Find("B")->SetOpen(false);
    LayOut();
    // Rows: Root, A, B, C. Opening B shows as many children as fit, B staying.
    tree_->SetCurrentItem(Find("B"), false);
    tree_->SetFocus();
    Stroke(YKeyCode::Return);
    EXPECT_TRUE(Find("B")->IsOpen());
    // "B" was in row 2 and has ten children. Scrolling stops once "B" reaches the top row, which
    // leaves five rows for B0 to B4.
    EXPECT_EQ(tree_->GetItemRow(Find("B")), 0);
    EXPECT_EQ(tree_->GetItemRow(Find("B4")), 5);
    // An item inside closed branches comes to the top row, its ancestors open.
    Find("A")->SetOpen(false);
    tree_->EnsureVisible(Find("A7"));
    EXPECT_TRUE(Find("A")->IsOpen());
    EXPECT_EQ(TextOf(tree_->GetFirstVisibleItem()), "A7");
}

TEST_F(TreeTest, SpaceChecksOrOpensAndDisabledItemsKeepTheirCheck)
{
    BuildSmallTree();
    events_.WatchTree(*tree_);
    LayOut();
    tree_->SetFocus();
    tree_->SetCurrentItem(Find("A"), false);
    Stroke(YKeyCode::Space);
    EXPECT_FALSE(Find("A")->IsOpen());
    // From here on the same key toggles the check box instead of the branch.
    tree_->SetItemChecks(true);
    Stroke(YKeyCode::Space);
    EXPECT_EQ(StoredCheckStateOf(Find("A")->flags), 1);
    Find("A")->flags &= ~YListItemFlag::Enabled;
    Stroke(YKeyCode::Space);
    EXPECT_EQ(StoredCheckStateOf(Find("A")->flags), 1);
    Deliver();
    // Space was pressed twice with check boxes on, but the press on the disabled item neither
    // changes the check nor reports one.
    EXPECT_EQ(events_.treeChecks.size(), 1u);
    EXPECT_EQ(events_.treeOpens.size(), 1u);
}

TEST_F(TreeTest, RowsPaintLinesBoxesChecksAndTheCurrentHighlight)
{
    BuildSmallTree();
    tree_->SetItemChecks(true);
    Find("B")->SetOpen(false);
    LayOut();
    tree_->SetCurrentItem(Find("A"), false);
    Find("A1")->flags &= ~YListItemFlag::Enabled;
    // Forgets what was painted before, so the counts below come from one repaint.
    style_.ClearRecords();
    tree_->Invalidate();
    Repaint();
    // Root, A, A1, A2, B, C.
    ASSERT_EQ(style_.rows.size(), 6u);
    EXPECT_EQ(style_.rows[1].rect, (YRect{2, 16, 87, 31}));
    EXPECT_TRUE(style_.rows[1].current);
    EXPECT_EQ(style_.rows[1].flags & YListItemFlag::Selected, YListItemFlag::Selected);
    EXPECT_EQ(style_.rows[2].state & YDrawState::Enabled, 0);
    // Boxes of Root, A (open) and B (closed), centred on the line.
    ASSERT_EQ(style_.boxes.size(), 3u);
    // The row spans 16 to 31 and the box 19 to 28, so both have their middle at 23.5.
    EXPECT_EQ(style_.boxes[1].rect, (YRect{17, 19, 26, 28}));
    EXPECT_TRUE(style_.boxes[1].open);
    EXPECT_FALSE(style_.boxes[2].open);
    EXPECT_EQ(style_.checks[1].rect, (YRect{30, 19, 39, 28}));
    // A1: its own lines, then A's line continuing past it (A has a next sibling).
    const std::vector<ListTestStyle::Line> expected{{{35, 32}, {35, 47}}, {{35, 39}, {42, 39}}, {{21, 32}, {21, 47}}};
    ASSERT_GE(style_.lines.size(), 9u);
    // A1's lines start at index 4; the earlier ones come from the rows above it. Its row spans 32
    // to 47, with the horizontal line at 39. The third line, at x 21, runs through the middle of
    // A's box, one level to the left.
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(style_.lines[4 + i].from, expected[i].from);
        EXPECT_EQ(style_.lines[4 + i].to, expected[i].to);
    }
}

TEST_F(TreeTest, DeepTreesAreOpenedClosedAndDeletedWithoutRecursion)
{
    YTreeControlItem* item = AddTree()->GetRoot();
    // Builds a single chain, with item ending as the deepest one. A method that called itself once
    // per level would need 200000 nested calls and could exhaust the stack.
    for (int i = 0; i < 200000; ++i)
        item = Add(item, "x");
    tree_->SetBranchOpen(nullptr, false, false);
    tree_->ResetItemStates(tree_->GetRoot());
    // Read before Clear, which deletes the items; item must not be used after that.
    EXPECT_FALSE(item->parent->IsOpen());
    tree_->Clear();
    EXPECT_EQ(tree_->GetRoot(), nullptr);
}
} // namespace
