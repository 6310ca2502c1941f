// Envelope data: the stored form of points, validation and curve texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/dsp/YEnvelope.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
// Takes the point by value because the store function serves both directions and wants a point it
// can change.
std::unique_ptr<YXMLItem> StorePoint(YEnvelopePoint point)
{
    auto item = std::make_unique<YXMLItem>("Point");
    YEnvelope::StorePoint(point, YStoreContext{true, item.get()});
    return item;
}

YEnvelopePoint LoadPoint(YXMLItem& item)
{
    YEnvelopePoint point;
    YEnvelope::StorePoint(point, YStoreContext{false, &item});
    return point;
}

// GetAttribute has no key: it returns the value of the attribute that HasAttribute has just found.
// The order of the two calls therefore matters, and a call for another key between them would
// change the result.
bool Has(YXMLItem& item, const char* key, const char* value = nullptr)
{
    if (!item.HasAttribute(key))
        return false;
    return !value || item.GetAttribute() == value;
}

TEST(EnvelopePointStore, TypeIsWrittenOnlyWhenItDiffersFromTheImpliedOne)
{
    YEnvelopePoint point;
    point.c = 0.4;
    point.Type = YEnvelopePointType::Power;
    // With c set and no Type stored, loading takes Power, so Power can be left out. Any other type
    // has to be written, here under the stored name Mode 1.
    const auto impliedItem = StorePoint(point);
    YXMLItem& implied = *impliedItem;
    EXPECT_FALSE(Has(implied, "Type"));
    EXPECT_TRUE(Has(implied, "c", "0.4"));
    EXPECT_EQ(LoadPoint(implied).Type, YEnvelopePointType::Power);

    point.Type = YEnvelopePointType::Quadratic;
    const auto namedItem = StorePoint(point);
    YXMLItem& named = *namedItem;
    EXPECT_TRUE(Has(named, "Type", "Mode 1"));
    EXPECT_EQ(LoadPoint(named).Type, YEnvelopePointType::Quadratic);

    point.c = 0.0;
    point.Type = YEnvelopePointType::FourthOrder;
    const auto straightItem = StorePoint(point);
    YXMLItem& straight = *straightItem;
    EXPECT_FALSE(Has(straight, "Type"));
    EXPECT_FALSE(Has(straight, "c"));
    EXPECT_FALSE(Has(straight, "x"));
    // Flags are written even at their initial value, 8 + 4 = 12, unlike x and c, which are left
    // out at 0.
    EXPECT_TRUE(Has(straight, "Flags", "12"));
}

TEST(EnvelopePointStore, LoadingAppliesDefaultsAndOlderForms)
{
    struct Case
    {
        const char* attribute;
        const char* value;
        uint8_t flags;
    };
    // A point starts with flags 0x0C. The older attribute fixed adds bit 1, giving 0x0D; an
    // unknown attribute changes nothing; Flags replaces the whole value, so 3 leaves the two
    // initial bits off.
    for (const Case& c : {Case{"fixed", "1", 0x0D}, Case{"other", "1", 0x0C}, Case{"Flags", "3", 0x03}})
    {
        YXMLItem item("Point");
        item.SetAttribute(c.attribute, c.value);
        EXPECT_EQ(LoadPoint(item).Flags, c.flags) << c.attribute;
    }

    YXMLItem item("Point");
    item.SetAttribute("Flags", "4");
    item.SetAttribute("SmoothX1", "0.25");
    item.SetAttribute("SmoothX2", "0.75");
    item.SetAttribute("c", "3");
    item.SetAttribute("Type", "sTaIrS");
    item.SetAttribute("SmoothingType", "unknown");
    const YEnvelopePoint locked = LoadPoint(item);
    EXPECT_EQ(locked.SmoothX2, 0.25); // sides locked: SmoothX2 follows SmoothX1
    EXPECT_EQ(locked.c, 1.0);         // clamped
    EXPECT_EQ(locked.Type, YEnvelopePointType::Stairs);
    EXPECT_EQ(locked.SmoothingType, YEnvelopeSmoothingType::BezierWhereTangentsCross);

    // An empty type name is not the same as a missing one: with c set it loads as Quadratic, while
    // a missing Type loads as Power. A position that is not a number becomes 0.
    item.SetAttribute("Type", "");
    item.SetAttribute("x", "nan");
    const YEnvelopePoint unnamed = LoadPoint(item);
    EXPECT_EQ(unnamed.Type, YEnvelopePointType::Quadratic);
    EXPECT_EQ(unnamed.x, 0.0);
}

