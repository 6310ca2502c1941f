// The widgets' pop-up menus shown as real menus: the combo edit's drop-down,
// the edit's context menu and a value control's plain value menu.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/YStringList.h"
#include "framework/values/YValueList.h"
#include "gui/control/content/YContentData.h"
#include "gui/lists/YMenuPresenters.h"
#include "gui/widgets/YComboEdit.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YValueMenu.h"
#include "tests/gui/lists/MenuTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
using Kind = YMessageKind;

// Makes the list-based presenters the current ones for the length of a test. Widgets then open
// real menu windows, which ShownMenu finds among the manager's windows and ChooseRow or a key then
// drives.
class MenuPresenterTest : public MenuTest
{
protected:
    MenuPresenterTest()
        : previousPopup_(SwapPopupMenus(&GetListPopupMenuPresenter())),
          previousValue_(SwapValueMenus(&GetListValueMenuPresenter()))
    {
    }
    ~MenuPresenterTest() override
    {
        // The presenters are shared beyond this fixture, so the earlier ones must come back before
        // the next test runs.
        RestorePopupMenus(previousPopup_);
        RestoreValueMenus(previousValue_);
    }

    // The menu window shown last, or null.
    YMenuCore* ShownMenu()
    {
        // The walk runs from the end of the list to meet the newest window first. Windows that are
        // no menus and menus that are hidden are passed over.
        YArray<YControl*>& windows = manager_.GetWindows();
        for (int32_t i = windows.Count() - 1; i >= 0; --i)
            if (auto* menu = dynamic_cast<YMenuCore*>(windows[i]); menu && menu->IsWindowVisible())
                return menu;
        return nullptr;
    }
    void ChooseRow(YMenuCore& menu, int32_t row)
    {
        // The pointer first visits another row, so the move to the wanted one is a real change of
        // row. Row 0 is reached from row 1 and every other row from row 0, so the menu needs at
        // least two rows.
        Mouse(menu, Kind::MouseMove, RowPoint(menu, row == 0 ? 1 : 0));
        Mouse(menu, Kind::MouseMove, RowPoint(menu, row));
        Click(menu, RowPoint(menu, row));
        Deliver();
    }

private:
    // Kept from the constructor's swap for the destructor to put back.
    YPopupMenuPresenter* previousPopup_;
    YValueMenuPresenter* previousValue_;
};

TEST_F(MenuPresenterTest, TheComboDropDownSetsTheChosenTextAndNothingWithoutAChoice)
{
    auto* combo = &owner_->Make<YComboEdit>("Combo", "start");
    // The repeated text keeps a row of its own, so three texts give three rows.
    combo->SetItems({"a", "b", "b"});
    combo->ShowMenu();
    auto* dropDown = dynamic_cast<YComboEditMenu*>(ShownMenu());
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->GetCount(), 3);
    EXPECT_EQ(dropDown->GetItem(1)->text.ToStdString(), "b");
    EXPECT_EQ(dropDown->GetOwnerWindow(), owner_.get());
    ChooseRow(*dropDown, 2);
    EXPECT_EQ(ShownMenu(), nullptr);
    EXPECT_EQ(combo->GetText().ToStdString(), "b");

    // Each opening starts without a choice: Escape leaves the text alone,
    // also with a row highlighted.
    combo->SetText("typed");
    combo->ShowMenu();
    YMenuCore* again = ShownMenu();
    ASSERT_NE(again, nullptr);
    // The combo's earlier choice must not show through here, or Escape could be taken for choosing
    // it again.
    EXPECT_EQ(again->GetChosenId(), -1);
    Mouse(*again, Kind::MouseMove, RowPoint(*again, 1));
    Key(*again, YKeyCode::Escape);
    Deliver();
    EXPECT_EQ(combo->GetText().ToStdString(), "typed");

    // Without texts the drop-down is an empty menu.
    combo->SetItems({});
    combo->ShowMenu();
    ASSERT_NE(ShownMenu(), nullptr);
    EXPECT_EQ(ShownMenu()->GetCount(), 0);
}

TEST_F(MenuPresenterTest, TheEditsContextMenuDisablesWhatCannotRunAndRunsTheChosenCommand)
{
    auto* edit = &owner_->Make<YEdit>("Edit", "some text", false);
    edit->ShowContextMenu();
    auto* menu = dynamic_cast<YMenu*>(ShownMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetCount(), 4);
    // The test selects no text, and the two commands that take text out of the edit are off. Paste
    // and Clear stay available.
    const bool enabled[] = {false, true, false, true}; // Copy, Paste, Cut, Clear
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(menu->GetItem(i)->IsEnabled(), enabled[i]) << i;
        // Each id equals its row number, so choosing row 3 runs Clear and empties the text.
        EXPECT_EQ(menu->GetItem(i)->id, i);
    }
    ChooseRow(*menu, 3);
    EXPECT_EQ(edit->GetText().ToStdString(), "");

    // A new context menu replaces the open one, which goes without a report.
    edit->SetText("kept");
    edit->ShowContextMenu();
    const int32_t windows = manager_.GetWindows().Count();
    edit->ShowContextMenu();
    // The count was taken with one context menu open. An equal count after the second opening
    // shows that the first window is already gone, before any delivery.
    EXPECT_EQ(manager_.GetWindows().Count(), windows);
    ASSERT_NE(ShownMenu(), nullptr);
    Key(*ShownMenu(), YKeyCode::Escape);
    Deliver();
    EXPECT_EQ(edit->GetText().ToStdString(), "kept");
}

