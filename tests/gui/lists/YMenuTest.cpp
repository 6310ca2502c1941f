// Pop-up menus on the headless window system: showing at the pointer,
// choosing, Escape, sub-menu chains, deactivation, sizing and separators.
#include <algorithm>
#include <string>

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/content/YContentData.h"
#include "gui/drawing/YBitmap.h"
#include "tests/gui/lists/MenuTestSupport.h"

namespace
{
using Kind = YMessageKind;

// One key sent to a menu of the given number of rows. A chosen of -1 stands for no choice, and
// rows from MakeMenu carry ids from 100 up.
struct KeyCase
{
    int rows;
    uint32_t key;
    bool staysOpen;
    int64_t chosen;
};

TEST_F(MenuTest, KeysOnEmptyAndOneRowMenus)
{
    // Return and Space find nothing to choose in an empty menu and leave it open, while Escape
    // closes it. With one row, that row is already current when the menu opens, so both keys
    // choose id 100.
    const KeyCase cases[] = {
        {0, YKeyCode::Return, true, -1},  {0, YKeyCode::Space, true, -1},    {0, YKeyCode::Escape, false, -1},
        {1, YKeyCode::Escape, false, -1}, {1, YKeyCode::Return, false, 100}, {1, YKeyCode::Space, false, 100},
    };
    for (const KeyCase& c : cases)
    {
        const std::string label = std::to_string(c.rows) + " rows, key " + std::to_string(c.key);
        std::unique_ptr<YMenu> menu = MakeMenu(c.rows);
        events_.WatchClosing(*menu);
        // The recorder is shared by all cases, so reports of the case before must go first.
        events_.log.clear();
        Open(*menu);
        ASSERT_TRUE(Shown(*menu)) << label;
        YCursor* cursor = nullptr;
        // An empty menu shows the No cursor, since a click there could choose nothing.
        EXPECT_EQ(menu->GetCursorAt(YPoint{5, 5}, cursor), c.rows ? YStdCursor::Link : YStdCursor::No) << label;
        Key(*menu, c.key);
        Deliver();
        EXPECT_EQ(Shown(*menu), c.staysOpen) << label;
        EXPECT_EQ(menu->GetChosenId(), c.chosen) << label;
        EXPECT_EQ(events_.log, c.staysOpen ? std::vector<std::string>{} : std::vector<std::string>{"closed Menu"})
            << label;
        if (!c.staysOpen)
        {
            // The result is read only after closing: Ok goes with a chosen id and Cancel with -1.
            EXPECT_EQ(menu->GetModalResult(), c.chosen >= 0 ? YModalValue::Ok : YModalValue::Cancel) << label;
        }
    }
}

TEST_F(MenuTest, AnEmptyMenuShowsAtTheListMinimumAndARowMenuAtLeastTwoRowsHigh)
{
    // One column of check box room (10 + 2 x 4) by two rows of 20.
    std::unique_ptr<YMenu> empty = MakeMenu(0);
    Open(*empty, YPoint{300, 200});
    // The edges are inclusive: 18 pixels from 300 end at 317 and 40 pixels from 200 end at 239.
    EXPECT_EQ(ScreenRect(*empty), (YRect{300, 200, 317, 239}));
    std::unique_ptr<YMenu> one = MakeMenu(1);
    Open(*one);
    // The second row of height is empty space: a single row still gets 2 x 20 = 40 pixels.
    EXPECT_EQ(one->GetSize().height, 2 * MenuTestStyle::kRowHeight);
    EXPECT_EQ(one->GetColumnCount(), 1);
}

TEST_F(MenuTest, AClickOnAnEnabledRowChoosesItAndReportsRowThenClosing)
{
    std::unique_ptr<YMenu> menu = MakeMenu(3);
    menu->GetItem(2)->SetEnabled(false);
    events_.WatchClosing(*menu);
    for (int32_t i = 0; i < 3; ++i)
        events_.WatchRow(*menu->GetItem(i));
    Open(*menu);

    // The pointer passes over a disabled row: it is not picked, a click there chooses nothing.
    Mouse(*menu, Kind::MouseMove, RowPoint(*menu, 1));
    Mouse(*menu, Kind::MouseMove, RowPoint(*menu, 2));
    // Row 1 stays current although the pointer is now over row 2, because a disabled row does not
    // take over.
    EXPECT_EQ(menu->GetCurrentIndex(), 1);
    Click(*menu, RowPoint(*menu, 2));
    Deliver();
    EXPECT_TRUE(Shown(*menu));
    EXPECT_TRUE(events_.log.empty());

    Click(*menu, RowPoint(*menu, 1));
    Deliver();
    EXPECT_FALSE(Shown(*menu));
    EXPECT_EQ(menu->GetChosenId(), 101);
    EXPECT_EQ(menu->GetChosenRow(), menu->GetItem(1));
    // The row reports before the menu does, so a listener for the closing can rely on the row's
    // event having come first.
    EXPECT_EQ(events_.log, (std::vector<std::string>{"row 101", "closed Menu"}));

    // The next showing starts without a choice.
    Open(*menu);
    // Without this reset a menu closed by Escape would still offer the earlier id 101 as its
    // answer.
    EXPECT_EQ(menu->GetChosenId(), -1);
    EXPECT_EQ(menu->GetChosenRow(), nullptr);
}

TEST_F(MenuTest, ShowModalAnswersOneForAChoiceAndTwoForEscape)
{
    std::unique_ptr<YMenu> menu = MakeMenu(2);
    system_->SetPointer(YPoint{150, 100});
    // The keys are queued beforehand because ShowModal does not return until the menu closes. Down
    // goes from row 0 to row 1, so Return chooses id 101.
    system_->InjectKey(*menu, Kind::KeyDown, YKeyCode::Down);
    system_->InjectKey(*menu, Kind::KeyDown, YKeyCode::Return);
    EXPECT_EQ(menu->ShowModal(owner_.get()), YModalValue::Ok);
    EXPECT_EQ(menu->GetChosenId(), 101);
    system_->InjectKey(*menu, Kind::KeyDown, YKeyCode::Escape);
    EXPECT_EQ(menu->ShowModal(owner_.get()), YModalValue::Cancel);
    EXPECT_EQ(menu->GetChosenId(), -1);
    EXPECT_FALSE(Shown(*menu));
}

TEST_F(MenuTest, AMenuOpensAtThePointerMovedIntoTheWorkArea)
{
    std::unique_ptr<YMenu> menu = MakeMenu(3);
    Open(*menu, YPoint{1590, 995});
    const YRect rect = ScreenRect(*menu);
    // At y = 995 a menu 60 pixels high would reach 1054. It is moved up to end at 999, the last
    // line of the 1000-line work area, and likewise left to end at 1599.
    EXPECT_EQ(rect.right, 1599);
    EXPECT_EQ(rect.bottom, 999);
    // The full three rows remain: the menu is moved, not cut to fit.
    EXPECT_EQ(rect.bottom - rect.top + 1, 3 * MenuTestStyle::kRowHeight);
}

// ---- Sub-menu chains -----------------------------------------------------------------

class SubMenuTest : public MenuTest
{
protected:
    // Root: "Row 0", "Row 1" opening the sub-menu (ids 200, 201), "Row 2"
    // (disabled, opening a sub-menu of its own). Row 0 is current at first,
    // so the pointer reaches row 1 from it.
    SubMenuTest() : root_(MakeMenu(3, "Root"))
    {
        auto sub = std::make_unique<YMenu>(nullptr, "Sub");
        sub->AddItem(PlainRow("Sub 0", 200));
        sub->AddItem(PlainRow("Sub 1", 201));
        sub_ = sub.get();
        // The row takes the sub-menu over, so sub_ is good only as long as that row exists.
        root_->GetItem(1)->SetOwnedSubMenu(std::move(sub));
        auto locked = MakeMenu(1, "Locked");
        locked_ = locked.get();
        // The disabled row gets a real sub-menu, so that a wrong opening would be seen in its
        // window.
        root_->GetItem(2)->SetOwnedSubMenu(std::move(locked));
        root_->GetItem(2)->SetEnabled(false);
        // Watching just the root's closing and the row with id 201 keeps the logs short: an empty
        // log means neither has reported.
        events_.WatchClosing(*root_);
        events_.WatchRow(*sub_->GetItem(1));
        Open(*root_, YPoint{400, 300});
    }
    void Hover(YMenuCore& menu, int32_t row)
    {
        // The move makes the row current, but its sub-menu follows when the change of row is
        // delivered, hence the Deliver after each move.
        Mouse(menu, Kind::MouseMove, RowPoint(menu, row));
        Deliver();
    }
    bool Active(YControl& window) { return system_->GetRecord(window)->active; }

