/*
 * Checks the size and position arithmetic of controls on plain objects, without showing a window.
 * The first tests place a control in an area or set its size from a rectangle, and read back the
 * result. The later ones treat a control as a window: they ask which edge a point hits, then start
 * a resize at an edge and read the tracked rectangle. Rectangles are inclusive, so 10 to 109 is
 * 100 wide.
 */
#include <gtest/gtest.h>

#include "gui/control/YControl.h"
#include "tests/gui/control/ControlTestSupport.h"

namespace
{
TEST(YControlSize, PlaceInAreaAlignsOrStretchesOnEachAxis)
{
    // The area covers x 10 to 109. Right with a border of 2 starts at 109 - 2 - 30 + 1 = 78. A
    // ratio of 100, or plastic with a ratio of 0, fills 100 - 2 * 2 = 96. Two borders of 60 would
    // leave -20, which is held at 0.
    const struct
    {
        uint8_t placement;
        int32_t ratio;
        int32_t border;
        bool plastic;
        int32_t x;
        int32_t width;
    } cases[] = {
        {YPlacement::CenterCenter, 0, 0, false, 45, 30}, // 10 + (100 - 30) / 2
        {YPlacement::Right, 0, 2, false, 78, 30},
        {YPlacement::Left, 0, 2, false, 12, 30},
        {YPlacement::Left | YPlacement::Right, 0, 0, false, 10, 30}, // "yyy" places like "left,center"
        {YPlacement::CenterCenter, 100, 2, false, 12, 96},
        {YPlacement::Right, 0, 2, true, 12, 96},
        {YPlacement::CenterCenter, 0, 0, false, 10, 100}, // as wide as the area: no shift
        {YPlacement::Left, 100, 60, false, 70, 0},        // borders wider than the area: no room, not less
    };
    for (const auto& c : cases)
    {
        YControl root(nullptr, "R");
        YControl* control = &root.Make<YControl>("C");
        // The row that expects a width of 100 starts with that width; the others start at 30, so a
        // stretch is visible.
        control->SetSizeValue(YSize{c.width == 100 ? 100 : 30, 6});
        control->SetLayoutPlacement(c.placement);
        control->SetLayoutRatio(YPoint{c.ratio, 0});
        control->SetLayoutBorder(YPoint{c.border, 0});
        control->EditFlags().plastic = c.plastic;
        control->PlaceInArea(YRect{10, 0, 109, 9});
        EXPECT_EQ(control->GetPosition().x, c.x) << int(c.placement) << " " << c.ratio;
        EXPECT_EQ(control->GetSize().width, c.width) << int(c.placement) << " " << c.ratio;
    }
}

TEST(YControlSize, PlaceInAreaCentresVerticallyAndKeepsACollapsedHeight)
{
    YControl root(nullptr, "R");
    YControl* control = &root.Make<YControl>("C");
    control->SetSizeValue(YSize{30, 10});
    control->SetLayoutRatio(YPoint{0, 0});
    control->PlaceInArea(YRect{0, 0, 99, 49});
    // A ratio of 0 keeps the control's own size, and the height is centred: (50 - 10) / 2 = 20.
    EXPECT_EQ(control->GetPosition(), (YPoint{0, 20}));

    control->EditFlags().collapsed = true;
    // A collapsed height different from the current one shows that placing the control uses
    // neither it nor the area's height of 20.
    control->SetCollapsedSize(YSize{0, 4});
    control->SetLayoutRatio(YPoint{1, 1});
    control->PlaceInArea(YRect{5, 5, 54, 24});
    EXPECT_EQ(control->GetSize(), (YSize{50, 10})); // width set, height kept
    EXPECT_EQ(control->GetPosition(), (YPoint{5, 5}));
}

TEST(YControlSize, ANonPositiveRectangleSizeGivesTheMinimalSize)
{
    YControl control(nullptr, "C");
    control.SetMinimalSizeValue(YSize{40, 30});
    // One axis without a positive size is enough to replace both, so the usable height of 50 gives
    // way to 30.
    control.SetSizeFromRect(YSize{0, 50});
    EXPECT_EQ(control.GetSize(), (YSize{40, 30}));
    // With both axes positive the minimum works on each axis by itself: 10 is raised to 40 and 100
    // stays.
    control.SetSizeFromRect(YSize{10, 100});
    EXPECT_EQ(control.GetSize(), (YSize{40, 100}));
    control.SetRect(YRect{5, 6, 104, 55});
    EXPECT_EQ(control.GetPosition(), (YPoint{5, 6}));
    EXPECT_EQ(control.GetSize(), (YSize{100, 50}));
    control.EditFlags().collapsed = true;
    // A collapsed control keeps the size it had, so the new one is ignored.
    control.SetSizeFromRect(YSize{200, 200});
    EXPECT_EQ(control.GetSize(), (YSize{100, 50}));
}

TEST(YControlSize, BorderHitTestHasDeeperCorners)
{
    // The window is 400 by 300. A point 10 pixels from two edges still hits the corner, while 30
    // pixels from one edge hits nothing. The embedded rows report neither left nor top, so the top
    // right corner is left with Right alone.
    const struct
    {
        YPoint point;
        bool embedded;
        YWindowEdge code;
    } cases[] = {
        {{398, 150}, false, YWindowEdge::Right},
        {{3, 150}, false, YWindowEdge::Left},
        {{3, 150}, true, YWindowEdge::None},
        {{390, 290}, false, YWindowEdge::Right | YWindowEdge::Bottom},
        {{30, 150}, false, YWindowEdge::None},
        {{200, 2}, false, YWindowEdge::Top},
        {{200, 2}, true, YWindowEdge::None},
        {{200, 297}, false, YWindowEdge::Bottom},
        {{10, 10}, false, YWindowEdge::Left | YWindowEdge::Top},
        {{10, 10}, true, YWindowEdge::None},
        {{390, 10}, true, YWindowEdge::Right},
    };
    for (const auto& c : cases)
    {
        YControl window(nullptr, "W");
        window.SetSizeValue(YSize{400, 300});
        window.EditFlags().embedded = c.embedded;
        EXPECT_EQ(window.HitTestBorder(c.point), c.code) << c.point.x << "," << c.point.y;
    }
}

TEST(YControlSize, BorderHitTestRespectsResizabilityCollapseAndChildren)
{
    YControl window(nullptr, "W");
    window.SetSizeValue(YSize{400, 300});
    window.EditFlags().resizableX = false;
    // The point is in the bottom right corner; with the width fixed, the corner loses its Right
    // part and keeps Bottom.
    EXPECT_EQ(window.HitTestBorder(YPoint{398, 298}), YWindowEdge::Bottom);
    window.EditFlags().resizableY = false;
    EXPECT_EQ(window.HitTestBorder(YPoint{398, 298}), YWindowEdge::None);
    window.EditFlags().resizableX = window.EditFlags().resizableY = true;
    window.EditFlags().collapsed = true;
    EXPECT_EQ(window.HitTestBorder(YPoint{398, 150}), YWindowEdge::None);
    window.EditFlags().collapsed = false;

    window.EditFlags().realized = true;
    YControl* child = &window.Make<YControl>("Child");
    // The child covers the last 10 columns over the full height, so the point that would hit the
    // right border now belongs to the child.
    child->SetPosition(YPoint{390, 0});
    child->SetSizeValue(YSize{10, 300});
    window.UpdatePositions();
    EXPECT_EQ(window.HitTestBorder(YPoint{398, 150}), YWindowEdge::None);
}

TEST(YControlSize, DraggingTheLeftEdgeStopsAtTheMinimalWidth)
{
    YControl window(nullptr, "W");
    window.SetSizeValue(YSize{200, 100});
    window.SetMinimalSizeValue(YSize{120, 50});
    window.BeginWindowResize(YPoint{100, 50}, YWindowEdge::Left);
    const int32_t* track = window.GetMoveResizeTrack();
    // Following the mouse to 100 would give a width of 199 - 100 + 1 = 100, below the minimum of
    // 120. The left edge therefore stops at 199 - 120 + 1 = 80.
    EXPECT_EQ(track[0], 80); // the right edge stays at 199
    EXPECT_EQ(track[2], 120);
    EXPECT_EQ(track[3], 100);
    EXPECT_TRUE(window.Flags().windowTracking);

    // The pointer taken above sees the new values. With the left edge at -30 the width is 199 + 30
    // + 1 = 230, so the right edge has not moved.
    window.ComputeResizeRect(YPoint{-30, 50});
    EXPECT_EQ(track[0], -30);
    EXPECT_EQ(track[2], 230);
}

TEST(YControlSize, ResizingBeyondTheMaximumOrAlongAFixedAxisIsClamped)
{
    YControl window(nullptr, "W");
    window.SetSizeValue(YSize{200, 100});
    window.SetMinimalSizeValue(YSize{50, 40});
    window.SetMaximalSize(YSize{300, 1000});
    window.EditFlags().resizableY = false;
    window.BeginWindowResize(YPoint{500, 500}, YWindowEdge::Right | YWindowEdge::Bottom);
    const int32_t* track = window.GetMoveResizeTrack();
    // The mouse at 500 asks for more than the maximum width, so the width stops at 300.
    EXPECT_EQ(track[2], 300);
    EXPECT_EQ(track[3], 40); // a fixed axis is held at its minimum
}
} // namespace
