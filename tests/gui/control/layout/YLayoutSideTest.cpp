/*
 * Checks the layouts that stack controls: strips along one side of the owner, and vertical or
 * horizontal stacks that take the whole area. A strip is as thick as its largest control plus one
 * spacing, and Arrange returns what remains for the next layout; a stack returns an empty
 * rectangle. Controls with a ratio share the space left by fixed ones. Later tests cover
 * accumulated minimum sizes, default borders, and how controls enter and leave a layout without
 * changing their parent.
 */
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "tests/gui/control/layout/LayoutTestFixture.h"

namespace
{
using SideLayout = LayoutTest;

// Hidden controls must not leave a spacing behind either; otherwise a strip with nothing to show
// would still push its neighbours by 4 pixels.
TEST_F(SideLayout, AStackOfHiddenControlsReservesNothing)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    SizedControl* hidden = Fixed("Hidden", YSize{30, 10});
    hidden->EditFlags().visible = false;
    left->Add(*hidden);
    EXPECT_EQ(left->Arrange(owner_, YRect{0, 0, 99, 99}), (YRect{0, 0, 99, 99}));
    YSizeAccumulators sizes;
    left->GetMinimalSize(owner_, sizes);
    EXPECT_EQ(sizes.consumedWidth + sizes.innerHeight + sizes.spareLeft, 0);
}

TEST_F(SideLayout, ALeftColumnIsAsWideAsItsWidestControl)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    SizedControl* narrow = Fixed("Narrow", YSize{30, 10});
    SizedControl* wide = Fixed("Wide", YSize{50, 10});
    SizedControl* stretched = Fixed("Stretched", YSize{10, 10}, YPoint{100, 0});
    narrow->SetLayoutPlacement(YPlacement::Right);
    left->Add(*narrow);
    left->Add(*wide);
    left->Add(*stretched);
    // The column is 50 wide, from the widest control, and one spacing makes 54. Rows start every
    // 10 + 4 pixels.
    EXPECT_EQ(left->Arrange(owner_, YRect{0, 0, 199, 99}), (YRect{54, 0, 199, 99}));
    // Right placement shifts the 30 wide control by 50 - 30 = 20.
    EXPECT_EQ(RectOf(*narrow), (YRect{20, 0, 49, 9}));
    EXPECT_EQ(RectOf(*wide), (YRect{0, 14, 49, 23}));
    // A ratio stretches the control to the column's width but does not widen the column.
    EXPECT_EQ(RectOf(*stretched), (YRect{0, 28, 49, 37}));
}

TEST_F(SideLayout, StripsOnEverySideTakeTheirThicknessAndOneSpacing)
{
    // Each case lists the side, the rectangle left over and the control's rectangle. The 30 x 10
    // control costs 34 pixels at the left or right and 14 at the top or bottom, for example 199 -
    // 34 = 165 for the right side.
    const struct
    {
        YSide side;
        YRect left;
        YRect control;
    } cases[] = {
        {YSide::Left, {34, 0, 199, 99}, {0, 0, 29, 9}},
        {YSide::Right, {0, 0, 165, 99}, {170, 0, 199, 9}},
        {YSide::Top, {0, 14, 199, 99}, {0, 0, 29, 9}},
        {YSide::Bottom, {0, 0, 199, 85}, {0, 90, 29, 99}},
    };
    for (const auto& c : cases)
    {
        // Each side gets its own owner, so strips from earlier cases cannot take part.
        YControl owner(nullptr, "O");
        owner.SetStyle(&style_);
        YLayoutSide* layout = &owner.MakeLayout<YLayoutSide>(c.side);
        SizedControl* control = &owner.Make<SizedControl>("C", YSize{30, 10});
        control->SetLayoutPlacement(YPlacement::LeftTop);
        layout->Add(*control);
        EXPECT_EQ(layout->Arrange(owner, YRect{0, 0, 199, 99}), c.left) << int(c.side);
        EXPECT_EQ(RectOf(*control), c.control) << int(c.side);
    }
}

TEST_F(SideLayout, AnInvalidSideIsRefusedOnceItHoldsControls)
{
    YLayoutSide* layout = &owner_.MakeLayout<YLayoutSide>(YSide(4));
    // With no controls the layout returns the rectangle before the side matters, so the invalid
    // value goes unnoticed here.
    EXPECT_EQ(layout->Arrange(owner_, YRect{0, 0, 9, 9}), (YRect{0, 0, 9, 9}));
    layout->Add(*Fixed("C", YSize{5, 5}));
    YSizeAccumulators sizes;
    // Arrange and GetMinimalSize are tried in turn, and each has to throw by itself; reaching
    // ADD_FAILURE means that the step did not.
    for (int step = 0; step < 2; ++step)
        try
        {
            if (step == 0)
                layout->Arrange(owner_, YRect{0, 0, 9, 9});
            else
                layout->GetMinimalSize(owner_, sizes);
            ADD_FAILURE() << step;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage().ToStdString(), "Invalid side-layout direction.");
        }
}

