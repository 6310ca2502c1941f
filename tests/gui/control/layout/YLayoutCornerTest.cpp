/*
 * Exercises the corner, switch and occupy-border layouts by calling them directly, without a
 * window on screen. A test creates controls under owner_, hands them to a layout, then compares
 * the rectangle Arrange leaves over and the rectangles the controls received. Rectangles include
 * their right and bottom edges, so {0, 0, 199, 99} is 200 x 100 pixels. The corner tests also need
 * an installed window manager, while the other two groups run on the plain fixture.
 */
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "tests/gui/control/layout/LayoutTestFixture.h"

namespace
{
// Returns the message of a YException thrown by the action, so that a test can compare the exact
// text. Exceptions of other types pass through and fail the test.
std::string MessageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToStdString();
    }
    return "";
}

// Installs a window manager as the global instance for the length of one test. Members of this
// class are destroyed before those of the base, so owner_ and its layouts outlive manager_.
class CornerLayout : public LayoutTest
{
protected:
    // The corner layout spaces itself by the window manager's style.
    CornerLayout()
    {
        // The manager owns this style, which is separate from style_ in the fixture; changing
        // style_ does not change the spacing the corner layout reads from here.
        manager_.SetStyle(std::make_unique<TestStyle>());
        YWindowsCore::SetInstance(&manager_);
    }
    // The body runs before manager_ is destroyed, so the global pointer is cleared while its
    // target still exists.
    ~CornerLayout() override { YWindowsCore::SetInstance(nullptr); }

    YWindowsCore manager_;
};

TEST_F(CornerLayout, AnEmptyCornerLayoutTakesNothing)
{
    YLayoutCorner* corner = &owner_.MakeLayout<YLayoutCorner>();
    EXPECT_EQ(corner->Arrange(owner_, YRect{0, 0, 99, 99}), (YRect{0, 0, 99, 99}));
    YSizeAccumulators sizes;
    corner->GetMinimalSize(owner_, sizes);
    EXPECT_EQ(sizes.consumedWidth + sizes.consumedHeight + sizes.innerWidth + sizes.innerHeight, 0);
}

TEST_F(CornerLayout, ATopStripSpansTheWidthAndKeepsASpacingBelow)
{
    YLayoutCorner* corner = &owner_.MakeLayout<YLayoutCorner>();
    SizedControl* bar = Fixed("Bar", YSize{30, 16}, YPoint{100, 0});
    // Keeps the bar at the strip's top edge, so the strip's own 4 pixels stay below it and the bar
    // ends at 15.
    bar->SetLayoutPlacement(YPlacement::LeftTop);
    corner->PlaceAt(bar, YLayoutCorner::Target::Top);
    // The strip is 16 + 4 (its own spacing) high, and the frame adds 4.
    EXPECT_EQ(corner->Arrange(owner_, YRect{0, 0, 199, 99}), (YRect{0, 24, 199, 99}));
    EXPECT_EQ(RectOf(*bar), (YRect{0, 0, 199, 15}));
}

TEST_F(CornerLayout, CornersSitInTheStripsCrossings)
{
    YLayoutCorner* corner = &owner_.MakeLayout<YLayoutCorner>();
    SizedControl* top = Fixed("Top", YSize{10, 16}, YPoint{100, 0});
    SizedControl* left = Fixed("Left", YSize{26, 10}, YPoint{0, 100});
    SizedControl* grip = Fixed("Grip", YSize{8, 8});
    corner->PlaceAt(top, YLayoutCorner::Target::Top);
    corner->PlaceAt(left, YLayoutCorner::Target::Left);
    corner->PlaceAt(grip, YLayoutCorner::Target::TopLeft);
    // Left strip 30 wide, top strip 20 high; the corner cell is 30 x 20.
    EXPECT_EQ(corner->Arrange(owner_, YRect{0, 0, 199, 99}), (YRect{34, 24, 199, 99}));
    // The 8 x 8 grip is centred in the 30 x 20 cell: (30 - 8) / 2 = 11 and (20 - 8) / 2 = 6.
    EXPECT_EQ(RectOf(*grip), (YRect{11, 6, 18, 13}));
    EXPECT_EQ(RectOf(*top).left, 34); // after the corner and a spacing
    EXPECT_EQ(RectOf(*left).top, 24);
    YSizeAccumulators sizes;
    corner->GetMinimalSize(owner_, sizes);
    // The measured sizes agree with Arrange: 26 + 4 + 4 across and 16 + 4 + 4 down.
    EXPECT_EQ(sizes.consumedWidth, 34);
    EXPECT_EQ(sizes.consumedHeight, 24);
}

