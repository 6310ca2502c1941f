#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YTabSet.h"
#include "tests/gui/widgets/ContainerTestSupport.h"

namespace
{
// Tab sets with the metrics L = 10, R = 10, O = 4 (a step of 16 between
// the captions) in a window 420 x 200.
class TabSetTest : public ContainerWindowTest
{
protected:
    static constexpr YRect kRect{0, 10, 299, 33};

    TabSetTest()
    {
        root_->SetSizeValue(YSize{420, 200});
        style_.metrics[YStdSize::TabSetLeftSize] = 10;
        style_.metrics[YStdSize::TabSetRightSize] = 10;
        style_.metrics[YStdSize::TabSetOverlapSize] = 4;
    }

    // Tabs captioned with the texts; in the small font (1 pixel a character)
    // a caption of n characters is n pixels wide.
    YTabSet& MakeTabSet(bool fit, const std::vector<std::string>& captions, bool withPages = false,
                        bool smallFont = false)
    {
        tabs_ = &Place(root_->Make<YTabSet>("Tabs", fit), kRect);
        if (smallFont)
            tabs_->SetFont(YStdFont::Small);
        for (size_t i = 0; i < captions.size(); ++i)
        {
            YControl* page = nullptr;
            if (withPages)
            {
                const int32_t top = 40 + 30 * int32_t(i);
                static const char* const kNames[] = {"Page0", "Page1", "Page2", "Page3", "Page4", "Page5"};
                page = &root_->Make<ProbeControl>(kNames[i % 6], YRect{0, top, 99, top + 19});
                pages_.push_back(page);
            }
            tabs_->AddTab(YContent::FromText(YString::CopyText(captions[i].c_str())), page);
        }
        changes_.Watch(tabs_->GetChangeEvent());
        return *tabs_;
    }
    static std::vector<std::string> Widths(std::initializer_list<int> widths)
    {
        std::vector<std::string> captions;
        for (int width : widths)
            captions.push_back(std::string(size_t(width), 'x'));
        return captions;
    }
    int32_t Notified()
    {
        Deliver();
        return changes_.count;
    }
    // The middle of a tab in window coordinates.
    YPoint TabPoint(int32_t index)
    {
        const YRect rect = tabs_->GetTabRect(index);
        return YPoint{kRect.left + (rect.left + rect.right) / 2, kRect.top + 5};
    }
    std::vector<bool> PageVisibility() const
    {
        std::vector<bool> visible;
        for (YControl* page : pages_)
            visible.push_back(page->Flags().visible);
        return visible;
    }

