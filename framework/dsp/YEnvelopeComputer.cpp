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
using ItemList = std::vector<std::unique_ptr<Item>>;

constexpr double kZeroWidth = 1e-8; // segments narrower than this are constant
constexpr double kCornerGap = 1e-8; // corners closer than this to a neighbour are not smoothed
constexpr double kFlatGap = 1e-6;   // "Smooth 2" ends whose neighbour is this close start flat
constexpr double kSmoothing = 1e-5; // smoothing factors below this count as none
constexpr double kBezierRoom = 1e-10;

// A "Smooth 1" or "Smooth 2" segment whose cubic is made once the items
// around it exist.
struct SmoothSegment
{
    size_t slot;
    YEnvelopePointType type;
    const YEnvelopePoint* p[4]; // points i − 1, i, i + 1, i + 2, clamped to the list
};

std::unique_ptr<Item> MakeSegmentItem(const YEnvelopePoint& from, const YEnvelopePoint& to)
{
    const YEnvelopeSegment s{from.x, from.y, to.x, to.y, from.c, from.cx};
    using C = YEnvelopeComputer;
    switch (from.Type)
    {
    case YEnvelopePointType::Stairs:
        if (RepeatCountOf(from.c) > 1)
            return std::make_unique<C::ItemStairs>(s);
        return std::make_unique<C::ItemConstant>(to.x, from.y);
    case YEnvelopePointType::Pulses:
        return std::make_unique<C::ItemPulses>(s);
    case YEnvelopePointType::Saw:
        return std::make_unique<C::ItemSaw>(s);
    case YEnvelopePointType::Triangles:
        return std::make_unique<C::ItemTriangles>(s);
    case YEnvelopePointType::Sines:
        return std::make_unique<C::ItemSines>(s);
    default:
        break;
    }
    if (std::fabs(to.y - from.y) < kEpsilon)
        return std::make_unique<C::ItemConstant>(to.x, from.y);
    if (from.Type == YEnvelopePointType::Bezier && std::fabs(from.cx) >= kEpsilon)
        return std::make_unique<C::ItemBezier>(s);
    if (std::fabs(from.c) < kEpsilon)
        return std::make_unique<C::ItemLinear>(s);
    switch (from.Type)
    {
    case YEnvelopePointType::Quadratic:
        return std::make_unique<C::ItemQuadratic>(s);
    case YEnvelopePointType::FourthOrder:
        return std::make_unique<C::ItemFourthOrder>(s);
    case YEnvelopePointType::Power:
        return std::make_unique<C::ItemExponencial>(s);
    case YEnvelopePointType::Bezier:
        return std::make_unique<C::ItemBezier>(s);
    case YEnvelopePointType::Double:
        return std::make_unique<C::ItemDouble>(s);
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
    return ((b.y - a.y) / (b.x - a.x) + (c.y - b.y) / (c.x - b.x)) / 2.0;
}

void FillSmoothSegment(ItemList& items, const SmoothSegment& segment)
{
    const YEnvelopePoint& from = *segment.p[1];
    const YEnvelopePoint& to = *segment.p[2];
    double s0 = 0.0;
    double s1 = 0.0;
    if (segment.type == YEnvelopePointType::SmoothSecants)
    {
        s0 = SecantSlope(*segment.p[0], from, to);
        s1 = SecantSlope(from, to, *segment.p[3]);
    }
    else
    {
        s0 = items[segment.slot - 1]->GetSlopeLeft(from.x);
        const Item* next = items[segment.slot + 1].get();
        s1 = next ? next->GetSlopeRight(to.x) : 0.0; // a placeholder still to be filled
    }
    items[segment.slot] =
        std::make_unique<YEnvelopeComputer::ItemCubic>(to.x, SetCubicThroughPoints(from.x, from.y, s0, to.x, to.y, s1));
}

// The item that rounds the corner from (xl, vl) with slope sl to (xr, vr)
// with slope sr.
std::unique_ptr<Item> MakeCornerItem(YEnvelopeSmoothingType type, double xl, double vl, double sl, double xr, double vr,
                                     double sr)
{
    if (type == YEnvelopeSmoothingType::BezierWhereTangentsCross)
    {
        // Where the two tangents cross, measured from xl.
        const double m =
            std::fabs(sl - sr) < kEpsilon ? YEnvelopeComputer::kEndOfAxis : ((vl - vr) - (xl - xr) * sr) / (sr - sl);
        if (m >= kBezierRoom && m <= (xr - xl) - kBezierRoom)
            return std::make_unique<YEnvelopeComputer::ItemBezier>(xr, xl, vl, xl + m, vl + sl * m, xr, vr);
    }
    return std::make_unique<YEnvelopeComputer::ItemCubic>(xr, SetCubicThroughPoints(xl, vl, sl, xr, vr, sr));
}
} // namespace