// A corner holds one control. The displaced control leaves the layout but stays a child of owner_,
// and the new one has its LeftTop placement overwritten with centring.
TEST_F(CornerLayout, ASecondControlInACornerTakesThePlaceOfTheFirst)
{
    YLayoutCorner* corner = &owner_.MakeLayout<YLayoutCorner>();
    SizedControl* first = Fixed("First", YSize{8, 8});
    SizedControl* second = Fixed("Second", YSize{8, 8});
    second->SetLayoutPlacement(YPlacement::LeftTop);
    corner->PlaceAt(first, YLayoutCorner::Target::TopRight);
    corner->PlaceAt(second, YLayoutCorner::Target::TopRight);
    EXPECT_EQ(corner->GetCorner(1), second);
    EXPECT_FALSE(first->Flags().layoutPlaced);
    EXPECT_EQ(first->GetParent(), &owner_);
    EXPECT_EQ(second->GetLayoutPlacement(), YPlacement::CenterCenter);
    // Deleting a placed control must empty its slot, or the layout would keep a dangling pointer.
    delete second;
    EXPECT_EQ(corner->GetCorner(1), nullptr);
}

TEST_F(CornerLayout, TargetsAreReadFromTheChildElement)
{
    YLayoutCorner* corner = &owner_.MakeLayout<YLayoutCorner>();
    SizedControl* control = Fixed("C", YSize{8, 8});
    YXMLItem element("button");
    // Upper case is deliberate: the target name has to match whatever its case.
    element.SetAttribute("target", "BOTTOM");
    element.SetAttribute("space", "7");
    corner->LoadControlPlacement(*control, element);
    EXPECT_EQ(corner->GetStrip(YLayoutCorner::Target::Bottom).GetControl(0), control);
    // The space attribute ends up in the control's layout span.
    EXPECT_EQ(control->GetLayoutSpan(), 7);

    YXMLItem wrong("button");
    wrong.SetAttribute("target", "middle");
    EXPECT_EQ(MessageOf([&] { corner->LoadControlPlacement(*control, wrong); }), "Invalid target for corner layout.");
    YXMLItem missing("button");
    EXPECT_EQ(MessageOf([&] { corner->LoadControlPlacement(*control, missing); }),
              "Could not find required attribute (target).");
}

using SwitchLayout = LayoutTest;

// The minimum is taken for each axis separately, so it can match no single control: width 100
// comes from Wide and height 80 from Tall, although Tall is hidden at that point.
TEST_F(SwitchLayout, ASwitchIsAsLargeAsItsLargestControlAndShowsOne)
{
    YLayoutSwitch* pages = &owner_.MakeLayout<YLayoutSwitch>();
    SizedControl* wide = Fixed("Wide", YSize{100, 50}, YPoint{100, 100});
    SizedControl* tall = Fixed("Tall", YSize{40, 80}, YPoint{100, 100});
    tall->EditFlags().visible = false;
    pages->Add(*wide);
    pages->Add(*tall);
    YSizeAccumulators sizes;
    pages->GetMinimalSize(owner_, sizes);
    EXPECT_EQ(sizes.innerWidth, 100);
    EXPECT_EQ(sizes.innerHeight, 80);

    pages->Select(tall, false);
    EXPECT_FALSE(wide->Flags().visible);
    EXPECT_TRUE(tall->Flags().visible);
    // The selected control fills the whole rectangle, so nothing is left over. With no selection,
    // as checked below, the rectangle comes back untouched.
    EXPECT_EQ(pages->Arrange(owner_, YRect{0, 0, 99, 79}), kEmptyRect);
    EXPECT_EQ(RectOf(*tall), (YRect{0, 0, 99, 79}));

    pages->Select(nullptr, false);
    EXPECT_FALSE(wide->Flags().visible || tall->Flags().visible);
    EXPECT_EQ(pages->Arrange(owner_, YRect{0, 0, 99, 79}), (YRect{0, 0, 99, 79}));
}

