#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YEnvelopeComputer.h"

// The segment shapes of the envelope computer, one class per shape. Items
// work in absolute X; each covers positions up to, not including, its end.
// Evaluation and rendering allocate nothing; any thread that owns the item.

// The segment an item is built from: P0 = (x0, y0) to P1 = (x1, y1) with the
// start point's curvature c and horizontal curvature cx.
struct YEnvelopeSegment
{
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 1.0;
    double y1 = 1.0;
    double c = 0.0;
    double cx = 0.0;
};

class YEnvelopeComputer::Item
{
public:
    explicit Item(double endX) noexcept : end(endX) {}
    virtual ~Item() = default;

    virtual std::unique_ptr<Item> Clone() const = 0;
    // Copy-constructs the item into raw storage of YEnvelopeComputer::kItemSize
    // bytes; returns the copy.
    virtual Item* CloneInto(void* slot) const noexcept = 0;
    virtual double GetValue(double x) const noexcept = 0;
    // out[j] = the value at x + j · step for j < count.
    virtual void RenderDoubles(double* out, int32_t count, double x, double step) const noexcept = 0;
    virtual void RenderFloats(float* out, int32_t count, double x, double step) const noexcept = 0;
    // Difference quotients over 1e-10 to the left and to the right.
    virtual double GetSlopeLeft(double x) const noexcept;
    virtual double GetSlopeRight(double x) const noexcept;

    double end; // the position at which the next item takes over
};

// Items whose value is a formula of the position: evaluation and rendering
// share Derived::Evaluate, so rendered and single values agree exactly.
template <class Derived>
class YEnvelopeFormulaItem : public YEnvelopeComputer::Item
{
public:
    using Item::Item;

    std::unique_ptr<Item> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    Item* CloneInto(void* slot) const noexcept override
    {
        return new (slot) Derived(static_cast<const Derived&>(*this));
    }
    double GetValue(double x) const noexcept override { return Self().Evaluate(x); }
    void RenderDoubles(double* out, int32_t count, double x, double step) const noexcept override
    {
        for (int32_t j = 0; j < count; ++j)
            out[j] = Self().Evaluate(x + double(j) * step);
    }
    void RenderFloats(float* out, int32_t count, double x, double step) const noexcept override
    {
        for (int32_t j = 0; j < count; ++j)
            out[j] = float(Self().Evaluate(x + double(j) * step));
    }

private:
    const Derived& Self() const noexcept { return static_cast<const Derived&>(*this); }
};

// c3·x³ + c2·x² + c1·x + c0.
struct YCubicCoefficients
{
    double c3 = 0.0;
    double c2 = 0.0;
    double c1 = 0.0;
    double c0 = 0.0;

    double Evaluate(double x) const noexcept { return ((c3 * x + c2) * x + c1) * x + c0; }
};

// The cubic from (xa, ya) with slope sa to (xb, yb) with slope sb.
YCubicCoefficients SetCubicThroughPoints(double xa, double ya, double sa, double xb, double yb, double sb) noexcept;

// a[4]·x⁴ + ... + a[0].
struct YQuarticCoefficients
{
    double a[5] = {};

    double Evaluate(double x) const noexcept { return (((a[4] * x + a[3]) * x + a[2]) * x + a[1]) * x + a[0]; }
    double Slope(double x) const noexcept { return ((4.0 * a[4] * x + 3.0 * a[3]) * x + 2.0 * a[2]) * x + a[1]; }
};

// The absolute coefficients of y = y0 + Δy · P((x − x0) / Δx) for a
// normalised quartic P (coefficients p[0] .. p[4]).
YQuarticCoefficients MapQuarticToSegment(const double (&p)[5], double x0, double dx, double y0, double dy) noexcept;

// The fourth-order shape bent by c: c·t⁴ + (1 − c)·t for c > 0, its point
// mirror for c < 0.
void FourthOrderShape(double c, double (&p)[5]) noexcept;

class YEnvelopeComputer::ItemConstant final : public YEnvelopeComputer::Item
{
public:
    ItemConstant(double endX, double value) noexcept : Item(endX), value_(value) {}

    std::unique_ptr<Item> Clone() const override { return std::make_unique<ItemConstant>(*this); }
    Item* CloneInto(void* slot) const noexcept override { return new (slot) ItemConstant(*this); }
    double GetValue(double) const noexcept override { return value_; }
    void RenderDoubles(double* out, int32_t count, double x, double step) const noexcept override;
    void RenderFloats(float* out, int32_t count, double x, double step) const noexcept override;
    double GetSlopeLeft(double) const noexcept override { return 0.0; }
    double GetSlopeRight(double) const noexcept override { return 0.0; }

private:
    double value_;
};

