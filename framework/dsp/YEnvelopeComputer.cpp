/*
 * Turns the points of an envelope into a row of items, each responsible for the stretch of X up to
 * its end, and evaluates that row for one position or a block of them. For two or more points a
 * build lays down constants and segments, then fills in the smooth segments, which need their
 * neighbours' slopes, and finally inserts the rounded corners. The items sit in preallocated
 * slots, so items_ holds pointers whose lifetime is managed by hand. Evaluation shares the cached
 * index_, which only moves forward, so a caller whose positions go back has to call Seek or Rewind
 * first.
 */
#include "framework/dsp/YEnvelopeComputer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "framework/core/YMessage.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeItems.h"

namespace
{
using Item = YEnvelopeComputer::Item;
using ItemList = std::vector<Item*>;

constexpr double kZeroWidth = 1e-8; // segments narrower than this are constant
constexpr double kCornerGap = 1e-8; // corners closer than this to a neighbour are not smoothed
constexpr double kFlatGap = 1e-6;   // "Smooth 2" ends whose neighbour is this close start flat
constexpr double kSmoothing = 1e-5; // smoothing factors below this count as none
constexpr double kBezierRoom = 1e-10;

// Items are created by placement new in slots of kItemSize bytes, with no check at run time. A new
// item class has to join the list below, or nothing would stop it from writing past its slot.
template <class... Items>
constexpr bool
    FitSlots = ((sizeof(Items) <= YEnvelopeComputer::kItemSize && alignof(Items) <= alignof(std::max_align_t)) && ...);
static_assert(FitSlots<YEnvelopeComputer::ItemConstant, YEnvelopeComputer::ItemLinear, YEnvelopeComputer::ItemQuadratic,
                       YEnvelopeComputer::ItemFourthOrder, YEnvelopeComputer::ItemExponencial,
                       YEnvelopeComputer::ItemBezier, YEnvelopeComputer::ItemDouble, YEnvelopeComputer::ItemCubic,
                       YEnvelopeComputer::ItemStairs, YEnvelopeComputer::ItemPulses, YEnvelopeComputer::ItemSaw,
                       YEnvelopeComputer::ItemTriangles, YEnvelopeComputer::ItemSines>,
              "an envelope item outgrows its slot");

bool IsSmooth(YEnvelopePointType type) noexcept
{
    return type == YEnvelopePointType::SmoothSlopes || type == YEnvelopePointType::SmoothSecants;
}

// The item of the segment from a point to the next, built in the slot.
Item* MakeSegmentItem(void* slot, const YEnvelopePoint& from, const YEnvelopePoint& to)
{
    const YEnvelopeSegment s{from.x, from.y, to.x, to.y, from.c, from.cx};
    using C = YEnvelopeComputer;
    // The repeating shapes are picked before the flatness and c tests further down, because they
    // read c as a repeat count. Stairs of one step or fewer become a constant that holds from.y
    // and jumps at to.x.
    switch (from.Type)
    {
    case YEnvelopePointType::Stairs:
        if (RepeatCountOf(from.c) > 1)
            return new (slot) C::ItemStairs(s);
        return new (slot) C::ItemConstant(to.x, from.y);
    case YEnvelopePointType::Pulses:
        return new (slot) C::ItemPulses(s);
    case YEnvelopePointType::Saw:
        return new (slot) C::ItemSaw(s);
    case YEnvelopePointType::Triangles:
        return new (slot) C::ItemTriangles(s);
    case YEnvelopePointType::Sines:
        return new (slot) C::ItemSines(s);
    default:
        break;
    }
    if (std::fabs(to.y - from.y) < kEpsilon)
        return new (slot) C::ItemConstant(to.x, from.y);
    // A Bezier with c near 0 still bends when cx moves its control point sideways, so cx is tested
    // before the straight-line case.
    if (from.Type == YEnvelopePointType::Bezier && std::fabs(from.cx) >= kEpsilon)
        return new (slot) C::ItemBezier(s);
    // With c at 0 the shapes below all degenerate to this line; the power shape, for one, gets the
    // exponent exp(0) = 1. The throw is therefore reached only by a sloping segment with a nonzero
    // c.
    if (std::fabs(from.c) < kEpsilon)
        return new (slot) C::ItemLinear(s);
    switch (from.Type)
    {
    case YEnvelopePointType::Quadratic:
        return new (slot) C::ItemQuadratic(s);
    case YEnvelopePointType::FourthOrder:
        return new (slot) C::ItemFourthOrder(s);
    case YEnvelopePointType::Power:
        return new (slot) C::ItemExponencial(s);
    case YEnvelopePointType::Bezier:
        return new (slot) C::ItemBezier(s);
    case YEnvelopePointType::Double:
        return new (slot) C::ItemDouble(s);
    default:
        YThrowMessage(YExceptionCode::General, "Invalid control point type.");
    }
}

// The slope of a "Smooth 2" cubic at point b between its neighbours a and c:
// the mean of the two secants where b rises above the lower neighbour, else
// flat (also at the ends, where a neighbour coincides with b).
double SecantSlope(const YEnvelopePoint& a, const YEnvelopePoint& b, const YEnvelopePoint& c)
{
    if (std::fabs(a.x - b.x) < kFlatGap || std::fabs(b.x - c.x) < kFlatGap)
        return 0.0;
    if (!(b.y - kEpsilon > std::min(a.y, c.y)))
        return 0.0;
    // For a at (0, 0), b at (1, 2) and c at (2, 1) the secants are 2 and -1, so the slope is 0.5.
    return ((b.y - a.y) / (b.x - a.x) + (c.y - b.y) / (c.x - b.x)) / 2.0;
}

// The cubic of the "Smooth 1" or "Smooth 2" segment from point i, whose item
// is items[i + 1], once the items around it exist.
Item* MakeSmoothItem(void* slot, const ItemList& items, const YEnvelopePointList& points, int32_t i)
{
    const int32_t n = points.Count();
    const YEnvelopePoint& from = points[i];
    const YEnvelopePoint& to = points[i + 1];
    const size_t index = size_t(i + 1);
    double s0 = 0.0;
    double s1 = 0.0;
    if (from.Type == YEnvelopePointType::SmoothSecants)
    {
        s0 = SecantSlope(points[std::max(i - 1, 0)], from, to);
        s1 = SecantSlope(from, to, points[std::min(i + 2, n - 1)]);
    }
    else
    {
        // Segments are filled from left to right, so the item before this one exists by now. The
        // next one is null if it is smooth too: this cubic then ends flat, and a following "Smooth
        // 1" segment takes its start slope from that flat end.
        s0 = items[index - 1]->GetSlopeLeft(from.x);
        const Item* next = items[index + 1];
        s1 = next ? next->GetSlopeRight(to.x) : 0.0; // a placeholder still to be filled
    }
    return new (slot) YEnvelopeComputer::ItemCubic(to.x, SetCubicThroughPoints(from.x, from.y, s0, to.x, to.y, s1));
}

// The item that rounds the corner from (xl, vl) with slope sl to (xr, vr)
// with slope sr.
Item* MakeCornerItem(void* slot, YEnvelopeSmoothingType type, double xl, double vl, double sl, double xr, double vr,
                     double sr)
{
    // Setting vl + sl·m equal to vr + sr·(m − (xr − xl)) gives m. From (0, 0) with slope 1 to (2,
    // 0) with slope -1, m is -2 / -2 = 1 and the control point (1, 1). Parallel tangents get
    // kEndOfAxis, which fails the range test and leaves the corner to the cubic.
    if (type == YEnvelopeSmoothingType::BezierWhereTangentsCross)
    {
        // Where the two tangents cross, measured from xl.
        const double m =
            std::fabs(sl - sr) < kEpsilon ? YEnvelopeComputer::kEndOfAxis : ((vl - vr) - (xl - xr) * sr) / (sr - sl);
        // A control point between the two ends keeps X increasing along the curve, so that each x
        // belongs to one curve parameter.
        if (m >= kBezierRoom && m <= (xr - xl) - kBezierRoom)
            return new (slot) YEnvelopeComputer::ItemBezier(xr, xl, vl, xl + m, vl + sl * m, xr, vr);
    }
    return new (slot) YEnvelopeComputer::ItemCubic(xr, SetCubicThroughPoints(xl, vl, sl, xr, vr, sr));
}
} // namespace

