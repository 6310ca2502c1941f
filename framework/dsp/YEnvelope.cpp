/*
 * Edits, validates and describes the points of an envelope, leaving evaluation to
 * YEnvelopeComputer. AddPoint and InitEndPoints append without checking range or order;
 * ValidatePoints then brings the points inside the ranges and into X order, which the smoothing
 * zones rely on. The list holds pointers to its records, so points can change places without being
 * copied. RemoveAt and RemoveAll pass records to the spare list when one is set, and NewRecord
 * takes them back from there before it allocates.
 */
#include "framework/dsp/YEnvelope.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "framework/core/YMessage.h"
#include "framework/core/YSort.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YEnvelopeComputer.h"

namespace
{
constexpr double kNudge = 1e-10; // how far validation moves a point off its neighbour
// Starting half width for a proportional point, replaced as soon as a neighbour gives a smaller
// one. It is large but finite, so x - half and x + half stay finite for ordinary x.
constexpr double kNoNeighbour = 1.7e308;

// The upper bound is tested last, so it wins if the bounds are ever reversed.
double ClampInto(double value, double minimum, double maximum) noexcept
{
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    return value;
}

// Singular and plural of the repeating shapes' counts, by point type 7..11.
struct RepeatWords
{
    YEnvelopePointType type;
    const char* one;
    const char* many;
};
// GetPointCurveText uses its search result without testing for the end, so each repeating type it
// handles needs a row here. The plural begins with a space because the number is put in front of
// it.
constexpr RepeatWords kRepeatWords[] = {
    {YEnvelopePointType::Stairs, "1 stair", " stairs"}, {YEnvelopePointType::Pulses, "1 pulse", " pulses"},
    {YEnvelopePointType::Saw, "1 tooth", " teeth"},     {YEnvelopePointType::Triangles, "1 triangle", " triangles"},
    {YEnvelopePointType::Sines, "1 wave", " waves"},
};

YString PercentText(double fraction)
{
    YString text = YString::FromInteger(int64_t(RoundHalfUp(fraction * 100.0)));
    text.AppendText("%");
    return text;
}
} // namespace

int32_t YEnvelopePointList::InsertAt(int32_t index, std::unique_ptr<YEnvelopePoint> point)
{
    return points_.InsertAt(index, std::move(point));
}

void YEnvelopePointList::RemoveAt(int32_t index)
{
    // The record may live on as a spare and be handed out again, so a reference to the point must
    // not be used after this.
    Discard(points_.Take(index));
}

void YEnvelopePointList::Discard(std::unique_ptr<YEnvelopePoint> point) noexcept
{
    // The capacity test keeps Add from growing the list, which could throw out of this noexcept
    // method. Without a spare list or room, the record is deleted when the parameter goes out of
    // scope.
    if (spare_ && spare_->Count() < spare_->Capacity())
        spare_->Add(std::move(point)); // room reserved: cannot throw
}

std::unique_ptr<YEnvelopePoint> YEnvelopePointList::NewRecord()
{
    if (!spare_ || spare_->IsEmpty())
        return std::make_unique<YEnvelopePoint>();
    // Taken from the end, so no other spare has to move up. The reset that follows wipes the
    // values left from the record's earlier use.
    std::unique_ptr<YEnvelopePoint> point = spare_->Take(spare_->Count() - 1);
    *point = YEnvelopePoint{};
    return point;
}

void YEnvelopePointList::RemoveAll() noexcept
{
    // Going from the last point down avoids shifting the rest at each step.
    while (!points_.IsEmpty())
        Discard(points_.Take(points_.Count() - 1));
}

std::unique_ptr<YEnvelopePoint> YEnvelopePointList::Take(int32_t index)
{
    // Ownership goes to the caller, so the record does not pass through the spare list.
    return points_.Take(index);
}

void YEnvelopePointList::Clear() noexcept
{
    // Bypasses the spare records even when they are set; RemoveAll is the variant that keeps them.
    points_.Clear();
}

