// Scroll bars (ranges, locator positions, wheel, arrows, tracks and drags
// through the style, cursors, state) and zoomers (windows in a range, zoom
// steps, the scroll bar's mapping, buttons, outputs, state).
#include <gtest/gtest.h>

#include <cmath>

#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YZoomer.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"

namespace
{
// A style whose scroll bars have arrow areas of 10 pixels.
class ArrowStyle : public ValueTestStyle
{
public:
    void TrackScrollBar(YControl& bar, const YControlMessage& message) override
    {
        dynamic_cast<YScrollBarTracking&>(bar).TrackMouse(10, message);
    }
    YStdCursor ScrollBarHitTest(YControl& bar, YPoint point) override
    {
        return dynamic_cast<YScrollBarTracking&>(bar).GetCursorForPoint(10, point);
    }
};

class ScrollBars : public ValueControlTest
{
protected:
    ScrollBars() { root_->SetStyle(&arrows_); }
    ~ScrollBars() override
    {
        root_.reset();
        Deliver();
    }
    // A horizontal bar 100 pixels long at (10, 10) over 0 ... 99.
    YScrollBar& Bar(int32_t position = 0, int32_t page = 10, int32_t increase = 1)
    {
        auto* bar = &root_->Make<YScrollBar>("Bar", YOrientation::Horizontal, 0, 99, position, page, increase);
        return Place(bar, YRect{10, 10, 109, 19});
    }

    ArrowStyle arrows_;
};

TEST_F(ScrollBars, RangesLimitPageAndPosition)
{
    YScrollBar bar(nullptr, "Bar", YOrientation::Vertical, 0, 100, 0, 10, 1);
    EXPECT_EQ(bar.GetControlType(), YControlType::VScrollBar);
    const struct
    {
        int32_t minimum, maximum, position, page;
        int32_t shownPage, shownPosition;
        bool enabled;
    } cases[] = {{0, 99, 95, 10, 10, 90, true},
                 {0, 9, 5, 20, 10, 0, false},
                 {10, 20, 5, 3, 3, 10, true},
                 {5, 4, 0, 3, 0, 5, false}};
    for (const auto& c : cases)
    {
        bar.SetRange(c.minimum, c.maximum, c.position, c.page, false);
        EXPECT_EQ(bar.GetPageSize(), c.shownPage) << c.maximum;
        EXPECT_EQ(bar.GetPosition(), c.shownPosition) << c.maximum;
        EXPECT_EQ(bar.Flags().enabled, c.enabled) << c.maximum;
    }
    bar.ResetRange(false);
    EXPECT_EQ(bar.GetPageSize(), 100);
    EXPECT_FALSE(bar.Flags().enabled);
}

TEST_F(ScrollBars, ADocumentationScreenshotLeavesABarAsItIs)
{
    // A bar with nothing hidden is disabled; the window's preparation, which
    // enables everything else, leaves it so.
    YScrollBar& bar = Bar();
    bar.SetRange(0, 99, 0, 100, false);
    ASSERT_FALSE(bar.Flags().enabled);
    root_->SetEnabled(false);
    root_->PrepareGenerateDoc();
    EXPECT_TRUE(root_->Flags().enabled);
    EXPECT_FALSE(bar.Flags().enabled);
}

TEST_F(ScrollBars, LocatorPositions)
{
    YScrollBar& bar = Bar();
    const struct
    {
        int32_t position, page, arrow, minimal;
        int32_t start, end;
    } cases[] = {
        {0, 10, 10, 0, 10, 18},   // T = 80: S = 0, E = 8
        {0, 10, 10, 20, 10, 29},  // widened by 5.5 on both sides, then moved in
        {90, 10, 10, 20, 71, 90}, // moved back inside the track
        {45, 10, 0, 0, 45, 55},
    };
    for (const auto& c : cases)
    {
        bar.SetRange(0, 99, c.position, c.page, false);
        int32_t start = 0;
        int32_t end = 0;
        bar.ComputeLocator(c.arrow, c.minimal, start, end);
        EXPECT_EQ(start, c.start) << c.position << " " << c.minimal;
        EXPECT_EQ(end, c.end) << c.position << " " << c.minimal;
    }
    // A range whose maximum is below its minimum gives the locator the whole track.
    bar.SetRange(10, 5, 0, 0, false);
    int32_t start = 0;
    int32_t end = 0;
    bar.ComputeLocator(10, 0, start, end);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 90);
}