YEnvelopeComputer::YEnvelopeComputer()
{
    ReserveItems(1);
    ResetToConstant(0.5);
}

YEnvelopeComputer::YEnvelopeComputer(const YEnvelope& envelope)
{
    ReserveItems(1); // the fallback of a failed build
    BuildEnvelopeComputer(*this, envelope);
}

YEnvelopeComputer::~YEnvelopeComputer()
{
    DestroyItems();
}

void YEnvelopeComputer::DestroyItems() noexcept
{
    for (Item* item : items_)
        if (item)
            item->~Item();
    items_.clear();
    slotsUsed_ = 0;
}

// Has to work without allocating, as it also runs while a failed build is being handled. Both
// constructors reserve one slot first, and DestroyItems keeps the capacity of items_, so push_back
// has room.
void YEnvelopeComputer::ResetToConstant(double value) noexcept
{
    DestroyItems();
    items_.push_back(new (NextSlot()) ItemConstant(kEndOfAxis, value));
    index_ = 0;
}

void YEnvelopeComputer::ReserveItems(int32_t count)
{
    if (count <= GetItemCapacity())
        return;
    std::vector<ItemSlot> slots(static_cast<size_t>(count));
    ItemList items;
    items.reserve(size_t(count));
    int32_t used = 0;
    for (const Item* item : items_)
        items.push_back(item ? item->CloneInto(&slots[size_t(used++)]) : nullptr);
    // The old items live in the old slots, so they are destroyed before the swap. That resets
    // slotsUsed_, which is why it is set last. Swapping vectors does not move their elements, so
    // the new pointers stay valid.
    DestroyItems();
    slots_.swap(slots);
    items_.swap(items);
    slotsUsed_ = used;
}