    // Owns the whole chain, since the rows own their sub-menus.
    std::unique_ptr<YMenu> root_;
    YMenu* sub_ = nullptr;
    YMenu* locked_ = nullptr;
};

TEST_F(SubMenuTest, HoveringARowWithASubMenuOpensItBesideTheRowAndAnotherRowClosesIt)
{
    EXPECT_TRUE(root_->HasSubMenuColumn());
    Hover(*root_, 1);
    ASSERT_TRUE(Shown(*sub_));
    EXPECT_EQ(root_->GetOpenedSubMenu(), sub_);
    EXPECT_EQ(sub_->GetParentMenu(), root_.get());
    const YRect rootRect = ScreenRect(*root_);
    // The right edge is inclusive, so one more is the first pixel beside the root. The top lies
    // one row height down, level with row 1.
    EXPECT_EQ(ScreenRect(*sub_).left, rootRect.right + 1);
    EXPECT_EQ(ScreenRect(*sub_).top, rootRect.top + MenuTestStyle::kRowHeight);

    Hover(*root_, 0);
    EXPECT_FALSE(Shown(*sub_));
    EXPECT_EQ(root_->GetOpenedSubMenu(), nullptr);
    // A disabled row is not current under the pointer, and its sub-menu
    // never opens, also when the keys make the row current.
    Hover(*root_, 2);
    EXPECT_EQ(root_->GetCurrentIndex(), 0);
    // End reaches row 2 despite its being disabled, which sets up the Right key that would open
    // the sub-menu of an enabled row.
    Key(*root_, YKeyCode::End);
    Deliver();
    Key(*root_, YKeyCode::Right);
    Deliver();
    EXPECT_EQ(root_->GetCurrentIndex(), 2);
    EXPECT_FALSE(Shown(*locked_));
    EXPECT_FALSE(Shown(*sub_));
}

TEST_F(SubMenuTest, ReturnOnARowWithASubMenuLeavesBothOpenAndRightGivesItTheKeyboard)
{
    Hover(*root_, 1);
    // A row with a sub-menu is no choice in itself, so Return neither closes the root nor stores
    // an id.
    Key(*root_, YKeyCode::Return);
    Deliver();
    EXPECT_TRUE(Shown(*root_));
    EXPECT_TRUE(Shown(*sub_));
    Hover(*root_, 0);
    EXPECT_FALSE(Shown(*sub_));
    // Right opens the sub-menu at once (before the change of row is delivered).
    Key(*root_, YKeyCode::Down);
    // Down has changed the row, but the change is not delivered yet, so the sub-menu is still
    // hidden and Right has to open it.
    EXPECT_FALSE(Shown(*sub_));
    Key(*root_, YKeyCode::Right);
    EXPECT_TRUE(Shown(*sub_));
    Deliver();
    Key(*sub_, YKeyCode::Down);
    // The sub-menu takes keys with its first row current, so one Down reaches row 1.
    EXPECT_EQ(sub_->GetCurrentIndex(), 1);
    EXPECT_TRUE(Shown(*root_));
}

TEST_F(SubMenuTest, EscapeInTheSubMenuClosesTheChainAndLeftHidesOnlyTheSubMenu)
{
    Hover(*root_, 1);
    ASSERT_TRUE(Shown(*sub_));
    Key(*sub_, YKeyCode::Left);
    Deliver();
    EXPECT_FALSE(Shown(*sub_));
    EXPECT_TRUE(Shown(*root_));
    EXPECT_EQ(root_->GetOpenedSubMenu(), nullptr);
    // Both directions of the link are cleared, so the hidden sub-menu no longer counts as part of
    // the chain.
    EXPECT_EQ(sub_->GetParentMenu(), nullptr);
    EXPECT_TRUE(events_.log.empty());

    // Row 1 stayed current in the root, so Right opens the same sub-menu again, without waiting
    // for a delivery.
    Key(*root_, YKeyCode::Right);
    ASSERT_TRUE(Shown(*sub_));
    Key(*sub_, YKeyCode::Escape);
    Deliver();
    EXPECT_FALSE(Shown(*sub_));
    EXPECT_FALSE(Shown(*root_));
    EXPECT_EQ(root_->GetChosenId(), -1);
    EXPECT_EQ(root_->GetModalResult(), YModalValue::Cancel);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"closed Root"}));
}

