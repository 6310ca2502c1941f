// The cursor a window shows for the pointer: borders and corners of the
// root, controls, static controls that ask their parent, drags, and hover
// tracking held still while the window is resized.
#include <gtest/gtest.h>

#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
class Cursors : public ControlWindowTest
{
protected:
    Cursors()
    {
        root_->EditFlags().resizableX = true;
        root_->EditFlags().resizableY = true;
        child_ = &root_->Make<ProbeControl>("Child", YRect{40, 40, 89, 79});
        link_ = &root_->Make<ProbeControl>("Link", YRect{100, 40, 159, 79});
        link_->cursorOverride = YStdCursor::Link;
        label_ = &link_->Make<ProbeControl>("Label", YRect{5, 5, 24, 14});
        label_->EditFlags().staticLook = true;
    }
    std::optional<YStdCursor> CursorAt(YPoint point)
    {
        Mouse(YMessageKind::MouseMove, point);
        return Record().ShownCursor();
    }

    ProbeControl* child_;
    ProbeControl* link_;
    ProbeControl* label_;
};

TEST_F(Cursors, TheRootShowsItsBordersAndControlsTheirOwnCursor)
{
    Show();
    const struct
    {
        YPoint point;
        YStdCursor cursor;
    } cases[] = {
        {{195, 145}, YStdCursor::Size},    // bottom-right corner zone
        {{197, 75}, YStdCursor::ArrowLR},  // right edge
        {{2, 75}, YStdCursor::ArrowLR},    // left edge
        {{100, 2}, YStdCursor::ArrowUD},   // top edge
        {{100, 148}, YStdCursor::ArrowUD}, // bottom edge
        {{100, 100}, YStdCursor::Arrow},   // inside
        {{50, 50}, YStdCursor::Arrow},     // over a control
        {{130, 60}, YStdCursor::Link},     // over the link
        {{108, 48}, YStdCursor::Link},     // over the static label inside the link
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorAt(c.point), c.cursor) << c.point.x << "," << c.point.y;
}

TEST_F(Cursors, ADragShowsTheMoveCursorEverywhere)
{
    link_->cursorOverride.reset(); // the label still asks its parent
    Show();
    child_->StartDragDrop();
    for (YPoint point : {YPoint{195, 145}, YPoint{50, 50}, YPoint{108, 48}, YPoint{100, 100}})
        EXPECT_EQ(CursorAt(point), YStdCursor::Move);
}

TEST_F(Cursors, AnInactiveWindowShowsTheArrowAndAForcedCursorWins)
{
    Show();
    system_->InjectActivation(*root_, false);
    system_->ProcessEvents();
    EXPECT_EQ(CursorAt(YPoint{197, 75}), YStdCursor::Arrow);
    system_->InjectActivation(*root_, true);
    system_->ProcessEvents();
    manager_.forcedCursor = YStdCursor::Wait;
    EXPECT_EQ(CursorAt(YPoint{130, 60}), YStdCursor::Wait);
    manager_.forcedCursor.reset();
}

TEST_F(Cursors, ResizingByTheBorderHoldsTheHoverPathStill)
{
    Show();
    Mouse(YMessageKind::MouseMove, YPoint{197, 75});
    Mouse(YMessageKind::LeftDown, YPoint{197, 75}, YModifier::LeftButton);
    ASSERT_TRUE(root_->Flags().windowTracking);
    ASSERT_EQ(root_->GetResizeEdge(), YWindowEdge::Right);
    Mouse(YMessageKind::MouseMove, YPoint{60, 60}, YModifier::LeftButton); // over the child's old place
    EXPECT_FALSE(child_->Flags().mouseOver);
    EXPECT_EQ(root_->GetHoverChild(), nullptr);
    EXPECT_EQ(root_->GetSize().width, 60); // resized live to the pointer
    Mouse(YMessageKind::LeftUp, YPoint{60, 60}, YModifier::LeftButton);
    EXPECT_FALSE(root_->Flags().windowTracking);
    EXPECT_EQ(root_->GetResizeEdge(), YWindowEdge::None);
}
} // namespace