void YEnvelopeComputer::Reserve(int32_t pointCount)
{
    ReserveItems(ItemCountFor(pointCount));
}

void YEnvelopeComputer::CopyFrom(const YEnvelopeComputer& other)
{
    if (&other == this)
        return;
    ReserveItems(int32_t(other.items_.size())); // may throw: this computer is unchanged then
    DestroyItems();
    for (const Item* item : other.items_)
        items_.push_back(item->CloneInto(NextSlot()));
    position_ = other.position_;
    index_ = other.index_;
    minX_ = other.minX_;
    maxX_ = other.maxX_;
    zeroFrom_ = other.zeroFrom_;
}

void YEnvelopeComputer::MoveForward(double x) noexcept
{
    // An item's end belongs to the next item: with ends 1 and 2, x = 1 is already on the second.
    // The last item is never left, and items_ must not be empty.
    const int32_t last = int32_t(items_.size()) - 1;
    while (index_ < last && x >= items_[size_t(index_)]->end)
        ++index_;
}

double YEnvelopeComputer::GetValue(double x) noexcept
{
    MoveForward(x);
    position_ = x;
    return items_[size_t(index_)]->GetValue(x);
}

void YEnvelopeComputer::Seek(double x) noexcept
{
    if (!(x < position_))
        return;
    // Stops at the first item that ends beyond x, the one MoveForward would find from the start:
    // with ends 1, 2 and 3, going from 2.5 to 0.5 takes the index from 2 to 0.
    while (index_ > 0 && x < items_[size_t(index_ - 1)]->end)
        --index_;
    position_ = x;
}

template <class Value>
void YEnvelopeComputer::Render(Value* out, int32_t count, double x, double step) noexcept
{
    MoveForward(x);
    const int32_t last = int32_t(items_.size()) - 1;
    const double inverseStep = 1.0 / step;
    while (count > 0)
    {
        const Item& item = *items_[size_t(index_)];
        int32_t run = count;
        bool advance = false;
        if (index_ < last)
        {
            // The number of positions before the item's end: with end 1, x 0.7 and step 0.25, 0.3
            // · 4 = 1.2 rounds up to 2, for 0.7 and 0.95. Comparing as doubles first keeps huge
            // numbers out of the int32_t cast. When n equals count the index stays, and the next
            // call's MoveForward advances it.
            const double n = std::ceil((item.end - x) * inverseStep);
            if (n < double(count))
            {
                run = n > 0.0 ? int32_t(n) : 0;
                advance = true;
            }
        }
        if constexpr (std::is_same_v<Value, float>)
            item.RenderFloats(out, run, x, step);
        else
            item.RenderDoubles(out, run, x, step);
        out += run;
        count -= run;
        x += double(run) * step;
        if (advance)
        {
            // Rounding can leave x a hair below item.end, where the next item would be read left
            // of its start; the float path lifts it to the boundary.
            if constexpr (std::is_same_v<Value, float>)
                x = std::max(x, item.end);
            ++index_;
        }
    }
    position_ = x;
}

void YEnvelopeComputer::RenderBlock(double* out, int32_t count, double x, double step) noexcept
{
    Render(out, count, x, step);
}

void YEnvelopeComputer::RenderBlockFloats(float* out, int32_t count, double x, double step) noexcept
{
    Render(out, count, x, step);
}

