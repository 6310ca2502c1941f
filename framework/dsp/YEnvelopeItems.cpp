/*
 * Computes the curves of the envelope's segments and corners. Constructors do the costly work
 * once, reducing a segment to coefficients or to step widths and levels, mostly in terms of
 * absolute x, so that evaluation stays cheap. Shapes that switch between pieces render in runs: a
 * key names the piece at a position, and the samples sharing a key are filled together. Slopes
 * come from values a tiny distance apart, possibly just outside the segment, so the formulas have
 * to give finite results there too. Segments must have a nonzero width, as the constructors divide
 * by it.
 */
#include "framework/dsp/YEnvelopeItems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
// kSlopeScale has to stay the reciprocal of kSlopeDelta, since multiplying by it stands for
// dividing by the distance.
constexpr double kSlopeDelta = 1e-10;
constexpr double kSlopeScale = 1e10;

void Fill(double* out, int32_t count, double value) noexcept
{
    std::fill(out, out + count, value);
}

void Fill(float* out, int32_t count, double value) noexcept
{
    sig::Set(float(value), out, count);
}

// A whole number of a scaled distance, clamped into first..last; a position
// that is not a number gives first.
int64_t IndexAt(double scaledDistance, int64_t first, int64_t last) noexcept
{
    // The range is checked on the double, because casting a value outside int64_t, or one that is
    // not a number, is undefined. With the range 0..3, 2.7 gives 2, -5 gives 0 and 9 gives 3.
    const double t = std::trunc(scaledDistance);
    if (!(t >= double(first)))
        return first;
    if (t >= double(last))
        return last;
    return int64_t(t);
}

// Splits count positions x + j·step into runs of equal key (keys never
// decrease along the positions) and hands each run to fill(key, first, length).
// boundaryOf(key) is where the key's run ends: it estimates the run's length,
// and the keys at the run's edges settle it, so a run never disagrees with
// the key of a single position.
template <class KeyAt, class BoundaryOf, class FillRun>
void RenderRuns(int32_t count, double x, double step, KeyAt keyAt, BoundaryOf boundaryOf, FillRun fillRun) noexcept
{
    const auto positionOf = [&](int32_t j) { return x + double(j) * step; };
    for (int32_t j = 0; j < count;)
    {
        const int64_t key = keyAt(positionOf(j));
        const int32_t left = count - j;
        // With a boundary at 1, x 0.7 and step 0.125 the estimate is 2.4, so the run is 3: 0.7,
        // 0.825 and 0.95. A step of 0 or an estimate past the block leaves the run at all
        // remaining samples, so the cast never sees a huge value.
        int32_t run = left;
        const double estimate = (boundaryOf(key) - positionOf(j)) / step;
        if (step > 0.0 && estimate < double(left))
            run = estimate > 1.0 ? int32_t(std::ceil(estimate)) : 1;
        // Rounding can put the estimate off by a sample. These two loops shorten or lengthen the
        // run until its last sample has the key and the next one does not.
        while (run > 1 && keyAt(positionOf(j + run - 1)) != key)
            --run;
        while (run < left && keyAt(positionOf(j + run)) == key)
            ++run;
        fillRun(key, j, run);
        j += run;
    }
}

// The half-periods of triangles and sines: 2n − 1, or 1 when n is 0.
double HalfPeriods(double c) noexcept
{
    // The result is odd, so the profiles of triangles and sines, which are 1 at odd u, finish at
    // their top: n = 3 gives 5 half-periods.
    const int32_t n = RepeatCountOf(c);
    return n <= 0 ? 1.0 : 2.0 * n - 1.0;
}
} // namespace

double YEnvelopeComputer::Item::GetSlopeLeft(double x) const noexcept
{
    return (GetValue(x) - GetValue(x - kSlopeDelta)) * kSlopeScale;
}

double YEnvelopeComputer::Item::GetSlopeRight(double x) const noexcept
{
    return (GetValue(x + kSlopeDelta) - GetValue(x)) * kSlopeScale;
}