    YTabSet* tabs_ = nullptr;
    std::vector<YControl*> pages_;
    NotifyCounter changes_;
};

TEST_F(TabSetTest, IsBuiltWithHiddenArrowsAndNoTabs)
{
    YTabSet& tabs = MakeTabSet(false, {});
    EXPECT_EQ(tabs.GetControlType(), YControlType::TabSet);
    EXPECT_EQ(tabs.GetLayoutRatio().y, 0);
    EXPECT_FALSE(tabs.ArePopupsAllowed());
    ASSERT_NE(tabs.GetLeftArrow(), nullptr);
    EXPECT_EQ(tabs.GetLeftArrow()->GetIdentifier(), "Left");
    EXPECT_EQ(tabs.GetRightArrow()->GetIdentifier(), "Right");
    for (YControl* arrow : {static_cast<YControl*>(tabs.GetLeftArrow()), static_cast<YControl*>(tabs.GetRightArrow())})
    {
        EXPECT_FALSE(arrow->Flags().tabStop);
        EXPECT_TRUE(arrow->Flags().useParentHelp);
        EXPECT_FALSE(arrow->Flags().visible);
    }
    int32_t width = 5;
    int32_t height = 5;
    tabs.GetMinimalSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    tabs.SetSelected(YIntLink::Value(3), true);
    EXPECT_EQ(tabs.GetSelected(), 0);
    EXPECT_EQ(Notified(), 0);
}

// With fit all buttons the tabs share the area exactly: A = 300 - 1 - 20 -
// 2 x 16 = 247, tab n from n x 16 + A n / 3 to 10 + n x 16 + A (n + 1) / 3 + 10.
// A scrolling tab set grows both ways; with every button fitted (no scroll
// arrows) it keeps its minimal size. Both keep their help button.
TEST_F(TabSetTest, GrowsUnlessAllButtonsFitAndHasItsOwnHelp)
{
    YTabSet& scrolling = MakeTabSet(false, {"One"});
    EXPECT_EQ(scrolling.GetLayoutFlags(), YGrowFlag::Both);
    EXPECT_TRUE(scrolling.HasCustomHelp());
    scrolling.SetFitAllButtons(true);
    EXPECT_EQ(scrolling.GetLayoutFlags(), YGrowFlag::None);
}

TEST_F(TabSetTest, FitAllButtonsShareTheWholeWidth)
{
    YTabSet& tabs = MakeTabSet(true, {"One", "Two", "Three"});
    Show();
    const YRect expected[] = {{0, 0, 102, 23}, {98, 0, 200, 23}, {196, 0, 299, 23}};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.GetTabRect(i), expected[i]) << i;
    // Where tabs overlap the lower index wins.
    const std::pair<int32_t, int32_t> points[] = {{0, 0}, {100, 0}, {102, 0}, {103, 1}, {198, 1}, {299, 2}, {300, -1}};
    for (auto [x, tab] : points)
        EXPECT_EQ(tabs.TabAtPoint(YPoint{x, 5}), tab) << x;
    EXPECT_FALSE(tabs.GetLeftArrow()->Flags().visible);
    EXPECT_FALSE(tabs.GetRightArrow()->Flags().visible);
}

// Scrolling layout: natural widths 50 and 60 give tab 0 over 0 ... 69 and
// tab 1 over 66 ... 145 of the tab area; the arrows stand at both ends.
TEST_F(TabSetTest, ScrollingTabsKeepTheirNaturalWidths)
{
    YTabSet& tabs = MakeTabSet(false, Widths({50, 60}), false, true);
    Show();
    EXPECT_TRUE(tabs.GetLeftArrow()->Flags().visible);
    EXPECT_TRUE(tabs.GetRightArrow()->Flags().visible);
    const YRect area = tabs.GetClientRect();
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, 299);
    EXPECT_EQ(tabs.GetTab(0).GetWidth(), 50);
    EXPECT_EQ(tabs.GetTab(1).GetWidth(), 60);
    EXPECT_EQ(tabs.GetTabRect(0), (YRect{area.left, area.top, area.left + 69, area.bottom}));
    EXPECT_EQ(tabs.GetTabRect(1), (YRect{area.left + 66, area.top, area.left + 145, area.bottom}));
    EXPECT_EQ(tabs.GetTabInnerRect(tabs.GetTabRect(1)),
              (YRect{area.left + 76, area.top, area.left + 135, area.bottom}));
}