TEST_F(SideLayout, RatioControlsShareTheFreeHeightInOrder)
{
    // The worked example: a fixed 20 and ratios 100 and 300 in 200 pixels.
    YLayout* stack = &owner_.MakeLayout<YLayoutVertical>();
    SizedControl* fixed = Fixed("Fixed", YSize{10, 20});
    SizedControl* first = Fixed("First", YSize{10, 5}, YPoint{0, 100});
    SizedControl* second = Fixed("Second", YSize{10, 5}, YPoint{0, 300});
    stack->Add(*fixed);
    stack->Add(*first);
    stack->Add(*second);
    // The fixed 20 and two spacings leave 172 pixels. Ratios 100 and 300 give 43 and 129, so First
    // covers 24 to 66 and Second 71 to 199.
    EXPECT_EQ(stack->Arrange(owner_, YRect{0, 0, 99, 199}), kEmptyRect);
    EXPECT_EQ(RectOf(*first).top, 24);
    EXPECT_EQ(RectOf(*first).bottom, 66);
    EXPECT_EQ(RectOf(*second).top, 71);
    EXPECT_EQ(RectOf(*second).bottom, 199);
}

TEST_F(SideLayout, EqualRatiosLeaveTheRemainderToTheLast)
{
    // The owner holds a pointer to style_, so this takes effect for the layout below. Without
    // spacing the three shares must add up to exactly 100.
    style_.layoutSpace = 0;
    YLayout* stack = &owner_.MakeLayout<YLayoutVertical>();
    SizedControl* controls[3];
    for (SizedControl*& control : controls)
    {
        control = Fixed("R", YSize{10, 1}, YPoint{0, 1});
        stack->Add(*control);
    }
    stack->Arrange(owner_, YRect{0, 0, 9, 99});
    EXPECT_EQ(controls[0]->GetSize().height, 33);
    EXPECT_EQ(controls[1]->GetSize().height, 33);
    // 100 / 3 rounds down to 33, and the last control takes the leftover pixel so that no gap
    // stays at the bottom.
    EXPECT_EQ(controls[2]->GetSize().height, 34);
}

TEST_F(SideLayout, ACollapsedControlTakesItsCollapsedHeightInAColumnButAShareInARow)
{
    SizedControl* collapsed = Fixed("Collapsed", YSize{40, 40}, YPoint{100, 100});
    collapsed->EditFlags().collapsed = true;
    collapsed->SetCollapsedSize(YSize{0, 12});
    SizedControl* other = Fixed("Other", YSize{40, 40}, YPoint{100, 100});

    YLayout* column = &owner_.MakeLayout<YLayoutVertical>();
    column->Add(*collapsed);
    column->Add(*other);
    column->Arrange(owner_, YRect{0, 0, 99, 99});
    EXPECT_EQ(collapsed->GetDisplayedSize().height, 12);
    // The collapsed control is left out of the sharing: its 12 pixels and a spacing put the other
    // control at 16, and that one takes the rest.
    EXPECT_EQ(RectOf(*other).top, 16);
    EXPECT_EQ(RectOf(*other).bottom, 99);

    // The controls have to be released from the column before the row can take them; they remain
    // children of owner_.
    owner_.RemoveLayouts();
    YLayout* row = &owner_.MakeLayout<YLayoutHorizontal>();
    row->Add(*collapsed);
    row->Add(*other);
    row->Arrange(owner_, YRect{0, 0, 99, 99});
    EXPECT_EQ(collapsed->GetSize().width, 48); // (100 + 4 - 8) / 2
    EXPECT_EQ(RectOf(*other).left, 52);
}

// Unlike an empty side strip, which returns the rectangle unchanged, an empty vertical stack still
// claims all of it.
TEST_F(SideLayout, AnEmptyClientLayoutLeavesNothingForTheClientControl)
{
    YLayout* stack = &owner_.MakeLayout<YLayoutVertical>();
    EXPECT_EQ(stack->Arrange(owner_, YRect{0, 0, 99, 99}), kEmptyRect);
}

TEST_F(SideLayout, AColumnNeedsTheHeightItsLargestShareAsks)
{
    YLayout* stack = &owner_.MakeLayout<YLayoutVertical>();
    stack->Add(*Fixed("A", YSize{10, 40}, YPoint{0, 100}));
    stack->Add(*Fixed("B", YSize{10, 10}, YPoint{0, 300}));
    YSizeAccumulators sizes;
    stack->GetMinimalSize(owner_, sizes);
    // A asks for 40 with 100 of the 400 ratio points, so the whole must be 160 for its share to
    // suffice. B would need a total of about 13. One spacing brings it to 164.
    EXPECT_EQ(sizes.innerHeight, 164);
    EXPECT_EQ(sizes.consumedWidth, 14);
}