YCubicCoefficients SetCubicThroughPoints(double xa, double ya, double sa, double xb, double yb, double sb) noexcept
{
    // Solves for ya + sa·u + q2·u² + q3·u³ with u = x − xa, then expands it into powers of x. From
    // (1, 0) to (2, 1) with both slopes 0, q2 is 3 and q3 is -2, which gives −2x³ + 9x² − 12x + 5.
    // xa and xb must differ.
    const double d = xb - xa;
    const double h = yb - ya;
    const double q2 = (3.0 * h - (2.0 * sa + sb) * d) / (d * d);
    const double q3 = (h - q2 * d * d - sa * d) / (d * d * d);
    YCubicCoefficients cubic;
    cubic.c3 = q3;
    cubic.c2 = q2 - 3.0 * q3 * xa;
    cubic.c1 = 3.0 * q3 * xa * xa + sa - 2.0 * q2 * xa;
    cubic.c0 = q2 * xa * xa + ya - sa * xa - q3 * xa * xa * xa;
    return cubic;
}

YQuarticCoefficients MapQuarticToSegment(const double (&p)[5], double x0, double dx, double y0, double dy) noexcept
{
    // t = a·x + b
    const double a = 1.0 / dx;
    // Putting a·x + b into p(t) and expanding the powers gives the coefficients below. For p(t) =
    // t, x0 = 2, dx = 4, y0 = 1 and dy = 2, a is 0.25 and b is -0.5, so the result is 0.5·x, which
    // is 1 at x = 2 and 3 at x = 6.
    const double b = -x0 * a;
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a;
    const double b2 = b * b, b3 = b2 * b, b4 = b3 * b;
    YQuarticCoefficients q;
    q.a[4] = dy * p[4] * a4;
    q.a[3] = dy * (p[4] * 4.0 * a3 * b + p[3] * a3);
    q.a[2] = dy * (p[4] * 6.0 * a2 * b2 + p[3] * 3.0 * a2 * b + p[2] * a2);
    q.a[1] = dy * (p[4] * 4.0 * a * b3 + p[3] * 3.0 * a * b2 + p[2] * 2.0 * a * b + p[1] * a);
    q.a[0] = y0 + dy * (p[4] * b4 + p[3] * b3 + p[2] * b2 + p[1] * b + p[0]);
    return q;
}

void FourthOrderShape(double c, double (&p)[5]) noexcept
{
    // For any c the shape runs from 0 at t = 0 to 1 at t = 1, because the coefficients add up to 1
    // in both branches; callers rely on this to hit the segment's ends.
    p[0] = 0.0;
    if (c > 0.0)
    {
        p[4] = c;
        p[3] = 0.0;
        p[2] = 0.0;
        p[1] = 1.0 - c;
        return;
    }
    // The positive shape turned half a circle about the middle, 1 − p(1 − t) with −c: at t = 0.5,
    // c = 1 gives 0.0625 and c = -1 gives 0.9375.
    p[4] = c;
    p[3] = -4.0 * c;
    p[2] = 6.0 * c;
    p[1] = 1.0 - 3.0 * c;
}

void YEnvelopeComputer::ItemConstant::RenderDoubles(double* out, int32_t count, double, double) const noexcept
{
    Fill(out, count, value_);
}

void YEnvelopeComputer::ItemConstant::RenderFloats(float* out, int32_t count, double, double) const noexcept
{
    Fill(out, count, value_);
}

YEnvelopeComputer::ItemLinear::ItemLinear(const YEnvelopeSegment& s) noexcept : YEnvelopeFormulaItem(s.x1)
{
    slope_ = (s.y1 - s.y0) / (s.x1 - s.x0);
    intercept_ = s.y0 - slope_ * s.x0;
}

