/*
 * Tests the viewer that draws a signal generator's waveform and lets the mouse shift a phase
 * value. The table test checks the interpolation by itself. The fixture tests then look at the
 * recorded drawing calls, or inject mouse messages and watch both the phase variable and the
 * counter on the phase event. That variable belongs to the fixture and takes part only after
 * SetPhaseTarget; without it the viewer behaves like an ordinary control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/dsp/YSignalGenerator.h"
#include "gui/graphs/editors/YSignalGeneratorViewer.h"
#include "tests/gui/graphs/RecordingDrawer.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
constexpr int32_t kViewerTableSize = YSignalGeneratorSettings::kTableSize;

class ViewerPhaseCounter : public YEventTarget
{
public:
    void OnPhase(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

// A viewer of a sine generator at (20, 20), 101 × 61 pixels.
class SignalGeneratorViewerTest : public WidgetWindowTest
{
protected:
    SignalGeneratorViewerTest()
    {
        // The buffers are prepared before the viewer is made on the generator, so there is a
        // waveform to draw from the first paint.
        generator_.PrepareBuffers();
        viewer_ = &root_->Make<YSignalGeneratorViewer>("Viewer", &generator_);
        Place(YSize{101, 61});
        viewer_->GetPhaseEvent().AddHandler(&phases_, &ViewerPhaseCounter::OnPhase);
    }
    void Place(YSize size)
    {
        // Both automatic size flags go off first, so that the exact sizes the tests depend on are
        // not replaced by computed ones.
        viewer_->EditFlags().automaticSize = false;
        viewer_->EditFlags().autoDetectMinimalSize = false;
        viewer_->SetPosition(YPoint{20, 20});
        viewer_->SetSizeValue(size);
    }
    // Turns viewer coordinates into those of the root window by adding the viewer's position.
    // GetCursorAt takes viewer coordinates and is called without it.
    YPoint At(int32_t x, int32_t y) const { return YPoint{20 + x, 20 + y}; }
    void Wheel(int32_t delta)
    {
        system_->InjectWheel(*root_, At(50, 30), delta);
        system_->ProcessEvents();
    }

    YSignalGenerator generator_;
    YSignalGeneratorViewer* viewer_ = nullptr;
    ViewerPhaseCounter phases_;
    double phase_ = 0.0;
};

TEST(SignalGeneratorViewerTable, TheLastPointInterpolatesTowardsTheFirst)
{
    // Exactly one period, no guard points: a read past the end would be caught by the sanitizers.
    std::vector<float> table(size_t(kViewerTableSize), 0.0f);
    table[0] = -1.0f;
    table[kViewerTableSize - 1] = 1.0f;
    table[1] = 0.5f;
    // Halfway from the last value 1 to the first value -1 gives 0; three quarters of the way gives
    // 0.25 * 1 - 0.75 * 1 = -0.5. The final case lies a whole period further on and wraps to index
    // 1.
    EXPECT_FLOAT_EQ(InterpolatePeriodicTable(table.data(), kViewerTableSize, kViewerTableSize - 1 + 0.5), 0.0f);
    EXPECT_FLOAT_EQ(InterpolatePeriodicTable(table.data(), kViewerTableSize, kViewerTableSize - 1 + 0.75), -0.5f);
    EXPECT_FLOAT_EQ(InterpolatePeriodicTable(table.data(), kViewerTableSize, 0.5), -0.25f);
    EXPECT_FLOAT_EQ(InterpolatePeriodicTable(table.data(), kViewerTableSize, kViewerTableSize + 1.0), 0.5f);
}

TEST_F(SignalGeneratorViewerTest, TheCurveSpansTheInsetAreaAroundTheCentreRow)
{
    Show();
    RecordingDrawer drawer;
    viewer_->Paint(drawer);
    ASSERT_EQ(drawer.calls.size(), 2u);
    const RecordingDrawer::Call& fill = drawer.calls[0];
    const RecordingDrawer::Call& curve = drawer.calls[1];
    EXPECT_EQ(fill.kind, "fill");
    EXPECT_EQ(fill.value, 30); // (0 + 60) / 2
    EXPECT_EQ(fill.color.a, 100);
    EXPECT_EQ(curve.kind, "polyline");
    EXPECT_EQ(curve.color.a, 200);
    EXPECT_EQ(curve.value, 3);
    // W = 100 − 9 columns from x = 5; h = 25: +1 at row 5, −1 at row 55.
    ASSERT_EQ(curve.points.size(), 91u);
    EXPECT_EQ(curve.points.front().x, 5.0);
    EXPECT_EQ(curve.points.back().x, 95.0);
    // Both start outside the drawn range, so the first point replaces them.
    double top = 1e9;
    double bottom = -1e9;
    for (const YPointF& point : curve.points)
    {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    EXPECT_NEAR(top, 5.0, 0.05);
    EXPECT_NEAR(bottom, 55.0, 0.05);
    EXPECT_NEAR(curve.points.front().y, 30.0, 0.05); // the sine starts at 0
}

TEST_F(SignalGeneratorViewerTest, TooSmallAViewerShowsOnlyTheCentreLine)
{
    // Each size is one pixel short in one direction: a width of 10 leaves 9 - 9 = 0 columns. The
    // 11 x 12 viewer below is the smallest that draws the curve.
    for (YSize size : {YSize{10, 61}, YSize{101, 11}})
    {
        Place(size);
        RecordingDrawer drawer;
        viewer_->Paint(drawer);
        EXPECT_TRUE(drawer.calls.empty()) << size.width << " x " << size.height;
    }
    Place(YSize{11, 12});
    RecordingDrawer drawer;
    viewer_->Paint(drawer);
    EXPECT_EQ(drawer.calls.size(), 2u);
}

TEST_F(SignalGeneratorViewerTest, DraggingByTheWidthMovesTheTargetByOneAndStopsAtTheEnd)
{
    viewer_->SetPhaseTarget(&phase_);
    Show();
    Mouse(YMessageKind::LeftDown, At(30, 30));
    EXPECT_TRUE(viewer_->IsDragging());
    YCursor* cursor = nullptr;
    EXPECT_EQ(viewer_->GetCursorAt(YPoint{30, 30}, cursor), YStdCursor::Hollow);
    // A move of 101 pixels is the viewer's full width and adds exactly 1.
    Mouse(YMessageKind::MouseMove, At(30 + 101, 30));
    EXPECT_DOUBLE_EQ(phase_, 1.0);
    // The pointer went back to where the drag began.
    EXPECT_EQ(viewer_->GetMousePositionInControl(), (YPoint{30, 30}));
    // Because the pointer was put back to 30, this counts as 50 pixels to the right. The phase is
    // already at its end and stays there, but the event still fires.
    Mouse(YMessageKind::MouseMove, At(80, 30));
    EXPECT_DOUBLE_EQ(phase_, 1.0);
    // Again measured from 30, so the phase falls by 30/101 to about 0.703. The surplus of the
    // clamped move was not kept, or the phase would have stayed higher.
    Mouse(YMessageKind::MouseMove, At(0, 30));
    EXPECT_NEAR(phase_, 1.0 - 30.0 / 101.0, 1e-12);
    EXPECT_EQ(phases_.count, 3);
    Mouse(YMessageKind::LeftUp, At(30, 30));
    EXPECT_FALSE(viewer_->IsDragging());
    // After the release a move must change nothing, so the count stays at the three drag moves.
    Mouse(YMessageKind::MouseMove, At(60, 30));
    EXPECT_EQ(phases_.count, 3);
}

TEST_F(SignalGeneratorViewerTest, TheWheelStepsByNotchesAndADoubleClickResets)
{
    viewer_->SetPhaseTarget(&phase_);
    Show();
    NotifyCounter changes;
    changes.Watch(viewer_->GetChangeEvent());
    const struct
    {
        // A notch is 120 and is worth 0.01. Amounts below a notch count as a whole one in their
        // direction: 60 gives 0.01 and -30 gives -0.01. The phase runs through 0.02, 0.03, 0.02
        // and -0.01, so the wheel may take it below 0.
        int32_t delta;
        double change;
    } cases[] = {{240, 0.02}, {60, 0.01}, {-30, -0.01}, {-360, -0.03}};
    for (const auto& c : cases)
    {
        const double before = phase_;
        Wheel(c.delta);
        EXPECT_NEAR(phase_ - before, c.change, 1e-12) << c.delta;
    }
    EXPECT_EQ(phases_.count, 4);
    EXPECT_EQ(changes.count, 4);
    Mouse(YMessageKind::LeftDoubleClick, At(50, 30));
    EXPECT_EQ(phase_, 0.0);
    EXPECT_EQ(phases_.count, 5);
}

TEST_F(SignalGeneratorViewerTest, WithoutATargetTheMouseReachesTheBaseAndARightClickStillFires)
{
    Show();
    ClickRecorder clicks;
    clicks.Watch(*viewer_);
    YCursor* cursor = nullptr;
    // The cursor tells the states apart: an arrow without a target, a left-right arrow with one,
    // and the hollow cursor during a drag.
    EXPECT_EQ(viewer_->GetCursorAt(YPoint{30, 30}, cursor), YStdCursor::Arrow);
    Mouse(YMessageKind::LeftDown, At(30, 30));
    Mouse(YMessageKind::LeftUp, At(30, 30));
    EXPECT_FALSE(viewer_->IsDragging());
    Wheel(120);
    Mouse(YMessageKind::RightDown, At(30, 30));
    Mouse(YMessageKind::RightUp, At(30, 30));
    Deliver();
    ASSERT_EQ(clicks.clicks.size(), 2u);
    // The left click arrives as event 1 and the right click as event 2. The wheel turn between
    // them adds no click and moves no phase.
    EXPECT_EQ(clicks.clicks[0].event, 1);
    EXPECT_EQ(clicks.clicks[1].event, 2);
    EXPECT_EQ(phases_.count, 0);

    viewer_->SetPhaseTarget(&phase_);
    EXPECT_EQ(viewer_->GetCursorAt(YPoint{30, 30}, cursor), YStdCursor::ArrowLR);
    // With a target set, the right button still makes a click and leaves the phase alone; only the
    // left button drags.
    Mouse(YMessageKind::RightDown, At(30, 30));
    Mouse(YMessageKind::RightUp, At(30, 30));
    Deliver();
    EXPECT_EQ(clicks.clicks.size(), 3u);
    EXPECT_EQ(phase_, 0.0);
}
} // namespace
