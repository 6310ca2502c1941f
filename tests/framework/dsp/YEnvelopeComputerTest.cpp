// The envelope computer and its segment shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/dsp/YEnvelopeItems.h"

namespace
{
using C = YEnvelopeComputer;

// Passes 0 as the flags, so a point has no locked sides and no fixed axis unless a test sets them.
// Type and c belong to the segment that starts at the point; with c and cx both 0 that segment is
// straight.
YEnvelopePoint& Add(YEnvelope& envelope, double x, double y, YEnvelopePointType type = YEnvelopePointType::FourthOrder,
                    double c = 0.0)
{
    YEnvelopePoint& point = envelope.AddPoint(x, y, 0);
    point.Type = type;
    point.c = c;
    return point;
}

TEST(EnvelopeComputer, EvaluatesStraightSegmentsAndTheEnds)
{
    YEnvelope envelope;
    Add(envelope, 0.2, 0.3);
    Add(envelope, 0.8, 0.9);
    YEnvelopeComputer computer(envelope);
    EXPECT_EQ(computer.GetValue(0.0), 0.3);
    EXPECT_EQ(computer.GetValue(0.1999), 0.3);
    EXPECT_NEAR(computer.GetValue(0.5), 0.6, 1e-15);
    EXPECT_EQ(computer.GetValue(0.8), 0.9);
    EXPECT_EQ(computer.GetValue(1e300), 0.9);
    // An infinite position has to end the search at the last item like any other position beyond
    // the last point.
    EXPECT_EQ(computer.GetValue(INFINITY), 0.9);

    // Without Seek the cache never moves back.
    YEnvelopeComputer forward(envelope);
    forward.GetValue(0.9);
    // The call at 0.9 moved the cache to the last item, so 0.3 is answered from there. Callers
    // that go back must call Seek first, as sought does: 0.3 + (0.1 / 0.6) * 0.6 = 0.4.
    EXPECT_EQ(forward.GetValue(0.3), 0.9);
    YEnvelopeComputer sought(envelope);
    sought.GetValue(0.9);
    sought.Seek(0.3);
    EXPECT_NEAR(sought.GetValue(0.3), 0.4, 1e-15);

    YEnvelope none;
    none.MinY = -1.0;
    none.MaxY = 3.0;
    // Without points the value is the middle of the range: (-1 + 3) / 2 = 1. A single point gives
    // its own y everywhere.
    EXPECT_EQ(YEnvelopeComputer(none).GetValue(0.5), 1.0);
    Add(none, 0.4, 0.7);
    EXPECT_EQ(none.GetValueAt(0.9), 0.7);
}

TEST(EnvelopeComputer, ZeroFromIsTheFirstTrailingZero)
{
    YEnvelope envelope;
    Add(envelope, 0.0, 0.0);
    Add(envelope, 0.3, 1.0);
    Add(envelope, 0.6, 0.0);
    Add(envelope, 1.0, 0.0);
    // The zero at 0.0 does not count because the curve rises again after it. The run that lasts to
    // the end begins at 0.6; once the last point is 0.5 there is no such run.
    EXPECT_EQ(YEnvelopeComputer(envelope).GetZeroFrom(), 0.6);
    envelope.points[3].y = 0.5;
    EXPECT_EQ(YEnvelopeComputer(envelope).GetZeroFrom(), YEnvelopeComputer::kEndOfAxis);
}

TEST(EnvelopeComputer, UnknownShapesThrowAndLeaveAUsableComputer)
{
    YEnvelope envelope;
    Add(envelope, 0.0, 0.0, YEnvelopePointType(12), 0.5);
    Add(envelope, 1.0, 1.0);
    try
    {
        YEnvelopeComputer computer(envelope);
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "Invalid control point type.");
    }
    YEnvelopeComputer computer;
    // Building into an existing computer throws as the constructor does, but the object lives on
    // and must still answer GetValue afterwards.
    EXPECT_THROW(BuildEnvelopeComputer(computer, envelope), YException);
    EXPECT_EQ(computer.GetValue(0.5), 0.5);

    envelope.points[0].c = 0.0; // a straight segment needs no shape
    EXPECT_EQ(YEnvelopeComputer(envelope).GetValue(0.5), 0.5);
}