YEnvelopeComputer::ItemQuadratic::ItemQuadratic(const YEnvelopeSegment& s) noexcept : YEnvelopeFormulaItem(s.x1)
{
    const double dx = s.x1 - s.x0;
    const double dy = s.y1 - s.y0;
    // c tilts the start slope away from the straight line's, and a_ makes up the rest of the
    // height. From (0, 0) to (2, 4) with c = 0.5 the start slope is 2 · 0.5 = 1 and a_ is (4 − 2)
    // / 4 = 0.5.
    const double startSlope = (dy / dx) * (1.0 - s.c);
    a_ = (dy - startSlope * dx) / (dx * dx);
    b_ = startSlope - 2.0 * a_ * s.x0;
    c_ = a_ * s.x0 * s.x0 - startSlope * s.x0 + s.y0;
}

YEnvelopeComputer::ItemFourthOrder::ItemFourthOrder(const YEnvelopeSegment& s) noexcept : YEnvelopeFormulaItem(s.x1)
{
    double p[5];
    FourthOrderShape(s.c, p);
    quartic_ = MapQuarticToSegment(p, s.x0, s.x1 - s.x0, s.y0, s.y1 - s.y0);
}

// inverseK_ is computed from k_, and members are initialized in the order of their declaration, so
// k_ has to be declared first.
YEnvelopeComputer::ItemExponencial::ItemExponencial(const YEnvelopeSegment& s) noexcept
    : YEnvelopeFormulaItem(s.x1), negativeX0_(-s.x0), inverseDx_(1.0 / (s.x1 - s.x0)), y0_(s.y0), dy_(s.y1 - s.y0),
      k_(std::exp(3.0 * s.c)), inverseK_(1.0 / k_)
{
}

double YEnvelopeComputer::ItemExponencial::Evaluate(double x) const noexcept
{
    // Left of the segment (slopes are measured there) the curve stays at its start.
    const double t = std::max(0.0, (x + negativeX0_) * inverseDx_);
    // With k_ = 2 and t = 0.6 the factor is 1 − √(1 − 0.36) = 0.2. Past the segment's end t
    // exceeds 1, and the inner clamp keeps pow from getting a negative base.
    return y0_ + dy_ * (1.0 - std::pow(std::max(0.0, 1.0 - std::pow(t, k_)), inverseK_));
}

YEnvelopeComputer::ItemBezier::ItemBezier(const YEnvelopeSegment& s) noexcept : YEnvelopeFormulaItem(s.x1)
{
    const double dx = s.x1 - s.x0;
    const double dy = s.y1 - s.y0;
    // c and cx from -1 to 1 place the control point from one side of the segment's box to the
    // other; 0 for both is the centre, a straight line.
    SetQuadraticBezier(s.x0, s.y0, s.x0 + (s.cx + 1.0) / 2.0 * dx, s.y0 + (s.c + 1.0) / 2.0 * dy, s.x1, s.y1);
}

YEnvelopeComputer::ItemBezier::ItemBezier(double endX, double xs, double ys, double xk, double yk, double xe,
                                          double ye) noexcept
    : YEnvelopeFormulaItem(endX)
{
    SetQuadraticBezier(xs, ys, xk, yk, xe, ye);
}

void YEnvelopeComputer::ItemBezier::SetQuadraticBezier(double xs, double ys, double xk, double yk, double xe,
                                                       double ye) noexcept
{
    ay_ = ys - 2.0 * yk + ye;
    by_ = 2.0 * (yk - ys);
    cy_ = ys;
    // X along the curve is e_·u² + 2·(xk − xs)·u + xs. Evaluate solves this for u by the quadratic
    // formula, whose fixed parts are stored below. When e_ is near 0, the control point being
    // midway in X, that would divide by almost nothing, but u is then linear in x and y a plain
    // quadratic.
    e_ = xs - 2.0 * xk + xe;
    linear_ = std::fabs(e_) < 1e-10;
    if (linear_)
    {
        // u = (x − xs)·r, so y = ay·r²·(x − xs)² + by·r·(x − xs) + cy.
        const double r = 1.0 / (xe - xs);
        const double a = ay_ * r * r;
        const double b = by_ * r;
        q2_ = a;
        q1_ = b - 2.0 * a * xs;
        q0_ = a * xs * xs - b * xs + cy_;
        return;
    }
    inverseE_ = 1.0 / e_;
    uOffset_ = (xs - xk) * inverseE_;
    rootConstant_ = xk * xk - xe * xs;
}

