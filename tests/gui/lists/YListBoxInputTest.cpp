// The list box under injected mouse and keys: range selection with Shift
// from an anchor, Ctrl toggles, check boxes and their cursors, keys, the
// wheel, hover selection, and rows moved by dragging with their events.
#include <gtest/gtest.h>

#include "tests/gui/lists/ListTestSupport.h"

namespace
{
// Fixture for lists that need no scrolling. The rectangle's edges are inclusive, so 10 to 149 is
// 140 high, and rows of 16 fit 8 times with 12 left over. Tests that stay within eight rows can
// click any of them by its index.
class ListInputTest : public ListWindowTest
{
protected:
    // Eight whole rows: client 90 x 140.
    YListBox* AddTallList(int rows) { return AddList(rows, YRect{10, 10, 109, 149}); }
};

TEST_F(ListInputTest, ShiftExtendsFromTheAnchorAndCtrlTogglesWithoutClearing)
{
    const uint8_t shift = YModifier::Shift;
    const uint8_t ctrl = YModifier::Command;
    // Each step starts from the state the one before left. Shift spans from the anchor, which
    // stays put: anchor 2 gives 2 to 5, then 0 to 2, with the old span dropped. Ctrl on 4 adds the
    // row and moves the anchor there, so Ctrl with Shift on 6 adds 4 to 6 and keeps 0 to 2. Ctrl
    // on 4 again deselects it, yet makes it current and anchor.
    const struct
    {
        int32_t row;
        uint8_t modifiers;
        std::vector<int32_t> selected;
        int32_t current;
        int32_t anchor;
    } steps[] = {
        {2, 0, {2}, 2, 2},
        {5, shift, {2, 3, 4, 5}, 5, 2},
        {0, shift, {0, 1, 2}, 0, 2},
        {4, ctrl, {0, 1, 2, 4}, 4, 4},
        {6, uint8_t(ctrl | shift), {0, 1, 2, 4, 5, 6}, 6, 4},
        // A plain click on the current row keeps the others, yet reports.
        {6, 0, {0, 1, 2, 4, 5, 6}, 6, 4},
        {4, ctrl, {0, 1, 2, 5, 6}, 4, 4},
        {1, 0, {1}, 1, 1},
    };
    YListBox* list = AddTallList(8);
    list->SetMultiSelect(true);
    events_.Watch(*list);
    LayOut();
    int reports = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(::testing::Message() << "click on row " << step.row << " with " << int(step.modifiers));
        Click(RowPoint(step.row), step.modifiers);
        Deliver();
        EXPECT_EQ(Selected(*list), step.selected);
        EXPECT_EQ(list->GetCurrentIndex(), step.current);
        EXPECT_EQ(list->GetAnchorIndex(), step.anchor);
        // One report per click, also for the plain click on row 6 that changes nothing. Counting
        // up inside the comparison catches a missing report as well as a doubled one.
        EXPECT_EQ(events_.selections, ++reports);
    }
}

TEST_F(ListInputTest, KeysMoveTheCurrentRowAndDropStepsPastTheEnds)
{
    // A page is 10 rows, so 5 goes to 15 and back. From 20 a page down would reach 30, past the
    // last row 24, and the step is dropped whole instead of stopping at 24.
    const struct
    {
        int32_t from;
        uint32_t key;
        int32_t to;
    } cases[] = {
        {5, YKeyCode::Down, 6},
        {5, YKeyCode::Up, 4},
        {5, YKeyCode::Home, 0},
        {5, YKeyCode::End, 24},
        {5, YKeyCode::PageDown, 15},
        {15, YKeyCode::PageUp, 5},
        {20, YKeyCode::PageDown, 20},
        {24, YKeyCode::End, 24},
        {0, YKeyCode::Up, 0},
        // One column: Left and Right move nothing.
        {5, YKeyCode::Left, 5},
        {5, YKeyCode::Right, 5},
    };
    YListBox* list = AddList(25, YRect{10, 10, 109, 169}); // 10 rows on the page
    events_.Watch(*list);
    LayOut();
    list->SetFocus();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " from " << c.from);
        list->SetSelection(c.from, false);
        Deliver();
        // Cleared after a Deliver, so that the count below belongs to the key stroke and not to
        // the placing of the start row.
        events_.selections = 0;
        // The key counts as taken even when the row can't move, as with Up on row 0; the missing
        // selection report is the sole difference.
        EXPECT_EQ(Stroke(c.key), 1);
        Deliver();
        EXPECT_EQ(list->GetCurrentIndex(), c.to);
        EXPECT_EQ(events_.selections, c.to != c.from ? 1 : 0);
    }
}