TEST_F(SubMenuTest, AChoiceInTheSubMenuLandsInTheRootWhichClosesWithItsChain)
{
    Hover(*root_, 1);
    Hover(*sub_, 1);
    Click(*sub_, RowPoint(*sub_, 1));
    Deliver();
    // The choice is stored in the menu that was opened first, so whoever opened it reads the
    // answer there, even for a row of a sub-menu.
    EXPECT_EQ(root_->GetChosenId(), 201);
    EXPECT_EQ(root_->GetChosenRow(), sub_->GetItem(1));
    // The sub-menu itself keeps no choice, although its own row was clicked.
    EXPECT_EQ(sub_->GetChosenId(), -1);
    EXPECT_FALSE(Shown(*root_));
    EXPECT_FALSE(Shown(*sub_));
    EXPECT_EQ(root_->GetModalResult(), YModalValue::Ok);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"row 201", "closed Root"}));
}

TEST_F(SubMenuTest, LosingActivationClosesTheChainUnlessItGoesWithinIt)
{
    struct Case
    {
        const char* what;
        bool fromRoot;
        YControl* to;
        bool staysOpen;
    };
    Hover(*root_, 1);
    // The owner case must come last, because it closes the chain that the other two need open.
    const Case cases[] = {
        {"root to its sub-menu", true, sub_, true},
        {"sub-menu to its parent", false, root_.get(), true},
        {"root to the owner", true, owner_.get(), false},
    };
    for (const Case& c : cases)
    {
        // False means the window loses activation, and the last argument names the window that
        // gains it. The menu compares that window with its chain.
        system_->InjectActivation(c.fromRoot ? static_cast<YControl&>(*root_) : *sub_, false, c.to);
        system_->ProcessEvents();
        Deliver();
        EXPECT_EQ(Shown(*root_), c.staysOpen) << c.what;
        EXPECT_EQ(Shown(*sub_), c.staysOpen) << c.what;
    }
    EXPECT_EQ(root_->GetModalResult(), YModalValue::Cancel);
    // A window the message does not name counts as outside.
    Open(*root_);
    system_->InjectActivation(*root_, false);
    system_->ProcessEvents();
    EXPECT_FALSE(Shown(*root_));
}