double YEnvelopeComputer::ItemBezier::Evaluate(double x) const noexcept
{
    if (linear_)
        return (q2_ * x + q1_) * x + q0_;
    // With xs = xk = 0 and xe = 1 this is u = √x, so a slope taken just left of the start would
    // need the root of a negative number; the clamp gives u = 0 instead.
    const double u = uOffset_ + std::sqrt(std::max(0.0, e_ * x + rootConstant_)) * inverseE_;
    return (ay_ * u + by_) * u + cy_;
}

YEnvelopeComputer::ItemDouble::ItemDouble(const YEnvelopeSegment& s) noexcept : Item(s.x1)
{
    const double mx = (s.x0 + s.x1) / 2.0;
    const double my = (s.y0 + s.y1) / 2.0;
    double p[5];
    FourthOrderShape(s.c, p);
    first_ = MapQuarticToSegment(p, s.x0, mx - s.x0, s.y0, my - s.y0);
    // The second half uses −c, so the curve is symmetric about the middle point. The halves also
    // meet there with equal slope: for c = 1 both have slope 4 in their own unit square.
    FourthOrderShape(-s.c, p);
    second_ = MapQuarticToSegment(p, mx, s.x1 - mx, my, s.y1 - my);
    split_ = mx;
}

double YEnvelopeComputer::ItemDouble::GetValue(double x) const noexcept
{
    return x < split_ ? first_.Evaluate(x) : second_.Evaluate(x);
}

template <class Value>
void YEnvelopeComputer::ItemDouble::Render(Value* out, int32_t count, double x, double step) const noexcept
{
    // The key uses the same comparison as GetValue, so a block and a single position pick the same
    // half, with split_ itself in the second.
    RenderRuns(
        count, x, step, [&](double position) -> int64_t { return position < split_ ? 0 : 1; },
        [&](int64_t half) { return half == 0 ? split_ : kEndOfAxis; },
        [&](int64_t half, int32_t first, int32_t length)
        {
            const YQuarticCoefficients& quartic = half == 0 ? first_ : second_;
            for (int32_t j = first; j < first + length; ++j)
                out[j] = Value(quartic.Evaluate(x + double(j) * step));
        });
}

void YEnvelopeComputer::ItemDouble::RenderDoubles(double* out, int32_t count, double x, double step) const noexcept
{
    Render(out, count, x, step);
}

void YEnvelopeComputer::ItemDouble::RenderFloats(float* out, int32_t count, double x, double step) const noexcept
{
    Render(out, count, x, step);
}

YEnvelopeComputer::ItemStairs::ItemStairs(const YEnvelopeSegment& s) noexcept
    : Item(s.x1), x0_(s.x0), y0_(s.y0), count_(std::max(RepeatCountOf(s.c), 1))
{
    width_ = (s.x1 - s.x0) / count_;
    inverseWidth_ = 1.0 / width_;
    stepHeight_ = (s.y1 - s.y0) / count_;
}

int64_t YEnvelopeComputer::ItemStairs::StepAt(double x) const noexcept
{
    // Clamping keeps positions outside the segment on the first or last step: with 4 steps of
    // width 1 from 0, x = 2.5 gives 2 and x = 4 gives 3. Render therefore lets the last step run
    // to kEndOfAxis.
    return IndexAt((x - x0_) * inverseWidth_, 0, count_ - 1);
}

