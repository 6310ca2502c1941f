/*
 * Checks the equalizer's response curve, its complex division, the frequency marker and the listen
 * graph against hand-computed values. The fixture starts with all bands disabled, so a test sees
 * just the peaks it adds; PeakAtOneKilohertz changes a band and redesigns the filters, then the
 * curve is read as decibels or as painted points. The marker and listen tests feed mouse messages
 * to a graph attached to a fake host and look at the value or processor state that the drag
 * changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/core/YEventTarget.h"
#include "framework/core/YException.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/dsp/YEqualizerResponse.h"
#include "gui/control/YControlMessage.h"
#include "gui/drawing/YBitmap.h"
#include "gui/equalizer/YEqualizerAutoListenGraph.h"
#include "gui/equalizer/YEqualizerShapeGraph.h"
#include "gui/equalizer/YLineGraphVerticalLogFrequency.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/gui/graphs/GraphTestSupport.h"

namespace
{
using Eq = YEqualizerBase;

// Modifiers default to none, which is how the listen test sends its plain press.
YControlMessage ResponseMessage(YMessageKind kind, YPoint at, uint8_t modifiers = 0)
{
    YControlMessage message;
    message.kind = kind;
    message.x = at.x;
    message.y = at.y;
    message.modifiers = modifiers;
    return message;
}

class ResponseGraphTest : public ::testing::Test
{
protected:
    // The 320 by 260 target and its clip enclose the host's graph area, so the curve is painted
    // across its full width.
    ResponseGraphTest()
    {
        for (int32_t i = 0; i < Eq::kBandCount; ++i)
            eq_.GetBand(i).Enabled = false;
        eq_.InitProcessing(48000.0, 1.0);
        host_.Attach(shape_);
        target_.SetSize(320, 260);
        drawer_.SetTarget(&target_);
        drawer_.SetClipRect(YRect{0, 0, 319, 259});
    }

    // The band as a peak of the gain at 1 kHz with Q 0.7071.
    void PeakAtOneKilohertz(int32_t band, double gain)
    {
        Eq::BandPoint& b = eq_.GetBand(band);
        // Resetting first drops whatever an earlier call left in the band, so a test can set the
        // same band twice.
        b = Eq::BandPoint();
        b.X = 3.0;
        b.Y = gain;
        b.Enabled = true;
        eq_.UpdateFilters();
    }
    // Rows grow downwards, so the highest point of the curve is the smallest y.
    double HighestPointY()
    {
        shape_.Paint(host_, drawer_);
        double top = 1e9;
        for (int32_t i = 0; i < shape_.GetPoints().Count(); ++i)
            top = std::min(top, shape_.GetPoints()[i].y);
        return top;
    }

    // Order matters: the shape refers to eq_ and is attached to host_, and members are destroyed
    // in reverse, so both outlive it.
    YEqualizerProcessor eq_;
    FakeGraphHost host_{YRect{10, 10, 310, 250}};
    YEqualizerShapeGraph shape_{eq_};
    YBitmap target_;
    YDrawerToYBitmap drawer_;
};

TEST_F(ResponseGraphTest, FlatEqualiserDrawsTheZeroRow)
{
    shape_.Paint(host_, drawer_);
    // One point per pixel column, with both edges included: 310 - 10 + 1 = 301.
    ASSERT_EQ(shape_.GetPoints().Count(), 301);
    for (int32_t i = 0; i < shape_.GetPoints().Count(); ++i)
        ASSERT_EQ(shape_.GetPoints()[i].y, shape_.PixelY(0.0));
}

TEST_F(ResponseGraphTest, PeakReachesItsGainAndLoudPeaksClampAtTheTop)
{
    PeakAtOneKilohertz(3, 12.0);
    shape_.TakeSnapshot();
    EXPECT_NEAR(shape_.ComputeResponse(3.0), 12.0, 1e-6);
    // The tolerance is needed because a pixel column need not fall exactly on 1 kHz, so the
    // painted top may lie slightly below the peak.
    EXPECT_NEAR(HighestPointY(), shape_.PixelY(12.0), 0.05);

    PeakAtOneKilohertz(3, 30.0);
    // No snapshot is taken by hand here, so the paint itself has to pick up the new gain. 30 dB
    // exceeds the 24 dB range and lands on the top row.
    EXPECT_EQ(HighestPointY(), shape_.PixelY(24.0));
}

TEST_F(ResponseGraphTest, IdenticalPeaksMultiply)
{
    PeakAtOneKilohertz(1, 6.0);
    PeakAtOneKilohertz(2, 6.0);
    shape_.TakeSnapshot();
    // Filters in series multiply their gains, which adds their decibels: 6 + 6 = 12.
    EXPECT_NEAR(shape_.ComputeResponse(3.0), 12.0, 1e-6);
}

TEST(EqualizerResponseTest, DivideComplexBySmithsMethod)
{
    // The divisors cover a larger imaginary part, a larger real part, a zero real part, and parts
    // so small that their squares underflow to 0. The first case gives (3 + 8) / 25 = 0.44 and (6
    // - 4) / 25 = 0.08.
    const std::complex<double> cases[][2] = {
        {{1, 2}, {3, 4}}, {{1, 2}, {4, 3}}, {{-5, 0.5}, {0, 2}}, {{1, 0}, {1e-300, 1e-300}}};
    for (const auto& c : cases)
    {
        const std::complex<double> q = DivideComplex(c[0], c[1]);
        const std::complex<double> expected = c[0] / c[1];
        // The tolerance scales with the result, since the last quotient is about 1e300 in size.
        EXPECT_NEAR(q.real(), expected.real(), 1e-12 * std::abs(expected));
        EXPECT_NEAR(q.imag(), expected.imag(), 1e-12 * std::abs(expected));
    }
    EXPECT_THROW(DivideComplex(1.0, 0.0), YException);
}

TEST(EqualizerMarkerTest, LogFrequencyPositionsAndDragStopsAtTheEnd)
{
    FakeGraphHost host(YRect{0, 0, 300, 100}); // outlives the graph
    YLineGraphVerticalLogFrequency marker;
    // The axis starts at log10(20) = 1.30103 and spans three decades, so 1 kHz sits at 1.69897 / 3
    // = 0.5663.
    EXPECT_NEAR(marker.ValueToPosition(3.0), (3.0 - 1.3010299956639813) / 3.0, 1e-12);
    EXPECT_NEAR(marker.ValueToPosition(3.0), 0.5663, 1e-4);
    EXPECT_EQ(marker.PositionToValue(2.0), Eq::kMaxX);

    double frequency = 3.0;
    marker.SetValue(&frequency);
    host.Attach(marker);
    int changes = 0;
    struct Counter : YEventTarget
    {
        int* count;
        void OnChange(const YOnNotifyParams&) { ++*count; }
    } counter;
    counter.count = &changes;
    marker.OnChange().AddHandler(&counter, &Counter::OnChange);
    const YPoint line{marker.LineColumn(), 50};
    // A press two pixels beside the line still grabs it.
    ASSERT_TRUE(marker.ProcessMessage(host, ResponseMessage(YMessageKind::LeftDown, YPoint{line.x + 2, 50})));
    ASSERT_TRUE(marker.ProcessMessage(host, ResponseMessage(YMessageKind::MouseMove, YPoint{900, 50})));
    EXPECT_EQ(frequency, Eq::kMaxX);
    // The press and the move together notify once.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(marker.ProcessMessage(host, ResponseMessage(YMessageKind::LeftUp, YPoint{900, 50})));
    // The line now stands at the right end, so a press at x 10 misses it and is not handled.
    EXPECT_FALSE(marker.ProcessMessage(host, ResponseMessage(YMessageKind::LeftDown, YPoint{10, 50})));
}

TEST(EqualizerAutoListenTest, ShiftPressListensToARegionUntilRelease)
{
    YEqualizerProcessor eq;
    eq.InitProcessing(48000.0, 1.0);
    FakeGraphHost host(YRect{0, 0, 300, 200});
    YEqualizerAutoListenGraph listen(eq);
    host.Attach(listen);
    EXPECT_FALSE(listen.ProcessMessage(host, ResponseMessage(YMessageKind::LeftDown, YPoint{150, 100})));
    ASSERT_TRUE(listen.ProcessMessage(host, ResponseMessage(YMessageKind::LeftDown, YPoint{150, 0}, YModifier::Shift)));
    EXPECT_TRUE(eq.listen.regionListen);
    // Column 150 of 300 is half of the three decades, 1.5 above the start: 20 Hz * 10^1.5 = 632.5
    // Hz.
    EXPECT_NEAR(eq.listen.regionFrequency, std::pow(10.0, Eq::kMinX + 1.5), 1e-9);
    EXPECT_NEAR(eq.listen.regionFrequency, 632.5, 0.1);
    // The height sets the width of the region: 1 at the top row and 0 at the bottom row, as the
    // move below shows.
    EXPECT_EQ(eq.listen.regionWidth, 1.0);
    ASSERT_TRUE(listen.ProcessMessage(host, ResponseMessage(YMessageKind::MouseMove, YPoint{150, 200})));
    EXPECT_EQ(eq.listen.regionWidth, 0.0);
    ASSERT_TRUE(listen.ProcessMessage(host, ResponseMessage(YMessageKind::LeftUp, YPoint{150, 200})));
    EXPECT_FALSE(eq.listen.regionListen);
}
} // namespace