TEST_F(ListInputTest, GridKeysStepByColumnsAndLines)
{
    YListBox* list = AddList(12, YRect{10, 10, 99, 57}); // 2 columns of 3 lines
    list->SetColumnCount(2);
    LayOut();
    list->SetFocus();
    list->SetSelection(3, false);
    Stroke(YKeyCode::Down);
    EXPECT_EQ(list->GetCurrentIndex(), 5);
    Stroke(YKeyCode::Left);
    EXPECT_EQ(list->GetCurrentIndex(), 4);
    Stroke(YKeyCode::Right);
    EXPECT_EQ(list->GetCurrentIndex(), 5);
}

TEST_F(ListInputTest, CheckBoxesToggleOnPressAndShowTheirCursor)
{
    YListBox* list = AddTallList(4);
    list->SetItemChecks(true);
    // Sets up the two special rows through their flags: row 2 is disabled, and row 3 is grayed,
    // which is stored as check state 2.
    list->GetItem(2)->flags &= ~YListItemFlag::Enabled;
    list->GetItem(3)->flags = WithStoredCheckState(list->GetItem(3)->flags, 2);
    events_.Watch(*list);
    events_.WatchChecks(*list);
    LayOut();
    const int32_t onBox = 8; // x inside the check box (4 ... 13)
    Click(RowPoint(1, onBox));
    Deliver();
    EXPECT_EQ(StoredCheckStateOf(list->GetItem(1)->flags), 1);
    // A click on the box toggles it without selecting its row, so the current row is still 0.
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(events_.checked, std::vector<const void*>{list->GetItem(1)});
    // A disabled row's box: nothing.
    Click(RowPoint(2, onBox));
    // A grayed box turns unchecked.
    Click(RowPoint(3, onBox));
    Deliver();
    EXPECT_EQ(StoredCheckStateOf(list->GetItem(2)->flags), 0);
    EXPECT_EQ(StoredCheckStateOf(list->GetItem(3)->flags), 0);
    // Two reports for three clicks on boxes: row 1 and row 3. The disabled row 2 adds none.
    EXPECT_EQ(events_.checked.size(), 2u);
    EXPECT_EQ(events_.selections, 0);
    // Elsewhere on the row: selection.
    Click(RowPoint(2));
    Deliver();
    // Row 2 is disabled and still becomes current, because skipping of disabled items is not
    // switched on here.
    EXPECT_EQ(list->GetCurrentIndex(), 2);

    YCursor* cursor = nullptr;
    // Rows are 16 high, so 16 + 8 is the middle of row 1 and 32 + 8 the middle of the disabled row
    // 2. The x of 40 in the last check lies beyond the box.
    EXPECT_EQ(list->GetCursorAt(YPoint{onBox, 16 + 8}, cursor), YStdCursor::Link);
    EXPECT_EQ(list->GetCursorAt(YPoint{onBox, 32 + 8}, cursor), YStdCursor::No);
    EXPECT_NE(list->GetCursorAt(YPoint{40, 16 + 8}, cursor), YStdCursor::Link);
}

TEST_F(ListInputTest, ToggleOnASelectedRowChangesEverySelectedEnabledRow)
{
    YListBox* list = AddTallList(5);
    list->SetMultiSelect(true);
    list->SetItemChecks(true);
    for (int32_t i : {1, 2, 3})
        list->GetItem(i)->flags |= YListItemFlag::Selected;
    list->GetItem(3)->flags &= ~YListItemFlag::Enabled;
    LayOut();
    // Row 2 is selected, so the toggle spreads over the selection 1, 2, 3. Row 3 is disabled and
    // keeps its state, which leaves 1 and 2 checked.
    list->ToggleItemCheck(2, false);
    std::vector<int32_t> checks;
    for (int32_t i = 0; i < 5; ++i)
        checks.push_back(StoredCheckStateOf(list->GetItem(i)->flags));
    EXPECT_EQ(checks, (std::vector<int32_t>{0, 1, 1, 0, 0}));
}

