#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/values/YValueList.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YSelector.h"
#include "tests/gui/widgets/ContainerTestSupport.h"

namespace
{
const char* const kShapes[] = {"Sine", "Square", "Saw", "Noise"};

// Selectors 200 x 60 at (10, 10); the normal font is 6 pixels a character.
class SelectorTest : public ContainerWindowTest
{
protected:
    static constexpr YRect kRect{10, 10, 209, 69};

    YSelector& MakeSelector(const std::vector<std::string>& choices, YValueBinding value = YValueBinding())
    {
        selector_ = &Place(root_->Make<YSelector>("Selector", std::move(value)), kRect);
        for (const std::string& choice : choices)
            selector_->AddItem(YContent::FromText(YString::CopyText(choice.c_str())));
        changes_.Watch(selector_->GetChangeEvent());
        return *selector_;
    }
    int32_t Notified()
    {
        Deliver();
        return changes_.count;
    }
    // The middle of a choice's cell in window coordinates.
    YPoint ChoicePoint(int32_t index)
    {
        const YRect cell = selector_->GetItemRect(index);
        return YPoint{kRect.left + (cell.left + cell.right) / 2, kRect.top + (cell.top + cell.bottom) / 2};
    }

    YSelector* selector_ = nullptr;
    NotifyCounter changes_;
};

TEST_F(SelectorTest, IsBuiltAsASwitcherWithTheGradientHighlight)
{
    YSelector& selector = MakeSelector({});
    EXPECT_EQ(selector.GetControlType(), YControlType::Switcher);
    EXPECT_EQ(selector.Options(), YSelectorOption::GradientHighlight);
    EXPECT_EQ(selector.Columns(), 1);
    EXPECT_EQ(selector.GetSelected(), 0);
    EXPECT_EQ(selector.GetHotChoice(), -1);
    YCursor* cursor = nullptr;
    EXPECT_EQ(selector.GetCursorAt(YPoint{}, cursor), YStdCursor::Link);
}

// Without choices: 0 x 2 in a single row; clicks and keys change nothing.
TEST_F(SelectorTest, AnEmptySelectorAnswersNothing)
{
    YSelector& selector = MakeSelector({});
    int32_t width = 9;
    int32_t height = 9;
    selector.GetMinimalSize(width, height);
    EXPECT_EQ((YSize{width, height}), (YSize{0, 2}));
    Show();
    Click(YPoint{50, 30});
    Stroke(YKeyCode::Right);
    Stroke(YKeyCode::Left);
    EXPECT_EQ(selector.GetSelected(), 0);
    EXPECT_EQ(selector.GetItemAt(YPoint{40, 20}), -1);
    EXPECT_EQ(selector.GetItemRect(0), kEmptyRect);
    EXPECT_EQ(Notified(), 0);
}

// Cells divide the control evenly, every product before its division; five
// choices in 2 columns make 3 rows whose last holds one choice on the left.
TEST_F(SelectorTest, CellsOfRowsAndGrids)
{
    struct Case
    {
        int32_t choices;
        bool grid;
        int32_t columns;
        std::vector<YRect> cells;
    };
    const Case cases[] = {
        {3, false, 1, {{0, 0, 65, 59}, {66, 0, 132, 59}, {133, 0, 199, 59}}},
        {5, true, 2, {{0, 0, 99, 19}, {100, 0, 199, 19}, {0, 20, 99, 39}, {100, 20, 199, 39}, {0, 40, 99, 59}}},
        {4, true, 3, {{0, 0, 65, 29}, {66, 0, 132, 29}, {133, 0, 199, 29}, {0, 30, 65, 59}}},
        {2, true, 0, {{0, 0, 199, 29}, {0, 30, 199, 59}}},
    };
    for (const Case& c : cases)
    {
        root_->DeleteChildren(0);
        YSelector& selector = MakeSelector(std::vector<std::string>(size_t(c.choices), "x"));
        if (c.grid)
            selector.Options() |= YSelectorOption::Grid;
        selector.Columns() = c.columns;
        for (int32_t i = 0; i < c.choices; ++i)
            EXPECT_EQ(selector.GetItemRect(i), c.cells[size_t(i)]) << c.choices << " cell " << i;
        EXPECT_EQ(selector.GetItemRect(c.choices), kEmptyRect);
        EXPECT_EQ(selector.GetItemRect(-1), kEmptyRect);
        EXPECT_EQ(selector.GetLayoutFlags() == YGrowFlag::Both, c.grid);
    }
    // The empty right cell of the last row holds no choice.
    YSelector& grid = MakeSelector({"a", "b", "c", "d", "e"});
    grid.Options() |= YSelectorOption::Grid;
    grid.Columns() = 2;
    EXPECT_EQ(grid.GetItemAt(YPoint{150, 50}), -1);
    EXPECT_EQ(grid.GetItemAt(YPoint{50, 50}), 4);
    EXPECT_EQ(grid.GetItemAt(YPoint{100, 20}), 3);
}

// Minimal sizes: the largest content plus 2 per cell, times the columns
// and rows of a grid or the count of a row.
TEST_F(SelectorTest, MinimalSizeFromTheLargestChoice)
{
    YSelector& selector = MakeSelector({"One", "Three", "Eleven"});
    int32_t width = 0;
    int32_t height = 0;
    selector.GetMinimalSize(width, height);
    EXPECT_EQ((YSize{width, height}), (YSize{3 * 38, 12}));
    selector.Options() |= YSelectorOption::Grid;
    selector.Columns() = 2;
    selector.GetMinimalSize(width, height);
    EXPECT_EQ((YSize{width, height}), (YSize{2 * 38, 2 * 12}));
}

// The selection is limited to the choices unless unclamped; selecting the
// selected index again does nothing.
TEST_F(SelectorTest, SelectingIsLimitedToTheChoices)
{
    YSelector& selector = MakeSelector({"A", "B", "C"});
    Show();
    struct Case
    {
        int32_t select;
        YSelectorOption extraOptions;
        int32_t expected;
        int32_t notified;
    };
    const Case cases[] = {
        {7, YSelectorOption::None, 2, 1}, {-5, YSelectorOption::None, 0, 2},     {1, YSelectorOption::None, 1, 3},
        {1, YSelectorOption::None, 1, 3}, {9, YSelectorOption::Unclamped, 9, 4},
    };
    for (const Case& c : cases)
    {
        selector.Options() = YSelectorOption::GradientHighlight | c.extraOptions;
        selector.SetSelected(YIntLink::Value(c.select), true);
        EXPECT_EQ(selector.GetSelected(), c.expected) << c.select;
        EXPECT_EQ(Notified(), c.notified) << c.select;
    }
    // A bound integer is limited as it is bound; the own one comes back.
    selector.Options() = YSelectorOption::GradientHighlight;
    int32_t outside = 12;
    selector.SetSelected(YIntLink::To(outside), false);
    EXPECT_EQ(outside, 2);
    selector.SetSelected(YIntLink::Value(0), false);
    EXPECT_EQ(outside, 0);
    selector.SetSelected(YIntLink::Own(), false);
    // The own integer still holds 9, which is limited now.
    EXPECT_EQ(selector.GetSelected(), 2);
}

// Clicks pick a choice; Left and Right step, but not past either end.
TEST_F(SelectorTest, ClicksAndArrowKeysPickChoices)
{
    YSelector& selector = MakeSelector({"A", "B", "C"});
    Show();
    Click(ChoicePoint(2));
    EXPECT_EQ(selector.GetSelected(), 2);
    EXPECT_TRUE(selector.IsFocused());
    EXPECT_EQ(selector.GetHotChoice(), 2);
    EXPECT_EQ(Stroke(YKeyCode::Right), 1);
    EXPECT_EQ(selector.GetSelected(), 2);
    EXPECT_EQ(Stroke(YKeyCode::Left), 1);
    EXPECT_EQ(Stroke(YKeyCode::Left), 1);
    EXPECT_EQ(selector.GetSelected(), 0);
    EXPECT_EQ(Stroke(YKeyCode::Left), 1);
    EXPECT_EQ(selector.GetSelected(), 0);
    EXPECT_EQ(Notified(), 3);
    Mouse(YMessageKind::MouseMove, ChoicePoint(1));
    EXPECT_EQ(selector.GetHotChoice(), 1);
    Mouse(YMessageKind::MouseMove, YPoint{300, 100});
    EXPECT_EQ(selector.GetHotChoice(), -1);
}

// A choice is a private copy, centred whatever the caller's alignment.
TEST_F(SelectorTest, ChoicesAreCentredCopies)
{
    YSelector& selector = MakeSelector({});
    YContent content = YContent::FromText("Left");
    YContentData::ForChange(content).alignment = YPlacement::LeftTop;
    selector.AddItem(content);
    EXPECT_EQ(YContentData::Of(content).alignment, YPlacement::LeftTop);
    YContent choice = selector.GetChoice(0);
    EXPECT_EQ(YContentData::Of(choice).alignment, YPlacement::CenterCenter);
    EXPECT_EQ(choice.GetText(), "Left");
    selector.SetSelected(YIntLink::Value(0), false);
    selector.ClearItems();
    EXPECT_EQ(selector.GetChoiceCount(), 0);
    EXPECT_EQ(selector.GetSelected(), 0);
}

// The state keeps "selected"; a saved index beyond the choices selects the
// last one, without notification.
TEST_F(SelectorTest, StateKeepsTheSelection)
{
    YSelector& selector = MakeSelector({"A", "B", "C"});
    Show();
    selector.SetSelected(YIntLink::Value(1), false);
    YXMLItem saved("Selector");
    EXPECT_TRUE(selector.SaveState(saved));
    EXPECT_EQ(saved.GetAttributeWithDefault("selected", ""), "1");
    const std::pair<const char*, int32_t> cases[] = {{"99", 2}, {"0", 0}, {"-3", 0}, {"1", 1}};
    for (auto [text, expected] : cases)
    {
        YXMLItem state("Selector");
        state.SetAttribute("selected", text);
        selector.LoadState(state);
        EXPECT_EQ(selector.GetSelected(), expected) << text;
    }
    EXPECT_EQ(Notified(), 0);
}

// With a value bound, the choices are its items, a selection sets the item
// and a change of the value moves the selection.
TEST_F(SelectorTest, ABoundValueGivesTheChoicesAndFollowsTheSelection)
{
    int shape = 1;
    auto owned = std::make_unique<YValueTextList>(YValueLink<int>::Over(shape), kShapes, 4);
    YValueTextList* value = owned.get();
    YSelector& selector = MakeSelector({}, YValueBinding::Own(std::move(owned)));
    ASSERT_EQ(selector.GetChoiceCount(), 4);
    EXPECT_EQ(selector.GetChoice(3).GetText(), "Noise");
    EXPECT_EQ(selector.GetSelected(), 1);
    Show();
    Click(ChoicePoint(3));
    EXPECT_EQ(shape, 3);
    value->SetItemIndex(0);
    selector.Repaint();
    EXPECT_EQ(selector.GetSelected(), 0);
    // Another value replaces the choices.
    int other = 2;
    selector.SetValue(YValueBinding::Own(std::make_unique<YValueTextList>(YValueLink<int>::Over(other), kShapes, 3)));
    EXPECT_EQ(selector.GetChoiceCount(), 3);
    EXPECT_EQ(selector.GetSelected(), 2);
    EXPECT_EQ(other, 2);
    selector.SetValue(YValueBinding());
    EXPECT_EQ(selector.GetChoiceCount(), 0);
}
} // namespace