TEST_F(ScrollBars, WheelAndKeys)
{
    YScrollBar& bar = Bar(40, 10, 3);
    NotificationCounter changes;
    changes.Watch(bar.GetChangeEvent());
    Show();
    const struct
    {
        int32_t delta;
        int32_t position;
    } wheel[] = {{60, 43}, {-240, 37}, {180, 42}};
    for (const auto& c : wheel)
    {
        Wheel({20, 15}, c.delta);
        EXPECT_EQ(bar.GetPosition(), c.position) << c.delta;
    }
    // Scroll bars are no tab stops; their owners give them the keys.
    bar.EditFlags().tabStop = true;
    bar.SetFocus();
    const struct
    {
        uint32_t key;
        int32_t position;
    } keys[] = {{YKeyCode::Home, 0},   {YKeyCode::Right, 3}, {YKeyCode::PageDown, 13},
                {YKeyCode::PageUp, 3}, {YKeyCode::Up, 0},    {YKeyCode::End, 90}};
    for (const auto& c : keys)
    {
        EXPECT_EQ(Stroke(c.key), 1);
        EXPECT_EQ(bar.GetPosition(), c.position) << c.key;
    }
    Deliver();
    EXPECT_EQ(changes.count, 9);
    // At the end a step changes nothing and notifies nobody.
    bar.StepForward(true);
    Deliver();
    EXPECT_EQ(changes.count, 9);
}

TEST_F(ScrollBars, ArrowsTrackAndLocatorDrag)
{
    YScrollBar& bar = Bar(0, 10, 1);
    Show();
    // Arrow areas step.
    Drag(YMessageKind::LeftDown, {{15, 15}});
    EXPECT_EQ(bar.GetPosition(), 0);
    Drag(YMessageKind::LeftDown, {{105, 15}});
    EXPECT_EQ(bar.GetPosition(), 2); // the press and the release both act
    // A press on the track after the locator pages forward; the release
    // there pages again while the locator does not cover the pointer.
    bar.SetPosition(0, false);
    Drag(YMessageKind::LeftDown, {{80, 15}});
    EXPECT_EQ(bar.GetPosition(), 20);
    // Dragging the locator 16 pixels moves the position by 20.
    bar.SetPosition(0, false);
    Mouse(YMessageKind::LeftDown, {22, 15});
    EXPECT_TRUE(bar.IsDragging());
    YCursor* cursor = nullptr;
    EXPECT_EQ(bar.GetCursorAt(YPoint{60, 5}, cursor), YStdCursor::Move);
    Mouse(YMessageKind::MouseMove, {38, 15}, YModifier::LeftButton);
    EXPECT_EQ(bar.GetPosition(), 20);
    Mouse(YMessageKind::LeftUp, {38, 15});
    EXPECT_FALSE(bar.IsDragging());
    // Cursors: the arrows link, the locator moves, the track an arrow.
    EXPECT_EQ(bar.GetCursorAt(YPoint{5, 5}, cursor), YStdCursor::Link);
    EXPECT_EQ(bar.GetCursorAt(YPoint{32, 5}, cursor), YStdCursor::Move);
    EXPECT_EQ(bar.GetCursorAt(YPoint{70, 5}, cursor), YStdCursor::Arrow);
}

TEST_F(ScrollBars, XmlAndState)
{
    YScrollBar bar(nullptr, "Bar", YOrientation::Vertical, 0, 100, 0, 10, 1);
    YXMLItem element("scrollbar");
    element.SetAttribute("vertical", "0");
    element.SetAttribute("mmin", "5");
    element.SetAttribute("mmax", "50");
    element.SetAttribute("pagesize", "7");
    element.SetAttribute("increase", "2");
    element.SetAttribute("position", "9");
    bar.LoadFromXML(element);
    EXPECT_TRUE(bar.IsHorizontal());
    EXPECT_EQ(bar.GetMinimum(), 5);
    EXPECT_EQ(bar.GetMaximum(), 50);
    EXPECT_EQ(bar.GetPageSize(), 7);
    EXPECT_EQ(bar.GetIncrease(), 2);
    EXPECT_EQ(bar.GetPosition(), 9);
    YXMLItem state("state");
    EXPECT_TRUE(bar.SaveState(state));
    EXPECT_EQ(state.GetAttributeWithDefault("pos", "").ToStdString(), "9");
    // A state from outside is limited like any range.
    state.SetAttribute("pos", "1000");
    bar.LoadState(state);
    EXPECT_EQ(bar.GetPosition(), 44);
}

using Zoomers = ValueControlTest;