TEST(EnvelopeStore, RoundTripsSettingsAndPoints)
{
    YEnvelope envelope;
    envelope.StoreRanges = true;
    envelope.MinY = -1.0;
    envelope.SnapToGridX = true;
    envelope.OverrideUnitsY = 3;
    envelope.AddPoint(0.0, -1.0, YEnvelopePointFlags::EndPoint);
    YEnvelopePoint& middle = envelope.AddPoint(0.5, 0.25);
    middle.Type = YEnvelopePointType::Bezier;
    middle.c = -0.5;
    middle.cx = 0.333;
    middle.SmoothingType = YEnvelopeSmoothingType::Cubic;
    // Clears the locked sides. With them set, loading would make SmoothX2 follow SmoothX1 and 0.6
    // would come back as 0.2.
    middle.Flags = 0;
    middle.SmoothX1 = 0.2;
    middle.SmoothX2 = 0.6;
    envelope.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);

    YXMLItem item("Envelope");
    envelope.Store(YStoreContext{true, &item});
    envelope.Store(YStoreContext{true, &item}); // storing again replaces the points
    EXPECT_EQ(item.SubItems().Count(), 3);
    EXPECT_TRUE(Has(item, "MinY", "-1"));
    EXPECT_FALSE(Has(item, "MaxY"));
    EXPECT_FALSE(Has(item, "DrawingMode"));

    YEnvelope loaded;
    // Set on the loading side as well, before Store runs, since the range is expected back along
    // with the points.
    loaded.StoreRanges = true;
    loaded.Store(YStoreContext{false, &item});
    ASSERT_EQ(loaded.points.Count(), 3);
    EXPECT_EQ(loaded.MinY, -1.0);
    EXPECT_TRUE(loaded.SnapToGridX);
    EXPECT_EQ(loaded.OverrideUnitsY, 3);
    const YEnvelopePoint& point = loaded.points[1];
    EXPECT_EQ(point.Type, YEnvelopePointType::Bezier);
    EXPECT_EQ(point.SmoothingType, YEnvelopeSmoothingType::Cubic);
    EXPECT_EQ(point.SmoothX2, 0.6);
    EXPECT_EQ(YEnvelope::GetPointCurveText(point), "33% x -50%");

    YXMLItem again("Envelope");
    loaded.Store(YStoreContext{true, &again});
    YXMLItem empty("Envelope");
    YEnvelope none;
    none.Store(YStoreContext{true, &empty});
    EXPECT_EQ(empty.SubItems().Count(), 0);
    // Loading replaces the list, so an item without points leaves the envelope empty instead of
    // keeping the three it held.
    loaded.Store(YStoreContext{false, &empty});
    EXPECT_EQ(loaded.points.Count(), 0);
}

// Points are movable unless flagged; positions after validation.
struct ValidationCase
{
    const char* name;
    double x[2];
    uint8_t flags[2];
    std::vector<double> expected;
};