// Six tabs 70 wide (a step of 66) in a scrolling area narrower than they
// are: the selection scrolls into view, the last tab never leaves room after
// it, selecting past the last tab selects the last one, and the arrows are
// enabled where there is something to scroll to.
TEST_F(TabSetTest, TheSelectionScrollsIntoViewAndStopsAtTheLastTab)
{
    YTabSet& tabs = MakeTabSet(false, Widths({50, 50, 50, 50, 50, 50}), false, true);
    Show();
    const YRect area = tabs.GetClientRect();
    const int32_t width = area.right - area.left + 1;
    ASSERT_LT(width, 6 * 66);
    struct Case
    {
        int32_t select;
        int32_t selected;
        int32_t offset;
        bool leftEnabled;
        bool rightEnabled;
    };
    const int32_t end = 5 * 66 + 70 - width;
    const Case cases[] = {
        {5, 5, end, true, false}, {7, 5, end, true, false}, {0, 0, 0, true, true},
        {2, 2, 0, false, true},   {-3, 0, 0, false, true},  {99, 5, end, true, false},
    };
    int32_t notified = 0;
    for (const Case& c : cases)
    {
        const int32_t before = tabs.GetSelected();
        tabs.SetSelected(YIntLink::Value(c.select), true);
        notified += c.select != before ? 1 : 0;
        EXPECT_EQ(tabs.GetSelected(), c.selected) << c.select;
        EXPECT_EQ(tabs.GetScrollOffset(), c.offset) << c.select;
        if (c.offset == end)
        {
            EXPECT_EQ(tabs.GetTabRect(5).right, area.right);
        }
        if (c.select != 0)
        {
            EXPECT_EQ(tabs.GetLeftArrow()->Flags().enabled, c.leftEnabled) << c.select;
            EXPECT_EQ(tabs.GetRightArrow()->Flags().enabled, c.rightEnabled) << c.select;
        }
    }
    EXPECT_EQ(Notified(), notified);
}

// The arrows scroll by one tab: right brings the tab after the one at the
// right edge into view, left the one before the tab at the left edge.
TEST_F(TabSetTest, TheArrowsScrollTabByTab)
{
    YTabSet& tabs = MakeTabSet(false, Widths({50, 50, 50, 50, 50, 50}), false, true);
    Show();
    const YRect area = tabs.GetClientRect();
    const int32_t atRight = tabs.TabAtPoint(YPoint{area.right, area.bottom});
    tabs.ScrollRight();
    EXPECT_EQ(tabs.GetTabRect(atRight + 1).right, area.right);
    const int32_t offset = tabs.GetScrollOffset();
    EXPECT_GT(offset, 0);
    tabs.ScrollLeft();
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
    // Clicking the right arrow scrolls as its press is delivered.
    YRepeaterButton& right = *tabs.GetRightArrow();
    const YPoint arrow{kRect.left + right.GetPosition().x + 2, kRect.top + 5};
    Mouse(YMessageKind::LeftDown, arrow);
    Mouse(YMessageKind::LeftUp, arrow);
    Deliver();
    EXPECT_EQ(tabs.GetScrollOffset(), offset);
    EXPECT_EQ(tabs.GetSelected(), 0);
}

// The link forms: a value (limited to the tabs), an outside integer (bound
// and written), the own integer again; nothing when nothing changes.
TEST_F(TabSetTest, SelectingThroughTheLinkForms)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B", "C"});
    Show();
    int32_t outside = 5;
    struct Step
    {
        YIntLink link;
        int32_t selected;
        int32_t outside;
        int32_t notified;
    };
    const Step steps[] = {
        {YIntLink::Value(7), 2, 5, 1},    {YIntLink::Value(2), 2, 5, 1},    {YIntLink::Value(-4), 0, 5, 2},
        {YIntLink::To(outside), 2, 2, 3}, {YIntLink::To(outside), 2, 2, 3}, {YIntLink::Value(1), 1, 1, 4},
        {YIntLink::Own(), 0, 1, 5},       {YIntLink::Own(), 0, 1, 5},
    };
    int step = 0;
    for (const Step& s : steps)
    {
        tabs.SetSelected(s.link, true);
        EXPECT_EQ(tabs.GetSelected(), s.selected) << step;
        EXPECT_EQ(outside, s.outside) << step;
        EXPECT_EQ(Notified(), s.notified) << step;
        ++step;
    }
    // Without notify nothing is posted.
    tabs.SetSelected(YIntLink::Value(2), false);
    EXPECT_EQ(Notified(), 5);
}