TEST_F(ListInputTest, ReturnTogglesSelectsOrReportsAndIsTakenOnlyThen)
{
    YListBox* list = AddTallList(3);
    LayOut();
    list->SetFocus();
    // With no handler, no check boxes and single selection there is nothing for Return to do, so
    // the list returns 0 and does not take the key. Watching the events is enough to make it take
    // the key.
    EXPECT_EQ(Stroke(YKeyCode::Return), 0);
    events_.Watch(*list);
    EXPECT_EQ(Stroke(YKeyCode::Return), 1);
    Deliver();
    EXPECT_EQ(events_.enters, 1);

    // Check boxes take precedence over the report: Return now checks the current row 0, though the
    // handler is still attached.
    list->SetItemChecks(true);
    EXPECT_EQ(Stroke(YKeyCode::Return), 1);
    EXPECT_EQ(StoredCheckStateOf(list->GetItem(0)->flags), 1);
    list->SetMultiSelect(true);
    // Read before the stroke, because the test expects a flip and not a fixed value.
    // Multi-selection makes Return change the selection although check boxes are still on.
    const bool selected = HasAnyFlag(list->GetItem(0)->flags, YListItemFlag::Selected);
    Stroke(YKeyCode::Return);
    EXPECT_NE(HasAnyFlag(list->GetItem(0)->flags, YListItemFlag::Selected), selected);
    Deliver();
    // Still the one report from before: neither toggling a check nor toggling the selection counts
    // as an enter.
    EXPECT_EQ(events_.enters, 1);
}