void YEnvelopeComputer::Build(const YEnvelope& envelope)
{
    using C = YEnvelopeComputer;
    YEnvelopeComputer& computer = *this;
    ItemList& items = computer.items_;
    computer.index_ = 0;
    // Done before ReserveItems, so growing the slots clones nothing. From here on the former
    // envelope is gone, whether or not the build succeeds.
    DestroyItems();
    computer.minX_ = envelope.MinX;
    computer.maxX_ = envelope.MaxX;
    computer.zeroFrom_ = C::kEndOfAxis;

    const YEnvelopePointList& points = envelope.points;
    const int32_t n = points.Count();
    ReserveItems(ItemCountFor(n));
    if (n == 0)
    {
        items.push_back(new (NextSlot()) C::ItemConstant(C::kEndOfAxis, (envelope.MinY + envelope.MaxY) / 2.0));
        return;
    }
    if (n == 1)
    {
        items.push_back(new (NextSlot()) C::ItemConstant(C::kEndOfAxis, points[0].y));
        return;
    }

    // Smooth segments stay placeholders until the items around them exist;
    // item i + 1 is the segment from point i until corners are inserted.
    auto isSmooth = [&](int32_t i)
    { return std::fabs(points[i + 1].x - points[i].x) > kZeroWidth && IsSmooth(points[i].Type); };
    items.push_back(new (NextSlot()) C::ItemConstant(points[0].x, points[0].y));
    for (int32_t i = 0; i + 1 < n; ++i)
    {
        const YEnvelopePoint& from = points[i];
        const YEnvelopePoint& to = points[i + 1];
        if (std::fabs(to.x - from.x) <= kZeroWidth)
            items.push_back(new (NextSlot()) C::ItemConstant(to.x, from.y));
        else if (isSmooth(i))
            items.push_back(nullptr);
        else
            items.push_back(MakeSegmentItem(NextSlot(), from, to));
    }
    items.push_back(new (NextSlot()) C::ItemConstant(C::kEndOfAxis, points[n - 1].y));
    // Repeats the test of the first pass, so exactly the placeholders are filled, and goes left to
    // right as MakeSmoothItem needs.
    for (int32_t i = 0; i + 1 < n; ++i)
        if (isSmooth(i))
            items[size_t(i + 1)] = MakeSmoothItem(NextSlot(), items, points, i);

    // Corners, walked from the right so that an insertion leaves the items of
    // the points still to be visited where they are: item k ends at x(k).
    bool nonZeroSeen = false;
    for (int32_t k = n - 1; k >= 0; --k)
    {
        const YEnvelopePoint& point = points[k];
        if ((k > 0 && std::fabs(point.x - points[k - 1].x) <= kCornerGap) ||
            (k < n - 1 && std::fabs(points[k + 1].x - point.x) <= kCornerGap))
            continue;
        if (std::fabs(point.y) < kEpsilon)
        {
            // On the walk from the right, zero points pull zeroFrom_ back until a nonzero height
            // is met: unsmoothed heights 0, 1, 0, 0 at x = 0 to 3 leave it at 2.
            if (!nonZeroSeen)
                computer.zeroFrom_ = point.x;
        }
        else
            nonZeroSeen = true;
        if (std::fabs(point.SmoothX2) < kSmoothing && std::fabs(point.SmoothX1) < kSmoothing)
            continue;

        const YEnvelope::Span span = envelope.GetPointSmoothing(k);
        Item& left = *items[size_t(k)];
        const Item& right = *items[size_t(k + 1)];
        const double vl = left.GetValue(span.left);
        const double vr = right.GetValue(span.right);
        if (std::fabs(vl - vr) < kEpsilon && std::fabs(vl - point.y) < kEpsilon)
            continue;
        // Each slope is measured on the side away from the corner, so the corner item joins the
        // remaining parts of its neighbours without a kink.
        const double sl = left.GetSlopeLeft(span.left);
        const double sr = right.GetSlopeRight(span.right);
        // left and right refer to the items in their slots, not to elements of items_, so they
        // survive the insertion. Slots are handed out in order of creation, which need not be the
        // X order.
        items.insert(items.begin() + (k + 1),
                     MakeCornerItem(NextSlot(), point.SmoothingType, span.left, vl, sl, span.right, vr, sr));
        if (std::fabs(vr) < kEpsilon)
        {
            // The corner may differ from zero up to its right end, so zeroFrom_ moves there from
            // the point itself.
            if (!nonZeroSeen)
                computer.zeroFrom_ = span.right;
        }
        else
            nonZeroSeen = true;
        // Shortening the left item is what gives the corner its range. The right item needs no
        // change, since lookups go by ends alone.
        left.end = span.left;
    }
    computer.position_ = envelope.MinX;
}

void BuildEnvelopeComputer(YEnvelopeComputer& computer, const YEnvelope& envelope)
{
    try
    {
        computer.Build(envelope);
    }
    catch (...)
    {
        // A half-built list would hold gaps: the computer falls back to the
        // value of an empty envelope.
        computer.ResetToConstant((envelope.MinY + envelope.MaxY) / 2.0);
        throw;
    }
}