TEST_F(SwitchLayout, WithoutMeasureAllItTakesTheShownControlsSizeOnly)
{
    YLayoutSwitch* pages = &owner_.MakeLayout<YLayoutSwitch>();
    SizedControl* wide = Fixed("Wide", YSize{100, 50}, YPoint{100, 100});
    SizedControl* small = Fixed("Small", YSize{40, 20}, YPoint{100, 100});
    pages->Add(*wide);
    pages->Add(*small);
    pages->Select(small, false);
    pages->SetMeasureAll(false);
    YSizeAccumulators sizes;
    pages->GetMinimalSize(owner_, sizes);
    EXPECT_EQ(sizes.innerWidth, 40);
    EXPECT_EQ(sizes.innerHeight, 20);

    pages->SetMeasureAll(true);
    // A second set of accumulators keeps the earlier 40 x 20 measurement out of this one.
    YSizeAccumulators all;
    pages->GetMinimalSize(owner_, all);
    EXPECT_EQ(all.innerWidth, 100);
    EXPECT_EQ(all.innerHeight, 50);
}

using OccupyBorderLayout = LayoutTest;

TEST_F(OccupyBorderLayout, MarginsCountAcrossOnceAndDownTwice)
{
    owner_.MakeLayout<YLayoutOccupyBorder>(10, 5, 10, 5);
    owner_.PerformLayout();
    // The borders are given as left, top, right, bottom. The width is 10 + 10 and the height is 2
    // x (5 + 5).
    EXPECT_EQ(owner_.GetMinimalSize(), (YSize{20, 20}));
}

TEST_F(OccupyBorderLayout, ANarrowRectangleLeavesOnePixel)
{
    YLayoutOccupyBorder layout(nullptr, 10, 5, 10, 5);
    // Subtracting the right border gives 14 - 10 = 4, which lies left of the new left edge 10. The
    // right edge is raised to 10, leaving a width of one pixel.
    EXPECT_EQ(layout.Arrange(owner_, YRect{0, 0, 14, 99}), (YRect{10, 5, 10, 94}));
    EXPECT_EQ(layout.Arrange(owner_, YRect{0, 0, 99, 99}), (YRect{10, 5, 89, 94}));
}

TEST_F(OccupyBorderLayout, TheBottomBorderIsReadFromY2OrCopiedFromTheTop)
{
    YLayoutOccupyBorder layout(nullptr, 0, 0, 0, 0);
    YXMLItem element("occupyborder");
    element.SetAttribute("x1", "1");
    element.SetAttribute("y1", "2");
    element.SetAttribute("x2", "3");
    layout.LoadFromXML(element);
    // Without y2 the bottom border repeats y1, here 2.
    EXPECT_EQ(layout.GetBorders(), (YRect{1, 2, 3, 2}));
    element.SetAttribute("y2", "9");
    layout.LoadFromXML(element);
    EXPECT_EQ(layout.GetBorders(), (YRect{1, 2, 3, 9}));
}

TEST_F(OccupyBorderLayout, NothingCanBeAdded)
{
    YLayoutOccupyBorder layout(nullptr, 1, 1, 1, 1);
    EXPECT_EQ(MessageOf(
                  [&] {
                      layout.Add(*Fixed("C", YSize{1, 1}));
                  }),
              "Service \"add control to occupy-space layout\" is not implemented.");
}
} // namespace