class YEnvelopeComputer::ItemLinear final : public YEnvelopeFormulaItem<YEnvelopeComputer::ItemLinear>
{
public:
    explicit ItemLinear(const YEnvelopeSegment& s) noexcept;

    double Evaluate(double x) const noexcept { return slope_ * x + intercept_; }
    double GetSlopeLeft(double) const noexcept override { return slope_; }
    double GetSlopeRight(double) const noexcept override { return slope_; }

private:
    double intercept_;
    double slope_;
};

// Start slope (Δy/Δx)·(1 − c), end slope (Δy/Δx)·(1 + c).
class YEnvelopeComputer::ItemQuadratic final : public YEnvelopeFormulaItem<YEnvelopeComputer::ItemQuadratic>
{
public:
    explicit ItemQuadratic(const YEnvelopeSegment& s) noexcept;

    double Evaluate(double x) const noexcept { return (a_ * x + b_) * x + c_; }
    double GetSlopeLeft(double x) const noexcept override { return 2.0 * a_ * x + b_; }
    double GetSlopeRight(double x) const noexcept override { return 2.0 * a_ * x + b_; }

private:
    double a_;
    double b_;
    double c_;
};

class YEnvelopeComputer::ItemFourthOrder final : public YEnvelopeFormulaItem<YEnvelopeComputer::ItemFourthOrder>
{
public:
    explicit ItemFourthOrder(const YEnvelopeSegment& s) noexcept;

    double Evaluate(double x) const noexcept { return quartic_.Evaluate(x); }
    double GetSlopeLeft(double x) const noexcept override { return quartic_.Slope(x); }
    double GetSlopeRight(double x) const noexcept override { return quartic_.Slope(x); }

private:
    YQuarticCoefficients quartic_;
};

// y0 + Δy·(1 − (1 − t^k)^(1/k)), k = e^(3c): c > 0 rises late, c < 0 early.
class YEnvelopeComputer::ItemExponencial final : public YEnvelopeFormulaItem<YEnvelopeComputer::ItemExponencial>
{
public:
    explicit ItemExponencial(const YEnvelopeSegment& s) noexcept;

    double Evaluate(double x) const noexcept;

private:
    double negativeX0_;
    double inverseDx_;
    double y0_;
    double dy_;
    double k_;
    double inverseK_;
};

// A quadratic Bezier from S through the control point K to E, solved for X.
class YEnvelopeComputer::ItemBezier final : public YEnvelopeFormulaItem<YEnvelopeComputer::ItemBezier>
{
public:
    // A type 3 segment: K = (x0 + (cx + 1)/2·Δx, y0 + (c + 1)/2·Δy).
    explicit ItemBezier(const YEnvelopeSegment& s) noexcept;
    ItemBezier(double endX, double xs, double ys, double xk, double yk, double xe, double ye) noexcept;

    double Evaluate(double x) const noexcept;

private:
    void SetQuadraticBezier(double xs, double ys, double xk, double yk, double xe, double ye) noexcept;

    bool linear_ = false; // X linear in u: y is a quadratic in x (q2, q1, q0)
    double q2_ = 0.0, q1_ = 0.0, q0_ = 0.0;
    double e_ = 0.0, inverseE_ = 0.0, uOffset_ = 0.0, rootConstant_ = 0.0;
    double ay_ = 0.0, by_ = 0.0, cy_ = 0.0; // y(u)
};

// Two fourth-order halves split at the segment's midpoint, bent by c and −c.
class YEnvelopeComputer::ItemDouble final : public YEnvelopeComputer::Item
{
public:
    explicit ItemDouble(const YEnvelopeSegment& s) noexcept;

    std::unique_ptr<Item> Clone() const override { return std::make_unique<ItemDouble>(*this); }
    Item* CloneInto(void* slot) const noexcept override { return new (slot) ItemDouble(*this); }
    double GetValue(double x) const noexcept override;
    void RenderDoubles(double* out, int32_t count, double x, double step) const noexcept override;
    void RenderFloats(float* out, int32_t count, double x, double step) const noexcept override;

private:
    template <class Value>
    void Render(Value* out, int32_t count, double x, double step) const noexcept;

    YQuarticCoefficients first_;
    YQuarticCoefficients second_;
    double split_;
};

class YEnvelopeComputer::ItemCubic final : public YEnvelopeFormulaItem<YEnvelopeComputer::ItemCubic>
{
public:
    ItemCubic(double endX, const YCubicCoefficients& cubic) noexcept : YEnvelopeFormulaItem(endX), cubic_(cubic) {}