TEST_F(Zoomers, ZoomStepsKeepTheCentreOrThePoint)
{
    YZoomer zoomer(root_.get(), "Zoomer", YOrientation::Horizontal, 7, 0, 1, 0.1);
    zoomer.ZoomIn(false);
    EXPECT_NEAR(zoomer.GetPageSize(), 0.8, 1e-12);
    EXPECT_NEAR(zoomer.GetPosition(), 0.1, 1e-12);
    zoomer.ZoomOut(false);
    EXPECT_NEAR(zoomer.GetPageSize(), 1.0, 1e-12);
    EXPECT_NEAR(zoomer.GetPosition(), 0.0, 1e-12);
    zoomer.ZoomInAt(false, 0.25);
    EXPECT_NEAR(zoomer.GetPosition(), 0.25 - 0.25 * 0.8, 1e-12);
    zoomer.ZoomDefault(false);
    EXPECT_EQ(zoomer.GetPageSize(), 1.0);
    // The minimal page size wins.
    zoomer.SetPageSize(false, 0.01);
    EXPECT_DOUBLE_EQ(zoomer.GetPageSize(), 0.1);
    EXPECT_FALSE(zoomer.GetZoomInButton()->Flags().enabled);
    EXPECT_TRUE(zoomer.GetZoomOutButton()->Flags().enabled);
    zoomer.ZoomDefault(false);
    EXPECT_FALSE(zoomer.GetZoomOutButton()->Flags().enabled);
    EXPECT_FALSE(zoomer.GetZoomDefaultButton()->Flags().enabled);
    EXPECT_TRUE(zoomer.GetZoomInButton()->Flags().enabled);
}

TEST_F(Zoomers, TheScrollBarMapsTheWindow)
{
    YZoomer zoomer(root_.get(), "Zoomer", YOrientation::Horizontal, 0, 10, 20, 0.5);
    double start = 0;
    double end = 0;
    zoomer.SetOutputs(&start, &end);
    zoomer.SetView(false, 10, 20, 12, 2);
    EXPECT_EQ(zoomer.GetScrollBar()->GetPosition(), 214748364);
    EXPECT_EQ(zoomer.GetScrollBar()->GetPageSize(), 214748365);
    EXPECT_EQ(start, 12);
    EXPECT_EQ(end, 14);
    // Moving the bar moves the window, and the zoomer notifies.
    NotificationCounter changes;
    changes.Watch(zoomer.GetChangeEvent());
    zoomer.GetScrollBar()->SetPosition(YZoomer::kScale / 2, true);
    Deliver();
    EXPECT_NEAR(start, 15, 1e-6);
    EXPECT_EQ(changes.count, 1);
    // A range of no length maps with a factor of 1; a NaN never stands.
    zoomer.SetView(false, 3, 3, 3, 0);
    zoomer.SetPosition(false, NAN);
    EXPECT_FALSE(std::isnan(start));
}

// A page many times its range (a large minimal page, a range near 0 from a
// state file) shows as the whole bar.
TEST_F(Zoomers, APageFarBeyondItsRangeFillsTheBar)
{
    YZoomer zoomer(root_.get(), "Zoomer", YOrientation::Horizontal, 0, 0, 1, 1e10);
    EXPECT_EQ(zoomer.GetScrollBar()->GetPageSize(), YZoomer::kScale + 1);
    zoomer.SetView(false, 0, 1e-19, 0, 1);
    EXPECT_EQ(zoomer.GetScrollBar()->GetPageSize(), YZoomer::kScale + 1);
}

TEST_F(Zoomers, XmlBuildsEveryButtonAndStateRestoresTheView)
{
    YZoomer& zoomer = root_->Make<YZoomer>("Zoomer");
    EXPECT_EQ(zoomer.GetScrollBar(), nullptr);
    YXMLItem element("zoomer");
    element.SetAttribute("vertical", "0");
    element.SetAttribute("mmin", "-1");
    element.SetAttribute("mmax", "1");
    element.SetAttribute("pagesize", "0.5");
    element.SetAttribute("position", "0.25");
    zoomer.LoadFromXML(element);
    ASSERT_NE(zoomer.GetScrollBar(), nullptr);
    EXPECT_TRUE(zoomer.GetScrollBar()->IsHorizontal());
    ASSERT_NE(zoomer.GetZoomInButton(), nullptr);
    EXPECT_EQ(zoomer.GetLayoutCount(), 3);
    // Default zoom first: a horizontal zoomer shows in, out, default from the left.
    EXPECT_EQ(zoomer.GetLayout(0)->GetControl(0), zoomer.GetZoomDefaultButton());
    EXPECT_DOUBLE_EQ(zoomer.GetPosition(), 0.25);
    YXMLItem state("state");
    EXPECT_TRUE(zoomer.SaveState(state));
    zoomer.ZoomDefault(false);
    zoomer.LoadState(state);
    EXPECT_DOUBLE_EQ(zoomer.GetPosition(), 0.25);
    EXPECT_DOUBLE_EQ(zoomer.GetPageSize(), 0.5);
    YXMLItem help("help");
    zoomer.CollectHelpInfo(help);
    EXPECT_EQ(help.CountSubItemsRecursive("controlitem"), 3);
}
} // namespace