TEST(EnvelopeComputer, SmoothSecantsTakeTheMeanSlopeAtAMaximumOnly)
{
    YEnvelope envelope;
    Add(envelope, 0.0, 0.0, YEnvelopePointType::SmoothSecants);
    Add(envelope, 0.5, 1.0, YEnvelopePointType::SmoothSecants);
    Add(envelope, 1.0, 0.5, YEnvelopePointType::SmoothSecants);
    YEnvelopeComputer computer(envelope);
    // Item 0 covers the stretch before the first point, even when that point is at 0.0, so the
    // segments start at item 1. Their secant slopes are 1 / 0.5 = 2 and -0.5 / 0.5 = -1.
    const C::Item& first = computer.GetItem(1);
    const C::Item& second = computer.GetItem(2);
    EXPECT_NEAR(first.GetSlopeRight(0.0), 0.0, 1e-6);              // the first segment starts flat
    EXPECT_NEAR(first.GetSlopeLeft(0.5), (2.0 - 1.0) / 2.0, 1e-6); // the maximum: mean of 2 and -1
    EXPECT_NEAR(second.GetSlopeLeft(1.0), 0.0, 1e-6);              // the last segment ends flat

    envelope.points[1].y = -1.0; // a minimum gets a flat tangent
    YEnvelopeComputer valley(envelope);
    EXPECT_NEAR(valley.GetItem(1).GetSlopeLeft(0.5), 0.0, 1e-6);
}

TEST(EnvelopeComputer, SmoothedCornerBetweenLinesIsABezierThroughTheCorner)
{
    YEnvelope envelope;
    Add(envelope, 0.0, 0.0);
    YEnvelopePoint& corner = Add(envelope, 0.5, 1.0);
    corner.Flags = YEnvelopePointFlags::SidesLocked | YEnvelopePointFlags::Proportional;
    // Proportional smoothing of 1.0 reaches half way along the neighbouring segment: half of 0.5
    // is 0.25, so the curve starts at 0.25. With the sides locked the right side follows and ends
    // at 0.75. The five items are the two ends, two lines and the curve.
    corner.SmoothX1 = 1.0;
    Add(envelope, 1.0, 0.0);
    YEnvelopeComputer computer(envelope);
    ASSERT_EQ(computer.GetItemCount(), 5);
    // The quadratic Bezier from (0.25, 0.5) through (0.5, 1) to (0.75, 0.5)
    // peaks at 0.75 in the middle.
    EXPECT_NEAR(computer.GetValue(0.2), 0.4, 1e-12);
    EXPECT_NEAR(computer.GetValue(0.5), 0.75, 1e-12);
    EXPECT_NEAR(computer.GetValue(0.8), 0.4, 1e-12);
    EXPECT_NE(dynamic_cast<const C::ItemBezier*>(&computer.GetItem(2)), nullptr);
    EXPECT_EQ(computer.GetItem(1).end, 0.25);
}

TEST(EnvelopeComputer, BlockRenderingFollowsTheItems)
{
    YEnvelope envelope;
    Add(envelope, 0.0, 0.0);
    Add(envelope, 0.1, 1.0);
    Add(envelope, 0.1, 2.0); // zero width: a jump at 0.1
    Add(envelope, 0.2, 2.0);
    Add(envelope, 0.6, 0.0, YEnvelopePointType::Stairs, 0.25);
    Add(envelope, 1.0, 1.0);
    YEnvelopeComputer computer(envelope);
    // Kept apart from the computer that renders, since each one has its own cache that only moves
    // forward and a shared one would already stand at the end.
    YEnvelopeComputer single(envelope);
    std::vector<double> doubles(25);
    std::vector<float> floats(25);
    // Positions off the item ends, where a rounding step would decide.
    computer.RenderBlock(doubles.data(), 25, 0.01, 0.04);
    YEnvelopeComputer floatComputer(envelope);
    floatComputer.RenderBlockFloats(floats.data(), 25, 0.01, 0.04);
    for (int j = 0; j < 25; ++j)
    {
        const double x = 0.01 + j * 0.04;
        const double expected = single.GetValue(x);
        EXPECT_NEAR(doubles[size_t(j)], expected, 1e-12) << x;
        EXPECT_NEAR(floats[size_t(j)], expected, 1e-6) << x;
    }
    EXPECT_EQ(doubles[3], 2.0);   // 0.13: from 0.1 on, the later point's segment
    EXPECT_EQ(doubles[15], 0.0);  // 0.61: the first stair from 0.6
    // A c of 0.25 makes four stairs between 0.6 and 1.0, each 0.1 wide and 0.25 high. 0.73 falls
    // on the second, at 0.25; positions from 0.9 on fall on the fourth, at 0.75.
    EXPECT_EQ(doubles[18], 0.25); // 0.73

    // A block that starts beyond the short items skips them.
    double tail[3];
    YEnvelopeComputer late(envelope);
    late.RenderBlock(tail, 3, 0.9, 0.04);
    EXPECT_EQ(std::vector<double>(tail, tail + 3), (std::vector<double>{0.75, 0.75, 0.75}));
}