TEST(EnvelopeValidation, RepairsPositions)
{
    // Points keep at least 1e-10 between them. A movable first point gives way to the left, from
    // 0.8 to just under 0.2; if it is X-fixed, the second moves to just above it. Where the range
    // leaves no room, at 0.0 or 1.0, the movable point is deleted.
    const ValidationCase cases[] = {
        {"loaded in the order 0.8, 0.2", {0.8, 0.2}, {0, 0}, {0.2 - 1e-10, 0.2}},
        {"first X-fixed at 0.8", {0.8, 0.2}, {1, 0}, {0.8, 0.8 + 1e-10}},
        {"same X: the first moves left", {0.5, 0.5}, {0, 0}, {0.5 - 1e-10, 0.5}},
        {"same X at the minimum: the first is deleted", {0.0, 0.0}, {0, 0}, {0.0}},
        {"fixed first at the maximum: the second is deleted", {1.0, 1.0}, {1, 0}, {1.0}},
        {"clamped into the range", {-2.0, 3.0}, {0, 0}, {0.0, 1.0}},
    };
    for (const ValidationCase& c : cases)
    {
        YEnvelope envelope;
        envelope.AddPoint(c.x[0], 0.5, c.flags[0]);
        envelope.AddPoint(c.x[1], 0.5, c.flags[1]);
        envelope.ValidatePoints();
        ASSERT_EQ(size_t(envelope.points.Count()), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_DOUBLE_EQ(envelope.points[int32_t(i)].x, c.expected[i]) << c.name;
    }
}

TEST(EnvelopeValidation, ValidatingAgainChangesNothing)
{
    // Points without room between coinciding neighbours go; after sorting
    // the points are separated again.
    YEnvelope same;
    // All five share one position. The first moves left by 1e-10, the last stays at 0.5, and the
    // gap between them has no room for the other three.
    for (int i = 0; i < 5; ++i)
        same.AddPoint(0.5, 0.1 * i, 0);
    same.ValidatePoints();
    ASSERT_EQ(same.points.Count(), 2);
    EXPECT_DOUBLE_EQ(same.points[0].x, 0.5 - 1e-10);
    EXPECT_EQ(same.points[1].x, 0.5);

    YEnvelope sorted;
    // Two fixed points in the wrong order force a sort, which brings the movable point next to a
    // fixed one at the same 0.2. The second validation must then find nothing to move, hence the
    // exact comparison.
    sorted.AddPoint(0.8, 0.5, YEnvelopePointFlags::FixedX);
    sorted.AddPoint(0.2, 0.5, YEnvelopePointFlags::FixedX);
    sorted.AddPoint(0.2, 0.5, 0);
    sorted.ValidatePoints();
    std::vector<double> first;
    for (int32_t i = 0; i < sorted.points.Count(); ++i)
        first.push_back(sorted.points[i].x);
    sorted.ValidatePoints();
    for (int32_t i = 0; i < sorted.points.Count(); ++i)
        EXPECT_EQ(sorted.points[i].x, first[size_t(i)]) << i;
    EXPECT_GT(sorted.points[1].x, sorted.points[0].x);
}

// A host state once held a drawn envelope of many points in reverse order,
// which took minutes to load: fixed points are sorted, movable ones go.
TEST(EnvelopeStore, ManyReversedPointsLoad)
{
    constexpr int kPoints = 100000;
    for (const int flags : {int(YEnvelopePointFlags::FixedX), 0})
    {
        YXMLItem element("Envelope");
        for (int i = kPoints; i > 0; --i)
        {
            YXMLItem& point = *element.AddSubItem("Point");
            // Dividing by kPoints + 1 keeps the positions strictly between 0 and 1. They lie about
            // 1e-5 apart, far more than the minimum gap, so no fixed point has to go for lack of
            // room.
            SetAttributeDouble(point, "x", double(i) / (kPoints + 1));
            SetAttributeInteger(point, "Flags", flags);
        }
        YEnvelope envelope;
        envelope.Store(YStoreContext{false, &element});
        // All fixed points survive and come out in ascending order. Of the movable ones only two
        // remain, as with five points on one position.
        ASSERT_EQ(envelope.points.Count(), flags ? kPoints : 2) << flags;
        for (int32_t i = 1; i < envelope.points.Count(); ++i)
            ASSERT_LT(envelope.points[i - 1].x, envelope.points[i].x) << i;
    }
}

TEST(EnvelopeEditing, DuplicatesSelectionAndStretching)
{
    YEnvelope envelope;
    envelope.AddPoint(0.0, 0.2);
    envelope.AddPoint(0.0, 0.2);
    envelope.AddPoint(0.0, 0.2);
    envelope.AddPoint(0.5, 0.6, YEnvelopePointFlags::Selected);
    envelope.AddPoint(0.7, 0.4, YEnvelopePointFlags::Selected | YEnvelopePointFlags::FixedY);
    envelope.RemoveDuplicatePoints();
    // The three equal points shrink to one, which together with the two others makes three.
    EXPECT_EQ(envelope.points.Count(), 3);
    envelope.DeleteSelectedPoints();
    // The point at 0.7 is selected too but stays, because FixedY protects it from deletion.
    ASSERT_EQ(envelope.points.Count(), 2);
    EXPECT_EQ(envelope.points[1].x, 0.7);
    envelope.StretchValues();
    // Stretching maps the lowest value to the bottom of the range and the highest to the top: (0.4
    // - 0.2) / (0.4 - 0.2) = 1. FixedY does not keep a point out of this.
    EXPECT_DOUBLE_EQ(envelope.points[1].y, (0.4 - 0.2) / 0.2);
    EXPECT_THROW(envelope.points.RemoveAt(2), YException);
}

// A copy holds every field of every point of the other list, whatever the
// list held before: fewer, as many (copied in place) or more points, with
// spare records or without.
TEST(EnvelopePointList, ACopyHoldsTheOthersPointsWhateverItHeldBefore)
{
    YEnvelopePointList source;
    for (int32_t i = 0; i < 3; ++i)
    {
        // The values vary with the index where possible, so that a skipped field or a mixed-up
        // order shows in the comparison.
        auto point = std::make_unique<YEnvelopePoint>();
        point->x = 0.25 * i;
        point->y = 1.0 - 0.25 * i;
        point->Flags = uint8_t(YEnvelopePointFlags::Selected * (i % 2));
        point->cx = -0.5 + i;
        point->c = 0.1 * i;
        point->SmoothX1 = 0.3;
        point->SmoothX2 = 0.05 * i;
        point->Type = YEnvelopePointType::Sines;
        point->SmoothingType = YEnvelopeSmoothingType(i % 2);
        source.Add(std::move(point));
    }
    for (const bool spare : {false, true})
        for (const int32_t before : {0, 2, 3, 5})
        {
            // Declared before the list that uses it, so it is destroyed after it; the list holds a
            // pointer to these records.
            YList<YEnvelopePoint> spareRecords;
            spareRecords.ReserveCount(8);
            YEnvelopePointList copy;
            if (spare)
                copy.SetSpareRecords(&spareRecords);
            for (int32_t i = 0; i < before; ++i)
            {
                auto point = std::make_unique<YEnvelopePoint>();
                point->x = 9.0;
                // Old contents that match no source point, so a record reused without being fully
                // overwritten is noticed.
                point->Flags = 0xFF;
                point->Type = YEnvelopePointType::Stairs;
                copy.Add(std::move(point));
            }
            copy.CopyFrom(source);
            ASSERT_EQ(copy.Count(), source.Count()) << spare << " " << before;
            for (int32_t i = 0; i < source.Count(); ++i)
            {
                const YEnvelopePoint& a = copy[i];
                const YEnvelopePoint& b = source[i];
                EXPECT_TRUE(a.x == b.x && a.y == b.y && a.Flags == b.Flags && a.cx == b.cx && a.c == b.c &&
                            a.SmoothX1 == b.SmoothX1 && a.SmoothX2 == b.SmoothX2 && a.Type == b.Type &&
                            a.SmoothingType == b.SmoothingType)
                    << spare << " " << before << " " << i;
                // The points must be copies, not shared records, or editing one list would change
                // the other.
                EXPECT_NE(&a, &b);
            }
        }
}

TEST(EnvelopeCurveText, FollowsTheShape)
{
    struct Case
    {
        YEnvelopePointType type;
        double c;
        const char* text;
    };
    // Bent shapes show c as a percentage, so 0.125 becomes 12.5 and rounds to 13%. Repeating
    // shapes show 64 * c * c, rounded and at least 1: 0.1 gives 0.64, so 1; 0.2 gives 2.56, so 3;
    // 1.0 gives 64. The noun is singular for 1. SmoothSecants shows no text whatever c is.
    const Case cases[] = {
        {YEnvelopePointType::Quadratic, -0.25, "-25%"},       {YEnvelopePointType::Double, 0.125, "13%"},
        {YEnvelopePointType::Stairs, 0.1, "1 stair"},         {YEnvelopePointType::Stairs, 0.5, "16 stairs"},
        {YEnvelopePointType::Pulses, 0.0, "1 pulse"},         {YEnvelopePointType::Saw, 1.0, "64 teeth"},
        {YEnvelopePointType::Triangles, 0.25, "4 triangles"}, {YEnvelopePointType::Sines, 0.2, "3 waves"},
        {YEnvelopePointType::SmoothSecants, 0.5, ""},
    };
    for (const Case& c : cases)
    {
        YEnvelopePoint point;
        point.Type = c.type;
        point.c = c.c;
        EXPECT_EQ(YEnvelope::GetPointCurveText(point), c.text) << c.text;
    }
}
} // namespace