YEnvelopeComputer::YEnvelopeComputer()
{
    items_.push_back(std::make_unique<ItemConstant>(kEndOfAxis, 0.5));
}

YEnvelopeComputer::YEnvelopeComputer(const YEnvelope& envelope)
{
    BuildEnvelopeComputer(*this, envelope);
}

YEnvelopeComputer::~YEnvelopeComputer() = default;

void YEnvelopeComputer::CopyFrom(const YEnvelopeComputer& other)
{
    if (&other == this)
        return;
    ItemList items;
    items.reserve(other.items_.size());
    for (const auto& item : other.items_)
        items.push_back(item->Clone());
    items_ = std::move(items);
    position_ = other.position_;
    index_ = other.index_;
    minX_ = other.minX_;
    maxX_ = other.maxX_;
    zeroFrom_ = other.zeroFrom_;
}

void YEnvelopeComputer::MoveForward(double x) noexcept
{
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
    items.clear();
    computer.minX_ = envelope.MinX;
    computer.maxX_ = envelope.MaxX;
    computer.zeroFrom_ = C::kEndOfAxis;

    const YEnvelopePointList& points = envelope.points;
    const int32_t n = points.Count();
    if (n == 0)
    {
        items.push_back(std::make_unique<C::ItemConstant>(C::kEndOfAxis, (envelope.MinY + envelope.MaxY) / 2.0));
        return;
    }
    if (n == 1)
    {
        items.push_back(std::make_unique<C::ItemConstant>(C::kEndOfAxis, points[0].y));
        return;
    }

    items.reserve(size_t(2 * n + 1));
    items.push_back(std::make_unique<C::ItemConstant>(points[0].x, points[0].y));
    std::vector<SmoothSegment> smooth;
    for (int32_t i = 0; i + 1 < n; ++i)
    {
        const YEnvelopePoint& from = points[i];
        const YEnvelopePoint& to = points[i + 1];
        if (std::fabs(to.x - from.x) <= kZeroWidth)
            items.push_back(std::make_unique<C::ItemConstant>(to.x, from.y));
        else if (from.Type == YEnvelopePointType::SmoothSlopes || from.Type == YEnvelopePointType::SmoothSecants)
        {
            smooth.push_back(
                {items.size(), from.Type, {&points[std::max(i - 1, 0)], &from, &to, &points[std::min(i + 2, n - 1)]}});
            items.push_back(nullptr);
        }
        else
            items.push_back(MakeSegmentItem(from, to));
    }
    items.push_back(std::make_unique<C::ItemConstant>(C::kEndOfAxis, points[n - 1].y));
    for (const SmoothSegment& segment : smooth)
        FillSmoothSegment(items, segment);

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
        const double sl = left.GetSlopeLeft(span.left);
        const double sr = right.GetSlopeRight(span.right);
        items.insert(items.begin() + (k + 1),
                     MakeCornerItem(point.SmoothingType, span.left, vl, sl, span.right, vr, sr));
        if (std::fabs(vr) < kEpsilon)
        {
            if (!nonZeroSeen)
                computer.zeroFrom_ = span.right;
        }
        else
            nonZeroSeen = true;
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
        computer.items_.clear();
        computer.items_.push_back(std::make_unique<YEnvelopeComputer::ItemConstant>(
            YEnvelopeComputer::kEndOfAxis, (envelope.MinY + envelope.MaxY) / 2.0));
        computer.index_ = 0;
        throw;
    }
}
