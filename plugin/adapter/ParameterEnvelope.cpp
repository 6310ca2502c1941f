/*
 * Exposes an envelope's points as a flat row of 0..1 values, four to a point: index / 4 is the
 * point and index % 4 the field. SetValue and GetValue convert between that scale and the
 * envelope's own ranges, while GetTextAt and Parse need no envelope. Indices past the last
 * existing point read as 0 or empty text.
 */
#include "plugin/adapter/ParameterEnvelope.h"

#include <algorithm>

#include "framework/core/YMessage.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YEnvelopePoint.h"

namespace
{
enum Field : int32_t
{
    X = 0,
    Y = 1,
    Curvature = 2,
    Smoothness = 3,
};

// The least distance kept between neighbours in X, so that a moved point cannot land on or pass
// one.
constexpr double kNeighbourGap = 1e-10;

double Fraction(double value, double low, double high) noexcept
{
    // An empty range gives 0 instead of a division by zero.
    return high - low != 0.0 ? (value - low) / (high - low) : 0.0;
}
} // namespace

YString YEnvelopePointValues::GetName(int32_t v)
{
    if (v < 0 || v >= kValueCount)
        return YString();
    static const char* const kNames[4] = {"Point {0} X", "Point {0} Y", "Point {0} curvature", "Point {0} smoothness"};
    // Points are numbered from 1 in names: v = 5 is point index 1, field 1, hence "Point 2 Y".
    return YFormat(YString(kNames[v % 4]), v / 4 + 1);
}

bool YEnvelopePointValues::HasPoint(const YEnvelope& envelope, int32_t v) noexcept
{
    return v >= 0 && v < kValueCount && v / 4 < envelope.points.Count();
}

bool YEnvelopePointValues::SetValue(YEnvelope& envelope, int32_t v, double x) noexcept
{
    if (!HasPoint(envelope, v))
        return false;
    const int32_t p = v / 4;
    YEnvelopePoint& point = envelope.points[p];
    const bool locked = (point.Flags & YEnvelopePointFlags::Locked) != 0;
    switch (v % 4)
    {
    case X:
        if (!locked && !(point.Flags & YEnvelopePointFlags::FixedX))
        {
            double newX = envelope.MinX + (envelope.MaxX - envelope.MinX) * x;
            if (p > 0)
                newX = std::max(newX, envelope.points[p - 1].x + kNeighbourGap);
            // Applied last, so the right neighbour's limit wins if the two are too close to
            // satisfy both.
            if (p + 1 < envelope.points.Count())
                newX = std::min(newX, envelope.points[p + 1].x - kNeighbourGap);
            point.x = newX;
            envelope.ValidatePoints();
        }
        break;
    case Y:
        if (!locked && !(point.Flags & YEnvelopePointFlags::FixedY))
            point.y = envelope.MinY + (envelope.MaxY - envelope.MinY) * x;
        break;
    case Curvature:
        if (!locked)
            point.c = 2.0 * x - 1.0;
        break;
    default:
        if (!locked)
        {
            // Both halves take the same value, which is why GetValue can read back just the first.
            point.SmoothX1 = x;
            point.SmoothX2 = x;
        }
        break;
    }
    // True means that the point exists, even if its flags kept the value from changing.
    return true;
}

double YEnvelopePointValues::GetValue(const YEnvelope& envelope, int32_t v) noexcept
{
    if (!HasPoint(envelope, v))
        return 0.0;
    const YEnvelopePoint& point = envelope.points[v / 4];
    switch (v % 4)
    {
    case X:
        return Fraction(point.x, envelope.MinX, envelope.MaxX);
    case Y:
        return Fraction(point.y, envelope.MinY, envelope.MaxY);
    case Curvature:
        return (point.c + 1.0) / 2.0;
    default:
        return point.SmoothX1;
    }
}

YString YEnvelopePointValues::GetText(const YEnvelope& envelope, int32_t v)
{
    if (!HasPoint(envelope, v))
        return YString();
    // Curvature is shown on its stored scale, -1..1; the other fields as their 0..1 value.
    return FormatPercent(v % 4 == Curvature ? envelope.points[v / 4].c : GetValue(envelope, v));
}

YString YEnvelopePointValues::GetTextAt(int32_t v, double x)
{
    if (v < 0 || v >= kValueCount)
        return YString();
    return FormatPercent(v % 4 == Curvature ? 2.0 * x - 1.0 : x);
}

double YEnvelopePointValues::Parse(int32_t v, const YString& text)
{
    if (v < 0 || v >= kValueCount)
        return 0.0;
    const double t = YString::ToDouble(text);
    // Undoes the percent text: for curvature, -50 gives 0.25, which SetValue stores as -0.5; for
    // the others, 25 gives 0.25.
    return v % 4 == Curvature ? t * 0.005 + 0.5 : t * 0.01;
}