TEST_F(SubMenuTest, RowsOwnTheirSubMenusOnlyWhenGivenAsOwned)
{
    // A menu the caller keeps stays alive after its row goes.
    auto kept = std::make_unique<YMenu>(nullptr, "Kept");
    root_->GetItem(0)->SetSubMenu(kept.get());
    EXPECT_FALSE(root_->GetItem(0)->OwnsSubMenu());
    EXPECT_TRUE(root_->GetItem(1)->OwnsSubMenu());
    // The removal destroys the row, and the menu it pointed to has to survive that.
    root_->RemoveItemAt(0);
    kept->AddItem(PlainRow("still here", 1));
    EXPECT_EQ(kept->GetCount(), 1);
    // An owned sub-menu goes with its row; an open one leaves the chain first.
    Key(*root_, YKeyCode::Return);
    // With row 0 gone, the row that opens the sub-menu has moved up to index 0.
    ASSERT_EQ(root_->GetOpenedSubMenu(), sub_);
    const int32_t windows = manager_.GetWindows().Count();
    root_->RemoveItemAt(0);
    // One window fewer means the owned sub-menu was destroyed with its row. sub_ must not be used
    // from here on.
    EXPECT_EQ(manager_.GetWindows().Count(), windows - 1);
    EXPECT_EQ(root_->GetOpenedSubMenu(), nullptr);
}