// Clicks and keys select with notification and show the selected tab's
// page; the others are hidden.
TEST_F(TabSetTest, ClicksAndKeysSelectTabsAndShowTheirPages)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B", "C"}, true);
    EXPECT_EQ(PageVisibility(), (std::vector<bool>{true, false, false}));
    Show();
    Click(TabPoint(1));
    EXPECT_EQ(tabs.GetSelected(), 1);
    EXPECT_EQ(PageVisibility(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(tabs.IsFocused());
    EXPECT_EQ(Stroke(YKeyCode::Right), 1);
    EXPECT_EQ(Stroke(YKeyCode::Right), 1);
    EXPECT_EQ(tabs.GetSelected(), 2);
    EXPECT_EQ(PageVisibility(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Stroke(YKeyCode::Left), 1);
    EXPECT_EQ(tabs.GetSelected(), 1);
    EXPECT_EQ(Notified(), 3);
    Stroke(YKeyCode::Left);
    Stroke(YKeyCode::Left);
    EXPECT_EQ(tabs.GetSelected(), 0);
    EXPECT_EQ(Notified(), 4);
    EXPECT_TRUE(tabs.IsFocused());
}

// The pointer highlights the tab under it until it leaves the tab set.
TEST_F(TabSetTest, TheTabUnderThePointerIsHovered)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B", "C"});
    Show();
    Mouse(YMessageKind::MouseMove, TabPoint(2));
    EXPECT_EQ(tabs.GetHoveredTab(), 2);
    YCursor* cursor = nullptr;
    EXPECT_EQ(tabs.GetCursorAt(YPoint{150, 5}, cursor), YStdCursor::Link);
    Mouse(YMessageKind::MouseMove, YPoint{350, 150});
    EXPECT_EQ(tabs.GetHoveredTab(), -1);
}

// Ctrl + left click and the right button: pop-ups (not allowed here) and
// the tab menu of the scrolling layout, whose choice notifies also when the
// tab was selected already.
TEST_F(TabSetTest, RightClicksAndTheTabMenu)
{
    MenuRecorder menu;
    YTabSet& tabs = MakeTabSet(true, {"A", "B", "C"}, true);
    Show();
    Click(TabPoint(2), YModifier::Command);
    Click(TabPoint(1), 0, true);
    EXPECT_EQ(tabs.GetSelected(), 0);
    EXPECT_EQ(tabs.GetTab(2).GetPopupWindow(), nullptr);
    EXPECT_EQ(menu.shownCount, 0);
    EXPECT_EQ(Notified(), 0);

    tabs.SetFitAllButtons(false);
    Click(TabPoint(1), 0, true);
    ASSERT_EQ(menu.shownCount, 1);
    EXPECT_EQ(menu.Texts(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(menu.rows[2].id, 2);
    menu.Choose(0);
    EXPECT_EQ(Notified(), 1);
    Click(TabPoint(1), 0, true);
    menu.Choose(2);
    EXPECT_EQ(tabs.GetSelected(), 2);
    EXPECT_EQ(Notified(), 2);
    Click(TabPoint(1), 0, true);
    menu.Choose(-1);
    EXPECT_EQ(tabs.GetSelected(), 2);
    EXPECT_EQ(Notified(), 2);
}

// The tab menu's rows show the captions' pictures beside their texts.
TEST_F(TabSetTest, TheTabMenuRowsShowTheCaptionsPictures)
{
    MenuRecorder menu;
    YTabSet& tabs = MakeTabSet(false, {"A", "B", "C"});
    YBitmap picture(4, 4);
    YContentData::ForChange(tabs.GetTab(0).GetCaption()).SetStdIcon(7);
    YContentData::ForChange(tabs.GetTab(1).GetCaption()).SetBitmap(&picture);
    Show();
    Click(TabPoint(1), 0, true);
    ASSERT_EQ(menu.rows.size(), 3u);
    EXPECT_EQ(menu.Texts(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(menu.rows[0].icon, 7);
    EXPECT_EQ(menu.rows[0].image, nullptr);
    EXPECT_EQ(menu.rows[1].icon, -1);
    EXPECT_EQ(menu.rows[1].image, &picture);
    EXPECT_EQ(menu.rows[2].icon, -1);
    EXPECT_EQ(menu.rows[2].image, nullptr);
    menu.Choose(-1);
}

// With pop-ups allowed, Ctrl + left click moves a page's controls into a
// window of their own and back; selecting the popped-out tab brings its
// window forward instead.
TEST_F(TabSetTest, APageMovesIntoAPopupWindowAndBack)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B", "C"}, true);
    tabs.SetPopupsAllowed(true);
    auto* inside = &pages_[1]->Make<ProbeControl>("Inside", YRect{0, 0, 9, 9});
    Show();
    Click(TabPoint(1), YModifier::Command);
    YWindow* window = tabs.GetTab(1).GetPopupWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetIdentifier(), "TabPopupTabs1");
    EXPECT_EQ(window->GetCaption(), "B");
    EXPECT_FALSE(window->Flags().saveSubControlState);
    ASSERT_NE(window->GetClientControl(), nullptr);
    EXPECT_EQ(window->GetClientControl()->GetIdentifier(), "PopupContainer");
    EXPECT_EQ(inside->GetParent(), window->GetClientControl());
    EXPECT_EQ(pages_[1]->GetChildCount(), 0);
    EXPECT_TRUE(window->IsWindowVisible());

    tabs.SetSelected(YIntLink::Value(1), true);
    EXPECT_EQ(tabs.GetSelected(), 0);
    EXPECT_EQ(Notified(), 0);

    Click(TabPoint(1), YModifier::Command);
    EXPECT_EQ(tabs.GetTab(1).GetPopupWindow(), nullptr);
    EXPECT_EQ(inside->GetParent(), pages_[1]);
    // A tab without a page is selected by Ctrl + click.
    tabs.AddTab(YContent::FromText("D"), nullptr);
    Click(TabPoint(3), YModifier::Command);
    EXPECT_EQ(tabs.GetSelected(), 3);
}

// Clicking the selected tab brings its hidden pop-up back as well.
TEST_F(TabSetTest, SelectingTheSelectedTabBringsItsHiddenPopupForward)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B"}, true);
    tabs.SetPopupsAllowed(true);
    Show();
    tabs.SetSelected(YIntLink::Value(1), false);
    ASSERT_EQ(tabs.GetSelected(), 1);
    tabs.ShowTabPopup(1);
    YWindow* window = tabs.GetTab(1).GetPopupWindow();
    ASSERT_NE(window, nullptr);
    window->HideWindow();
    ASSERT_FALSE(window->IsWindowVisible());
    tabs.SetSelected(YIntLink::Value(1), false);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(tabs.GetSelected(), 1);
}

// Closing the pop-up window moves the page's controls back.
TEST_F(TabSetTest, ClosingThePopupWindowGivesThePageBack)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B"}, true);
    tabs.SetPopupsAllowed(true);
    auto* inside = &pages_[0]->Make<ProbeControl>("Inside", YRect{0, 0, 9, 9});
    Show();
    Click(TabPoint(0), 0, true);
    YWindow* window = tabs.GetTab(0).GetPopupWindow();
    ASSERT_NE(window, nullptr);
    window->CloseWindowTree();
    Deliver();
    EXPECT_EQ(tabs.GetTab(0).GetPopupWindow(), nullptr);
    EXPECT_EQ(inside->GetParent(), pages_[0]);
}

// The state keeps "selected"; a saved index beyond the tabs selects the
// last one, a state without it keeps the current tab; neither notifies.
TEST_F(TabSetTest, StateKeepsTheSelectedTab)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B", "C"});
    Show();
    tabs.SetSelected(YIntLink::Value(1), false);
    YXMLItem saved("Tabs");
    EXPECT_TRUE(tabs.SaveState(saved));
    EXPECT_EQ(saved.GetAttributeWithDefault("selected", ""), "1");
    struct Case
    {
        const char* selected;
        int32_t expected;
    };
    const Case cases[] = {{"99", 2}, {nullptr, 2}, {"0", 0}, {"-7", 0}, {"1", 1}, {"x", 0}};
    for (const Case& c : cases)
    {
        YXMLItem state("Tabs");
        if (c.selected)
            state.SetAttribute("selected", c.selected);
        tabs.LoadState(state);
        EXPECT_EQ(tabs.GetSelected(), c.expected) << (c.selected ? c.selected : "none");
    }
    EXPECT_EQ(Notified(), 0);
}