    double Evaluate(double x) const noexcept { return cubic_.Evaluate(x); }
    double GetSlopeLeft(double x) const noexcept override { return Slope(x); }
    double GetSlopeRight(double x) const noexcept override { return Slope(x); }

private:
    double Slope(double x) const noexcept { return (3.0 * cubic_.c3 * x + 2.0 * cubic_.c2) * x + cubic_.c1; }

    YCubicCoefficients cubic_;
};

// n equal steps from y0; the last is y0 + (n − 1)·Δy/n.
class YEnvelopeComputer::ItemStairs final : public YEnvelopeComputer::Item
{
public:
    explicit ItemStairs(const YEnvelopeSegment& s) noexcept;

    std::unique_ptr<Item> Clone() const override { return std::make_unique<ItemStairs>(*this); }
    Item* CloneInto(void* slot) const noexcept override { return new (slot) ItemStairs(*this); }
    double GetValue(double x) const noexcept override { return ValueOf(StepAt(x)); }
    void RenderDoubles(double* out, int32_t count, double x, double step) const noexcept override;
    void RenderFloats(float* out, int32_t count, double x, double step) const noexcept override;
    double GetSlopeLeft(double) const noexcept override { return 0.0; }
    double GetSlopeRight(double) const noexcept override { return 0.0; }

private:
    int64_t StepAt(double x) const noexcept;
    double ValueOf(int64_t step) const noexcept { return y0_ + double(step) * stepHeight_; }
    template <class Value>
    void Render(Value* out, int32_t count, double x, double step) const noexcept;

    double x0_;
    double y0_;
    double width_;
    double inverseWidth_;
    double stepHeight_;
    int32_t count_;
};

// 2n half-periods alternating between two levels; c > 0 starts at y1.
class YEnvelopeComputer::ItemPulses final : public YEnvelopeComputer::Item
{
public:
    explicit ItemPulses(const YEnvelopeSegment& s) noexcept;

    std::unique_ptr<Item> Clone() const override { return std::make_unique<ItemPulses>(*this); }
    Item* CloneInto(void* slot) const noexcept override { return new (slot) ItemPulses(*this); }
    double GetValue(double x) const noexcept override { return levels_[HalfPeriodAt(x) & 1]; }
    void RenderDoubles(double* out, int32_t count, double x, double step) const noexcept override;
    void RenderFloats(float* out, int32_t count, double x, double step) const noexcept override;
    double GetSlopeLeft(double) const noexcept override { return 0.0; }
    double GetSlopeRight(double) const noexcept override { return 0.0; }

private:
    int64_t HalfPeriodAt(double x) const noexcept;
    template <class Value>
    void Render(Value* out, int32_t count, double x, double step) const noexcept;

    double x0_;
    double levels_[2];
    double halfPeriod_;
    double inverseHalfPeriod_;
};

// The repeating shapes that follow a formula: lo + (hi − lo)·profile(u) with
// u = (x − x0)·repeats/Δx; (lo, hi) is (y0, y1), or (y1, y0) for c < 0.
template <class Derived>
class YEnvelopeRepeatingItem : public YEnvelopeFormulaItem<Derived>
{
public:
    YEnvelopeRepeatingItem(const YEnvelopeSegment& s, double repeats) noexcept
        : YEnvelopeFormulaItem<Derived>(s.x1), x0_(s.x0), rate_(repeats / (s.x1 - s.x0))
    {
        const bool rising = s.c >= -kEpsilon;
        lo_ = rising ? s.y0 : s.y1;
        range_ = (rising ? s.y1 : s.y0) - lo_;
    }

    double Evaluate(double x) const noexcept { return lo_ + range_ * Derived::Profile((x - x0_) * rate_); }

private:
    double x0_;
    double lo_;
    double range_;
    double rate_;
};

// max(n, 1) teeth, each rising from lo to hi.
class YEnvelopeComputer::ItemSaw final : public YEnvelopeRepeatingItem<YEnvelopeComputer::ItemSaw>
{
public:
    explicit ItemSaw(const YEnvelopeSegment& s) noexcept;
    static double Profile(double u) noexcept;
};

// 2n − 1 half-periods from lo to hi (one when n is 0).
class YEnvelopeComputer::ItemTriangles final : public YEnvelopeRepeatingItem<YEnvelopeComputer::ItemTriangles>
{
public:
    explicit ItemTriangles(const YEnvelopeSegment& s) noexcept;
    static double Profile(double u) noexcept;
};

// 2n − 1 half-cosine waves from lo to hi (one when n is 0).
class YEnvelopeComputer::ItemSines final : public YEnvelopeRepeatingItem<YEnvelopeComputer::ItemSines>
{
public:
    explicit ItemSines(const YEnvelopeSegment& s) noexcept;
    static double Profile(double u) noexcept;
};