// ---- Sizing --------------------------------------------------------------------------------

TEST_F(MenuTest, SeventyRowsTakeTwoColumnsOnAScreenForFifty)
{
    std::unique_ptr<YMenu> menu = MakeMenu(70);
    Open(*menu);
    EXPECT_EQ(menu->GetItemHeightSetting(), 20);
    // At 20 pixels a row, 1000 lines hold 50 rows, so 70 rows need two columns. These make 35
    // lines, or 700 pixels.
    EXPECT_EQ(menu->GetColumnCount(), 2);
    EXPECT_EQ(menu->GetSize().height, 700);
    // Rows run across the columns first.
    EXPECT_EQ(menu->GetItemRect(0).top, menu->GetItemRect(1).top);
    EXPECT_LT(menu->GetItemRect(0).left, menu->GetItemRect(1).left);
    // Rows 0 and 1 fill the first line, so row 2 starts the second.
    EXPECT_EQ(menu->GetItemRect(2).top, 20);

    // The column count only grows.
    for (int i = 0; i < 60; ++i)
        menu->RemoveItemAt(0);
    Open(*menu);
    // The ten rows left would fit in one column, but the count stays at two from the showing
    // before: 5 lines x 20 = 100.
    EXPECT_EQ(menu->GetColumnCount(), 2);
    EXPECT_EQ(menu->GetSize().height, 100);
}

TEST_F(MenuTest, ARowWiderThanTheScreenWrapsAndRaisesTheRowHeight)
{
    std::unique_ptr<YMenu> menu = MakeMenu(2);
    // The single space is the one place to break. Each half takes 150 x 6 = 900 pixels and fits
    // the screen, while the unbroken 1806 do not.
    YContent wide =
        YContent::FromText(YString::FromUTF8Text(std::string(150, 'w').append(" ").append(150, 'w').c_str()),
                           YContentRecord::kClearedTextFormat);
    menu->AddItem(YMenuItem::YMenuItemContent(wide, 7));
    Open(*menu);
    // 301 characters of 6 pixels: two lines of 10 on a 1600-pixel screen, plus 2.
    EXPECT_EQ(menu->GetItemHeightSetting(), 22);
    EXPECT_LE(menu->GetSize().width, 1600);
    // The raised height counts for the two short rows as well, giving 66 instead of 20 + 20 + 22.
    EXPECT_EQ(menu->GetSize().height, 3 * 22);
}

TEST_F(MenuTest, NaturalRowSizeGivesEachRowItsOwnHeightInOneColumn)
{
    std::unique_ptr<YMenu> menu = MakeMenu(0);
    menu->SetNaturalRowSize(true);
    menu->AddItem(PlainRow("one", 1));
    menu->AddItem(YMenuItem::YMenuItemContent(YContent::FromText("two\nlines", YContentRecord::kClearedTextFormat), 2));
    menu->AddItem(PlainRow("three", 3));
    Open(*menu);
    // Zero stands for no common row height.
    EXPECT_EQ(menu->GetItemHeightSetting(), 0);
    EXPECT_EQ(menu->GetColumnCount(), 1);
    // One line, two lines and one line of 10 pixels add up to 40, so the last row starts at 30.
    EXPECT_EQ(menu->GetSize().height, 40);
    EXPECT_EQ(menu->GetItemRect(2).top, 30);
}