void YEnvelopePointList::CopyFrom(const YEnvelopePointList& other)
{
    if (&other == this)
        return;
    // As many points as the other (a reset to a fresh shape, most often):
    // the records take the copies in place, nothing is freed or made.
    if (Count() == other.Count())
    {
        for (int32_t i = 0; i < other.Count(); ++i)
            *points_[i] = other[i];
        return;
    }
    // With a spare list, the old records are put there first so that the loop below can pick them
    // up again. Going from 3 points to 5 with an empty spare list that has room for 3, it reuses
    // three records and allocates two.
    if (spare_)
        RemoveAll();
    else
        Clear();
    points_.ReserveCount(other.Count());
    for (int32_t i = 0; i < other.Count(); ++i)
    {
        std::unique_ptr<YEnvelopePoint> point = NewRecord();
        *point = other[i];
        Add(std::move(point));
    }
}

YEnvelope::YEnvelope(const YEnvelope& other)
{
    *this = other;
}

YEnvelope& YEnvelope::operator=(const YEnvelope& other)
{
    if (&other == this)
        return *this;
    // Copies the points only: each envelope keeps its own spare list setting. The fields are
    // copied by hand because the point list cannot be assigned, so a new field has to be added
    // here as well.
    points.CopyFrom(other.points);
    MinX = other.MinX;
    MaxX = other.MaxX;
    MinY = other.MinY;
    MaxY = other.MaxY;
    DrawingMode = other.DrawingMode;
    SnapToGridX = other.SnapToGridX;
    SnapToGridY = other.SnapToGridY;
    OverrideUnitsX = other.OverrideUnitsX;
    OverrideUnitsY = other.OverrideUnitsY;
    StoreRanges = other.StoreRanges;
    automationEnabled = other.automationEnabled;
    return *this;
}

YEnvelopePoint& YEnvelope::AddPoint(double x, double y, uint8_t flags)
{
    std::unique_ptr<YEnvelopePoint> point = points.NewRecord();
    point->x = x;
    point->y = y;
    point->Flags = flags;
    // Bound before the move leaves the pointer null. The reference outlasts growth of the list,
    // which moves pointers and not records, but not the removal of the point.
    YEnvelopePoint& added = *point;
    points.Add(std::move(point));
    return added;
}

void YEnvelope::InitEndPoints(double y0, double y1)
{
    // Reads the current X range and appends to whatever is there, so the range has to be set first
    // and the list is normally empty.
    AddPoint(MinX, y0, YEnvelopePointFlags::EndPoint);
    AddPoint(MaxX, y1, YEnvelopePointFlags::EndPoint);
}

void YEnvelope::ValidatePoints()
{
    bool outOfOrder = false;
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        YEnvelopePoint& point = points[i];
        point.x = ClampInto(point.x, MinX, MaxX);
        point.y = ClampInto(point.y, MinY, MaxY);
        // Both points are already clamped here: 1.2 followed by 1.1 in a range of 0 to 1 gives two
        // equal values, which does not count as out of order.
        if (i > 0 && point.x < points[i - 1].x)
            outOfOrder = true;
    }

    // Works in list order, before any sorting: movable points at 0.5 and 0.2 become 0.1999999999
    // and 0.2, because the first is pulled in front of its right neighbour.
    SeparatePoints();
    // Sorting can bring a movable point next to a fixed one at the same X:
    // more rounds until the points are valid, so that validating them again
    // (after a save and load) changes nothing.
    for (int round = 0; round < 4 && (outOfOrder || !IsStrictlyIncreasing()); ++round)
    {
        // Sorting comes first because SeparatePoints compares list neighbours only. The limit on
        // the rounds makes sure that validation ends.
        SortEnvelopePoints(points.Records());
        SeparatePoints();
        // The flag forces one round at most; after that, IsStrictlyIncreasing alone decides.
        outOfOrder = false;
    }
}