TEST_F(ListInputTest, CtrlASelectsAllInMultiSelectionListsOnly)
{
    YListBox* list = AddTallList(4);
    LayOut();
    list->SetFocus();
    // A single-selection list returns 0 for Ctrl+A, so it does not take the key.
    EXPECT_EQ(Stroke('A', YModifier::Command), 0);
    list->SetMultiSelect(true);
    EXPECT_EQ(Stroke('A', YModifier::Command), 1);
    EXPECT_EQ(Selected(*list), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(ListInputTest, TheWheelScrollsAShownScrollBarElseStepsTheCurrentRow)
{
    YListBox* list = AddList(10); // 2 rows on the page
    events_.Watch(*list);
    LayOut();
    // One notch down scrolls the view by a row and leaves the current row alone, because ten rows
    // on a page of two keep the scroll bar shown.
    Wheel(RowPoint(0), -120);
    Deliver();
    EXPECT_EQ(list->GetFirstVisible(), 1);
    EXPECT_EQ(list->GetCurrentIndex(), 0);

    // Hiding the bar is what switches the wheel over to stepping the current row.
    list->GetVScrollBar()->SetVisible(false);
    list->SetSelection(5, false);
    // A notch is 120, and anything smaller still counts as one step. From 5: -120 gives 6, 60
    // gives 5, 360 is three steps to 2, -30 gives 3. 600 would be five steps up to -2, so it is
    // dropped and the row stays 3.
    const struct
    {
        int32_t delta;
        int32_t current;
    } turns[] = {{-120, 6}, {60, 5}, {360, 2}, {-30, 3}, {600, 3}};
    for (const auto& turn : turns)
    {
        SCOPED_TRACE(turn.delta);
        Wheel(RowPoint(0), turn.delta);
        EXPECT_EQ(list->GetCurrentIndex(), turn.current);
    }
}

TEST_F(ListInputTest, HoverSelectsUnderSelectOnMoveAndTheWheelDoesNothing)
{
    YListBox* list = AddTallList(6);
    list->SetSelectOnMove(true);
    LayOut();
    // The order goes down and back up, with no button pressed, so each row must become current
    // from the move alone.
    for (int32_t row : {1, 3, 2})
    {
        Mouse(YMessageKind::MouseMove, RowPoint(row));
        EXPECT_EQ(list->GetCurrentIndex(), row);
    }
    // Without the bar the wheel would step the current row in an ordinary list; under
    // select-on-move it must stay at 2.
    list->GetVScrollBar()->SetVisible(false);
    Wheel(RowPoint(2), 120);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
}

TEST_F(ListInputTest, DisabledRowsTakeNoClickWhenSkipped)
{
    YListBox* list = AddTallList(4);
    list->SetSkipDisabledItems(true);
    list->GetItem(2)->flags &= ~YListItemFlag::Enabled;
    events_.Watch(*list);
    LayOut();
    // Sent straight to the list so that its return value can be read: the press counts as handled
    // (1) although it changes nothing and reports nothing.
    YControlMessage press;
    press.kind = YMessageKind::LeftDown;
    press.x = RowPoint(2).x;
    press.y = RowPoint(2).y;
    EXPECT_EQ(list->ProcessMessage(press), 1);
    Deliver();
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(events_.selections, 0);
}

TEST_F(ListInputTest, DraggingMovesRowsAndReportsEachStepThenTheEnd)
{
    // Moves are pairs of from and to. In the first case the from stays 2 throughout the drag,
    // giving 2 to 3 and then 2 to 4. With several rows selected all shift by the same distance:
    // pressing 2 and moving to 4 takes Row 0 to index 2 and Row 2 to 4. Pressing 3 and moving to 1
    // would take Row 1 to -1, so it stops at 0 and Row 3 follows at 1.
    const struct
    {
        bool multiSelect;
        std::vector<int32_t> selectClicks; // the last one becomes current
        int32_t pressRow;
        std::vector<int32_t> path;
        std::vector<YVector2DT<int32_t>> moving;
        YVector2DT<int32_t> moved;
        std::vector<std::string> order;
    } cases[] = {
        {false, {2}, 2, {3, 4}, {{2, 3}, {2, 4}}, {2, 4}, {"Row 0", "Row 1", "Row 3", "Row 4", "Row 2", "Row 5"}},
        {true, {1, 3}, 3, {1}, {{3, 1}}, {3, 1}, {"Row 1", "Row 3", "Row 0", "Row 2", "Row 4", "Row 5"}},
        {true, {0, 2}, 2, {4}, {{2, 4}}, {2, 4}, {"Row 1", "Row 3", "Row 0", "Row 4", "Row 2", "Row 5"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.multiSelect ? "multi-selection" : "single selection");
        YListBox* list = AddTallList(6);
        list->SetMultiSelect(c.multiSelect);
        list->SetItemMovable(true);
        ListEventRecorder events;
        events.WatchMoves(*list);
        LayOut();
        for (size_t i = 0; i < c.selectClicks.size(); ++i)
            Click(RowPoint(c.selectClicks[i]), i == 0 ? 0 : YModifier::Command);
        // Pressing on the row that is already current keeps the other selected rows, so the drag
        // carries them along.
        Mouse(YMessageKind::LeftDown, RowPoint(c.pressRow));
        for (int32_t row : c.path)
            Mouse(YMessageKind::MouseMove, RowPoint(row), YModifier::LeftButton);
        // Reported at once, under the drag.
        EXPECT_EQ(events.moving, c.moving);
        // The final move is reported after the button goes up, and it needs a Deliver, unlike the
        // steps above.
        EXPECT_TRUE(events.moved.empty());
        Mouse(YMessageKind::LeftUp, RowPoint(c.path.back()));
        Deliver();
        EXPECT_EQ(events.moved, std::vector<YVector2DT<int32_t>>{c.moved});
        EXPECT_EQ(Texts(*list), c.order);
        EXPECT_EQ(list->GetCurrentIndex(), c.path.back());
        // The next case places its own list in the same rectangle, so this one has to go first.
        delete list;
    }
}

TEST_F(ListInputTest, AnAcceptedDropEndsTheMoveWithoutReportingIt)
{
    for (const int8_t accepted : {int8_t(1), int8_t(0)})
    {
        SCOPED_TRACE(int(accepted));
        YListBox* list = AddTallList(4);
        list->SetItemMovable(true);
        list->SetDragSource(true);
        ListEventRecorder events;
        events.WatchMoves(*list);
        LayOut();
        Mouse(YMessageKind::LeftDown, RowPoint(1));
        Mouse(YMessageKind::MouseMove, RowPoint(2), YModifier::LeftButton);
        // With the list as a drag source, the same mouse move that shifts the row also registers
        // the list with the manager.
        EXPECT_EQ(manager_.dragSource, list);
        // The test ends the drag by hand: it clears the manager's source, then tells the list
        // whether the drop was accepted.
        manager_.dragSource = nullptr;
        list->DragFinished(root_.get(), YPoint{}, accepted);
        Deliver();
        EXPECT_EQ(events.moved.size(), accepted ? 0u : 1u);
        // The row already moved from 1 to 2 during the mouse move, and it stays there for both
        // outcomes; acceptance decides about the report alone.
        EXPECT_EQ(Texts(*list)[2], "Row 1");
        delete list;
    }
}
} // namespace