TEST_F(MenuTest, TheArrowColumnNarrowsEveryRowAndShowsOnlyBesideSubMenuRows)
{
    std::unique_ptr<YMenu> plain = MakeMenu(2);
    Open(*plain);
    const int32_t plainWidth = plain->GetSize().width;
    std::unique_ptr<YMenu> menu = MakeMenu(2);
    menu->GetItem(1)->SetOwnedSubMenu(MakeMenu(1, "Sub"));
    // Both menus have the same two plain rows, so the difference in width comes from the arrow
    // column alone, even though just one row has a sub-menu.
    Open(*menu);
    // The arrow column: the gap and the 8-pixel arrow.
    EXPECT_EQ(menu->GetSize().width, plainWidth + YMenuCore::kArrowGap + MenuTestStyle::kArrowSize);

    // The window must have painted itself before its image is taken.
    system_->PumpMessagesFor(*menu, 0);
    YBitmap image;
    ASSERT_TRUE(system_->GrabWindowImage(*menu, image));
    auto shapeInArrowColumn = [&](int32_t row)
    {
        int count = 0;
        for (int32_t y = row * 20; y < row * 20 + 20; ++y)
            for (int32_t x = menu->GetSize().width - 20; x < menu->GetSize().width; ++x)
            {
                // The red shape colour, blended over the background.
                const YColor pixel = image.GetPixel(x, y);
                // Blending may take a little off the red, hence a limit of 200 instead of an exact
                // match; green and blue must be zero.
                count += pixel.r > 200 && pixel.g == 0 && pixel.b == 0 ? 1 : 0;
            }
        return count;
    };
    EXPECT_EQ(shapeInArrowColumn(0), 0);
    // All 8 x 8 = 64 pixels are found, so the arrow is neither cut off nor covered.
    EXPECT_EQ(shapeInArrowColumn(1), MenuTestStyle::kArrowSize * MenuTestStyle::kArrowSize);
}

TEST_F(MenuTest, ABitmapRowShowsItsWholePictureInAColumnAtLeastAsWideAsTheIcons)
{
    style_->iconColumn = 16;
    // Inside this test the name hides the fixture's Shown function, so visibility cannot be asked
    // for here in the usual way.
    struct Shown
    {
        int32_t pixels = 0;
        // Starts at the largest value so that the first matching pixel replaces it.
        int32_t left = 0x7FFFFFFF;
        int32_t menuWidth = 0;
    };
    // Shows a picture of the given width above a text row and measures it in the window's image.
    // The menu ends with each call, so the two widths do not affect each other.
    auto show = [&](int32_t width)
    {
        YBitmap picture(width, 25);
        picture.Fill(YColor(0, 200, 0, 255));
        auto menu = std::make_unique<YMenu>(nullptr, "Pictures");
        menu->AddItem(YMenuItem::YMenuItemBitmap("Sine", picture, 1));
        menu->AddItem(YMenuItem::YMenuItemText("Saw", YMenuItem::kNoIcon, 2));
        Open(*menu);
        system_->PumpMessagesFor(*menu, 0);
        YBitmap image;
        // An ASSERT would not compile here, because it returns without a value and this lambda
        // returns one.
        EXPECT_TRUE(system_->GrabWindowImage(*menu, image));
        Shown shown;
        shown.menuWidth = menu->GetSize().width;
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                if (const YColor pixel = image.GetPixel(x, y); pixel.g > 150 && pixel.r < 60)
                {
                    ++shown.pixels;
                    shown.left = std::min(shown.left, x);
                }
        return shown;
    };
    // Narrower than the icon column: centred in it, so that the texts line up.
    const Shown narrow = show(8);
    // All 200 pixels must show. The picture is 25 high, more than a plain row of 20, so a row that
    // kept the usual height would cut it.
    EXPECT_EQ(narrow.pixels, 8 * 25);
    // Wider: the column widens to hold all of it.
    const Shown wide = show(54);
    EXPECT_EQ(wide.pixels, 54 * 25);
    // The column grows from 16 to 54, and the menu grows by the same 38 pixels.
    EXPECT_EQ(wide.menuWidth - narrow.menuWidth, 54 - 16);
    // The narrow picture starts (16 - 8) / 2 = 4 pixels in from the column's left edge, where the
    // wide one begins.
    EXPECT_EQ(narrow.left - wide.left, (16 - 8) / 2);
}

// ---- Separators and rows --------------------------------------------------------------------------

