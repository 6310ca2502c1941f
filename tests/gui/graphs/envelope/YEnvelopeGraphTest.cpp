/*
 * Sends mouse, wheel and key messages to an envelope graph and checks what they leave in the
 * envelope it edits, with some direct calls for ranges, handles, cursors and state. The tests
 * share the fixture's graph, editor and three-point envelope, whose points start at x 0, 0.5 and
 * 1. Local turns envelope coordinates into a mouse position, and the result of Send tells whether
 * the message was handled. A drag is a press, moves with the button flag set, then a release. The
 * graph works on the bound envelope itself, so a test that binds a local one binds envelope_ again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/YSynchronizer.h"
#include "framework/platform/YXMLItem.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "tests/gui/graphs/envelope/EnvelopeGraphTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace
{
namespace Flags = YEnvelopePointFlags;
constexpr uint8_t kCtrl = YModifier::Command;
constexpr uint8_t kShift = YModifier::Shift;

// A lock that counts its acquisitions and the allocations made while held.
class AllocationWatchingLock final : public YSynchronizer
{
public:
    // Takes no real lock and ignores its argument, so it suits single-threaded tests only.
    // Restarting the counter here drops allocations made between two holds; Unlock then adds just
    // those of the hold that ends.
    int Lock(int32_t) override
    {
        ++acquisitions;
        counter_.Restart();
        return kAcquired;
    }
    void Unlock() override { allocationsWhileHeld += counter_.GetCount(); }

    int acquisitions = 0;
    int64_t allocationsWhileHeld = 0;

private:
    AllocationCounter counter_;
};

// Counts the notifications of an event it listens to.
class NotifyCounter : public YEventTarget
{
public:
    void OnNotify(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

TEST_F(EnvelopeGraphTest, OverriddenUnitsBetweenThreeAndAHundredGiveIntegerAxes)
{
    struct Case
    {
        int32_t units;
        int32_t labels; // 0: the editor's own axis
    };
    // 3 and 100 are the inclusive limits, 2 and 101 their nearest neighbours outside. The refused
    // values come last, so they also show that the axes set for 100 are taken away again.
    for (const Case c : {Case{3, 3}, Case{100, 100}, Case{2, 0}, Case{101, 0}})
    {
        envelope_.OverrideUnitsX = c.units;
        // With 3 units in X the Y override stays 0, so that case must give a bottom axis and no
        // left one.
        envelope_.OverrideUnitsY = c.units == 3 ? 0 : c.units;
        graph_.UpdateRanges(*editor_);
        auto* x = dynamic_cast<YAxisRendererIntegers*>(editor_->GetBottomOverride());
        if (c.labels == 0)
        {
            EXPECT_EQ(x, nullptr) << c.units;
            EXPECT_EQ(editor_->GetLeftOverride(), nullptr) << c.units;
            continue;
        }
        ASSERT_NE(x, nullptr) << c.units;
        ASSERT_EQ(x->GetLabelCount(), c.labels);
        EXPECT_EQ(x->GetLabelText(0), YString("1"));
        // Labels count from 1 while indexes count from 0: with 100 units, index 99 reads "100".
        EXPECT_EQ(x->GetLabelText(c.labels - 1), YString::FromInteger(c.labels));
        EXPECT_EQ(editor_->GetLeftOverride() != nullptr, c.units == 100);
    }
    // Without a lock of its own the editor adopts the graph's.
    EXPECT_NE(editor_->GetDataLock(), nullptr);
}

TEST_F(EnvelopeGraphTest, HandlesSitOnTheCurveOrBetweenPointsThatShareAColumn)
{
    // The handle then lies at the first point's x, not between the two, and at the mean height: (0
    // + 0.8) / 2 = 0.4.
    envelope_.points[1].x = 1e-6; // closer than 1e-5 to the first point
    envelope_.points[1].y = 0.8;
    const YPointF close = graph_.GetCurvatureHandle(0);
    EXPECT_DOUBLE_EQ(close.x, 0.0);
    EXPECT_DOUBLE_EQ(close.y, 0.4);
    // A free (Bezier) handle follows cx and c.
    envelope_.points[1].x = 0.5;
    envelope_.points[1].Type = YEnvelopePointType::Bezier;
    envelope_.points[1].cx = 0.5;
    envelope_.points[1].c = -1.0;
    const YPointF free = graph_.GetCurvatureHandle(1);
    // cx runs from -1 at the left point to 1 at the right one. Here 0.5 gives weights of 0.25 and
    // 0.75 to x 0.5 and 1.0, so 0.875; c = -1 puts the handle at the left point's height, 0.8.
    EXPECT_DOUBLE_EQ(free.x, (1.5 * 1.0 + 0.5 * 0.5) / 2.0);
    EXPECT_DOUBLE_EQ(free.y, 0.8);
    // One point: no handles, only the point itself.
    YEnvelope single;
    single.AddPoint(0.5, 0.5);
    graph_.SetData(single);
    const YPoint p = Local(0.5, 0.5);
    bool left = false;
    EXPECT_EQ(graph_.HitTestPoint(p.x, p.y), 0);
    EXPECT_EQ(graph_.HitTestCurvatureHandle(p.x, p.y), -1);
    EXPECT_EQ(graph_.HitTestSmoothingHandle(p.x, p.y, left), -1);
    // The graph would otherwise go on referring to the local envelope after it is gone.
    graph_.SetData(envelope_);
}

TEST_F(EnvelopeGraphTest, AFineDragOfAHundredPixelsMovesOnePercentOfTheRange)
{
    // The range is doubled to tell a share of the range from a fixed step: one percent of 2.0 is
    // 0.02, so the point goes from 0.5 to 0.52. The last point moves along to stay at the end.
    envelope_.MaxX = 2.0;
    envelope_.points[2].x = 2.0;
    editor_->SetRangeX(0.0, 2.0);
    graph_.UpdateRanges(*editor_);
    const YPoint p = Local(0.5, 0.5);
    ASSERT_TRUE(Send(YMessageKind::LeftDown, p));
    EXPECT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::MovePoint);
    Send(YMessageKind::MouseMove, YPoint{p.x + 100, p.y}, kShift | YModifier::LeftButton);
    Send(YMessageKind::LeftUp, YPoint{p.x + 100, p.y}, kShift);
    EXPECT_NEAR(envelope_.points[1].x, 0.52, 1e-12);
    EXPECT_DOUBLE_EQ(envelope_.points[1].y, 0.5);
}

TEST_F(EnvelopeGraphTest, DraggingASelectionAgainstTheEndMovesEveryPointByTheSameClampedAmount)
{
    auto added = envelope_.points.NewRecord();
    added->x = 0.7;
    added->y = 0.2;
    // Index 2 keeps the points in ascending x: 0, 0.5, 0.7, 1.
    envelope_.points.InsertAt(2, std::move(added));
    for (int32_t i : {1, 2, 3}) // the end point is fixed in X
        envelope_.points[i].Flags |= Flags::Selected;
    const YPoint p = Local(0.7, 0.2);
    ASSERT_TRUE(Send(YMessageKind::LeftDown, p));
    EXPECT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::MoveSelection);
    // 1000 pixels is far more than the room left. The point at 0.7 can move 0.3 before it meets
    // the end, so the one at 0.5 also gets 0.3 and lands on 0.8, which keeps their distance of
    // 0.2.
    Send(YMessageKind::MouseMove, YPoint{p.x + 1000, p.y}, YModifier::LeftButton);
    Send(YMessageKind::LeftUp, YPoint{p.x + 1000, p.y});
    ASSERT_EQ(envelope_.points.Count(), 4);
    EXPECT_NEAR(envelope_.points[2].x, 1.0, 1e-9);
    EXPECT_NEAR(envelope_.points[1].x, 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(envelope_.points[3].x, 1.0);
}

TEST_F(EnvelopeGraphTest, TheWheelOverAPointChangesItsSmoothingByNotches)
{
    const YPoint p = Local(0.5, 0.5);
    // 240 is two notches of 120, and each adds 0.05 to both sides.
    ASSERT_TRUE(Send(YMessageKind::Wheel, p, 0, 240));
    EXPECT_NEAR(envelope_.points[1].SmoothX1, 0.1, 1e-12);
    EXPECT_NEAR(envelope_.points[1].SmoothX2, 0.1, 1e-12);
    // A quarter of a notch still counts as a whole one, so 0.1 becomes 0.15.
    ASSERT_TRUE(Send(YMessageKind::Wheel, p, 0, 30));
    EXPECT_NEAR(envelope_.points[1].SmoothX1, 0.15, 1e-12);
    // Ten notches down would take off 0.5; the value stops at 0 instead of going negative.
    ASSERT_TRUE(Send(YMessageKind::Wheel, p, 0, -1200));
    EXPECT_EQ(envelope_.points[1].SmoothX1, 0.0);
    // Away from every point the wheel is the editor's.
    EXPECT_FALSE(Send(YMessageKind::Wheel, Local(0.25, 0.9), 0, 120));
}

TEST_F(EnvelopeGraphTest, CtrlASelectsEverythingAndDeleteRemovesTheFreeSelectedPoints)
{
    // Nothing is selected yet, so Delete has no work and is left unhandled, as is an A without
    // Ctrl. Both must come before the Ctrl+A below.
    EXPECT_FALSE(Send(YMessageKind::KeyUp, YPoint{}, 0, 0, YKeyCode::Delete));
    EXPECT_FALSE(Send(YMessageKind::KeyUp, YPoint{}, 0, 0, 'A'));
    ASSERT_TRUE(Send(YMessageKind::KeyUp, YPoint{}, kCtrl, 0, 'A'));
    for (int32_t i = 0; i < envelope_.points.Count(); ++i)
        EXPECT_TRUE(envelope_.points[i].Flags & Flags::Selected);
    ASSERT_TRUE(Send(YMessageKind::KeyUp, YPoint{}, 0, 0, YKeyCode::Delete));
    ASSERT_EQ(envelope_.points.Count(), 2); // the end points are fixed
    // An envelope without points: Ctrl+A is still handled.
    YEnvelope empty;
    graph_.SetData(empty);
    EXPECT_TRUE(Send(YMessageKind::KeyUp, YPoint{}, kCtrl, 0, 'A'));
    graph_.SetData(envelope_);
}

TEST_F(EnvelopeGraphTest, ADoubleClickZeroesAFixedPointsSmoothingAndInsertsOnALockedOne)
{
    // An end point can't be removed, so the double click resets its smoothing and the count stays
    // at 3.
    envelope_.points[0].SmoothX1 = envelope_.points[0].SmoothX2 = 0.5;
    ASSERT_TRUE(Send(YMessageKind::LeftDoubleClick, Local(0.0, 0.0)));
    EXPECT_EQ(envelope_.points.Count(), 3);
    EXPECT_EQ(envelope_.points[0].SmoothX1, 0.0);
    EXPECT_EQ(envelope_.points[0].SmoothX2, 0.0);

    // The lock keeps the middle point from being removed, so the same gesture adds a second point
    // there. The new point is already being dragged, and the release below ends that drag.
    envelope_.points[1].Flags |= Flags::Locked;
    ASSERT_TRUE(Send(YMessageKind::LeftDoubleClick, Local(0.5, 0.5)));
    EXPECT_EQ(envelope_.points.Count(), 4);
    EXPECT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::MovePoint);
    Send(YMessageKind::LeftUp, Local(0.5, 0.5));
}

TEST_F(EnvelopeGraphTest, DoubleClicksKeepTheCountBetweenMinPointsAndMaxPoints)
{
    // With three points and a minimum of three the removal is refused; with a minimum of 0 the
    // same double click takes the middle point away.
    graph_.SetMinPoints(3);
    Send(YMessageKind::LeftDoubleClick, Local(0.5, 0.5));
    EXPECT_EQ(envelope_.points.Count(), 3);
    graph_.SetMinPoints(0);
    Send(YMessageKind::LeftDoubleClick, Local(0.5, 0.5));
    EXPECT_EQ(envelope_.points.Count(), 2);

    // Two points are left, so a maximum of 2 refuses the insertion and a maximum of 3 has room for
    // exactly one.
    graph_.SetMaxPoints(2);
    Send(YMessageKind::LeftDoubleClick, Local(0.3, 0.8));
    EXPECT_EQ(envelope_.points.Count(), 2);
    graph_.SetMaxPoints(3);
    Send(YMessageKind::LeftDoubleClick, Local(0.3, 0.8));
    Send(YMessageKind::LeftUp, Local(0.3, 0.8));
    ASSERT_EQ(envelope_.points.Count(), 3);
    // The position comes from whole pixels, hence the wide tolerance.
    EXPECT_NEAR(envelope_.points[1].x, 0.3, 0.01);
    EXPECT_NEAR(envelope_.points[1].y, 0.8, 0.01);
    // A new point takes the shape and smoothing kind of its left neighbour.
    EXPECT_EQ(envelope_.points[1].Flags, Flags::SidesLocked | Flags::Proportional);
}

TEST_F(EnvelopeGraphTest, BoxSelectionReplacesTheSelectionOrAddsToItWithShift)
{
    envelope_.points[2].Flags |= Flags::Selected;
    auto box = [&](YPoint from, YPoint to, uint8_t modifiers)
    {
        Send(YMessageKind::LeftDown, from, modifiers);
        EXPECT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::BoxSelect);
        Send(YMessageKind::MouseMove, to, modifiers | YModifier::LeftButton);
        Send(YMessageKind::LeftUp, to, modifiers);
    };
    // The box starts on an empty spot, since a press on a point would move it. It spans x 0.4 to
    // 0.6 and y 0.4 to 0.95, so it holds the middle point and leaves out the last one at x 1.
    const YPoint a = Local(0.4, 0.95), b = Local(0.6, 0.4);
    // The Shift run goes first because it needs the last point still selected; the plain run then
    // drops that point.
    box(a, b, kShift);
    EXPECT_TRUE(envelope_.points[1].Flags & Flags::Selected);
    EXPECT_TRUE(envelope_.points[2].Flags & Flags::Selected);
    box(a, b, 0);
    EXPECT_TRUE(envelope_.points[1].Flags & Flags::Selected);
    EXPECT_FALSE(envelope_.points[2].Flags & Flags::Selected);
}

TEST_F(EnvelopeGraphTest, DragsOfHandlesChangeCurvatureSmoothingAndSegments)
{
    // The curvature handle of the first segment, dragged down.
    const YPointF handle = graph_.GetCurvatureHandle(0);
    const YPoint h = Local(handle.x, handle.y);
    ASSERT_TRUE(Send(YMessageKind::LeftDown, h));
    ASSERT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::Curvature);
    Send(YMessageKind::MouseMove, YPoint{h.x, h.y + 40}, YModifier::LeftButton);
    Send(YMessageKind::LeftUp, YPoint{h.x, h.y + 40});
    EXPECT_NEAR(envelope_.points[0].c, 0.2, 1e-12);

    // The right end of the middle point's smoothing bar, dragged halfway out.
    const YPoint p = Local(0.5, 0.5);
    // Seven pixels beside the centre the press takes the bar; at the centre it would move the
    // point.
    ASSERT_TRUE(Send(YMessageKind::LeftDown, YPoint{p.x + 7, p.y}));
    ASSERT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::SmoothRight);
    // The bar reaches at most halfway to the neighbour at x 1, which is 0.75. 0.625 is half of
    // that reach: (0.625 - 0.5) / 0.25 = 0.5.
    Send(YMessageKind::MouseMove, Local(0.625, 0.5), YModifier::LeftButton);
    Send(YMessageKind::LeftUp, Local(0.625, 0.5));
    EXPECT_NEAR(envelope_.points[1].SmoothX2, 0.5, 0.02);
    EXPECT_EQ(envelope_.points[1].SmoothX1, envelope_.points[1].SmoothX2); // sides locked
}

TEST_F(EnvelopeGraphTest, CtrlStrokesDrawAndRightStrokesErase)
{
    const YPoint from = Local(0.2, 0.7);
    ASSERT_TRUE(Send(YMessageKind::LeftDown, from, kCtrl));
    for (int32_t step = 1; step <= 4; ++step)
        Send(YMessageKind::MouseMove, YPoint{from.x + 10 * step, from.y}, kCtrl | YModifier::LeftButton);
    Send(YMessageKind::LeftUp, YPoint{from.x + 40, from.y}, kCtrl);
    // Points along a straight stroke collapse to its ends.
    ASSERT_GE(envelope_.points.Count(), 5);
    for (int32_t i = 1; i + 1 < envelope_.points.Count(); ++i)
    {
        // Leaves out the original middle point at x 0.5, which the stroke didn't draw.
        if (envelope_.points[i].x < 0.45)
        {
            EXPECT_NEAR(envelope_.points[i].y, 0.7, 0.01);
        }
    }
    const int32_t drawn = envelope_.points.Count();
    // The press and four moves visit five positions. Keeping each would give 3 + 5 = 8 points, so
    // fewer than 8 proves that some collapsed, while the two ends of the stroke account for the
    // minimum of 5.
    EXPECT_LT(drawn, 3 + 5);

    ASSERT_TRUE(Send(YMessageKind::RightDown, from, kCtrl));
    // One move crosses the whole stroke, so the points between two mouse positions must go too,
    // not just those under the mouse. The three original points remain.
    Send(YMessageKind::MouseMove, YPoint{from.x + 45, from.y}, kCtrl | YModifier::RightButton);
    EXPECT_EQ(envelope_.points.Count(), 3);
    EXPECT_FALSE(Send(YMessageKind::RightDown, from));
}

TEST_F(EnvelopeGraphTest, CursorsFollowWhatLiesUnderTheMouse)
{
    EXPECT_EQ(graph_.GetCursorAt(*editor_, Local(0.5, 0.5)), YStdCursor::Move);
    const YPointF handle = graph_.GetCurvatureHandle(0);
    EXPECT_EQ(graph_.GetCursorAt(*editor_, Local(handle.x, handle.y)), YStdCursor::Link);
    EXPECT_EQ(graph_.GetCursorAt(*editor_, Local(0.25, 0.95)), YStdCursor::Arrow);
    // The same empty spot is asked again, so only the drawing mode can change the cursor.
    envelope_.DrawingMode = true;
    EXPECT_EQ(graph_.GetCursorAt(*editor_, Local(0.25, 0.95)), YStdCursor::Pen);
}

TEST_F(EnvelopeGraphTest, EditsHoldTheLockOnlyForCopiesAndNotifyOwners)
{
    AllocationWatchingLock lock;
    graph_.SetLock(&lock);
    NotifyCounter owner;
    graph_.GetNotifyEvent().AddHandler(&owner, &NotifyCounter::OnNotify);
    const YPoint p = Local(0.5, 0.5);
    Send(YMessageKind::LeftDown, p);
    Send(YMessageKind::MouseMove, YPoint{p.x + 20, p.y - 20}, YModifier::LeftButton);
    Send(YMessageKind::LeftUp, YPoint{p.x + 20, p.y - 20});
    // The clicks run from x 0.02 to 0.875 in steps of 0.045, far enough apart to insert points
    // instead of removing earlier ones. Growing the point list is where an allocation under the
    // lock would show up.
    for (int32_t i = 0; i < 20; ++i)
        Send(YMessageKind::LeftDoubleClick, Local(0.02 + 0.045 * i, 0.9));
    Send(YMessageKind::LeftUp, Local(0.9, 0.9));
    EXPECT_GT(envelope_.points.Count(), 20);
    // Painting is included before the counts are read, so its use of the lock is watched as well.
    editor_->Repaint();
    Repaint();
    // Without this check, a graph that never took the lock would pass the next one.
    EXPECT_GT(lock.acquisitions, 0);
    EXPECT_EQ(lock.allocationsWhileHeld, 0);
    EXPECT_GT(owner.count, 0);
    // The lock is a local, so the graph must let go of it before the test returns.
    graph_.SetLock(nullptr);
}

TEST_F(EnvelopeGraphTest, AClickThatChangesNothingNotifiesNobody)
{
    NotifyCounter owner;
    graph_.GetNotifyEvent().AddHandler(&owner, &NotifyCounter::OnNotify);
    // One click hits a point, the other an empty spot; a press and release without a move must
    // count as no edit in both cases.
    for (const YPoint p : {Local(0.5, 0.5), Local(0.25, 0.9)})
    {
        Send(YMessageKind::LeftDown, p);
        Send(YMessageKind::LeftUp, p);
    }
    EXPECT_EQ(owner.count, 0);
    // Without immediate notification a drag notifies once, at the release.
    graph_.SetGraphFlag(YEnvelopeGraphFlag::ImmediateNotify, false);
    const YPoint p = Local(0.5, 0.5);
    Send(YMessageKind::LeftDown, p);
    for (int32_t step = 1; step <= 3; ++step)
        Send(YMessageKind::MouseMove, YPoint{p.x, p.y - 5 * step}, YModifier::LeftButton);
    EXPECT_EQ(owner.count, 0);
    // The release is at the last move's position, so the single notification stands for the three
    // moves before it.
    EXPECT_TRUE(Send(YMessageKind::LeftUp, YPoint{p.x, p.y - 15}));
    EXPECT_EQ(owner.count, 1);
}

TEST_F(EnvelopeGraphTest, StateAndHelpGoThroughTheEnvelope)
{
    YXMLItem state("graph0");
    EXPECT_TRUE(graph_.SaveState(state));
    YEnvelope other;
    // Loading after the switch shows that the state goes into the envelope bound at that time,
    // here one that started without points.
    graph_.SetData(other);
    graph_.LoadState(state);
    ASSERT_EQ(other.points.Count(), 3);
    EXPECT_DOUBLE_EQ(other.points[1].x, 0.5);
    graph_.SetData(envelope_);

    YXMLItem help("help");
    graph_.SaveHelpToXML(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", YString()), YString("Envelope graph"));
    EXPECT_EQ(help.SubItems().Count(), 6);
    graph_.SetEditable(false);
    // A fresh item is used so that the six entries written above can't be counted here.
    YXMLItem none("help");
    graph_.SaveHelpToXML(none);
    EXPECT_EQ(none.SubItems().Count(), 0);
}
} // namespace