TEST_F(MenuPresenterTest, AValueMenuShowsTheItemsContentsInItsColumnsAndReportsTheIndex)
{
    std::vector<YValueMenuPresenter::Row> rows;
    for (int32_t i = 0; i < 6; ++i)
        rows.push_back(YValueMenuPresenter::Row{YContent::FromText(YString::FromInteger(i * 10)), i});
    std::vector<int32_t> chosen;
    // The returned handle keeps the menu open, so it must be held while the test uses it. The
    // callback refers to chosen, which is declared earlier and therefore outlives the handle.
    std::unique_ptr<YValueMenuPresenter::OpenMenu> open =
        GetListValueMenuPresenter().Show(*owner_, rows, 2, [&](int32_t index) { chosen.push_back(index); });
    auto* menu = dynamic_cast<YMenu*>(ShownMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetCount(), 6);
    EXPECT_EQ(menu->GetColumnCount(), 2);
    // Equal data pointers mean the row shares the content it was given instead of building a new
    // one.
    EXPECT_EQ(menu->GetItem(4)->content.GetData(), rows[4].content.GetData());
    // Rows run across the two columns: row 3 is the second of the second line.
    const YRect third = menu->GetItemRect(3);
    // Five pixels inward from the corner is safely within the row, whichever column it lies in.
    Mouse(*menu, Kind::MouseMove, YPoint{third.left + 5, third.top + 5});
    Click(*menu, YPoint{third.left + 5, third.top + 5});
    Deliver();
    EXPECT_EQ(chosen, (std::vector<int32_t>{3}));

    // Dropping the handle closes the menu without a report.
    open = GetListValueMenuPresenter().Show(*owner_, rows, 1, [&](int32_t index) { chosen.push_back(index); });
    ASSERT_NE(ShownMenu(), nullptr);
    open.reset();
    Deliver();
    EXPECT_EQ(ShownMenu(), nullptr);
    // The single report is the 3 from the first menu; closing through the handle added none.
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(MenuPresenterTest, APopupMenuShowsItsSeparatorsAndColumns)
{
    // Each separator takes one cell of the grid. In two columns that gives a and b, then the two
    // separators, then c alone on the third line.
    const std::vector<YPopupMenuRow> rows{
        {"a", -1, 1}, {"b", -1, 2}, YPopupMenuRow::Separator(), YPopupMenuRow::Separator(), {"c", -1, 3}};
    std::vector<int32_t> chosen;
    std::unique_ptr<YOpenPopupMenu> open = ShowPopupMenu(*owner_, rows, 2, [&](int32_t id) { chosen.push_back(id); });
    auto* menu = dynamic_cast<YMenu*>(ShownMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetCount(), 5);
    EXPECT_EQ(menu->GetColumnCount(), 2);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(menu->GetItem(i)->IsEnabled(), i != 2 && i != 3) << i;
    // The separators fill the second line, so "c" starts the third.
    const YRect c = menu->GetItemRect(4);
    EXPECT_EQ(c.left, menu->GetItemRect(0).left);
    EXPECT_GT(c.top, menu->GetItemRect(2).top);
    Mouse(*menu, Kind::MouseMove, YPoint{c.left + 5, c.top + 5});
    Click(*menu, YPoint{c.left + 5, c.top + 5});
    Deliver();
    // The report carries the row's id 3, not its position 4.
    EXPECT_EQ(chosen, (std::vector<int32_t>{3}));
}

TEST_F(MenuPresenterTest, AValueControlsItemMenuIsARealMenuThatSetsTheChosenItem)
{
    YStringList texts;
    for (const char* text : {"A", "B", "C", "D", "E"})
        texts.Add(YString::CopyText(text));
    // The value starts at index 1, so "B" is the item the menu has to mark as current.
    YValueStringList value(YValueLink<int>::Initial(1), texts, 5);
    // Deleted before the value it shows.
    auto knob = std::make_unique<YKnob>(owner_.get(), "Items", YValueBinding::To(value));
    knob->ShowValueMenu();
    auto* menu = dynamic_cast<YMenu*>(ShownMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetCount(), 5);
    EXPECT_EQ(menu->GetItem(1)->content.GetText().ToStdString(), "B");
    // Bold marks the row of the value's current item.
    EXPECT_EQ(YContentData::Of(menu->GetItem(1)->content).font, YStdFont::Bold);
    ChooseRow(*menu, 3);
    EXPECT_EQ(ShownMenu(), nullptr);
    // Row 3 is "D"; the choice is written through the knob to the bound value.
    EXPECT_EQ(value.GetIndex(), 3);

    // Escape keeps the item.
    knob->ShowValueMenu();
    ASSERT_NE(ShownMenu(), nullptr);
    Key(*ShownMenu(), YKeyCode::Escape);
    Deliver();
    EXPECT_EQ(value.GetIndex(), 3);
}
} // namespace