template <class Value>
void YEnvelopeComputer::ItemStairs::Render(Value* out, int32_t count, double x, double step) const noexcept
{
    RenderRuns(
        count, x, step, [&](double position) { return StepAt(position); },
        [&](int64_t k) { return k >= count_ - 1 ? kEndOfAxis : x0_ + double(k + 1) * width_; },
        [&](int64_t k, int32_t first, int32_t length) { Fill(out + first, length, ValueOf(k)); });
}

void YEnvelopeComputer::ItemStairs::RenderDoubles(double* out, int32_t count, double x, double step) const noexcept
{
    Render(out, count, x, step);
}

void YEnvelopeComputer::ItemStairs::RenderFloats(float* out, int32_t count, double x, double step) const noexcept
{
    Render(out, count, x, step);
}

YEnvelopeComputer::ItemPulses::ItemPulses(const YEnvelopeSegment& s) noexcept : Item(s.x1), x0_(s.x0)
{
    const int32_t n = RepeatCountOf(s.c);
    const double dx = s.x1 - s.x0;
    // Each repeat has two halves, and a count of 0 is treated like 1. With dx = 4 and n = 2 a
    // half-period is 1 wide, and a positive c gives the levels y1, y0, y1, y0.
    halfPeriod_ = n <= 0 ? dx / 2.0 : dx / (2.0 * n);
    inverseHalfPeriod_ = 1.0 / halfPeriod_;
    levels_[0] = s.c > kEpsilon ? s.y1 : s.y0;
    levels_[1] = s.c > kEpsilon ? s.y0 : s.y1;
}

int64_t YEnvelopeComputer::ItemPulses::HalfPeriodAt(double x) const noexcept
{
    // The index is not limited to the segment. The upper bound only keeps the cast in range, and k
    // + 1 exact as a double.
    return IndexAt((x - x0_) * inverseHalfPeriod_, 0, int64_t(1) << 52);
}

template <class Value>
void YEnvelopeComputer::ItemPulses::Render(Value* out, int32_t count, double x, double step) const noexcept
{
    RenderRuns(
        count, x, step, [&](double position) { return HalfPeriodAt(position); },
        [&](int64_t k) { return x0_ + double(k + 1) * halfPeriod_; },
        [&](int64_t k, int32_t first, int32_t length) { Fill(out + first, length, levels_[k & 1]); });
}

void YEnvelopeComputer::ItemPulses::RenderDoubles(double* out, int32_t count, double x, double step) const noexcept
{
    Render(out, count, x, step);
}

void YEnvelopeComputer::ItemPulses::RenderFloats(float* out, int32_t count, double x, double step) const noexcept
{
    Render(out, count, x, step);
}

YEnvelopeComputer::ItemSaw::ItemSaw(const YEnvelopeSegment& s) noexcept
    : YEnvelopeRepeatingItem(s, std::max(RepeatCountOf(s.c), 1))
{
}

double YEnvelopeComputer::ItemSaw::Profile(double u) noexcept
{
    return u > 1.0 ? u - std::trunc(u) : u; // the top of a tooth stays at the tooth's end
}

YEnvelopeComputer::ItemTriangles::ItemTriangles(const YEnvelopeSegment& s) noexcept
    : YEnvelopeRepeatingItem(s, HalfPeriods(s.c))
{
}

double YEnvelopeComputer::ItemTriangles::Profile(double u) noexcept
{
    // Rises from 0 at even u to 1 at odd u: 1.5 gives 1 − |1.5 − 1| = 0.5.
    return 1.0 - std::fabs(std::fmod(u, 2.0) - 1.0);
}

YEnvelopeComputer::ItemSines::ItemSines(const YEnvelopeSegment& s) noexcept
    : YEnvelopeRepeatingItem(s, HalfPeriods(s.c))
{
}

double YEnvelopeComputer::ItemSines::Profile(double u) noexcept
{
    // Takes the same values as the triangle at whole and half u, but with flat tops and bottoms.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * u);
}