// Minimal sizes: fit all buttons (L + R + W) x n - (n - 1) x O, scrolling
// L + R + W, the tallest caption at least the height handed in; a header
// button widens its tab.
TEST_F(TabSetTest, MinimalSizeFromTheWidestCaption)
{
    YTabSet& fit = MakeTabSet(true, Widths({30, 55, 20}), false, true);
    int32_t width = 0;
    int32_t height = 0;
    fit.GetMinimalSize(width, height);
    EXPECT_EQ(width, (20 + 55) * 3 - 2 * 4);
    EXPECT_EQ(height, 10);
    height = 17;
    fit.SetFitAllButtons(false);
    fit.GetMinimalSize(width, height);
    EXPECT_EQ(width, 20 + 55);
    EXPECT_EQ(height, 17);

    YButton* header = fit.AddHeaderButton(fit.GetTab(2), "Close", YContent::FromText("c"), true);
    fit.AddHeaderButton(fit.GetTab(2), "Pin", YContent::FromText("p"), true);
    ASSERT_NE(fit.GetTab(2).GetHeaderContainer(), nullptr);
    EXPECT_EQ(header->GetParent(), fit.GetTab(2).GetHeaderContainer());
    EXPECT_EQ(header->GetControlType(), YControlType::NoBackground);
    EXPECT_EQ(fit.GetTab(2).GetHeaderContainer()->GetChildCount(), 3);
    Show();
    const YControl& container = *fit.GetTab(2).GetHeaderContainer();
    const int32_t headerWidth = container.GetMinimalSize().width;
    EXPECT_GT(headerWidth, 0);
    EXPECT_EQ(fit.GetTab(2).GetWidth(), 20 + headerWidth);
    const YRect room = fit.GetTabInnerRect(fit.GetTabRect(2));
    EXPECT_EQ(container.GetPosition().x, room.right - headerWidth);
    EXPECT_EQ(container.GetSize().width, headerWidth + 1);
}