bool YEnvelope::IsStrictlyIncreasing() const noexcept
{
    constexpr uint8_t kStays = YEnvelopePointFlags::FixedX | YEnvelopePointFlags::Locked;
    for (int32_t i = 1; i < points.Count(); ++i)
    {
        // Two points at 0.5 pass only if both are fixed or locked; one movable point among them
        // fails, and so does a step backwards whatever the flags. A list of no or one point
        // passes.
        const YEnvelopePoint& previous = points[i - 1];
        const YEnvelopePoint& point = points[i];
        if (point.x < previous.x || (point.x == previous.x && !((point.Flags & kStays) && (previous.Flags & kStays))))
            return false;
    }
    return true;
}

void YEnvelope::SeparatePoints()
{
    constexpr uint8_t kStays = YEnvelopePointFlags::FixedX | YEnvelopePointFlags::Locked;
    // Kept points gather at the front in their order, the points that go at
    // the end, so that many going costs no more than a few.
    YEnvelopePoint** items = points.Records().Items();
    const int32_t count = points.Count();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        YEnvelopePoint& point = *items[i];
        // The left neighbour is the last point kept, not the one at i - 1, which may have been
        // dropped. The right one is still in its original place, since the swaps reach no further
        // than i.
        const YEnvelopePoint* previous = kept > 0 ? items[kept - 1] : nullptr;
        const YEnvelopePoint* next = i + 1 < count ? items[i + 1] : nullptr;
        bool keep = true;
        // Fixed and locked points skip both moves and are kept even where they coincide.
        if (!(point.Flags & kStays))
        {
            if (previous && point.x <= previous->x)
            {
                // A movable point at MaxX behind a fixed one there would land beyond the range, so
                // it goes.
                point.x = previous->x + kNudge;
                keep = point.x <= MaxX;
            }
            if (keep && next && next->x <= point.x)
            {
                // This can undo the move above. Between two fixed points at 0.5, a movable one
                // goes to 0.5000000001, then to 0.4999999999, which is not right of its left
                // neighbour, so it is deleted.
                point.x = next->x - kNudge;
                // No room left of the next point (the range ends, or a left
                // neighbour just as close): the point goes, as it would at MinX.
                keep = !(point.x < MinX || (previous && point.x <= previous->x));
            }
        }
        if (keep)
            std::swap(items[kept++], items[i]);
    }
    // The dropped points now fill the tail, so each removal takes the last entry and shifts
    // nothing.
    while (points.Count() > kept)
        points.RemoveAt(points.Count() - 1);
}

void YEnvelope::StretchValues()
{
    if (points.Count() < 2)
        return;
    double lo = points[0].y;
    double hi = lo;
    for (int32_t i = 1; i < points.Count(); ++i)
    {
        lo = std::min(lo, points[i].y);
        hi = std::max(hi, points[i].y);
    }
    // A flat curve is left as it is, since the scale would divide by a difference near zero.
    if (!(hi - kEpsilon > lo))
        return;
    const double scale = (MaxY - MinY) / (hi - lo);
    for (int32_t i = 1; i < points.Count(); ++i)
        points[i].y = (points[i].y - lo + MinY) * scale;
}

void YEnvelope::RemoveDuplicatePoints()
{
    for (int32_t i = 1; i < points.Count();)
    {
        const YEnvelopePoint& previous = points[i - 1];
        const YEnvelopePoint& point = points[i];
        // After a removal i stays put, so the next point meets the same predecessor and a run of
        // three equal points shrinks to one. The later point goes, whatever its flags.
        if (std::fabs(point.x - previous.x) < kEpsilon && std::fabs(point.y - previous.y) < kEpsilon)
            points.RemoveAt(i);
        else
            ++i;
    }
}

