// The menu bar on the headless window system: geometry, painting, the
// current entry with its menu, keys, command entries and menu reports.
#include <string>

#include "gui/control/content/YContentData.h"
#include "tests/gui/lists/MenuTestSupport.h"

namespace
{
using Kind = YMessageKind;

// A caption of a given width: five 6-pixel letters and borders.
YContent Caption(int32_t width)
{
    // Five letters of 6 pixels take 30, and the border makes up the rest on both sides: width 50
    // gives (50 - 30) / 2 = 10 left and right. Widths must be even and at least 30 to come out
    // exactly.
    YContent caption = YContent::FromText("aaaaa");
    YContentData::ForChange(caption).SetBorders(YPoint{(width - 30) / 2, 0});
    return caption;
}

// Puts one bar with four kinds of entry in the owner window and records every report in events_.
// Tests send mouse moves and clicks to the owner window at EntryPoint, and keys to the owner or to
// the open menu's own window, then read the bar's state and the log.
class MenuBarTest : public MenuTest
{
protected:
    // A bar at (0, 0) of the owner window, 200 x 20, with the entries
    // "File" (a menu of two rows, ids 100 and 101), "Run" (a command),
    // "View" (a menu of one row, id 100) and "Help" (disabled, with a menu).
    MenuBarTest()
    {
        bar_ = &owner_->Make<YMenuBar>("Bar");
        // With both flags off the bar keeps the 200 x 20 set below. The entries end at x = 183, so
        // tests have points inside the bar but beside the entries.
        bar_->EditFlags().automaticSize = false;
        bar_->EditFlags().autoDetectMinimalSize = false;
        bar_->SetPosition(YPoint{0, 0});
        bar_->SetSizeValue(YSize{200, 20});
        auto file = MakeMenu(2, "File");
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        file_ = file.get();
        bar_->AddItem(std::make_unique<YMenuBar::Item>(Caption(30), std::move(file)));
        // The typed null picks the form that takes a menu without owning it. With no menu behind
        // it, the entry acts as a command.
        bar_->AddItem(std::make_unique<YMenuBar::Item>(Caption(40), static_cast<YMenu*>(nullptr)));
        auto view = MakeMenu(1, "View");
        view_ = view.get();
        bar_->AddItem(std::make_unique<YMenuBar::Item>(Caption(50), std::move(view)));
        auto help = MakeMenu(1, "Help");
        help_ = help.get();
        bar_->AddItem(std::make_unique<YMenuBar::Item>(Caption(30), std::move(help), false));
        owner_->UpdatePositions();
        events_.WatchBar(*bar_);
        for (YMenu* menu : {file_, view_})
            for (int32_t i = 0; i < menu->GetCount(); ++i)
                events_.WatchRow(*menu->GetItem(i));
        // The owner starts as the active window, which the Escape test expects to find again after
        // a menu has closed.
        system_->InjectActivation(*owner_, true);
        system_->ProcessEvents();
    }
    // The owner window point at the middle of an entry's box.
    YPoint EntryPoint(int32_t index)
    {
        // The bar sits at (0, 0), so bar and window coordinates agree. The middle avoids the
        // pixels neighbours share: entry 1 spans 38 to 87 and gives x = 62.
        const YRect box = bar_->EntryRect(index);
        return YPoint{(box.left + box.right) / 2, 10};
    }

    YMenuBar* bar_ = nullptr;
    // The entries own these three menus; the pointers serve the tests for looking and for sending
    // input.
    YMenu* file_ = nullptr;
    YMenu* view_ = nullptr;
    YMenu* help_ = nullptr;
};

TEST_F(MenuBarTest, EntriesSitSideBySideOverlappingByTheStylesOverlap)
{
    // L = R = 5, O = 2: (30 + 10) + (40 + 10) + (50 + 10) + (30 + 10) - 3 x 2.
    int32_t width = 0;
    int32_t height = 0;
    bar_->GetMinimalSize(width, height);
    EXPECT_EQ(width, 40 + 50 + 60 + 40 - 3 * 2);
    EXPECT_EQ(height, 10);
    // Edges are inclusive and each box starts on the last but one pixel of the box before. Entry 1
    // starts at 38 and ends at 38 + 50 - 1 = 87, so entry 2 starts at 86.
    const int32_t lefts[] = {0, 38, 86, 144};
    const int32_t rights[] = {39, 87, 145, 183};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(bar_->EntryRect(i).left, lefts[i]) << i;
        EXPECT_EQ(bar_->EntryRect(i).right, rights[i]) << i;
    }
    EXPECT_EQ(bar_->EntryAt(38, 10), 0); // the overlap belongs to the first
    EXPECT_EQ(bar_->EntryAt(40, 10), 1);
    EXPECT_EQ(bar_->EntryAt(190, 10), -1);