// Every shape, built from one segment: single values, double and float
// rendering agree.
struct ShapeCase
{
    const char* name;
    std::unique_ptr<C::Item> item;
};

std::vector<ShapeCase> AllShapes()
{
    const YEnvelopeSegment s{0.0, 0.0, 1.0, 1.0, 0.25, 0.0};
    // Starts after 0, begins below zero and has both c and cx set, so that a renderer which drops
    // an offset or one of the bends disagrees with GetValue.
    const YEnvelopeSegment bent{0.1, -0.5, 0.9, 0.7, -0.6, 0.3};
    std::vector<ShapeCase> shapes;
    shapes.push_back({"constant", std::make_unique<C::ItemConstant>(1.0, 0.3)});
    shapes.push_back({"linear", std::make_unique<C::ItemLinear>(bent)});
    shapes.push_back({"quadratic", std::make_unique<C::ItemQuadratic>(bent)});
    shapes.push_back({"fourth order", std::make_unique<C::ItemFourthOrder>(bent)});
    shapes.push_back({"exponencial", std::make_unique<C::ItemExponencial>(bent)});
    shapes.push_back({"bezier", std::make_unique<C::ItemBezier>(bent)});
    shapes.push_back({"double", std::make_unique<C::ItemDouble>(bent)});
    shapes.push_back(
        {"cubic", std::make_unique<C::ItemCubic>(1.0, SetCubicThroughPoints(0.0, 0.0, 2.0, 1.0, 1.0, -1.0))});
    shapes.push_back({"stairs", std::make_unique<C::ItemStairs>(s)});
    shapes.push_back({"pulses", std::make_unique<C::ItemPulses>(s)});
    shapes.push_back({"saw", std::make_unique<C::ItemSaw>(s)});
    shapes.push_back({"triangles", std::make_unique<C::ItemTriangles>(s)});
    shapes.push_back({"sines", std::make_unique<C::ItemSines>(s)});
    return shapes;
}

TEST(EnvelopeShapes, RenderingAgreesWithSingleValues)
{
    const std::vector<ShapeCase> shapes = AllShapes();
    ASSERT_EQ(shapes.size(), 13u);
    for (const double step : {1.0 / 8, 1.0 / 64, 0.01, 1.0 / 3000})
        for (const ShapeCase& shape : shapes)
        {
            // Truncation keeps every position below 1.0. The bent segment spans only 0.1 to 0.9,
            // so agreement is also required on either side of a segment.
            const int count = int(1.0 / step);
            std::vector<double> doubles(static_cast<size_t>(count));
            std::vector<float> floats(static_cast<size_t>(count));
            shape.item->RenderDoubles(doubles.data(), count, 0.0, step);
            shape.item->RenderFloats(floats.data(), count, 0.0, step);
            const std::unique_ptr<C::Item> clone = shape.item->Clone();
            for (int j = 0; j < count; ++j)
            {
                // The comparisons are exact, so rendering must arrive at the same position as this
                // product. With a step such as 0.01, a running sum would drift away from it.
                const double x = 0.0 + double(j) * step;
                const double value = shape.item->GetValue(x);
                ASSERT_EQ(doubles[size_t(j)], value) << shape.name << " at " << x;
                ASSERT_EQ(floats[size_t(j)], float(value)) << shape.name << " at " << x;
                ASSERT_EQ(clone->GetValue(x), value) << shape.name;
            }
        }
}

