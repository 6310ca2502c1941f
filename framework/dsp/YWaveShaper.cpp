/*
 * Bends samples through a saturating curve that begins at a knee. Setup picks the curve and
 * derives its scales and the normalising gain, Evaluate applies them to a magnitude, and Apply
 * restores the sign and mixes. These fields are shared without a lock, so Setup and SetMix must
 * not run during Apply.
 */
#include "framework/dsp/YWaveShaper.h"

#include <cmath>
#include <numbers>

#include "framework/dsp/YDspMath.h"

namespace
{
using std::numbers::pi;

double Sine(double x, double s, double o) noexcept
{
    return std::sin(s * x) * o;
}

double Cubic(double x, double s, double o) noexcept
{
    const double u = s * x;
    return (u - 0.15 * u * u - 0.15 * u * u * u) * o;
}

double Parabola(double x, double s, double o) noexcept
{
    const double u = s * x - 1.0;
    return (1.0 - u * u) * o;
}

double Rational(double x, double s, double) noexcept
{
    const double u = s * x;
    return x / (1.0 + u * u);
}

double Tanh(double x, double s, double o) noexcept
{
    return std::tanh(s * x) * o;
}

// Reaches exactly 1 at u = 3, as (9 + 27) · 3 / (81 + 27), which is where the input factor of 3
// puts full scale.
double Pade(double x, double s, double o) noexcept
{
    const double u = s * x;
    return (u * u + 27.0) * u / (9.0 * u * u + 27.0) * o;
}

double Atan(double x, double s, double o) noexcept
{
    return std::atan(s * x) * o;
}

double Identity(double x, double, double) noexcept
{
    return x;
}

struct ShapeEntry
{
    YWaveShaper::Curve curve;
    double inputFactor;
    double outputFactor;
};

// The factors give each curve a slope of 1 at its start, so it joins the linear part without a
// kink: 3 · 1/3 for Pade, while the parabola's 0.5 cancels its own slope of 2.
ShapeEntry LookUpShape(int32_t shapeType) noexcept
{
    switch (shapeType)
    {
    case 0:
        return {Sine, 1.5707963267948966, 0.6366197723675814};
    case 1:
        return {Cubic, 1.1941918983186133, 0.837386354243376};
    case 2:
        return {Parabola, 1.0, 0.5};
    case 3:
        return {Rational, 1.0, 1.0};
    case 4:
        return {Tanh, pi, 1.0 / pi};
    case 5:
        return {Pade, 3.0, 1.0 / 3.0};
    case 6:
        return {Atan, 2.0 * pi, 1.0 / (2.0 * pi)};
    default:
        return {Identity, 1.0, 1.0};
    }
}
} // namespace

void YWaveShaper::Setup(int32_t shapeType, double knee) noexcept
{
    const ShapeEntry shape = LookUpShape(shapeType);
    knee_ = knee;
    // A knee of 1 leaves no curved range, so the division by zero is skipped.
    inputScale_ = (knee != 1.0 ? 1.0 / (1.0 - knee) : 1.0) * shape.inputFactor;
    outputScale_ = (1.0 - knee) * shape.outputFactor;
    curve_ = shape.curve;
    // Shape reads the curve and both scales, so they must be set before this. The sine with a knee
    // of 0.5 gives 0.318 here, hence a full scale of 0.818 and a gain of 1.222.
    const double fullScale = Shape(1.0 - knee) + knee;
    // A knee that leaves nothing to normalise keeps the curve as it is.
    normalisation_ = std::isfinite(fullScale) && std::fabs(fullScale) >= kEpsilon ? 1.0 / fullScale : 1.0;
}

double YWaveShaper::Evaluate(double x) const noexcept
{
    if (x < knee_)
        return x * normalisation_;
    if (x < 1.0)
        return (Shape(x - knee_) + knee_) * normalisation_;
    return 1.0;
}

void YWaveShaper::Apply(float* samples, int32_t count) const noexcept
{
    for (int32_t i = 0; i < count; ++i)
    {
        const double v = samples[i];
        const double shaped = std::copysign(Evaluate(std::fabs(v)), v);
        // Squared below, this loses its sign, so v and -v receive the same added term.
        const double harmonic = shaped - v;
        samples[i] = float(v * dry_ + (shaped + harmonic * harmonic * even_) * wet_);
    }
}