// Both strips write to the same accumulators, so the order of the calls matters: the top strip's
// measurement builds on what the left strip recorded.
TEST_F(SideLayout, StripsStackUpInTheAccumulators)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    left->Add(*Fixed("L", YSize{20, 50}));
    YLayout* top = &owner_.MakeLayout<YLayoutTop>();
    top->Add(*Fixed("T", YSize{70, 10}));
    YSizeAccumulators sizes;
    left->GetMinimalSize(owner_, sizes);
    EXPECT_EQ(sizes.consumedWidth, 24);
    EXPECT_EQ(sizes.spareLeft, 4);
    EXPECT_EQ(sizes.innerHeight, 50);
    top->GetMinimalSize(owner_, sizes);
    EXPECT_EQ(sizes.consumedHeight, 14);
    // The top strip's 14 pixels already cover part of the 50 the left strip needs, leaving 50 - 14
    // = 36.
    EXPECT_EQ(sizes.innerHeight, 36);
    EXPECT_EQ(sizes.innerWidth, 70);
    EXPECT_EQ(sizes.spareLeft, 0); // covered by the strip across
    EXPECT_EQ(sizes.spareTop, 0);  // 36 still needed inside
}

TEST_F(SideLayout, DefaultBordersApplyOnlyWhenSet)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    SizedControl* kept = Fixed("Kept", YSize{5, 5});
    kept->SetLayoutBorder(YPoint{3, 3});
    left->Add(*kept);
    EXPECT_EQ(kept->GetLayoutBorder(), (YPoint{3, 3}));
    // Each component acts separately: 0 replaces the control's own value, while -1 leaves it
    // alone. Kept was added earlier, when no default was set.
    left->SetDefaultLayoutBorder(YPoint{0, -1});
    SizedControl* reset = Fixed("Reset", YSize{5, 5});
    reset->SetLayoutBorder(YPoint{3, 3});
    left->Add(*reset);
    EXPECT_EQ(reset->GetLayoutBorder(), (YPoint{0, 3}));
}

TEST_F(SideLayout, DeletingALayoutGivesItsControlsBack)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    SizedControl* control = Fixed("C", YSize{5, 5});
    left->Add(*control);
    EXPECT_TRUE(control->Flags().layoutPlaced);
    EXPECT_EQ(control->GetOwningLayout(), left);
    // This destroys the layout, so left must not be used afterwards. The control belongs to owner_
    // and survives.
    owner_.RemoveLayouts();
    EXPECT_FALSE(control->Flags().layoutPlaced);
    EXPECT_EQ(control->GetOwningLayout(), nullptr);
    EXPECT_EQ(owner_.GetChildCount(), 1);
}

TEST_F(SideLayout, RemovingAControlThatIsNotThereIsRefused)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    // Being a child of the same owner is not enough; the control has to be in this layout.
    SizedControl* stranger = Fixed("Stranger", YSize{5, 5});
    EXPECT_THROW(left->Remove(*stranger), YException);
}

TEST_F(SideLayout, MoveControlClampsBothIndexes)
{
    YLayout* left = &owner_.MakeLayout<YLayoutLeft>();
    SizedControl* a = Fixed("A", YSize{5, 5});
    SizedControl* b = Fixed("B", YSize{5, 5});
    SizedControl* c = Fixed("C", YSize{5, 5});
    left->Add(*a);
    left->Add(*b);
    left->Add(*c);
    // Source 7 is clamped to the last index 2 and target -3 to 0. C moves to the front, and the
    // others keep their order behind it.
    left->MoveControl(7, -3);
    EXPECT_EQ(left->GetControl(0), c);
    EXPECT_EQ(left->GetControl(1), a);
    EXPECT_EQ(left->GetControl(2), b);
}

TEST_F(SideLayout, ASingleStretchingPlasticControlGetsItsCrossSize)
{
    YLayout* top = &owner_.MakeLayout<YLayoutTop>();
    AreaControl* plastic = &owner_.Make<AreaControl>("P", 1000);
    top->Add(*plastic);
    EXPECT_EQ(top->Arrange(owner_, YRect{0, 0, 99, 99}), (YRect{0, 14, 99, 99}));
    // The strip first settles the width of 100, and the plastic control then derives its height
    // from it: 1000 / 100 = 10. With a spacing the strip takes 14.
    EXPECT_EQ(plastic->GetMinimalSize().height, 10);
    EXPECT_EQ(RectOf(*plastic), (YRect{0, 0, 99, 9}));
}
} // namespace