TEST(MenuRows, SeparatorsNeverStartAMenuAndAreDisabledLines)
{
    struct Case
    {
        int rowsBefore;
        int separators;
        int rowsAfter;
    };
    // In an empty menu the first separator is dropped, which leaves the menu empty, so a second
    // one is dropped too. After a row, each separator is kept, also two in a row: 1 + 2 = 3.
    const Case cases[] = {{0, 1, 0}, {0, 2, 0}, {1, 1, 2}, {1, 2, 3}};
    for (const Case& c : cases)
    {
        YMenu menu;
        for (int i = 0; i < c.rowsBefore; ++i)
            menu.AddItem(PlainRow("row", 5));
        for (int i = 0; i < c.separators; ++i)
            menu.AddSeparator();
        ASSERT_EQ(menu.GetCount(), c.rowsAfter) << c.rowsBefore << " rows, " << c.separators << " separators";
        for (int32_t i = c.rowsBefore; i < c.rowsAfter; ++i)
        {
            const YMenuItem& line = *menu.GetItem(i);
            // The comparison is exact, so a line that carried any further flag, such as one that
            // enables it, would fail.
            EXPECT_EQ(line.flags, YListItemFlag::HasCheckBox);
            EXPECT_EQ(line.id, 0);
            EXPECT_EQ(line.GetSubMenu(), nullptr);
            EXPECT_EQ(line.content.GetData()->flags & YContentData::kSTML, YContentData::kSTML);
        }
    }
}

// The width of a row's content as the menu test style measures it.
int32_t ContentWidth(YMenuItem& row)
{
    // Declared before the control, which keeps a pointer to it, so that the style is destroyed
    // after the control.
    MenuTestStyle style;
    // A control without an owner is enough here: it just supplies the style that the drawer
    // measures with.
    YControl control(nullptr, "Measure");
    control.SetStyle(&style);
    YDrawerUsingStyle<YDrawer> drawer(control, style);
    YContent content = row.GetContent();
    int32_t width = 0;
    int32_t height = 0;
    // The height comes back too, but only the width is of use to the callers.
    YContentData::Of(content).GetSize(content, drawer, width, height);
    return width;
}

TEST(MenuRows, AThreeArgumentRowShowsMarkupCharactersLiterally)
{
    struct Case
    {
        const char* text;
        const char* sameLength;
    };
    // Every letter is equally wide, so equal widths mean that each character was measured as text:
    // "a<b>c" must take five letters like "a_b_c". "<hline>" and "&amp;" would shrink or change if
    // read as markup.
    const Case cases[] = {{"a<b>c", "a_b_c"}, {"x < y", "x _ y"}, {"<hline>", "_______"}, {"&amp;", "_____"}};
    for (const Case& c : cases)
    {
        std::unique_ptr<YMenuItem> literal = YMenuItem::YMenuItemText(c.text, YMenuItem::kNoIcon, 1);
        std::unique_ptr<YMenuItem> plain = YMenuItem::YMenuItemText(c.sameLength, YMenuItem::kNoIcon, 1);
        EXPECT_EQ(ContentWidth(*literal), ContentWidth(*plain)) << c.text;
    }
    // The four-argument row reads its text as markup: "<b>" is no text there.
    YMenuItem markup("a<b>c", "", YMenuItem::kNoIcon, 1);
    YMenuItem plain("a_b_c", "", YMenuItem::kNoIcon, 1);
    // With the tag taken out, fewer characters are left to measure than the five of "a_b_c".
    EXPECT_LT(ContentWidth(markup), ContentWidth(plain));
}

TEST(MenuRows, ComboEditRowsKeepTheirTextAsOnePlainLine)
{
    // The text holds an opening bracket on purpose: read as markup, it would start a tag and lose
    // part of what the user should see.
    YComboEditMenuItem row("a<b");
    EXPECT_EQ(row.text.ToStdString(), "a<b");
    // These rows have no id of their own to tell them apart; the text is what a choice hands over.
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.flags, YListItemFlag::NewRow);
    YContent content = row.GetContent();
    EXPECT_TRUE(YContentData::Of(content).IsPlainText(content));
    EXPECT_EQ(content.GetText().ToStdString(), "a<b");
    // The format is checked as well as the text, since it is what keeps the row on one line and
    // free of markup.
    EXPECT_EQ(content.GetData()->textFlags, YContentRecord::kPlainTextFormat);
}
} // namespace