    // Without entries neither an overlap is subtracted nor a text line counted. The variables
    // still hold 184 and 10 here, so the zeros show that both are written.
    YMenuBar empty(nullptr, "Empty");
    empty.GetMinimalSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(MenuBarTest, TheCurrentEntryIsPaintedPressedAndLast)
{
    Mouse(*owner_, Kind::MouseMove, EntryPoint(1));
    EXPECT_EQ(bar_->GetCurrentEntry(), 1);
    // Clearing after the move leaves just the painting requested below in the record.
    style_->barItems.clear();
    owner_->Invalidate();
    system_->PumpMessagesFor(*owner_, 0);
    ASSERT_EQ(style_->barItems.size(), 4u);
    // Entry 1 comes last so that its pressed box covers the pixels it shares with entries 0 and 2;
    // the others keep their order.
    const int32_t order[] = {0, 2, 3, 1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(style_->barItems[i].rect.left, bar_->EntryRect(order[i]).left) << i;
        EXPECT_EQ(style_->barItems[i].pressed, order[i] == 1) << i;
        EXPECT_EQ(style_->barItems[i].enabled, order[i] != 3) << i;
    }
}

TEST_F(MenuBarTest, ArrowKeysStopAtTheEnds)
{
    struct Case
    {
        int32_t from;
        uint32_t key;
        int32_t to;
    };
    // Without a current entry both arrows go to entry 0, and at either end the position stays put
    // instead of wrapping. Entry 3 is reachable although it is disabled.
    const Case cases[] = {{-1, YKeyCode::Left, 0}, {-1, YKeyCode::Right, 0}, {0, YKeyCode::Left, 0},
                          {2, YKeyCode::Right, 3}, {3, YKeyCode::Right, 3},  {3, YKeyCode::Left, 2}};
    // Keys are sent to the owner window, so the bar needs the focus to receive them.
    bar_->SetFocus();
    for (const Case& c : cases)
    {
        bar_->SetCurrentEntry(c.from);
        Key(*owner_, c.key);
        EXPECT_EQ(bar_->GetCurrentEntry(), c.to) << c.from << " " << c.key;
        EXPECT_FALSE(bar_->IsMenuMode());
    }
}

TEST_F(MenuBarTest, AClickOpensTheMenuBelowItsEntryAndASecondOneClosesIt)
{
    Click(*owner_, EntryPoint(2));
    EXPECT_TRUE(bar_->IsMenuMode());
    ASSERT_TRUE(Shown(*view_));
    EXPECT_EQ(view_->GetOwnerControl(), bar_);
    // The owner window's content starts at (100, 50) on the screen. Entry 2 starts at 86, so the
    // menu appears at x = 186, directly under the 20-pixel bar at y = 70.
    EXPECT_EQ(ScreenRect(*view_).left, 100 + bar_->EntryRect(2).left);
    EXPECT_EQ(ScreenRect(*view_).top, 50 + 20);
    // Along the bar, the pointer switches menus; beside the entries it closes them.
    Mouse(*owner_, Kind::MouseMove, EntryPoint(0));
    EXPECT_FALSE(Shown(*view_));
    EXPECT_TRUE(Shown(*file_));
    // x = 195 is past the last entry, which ends at 183, yet still inside the bar.
    Mouse(*owner_, Kind::MouseMove, YPoint{195, 10});
    EXPECT_FALSE(Shown(*file_));
    EXPECT_EQ(bar_->GetCurrentEntry(), -1);
    EXPECT_TRUE(bar_->IsMenuMode());
    // Each press toggles menu mode: the next click ends it, the one after opens again.
    Click(*owner_, EntryPoint(0));
    // Menu mode was still on with no menu open, so this press ends it instead of opening the File
    // menu.
    EXPECT_FALSE(bar_->IsMenuMode());
    EXPECT_FALSE(Shown(*file_));
    EXPECT_EQ(bar_->GetCurrentEntry(), 0);
    Click(*owner_, EntryPoint(0));
    EXPECT_TRUE(Shown(*file_));
    Click(*owner_, EntryPoint(0));
    EXPECT_FALSE(Shown(*file_));
    EXPECT_EQ(bar_->GetCurrentEntry(), 0);
}

TEST_F(MenuBarTest, AChosenRowPostsItsEventThenTheBarsMenuEvent)
{
    Click(*owner_, EntryPoint(0));
    ASSERT_TRUE(Shown(*file_));
    Mouse(*file_, Kind::MouseMove, RowPoint(*file_, 1));
    Click(*file_, RowPoint(*file_, 1));
    // The reports are posted, not called directly, so the log is read after delivery.
    Deliver();
    EXPECT_EQ(events_.log, (std::vector<std::string>{"row 101", "menu row 101"}));
    ASSERT_EQ(events_.menus.size(), 1u);
    EXPECT_EQ(events_.menus[0].bar, bar_);
    EXPECT_EQ(events_.menus[0].menu, file_);
    EXPECT_EQ(events_.menus[0].row, file_->GetItem(1));
    EXPECT_FALSE(Shown(*file_));
    EXPECT_FALSE(bar_->IsMenuMode());
    // A choice clears the current entry, whereas Escape in a menu keeps it.
    EXPECT_EQ(bar_->GetCurrentEntry(), -1);
}

TEST_F(MenuBarTest, EscapeInAMenuHidesItAndKeepsItsEntryHighlighted)
{
    Click(*owner_, EntryPoint(2));
    Key(*view_, YKeyCode::Escape);
    Deliver();
    EXPECT_FALSE(Shown(*view_));
    EXPECT_EQ(bar_->GetCurrentEntry(), 2);
    EXPECT_FALSE(bar_->IsMenuMode());
    EXPECT_TRUE(system_->GetRecord(*owner_)->active);
    EXPECT_TRUE(events_.log.empty());
}

TEST_F(MenuBarTest, LeftAndRightInAnOpenMenuSwitchToTheNeighbouringMenu)
{
    Click(*owner_, EntryPoint(0));
    Key(*file_, YKeyCode::Right);
    EXPECT_EQ(bar_->GetCurrentEntry(), 1);
    EXPECT_FALSE(Shown(*file_));
    // The Run entry has no menu window to take keys, so this one goes to the owner. Menu mode is
    // still on, which is why reaching View opens its menu.
    Key(*owner_, YKeyCode::Right);
    EXPECT_EQ(bar_->GetCurrentEntry(), 2);
    ASSERT_TRUE(Shown(*view_));
    Key(*view_, YKeyCode::Left);
    // Left steps back to the command entry; it does not skip to the next entry that has a menu.
    EXPECT_EQ(bar_->GetCurrentEntry(), 1);
    EXPECT_FALSE(Shown(*view_));
}

TEST_F(MenuBarTest, ACommandEntryReportsItselfAndLeavesNothingOpen)
{
    NotifyRecorder entryEvents;
    entryEvents.Watch(bar_->GetEntry(1)->event);
    Click(*owner_, EntryPoint(1));
    Deliver();
    // The entry's own event carries the entry's address as its value, next to the bar's menu event
    // in the log.
    EXPECT_EQ(entryEvents.values, (std::vector<int64_t>{int64_t(reinterpret_cast<intptr_t>(bar_->GetEntry(1)))}));
    EXPECT_EQ(events_.log, (std::vector<std::string>{"menu command"}));
    EXPECT_EQ(events_.menus[0].menu, nullptr);
    EXPECT_EQ(events_.menus[0].entry, bar_->GetEntry(1));
    EXPECT_FALSE(bar_->IsMenuMode());
    EXPECT_EQ(bar_->GetCurrentEntry(), -1);
}

TEST_F(MenuBarTest, ADisabledEntryIsHighlightedButNeverOpensItsMenu)
{
    // An open File menu puts the bar in menu mode, where moving to an enabled entry with a menu
    // would open it.
    Click(*owner_, EntryPoint(0));
    Mouse(*owner_, Kind::MouseMove, EntryPoint(3));
    EXPECT_EQ(bar_->GetCurrentEntry(), 3);
    EXPECT_FALSE(Shown(*help_));
    EXPECT_FALSE(Shown(*file_));
    YCursor* cursor = nullptr;
    const YPoint inBar = EntryPoint(3);
    EXPECT_NE(bar_->GetCursorAt(inBar, cursor), YStdCursor::Link);
    EXPECT_EQ(bar_->GetCursorAt(EntryPoint(0), cursor), YStdCursor::Link);
}

TEST_F(MenuBarTest, AMenuDeletedElsewhereLeavesACommandEntry)
{
    // The entry owned this menu, so it must forget the pointer now; otherwise the bar's end would
    // delete the menu a second time. view_ must not be used after this line.
    delete view_; // its owner has lost it
    EXPECT_EQ(bar_->GetEntry(2)->GetMenu(), nullptr);
    EXPECT_FALSE(bar_->GetEntry(2)->OwnsMenu());
    Click(*owner_, EntryPoint(2));
    Deliver();
    EXPECT_EQ(events_.log, (std::vector<std::string>{"menu command"}));

    // An entry that does not own its menu leaves it alive, and the menu's
    // later end reaches no entry.
    auto kept = MakeMenu(1, "Kept");
    {
        YMenuBar other(owner_.get(), "Other");
        other.AddItem(std::make_unique<YMenuBar::Item>(Caption(30), kept.get()));
    }
    // Reading the menu after the bar's scope has ended shows that the entry left it alive.
    EXPECT_EQ(kept->GetCount(), 1);
}
} // namespace