void YEnvelope::DeleteSelectedPoints()
{
    // Comparing the masked flags with Selected tests three bits at once: selected set, both fixed
    // bits clear. The loop runs backwards so that a removal does not shift points still to be
    // checked.
    constexpr uint8_t kMask = YEnvelopePointFlags::Selected | YEnvelopePointFlags::FixedX | YEnvelopePointFlags::FixedY;
    for (int32_t i = points.Count() - 1; i >= 0; --i)
        if ((points[i].Flags & kMask) == YEnvelopePointFlags::Selected)
            points.RemoveAt(i);
}

double YEnvelope::GetValueAt(double x) const
{
    YEnvelopeComputer computer(*this);
    return computer.GetValue(x);
}

YEnvelope::Span YEnvelope::GetSmoothingZone(int32_t index) const
{
    const int32_t count = points.Count();
    const double x = points[index].x;
    const bool hasLeft = index > 0;
    const bool hasRight = index < count - 1;
    if (points[index].Flags & YEnvelopePointFlags::Proportional)
    {
        // Both sides get half the distance to the nearer neighbour. With x = 0.4 between 0.2 and
        // 1.0, half is 0.1 and the zone 0.3 to 0.5; without the flag it would be 0.3 to 0.7.
        double half = kNoNeighbour;
        if (hasLeft)
            half = std::min(half, (x - points[index - 1].x) / 2.0);
        if (hasRight)
            half = std::min(half, (points[index + 1].x - x) / 2.0);
        return {x - half, x + half};
    }
    if (!hasLeft && !hasRight)
        return {x, x};
    Span zone{x, x};
    if (hasLeft)
        zone.left = (points[index - 1].x + x) / 2.0;
    if (hasRight)
        zone.right = (x + points[index + 1].x) / 2.0;
    // An end point mirrors the side it has, so this must follow the two steps above. A first point
    // at 0 with its neighbour at 0.5 gets -0.25 to 0.25, reaching past the point on the empty
    // side.
    if (!hasLeft)
        zone.left = x - (zone.right - x);
    if (!hasRight)
        zone.right = x + (x - zone.left);
    return zone;
}

YEnvelope::Span YEnvelope::GetPointSmoothing(int32_t index) const
{
    const YEnvelopePoint& point = points[index];
    const Span zone = GetSmoothingZone(index);
    const double a = point.SmoothX1;
    const double b = (point.Flags & YEnvelopePointFlags::SidesLocked) ? point.SmoothX1 : point.SmoothX2;
    // Each side blends from the point (0) to the edge of its zone (1). For x = 0.4, a zone of 0.3
    // to 0.7, a = 0.5 and b = 0.25, the result is 0.35 to 0.475.
    return {a * zone.left + (1.0 - a) * point.x, b * zone.right + (1.0 - b) * point.x};
}

YString YEnvelope::GetPointCurveText(const YEnvelopePoint& point)
{
    switch (point.Type)
    {
    case YEnvelopePointType::Quadratic:
    case YEnvelopePointType::FourthOrder:
    case YEnvelopePointType::Power:
    case YEnvelopePointType::Double:
        return PercentText(point.c);
    case YEnvelopePointType::Bezier:
        // The horizontal part comes first: cx = 0.33 and c = -0.5 give "33% x -50%".
        return YFormat("{0}% x {1}%", int64_t(RoundHalfUp(point.cx * 100.0)), int64_t(RoundHalfUp(point.c * 100.0)));
    case YEnvelopePointType::Stairs:
    case YEnvelopePointType::Pulses:
    case YEnvelopePointType::Saw:
    case YEnvelopePointType::Triangles:
    case YEnvelopePointType::Sines:
    {
        const RepeatWords& words = *std::find_if(std::begin(kRepeatWords), std::end(kRepeatWords),
                                                 [&](const RepeatWords& entry) { return entry.type == point.Type; });
        // A count below one is shown as one, so the label never reads zero or negative.
        const int32_t n = std::max(RepeatCountOf(point.c), 1);
        if (n < 2)
            return YString(words.one);
        YString text = YString::FromInteger(n);
        text.AppendText(words.many);
        return text;
    }
    default:
        // The remaining types get an empty label.
        return YString();
    }
}