TEST(EnvelopeShapes, RepeatingShapes)
{
    // The count of repeats is 64 * c * c, rounded: 64 * 0.0625 = 4 here, and the square root of 3
    // / 64 below gives 3.
    const YEnvelopeSegment up{0.0, 0.0, 1.0, 1.0, 0.25, 0.0}; // n = 4
    double stairs[4];
    C::ItemStairs(up).RenderDoubles(stairs, 4, 0.0, 0.25);
    EXPECT_EQ(std::vector<double>(stairs, stairs + 4), (std::vector<double>{0.0, 0.25, 0.5, 0.75}));

    double pulses[8];
    // Four pulses are 0.25 wide and high for their first half. Starting at 0.0625 with steps of
    // 0.125 puts each sample in the middle of a half, away from the jumps. A negative c starts low
    // instead.
    C::ItemPulses(up).RenderDoubles(pulses, 8, 0.0625, 0.125);
    EXPECT_EQ(std::vector<double>(pulses, pulses + 8), (std::vector<double>{1, 0, 1, 0, 1, 0, 1, 0}));
    YEnvelopeSegment down = up;
    down.c = -0.25;
    EXPECT_EQ(C::ItemPulses(down).GetValue(0.01), 0.0);

    YEnvelopeSegment teeth{0.0, 0.0, 3.0, 1.0, std::sqrt(3.0 / 64.0), 0.0}; // n = 3, rate 1
    const C::ItemSaw saw(teeth);
    // The two jumps are not alike: position 1.0 still gives the top of the first tooth, while 2.0
    // already gives the foot of the third.
    EXPECT_EQ(saw.GetValue(1.0), 1.0);
    EXPECT_EQ(saw.GetValue(2.0), 0.0);
    EXPECT_NEAR(saw.GetValue(2.5), 0.5, 1e-15);

    // With c at 0 there is a single half wave, which runs from the start value to the end value. A
    // small negative c keeps the count at one and swaps the two ends.
    YEnvelopeSegment wave{0.0, 0.2, 1.0, 0.8, 0.0, 0.0};
    const C::ItemSines one(wave);
    EXPECT_NEAR(one.GetValue(0.0), 0.2, 1e-15);
    EXPECT_NEAR(one.GetValue(1.0), 0.8, 1e-15);
    wave.c = -0.05;
    const C::ItemSines reversed(wave);
    EXPECT_NEAR(reversed.GetValue(0.0), 0.8, 1e-15);
    EXPECT_NEAR(reversed.GetValue(1.0), 0.2, 1e-15);
    // Four triangles take 2 * 4 - 1 = 7 half-periods, so that the curve ends high; the first peak
    // is therefore at 1/7.
    EXPECT_NEAR(C::ItemTriangles(up).GetValue(1.0 / 7.0), 1.0, 1e-12); // 7 half-periods
}

TEST(EnvelopeShapes, CurvesBentByC)
{
    const YEnvelopeSegment flatStart{0.0, 0.0, 2.0, 1.0, 1.0, 0.0};
    EXPECT_NEAR(C::ItemQuadratic(flatStart).GetSlopeRight(0.0), 0.0, 1e-12);
    YEnvelopeSegment flatEnd = flatStart;
    flatEnd.c = -1.0;
    EXPECT_NEAR(C::ItemQuadratic(flatEnd).GetSlopeLeft(2.0), 0.0, 1e-12);

    const YEnvelopeSegment plus{0.0, 0.0, 1.0, 1.0, 0.5, 0.0};
    const YEnvelopeSegment minus{0.0, 0.0, 1.0, 1.0, -0.5, 0.0};
    const C::ItemFourthOrder a(plus);
    const C::ItemFourthOrder b(minus);
    // Negating c turns the curve by half a turn about the segment's middle. The step of 0.125 is
    // exact in binary, so the loop does reach t = 1.0.
    for (double t = 0.0; t <= 1.0; t += 0.125)
        EXPECT_NEAR(b.GetValue(t), 1.0 - a.GetValue(1.0 - t), 1e-12) << t;

    YEnvelope envelope;
    Add(envelope, 0.0, 0.0, YEnvelopePointType::Bezier);
    Add(envelope, 1.0, 1.0);
    // Bezier with c and cx both 0 is built as a plain line; cx alone is enough to get the curve.
    // The temporary computer lives to the end of this statement, so the item pointer must not be
    // kept.
    EXPECT_NE(dynamic_cast<const C::ItemLinear*>(&YEnvelopeComputer(envelope).GetItem(1)), nullptr);
    envelope.points[0].cx = 0.5;
    YEnvelopeComputer bezier(envelope);
    EXPECT_NE(dynamic_cast<const C::ItemBezier*>(&bezier.GetItem(1)), nullptr);
    EXPECT_NEAR(bezier.GetItem(1).GetValue(0.0), 0.0, 1e-12);
    EXPECT_NEAR(bezier.GetItem(1).GetValue(1.0), 1.0, 1e-12);
}

TEST(EnvelopeComputer, CopyKeepsTheItemsAndTheCache)
{
    YEnvelope envelope;
    Add(envelope, 0.0, 0.0, YEnvelopePointType::Sines, 0.5);
    Add(envelope, 1.0, 1.0);
    YEnvelopeComputer source(envelope);
    // Moves the source's cache before copying. The later check uses 0.8, further on, because
    // neither computer can go back without Seek.
    source.GetValue(0.7);
    YEnvelopeComputer copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetItemCount(), source.GetItemCount());
    EXPECT_EQ(copy.GetValue(0.8), source.GetValue(0.8));
}
} // namespace