TEST_F(TabSetTest, HelpDescribesTheGestures)
{
    YTabSet& tabs = MakeTabSet(true, {"A"});
    YXMLItem help("help");
    tabs.CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", ""), "Tab-set");
    const std::vector<std::string> items = SubItemTexts(help, "controlitem");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], "<control>Left mouse button</control> selects a tab.");
    EXPECT_EQ(items[3],
              "Click on one of the buttons on the border to scroll in the control and show currently invisible tabs.");
}

// The page's keyboard shortcuts work while the tab set has the focus.
class ShortcutCounter : public YEventTarget
{
public:
    void OnShortcut(const YOnKeyboardShortcutParams& params)
    {
        ++count;
        sender = params.sender;
    }
    int count = 0;
    YControl* sender = nullptr;
};

TEST_F(TabSetTest, ThePagesShortcutsWorkWhileTheTabSetHasTheFocus)
{
    YTabSet& tabs = MakeTabSet(true, {"A", "B"}, true);
    ShortcutCounter counter;
    YKeyboardShortcut shortcut;
    shortcut.key = 'S';
    pages_[1]->GetKeyboardShortcutEvent().AddHandler(&counter, &ShortcutCounter::OnShortcut, shortcut);
    Show();
    Click(TabPoint(0));
    EXPECT_EQ(Stroke('S'), 0);
    Deliver();
    EXPECT_EQ(counter.count, 0);
    Click(TabPoint(1));
    EXPECT_EQ(Stroke('S'), 1);
    Deliver();
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.sender, &tabs);
    EXPECT_EQ(tabs.GetSelected(), 1);
}
} // namespace
