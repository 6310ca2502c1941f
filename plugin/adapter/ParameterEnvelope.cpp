#include "plugin/adapter/ParameterEnvelope.h"

#include <algorithm>

#include "framework/core/YMessage.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YEnvelopePoint.h"
#include "plugin/core/AcquirePluginLock.h"
#include "plugin/core/ParameterNaming.h"

namespace
{
enum Field : int32_t
{
    X = 0,
    Y = 1,
    Curvature = 2,
    Smoothness = 3,
};

constexpr double kNeighbourGap = 1e-10;

double Fraction(double value, double low, double high) noexcept
{
    return high - low != 0.0 ? (value - low) / (high - low) : 0.0;
}
} // namespace

ParameterEnvelopeT::ParameterEnvelopeT(const Binding& binding) : ParameterSpecialBase<YEnvelope, YControl>(binding)
{
    SetValueCount(kValueCount);
}

YEnvelopePoint* ParameterEnvelopeT::PointOf(int32_t v) const noexcept
{
    YEnvelope* envelope = GetObject();
    const int32_t p = v / 4;
    if (!envelope || v < 0 || p >= envelope->points.Count())
        return nullptr;
    return &envelope->points[p];
}

void ParameterEnvelopeT::SetValue(int32_t v, bool /*quiet*/, double x)
{
    if (!GetEffect())
        return;
    {
        AcquirePluginLock lock(*GetEffect());
        YEnvelopePoint* point = PointOf(v);
        if (!point)
            return;
        YEnvelope& envelope = *GetObject();
        const int32_t p = v / 4;
        const bool locked = (point->Flags & YEnvelopePointFlags::Locked) != 0;
        switch (v % 4)
        {
        case X:
            if (!locked && !(point->Flags & YEnvelopePointFlags::FixedX))
            {
                double newX = envelope.MinX + (envelope.MaxX - envelope.MinX) * x;
                if (p > 0)
                    newX = std::max(newX, envelope.points[p - 1].x + kNeighbourGap);
                if (p + 1 < envelope.points.Count())
                    newX = std::min(newX, envelope.points[p + 1].x - kNeighbourGap);
                point->x = newX;
                envelope.ValidatePoints();
            }
            break;
        case Y:
            if (!locked && !(point->Flags & YEnvelopePointFlags::FixedY))
                point->y = envelope.MinY + (envelope.MaxY - envelope.MinY) * x;
            break;
        case Curvature:
            if (!locked)
                point->c = 2.0 * x - 1.0;
            break;
        default:
            if (!locked)
            {
                point->SmoothX1 = x;
                point->SmoothX2 = x;
            }
            break;
        }
    }
    NotifyEffect();
}

double ParameterEnvelopeT::Normalised(int32_t v) const noexcept
{
    const YEnvelopePoint* point = PointOf(v);
    if (!point)
        return 0.0;
    const YEnvelope& envelope = *GetObject();
    switch (v % 4)
    {
    case X:
        return Fraction(point->x, envelope.MinX, envelope.MaxX);
    case Y:
        return Fraction(point->y, envelope.MinY, envelope.MaxY);
    case Curvature:
        return (point->c + 1.0) / 2.0;
    default:
        return point->SmoothX1;
    }
}

double ParameterEnvelopeT::GetValue(int32_t v)
{
    if (!GetEffect())
        return 0.0;
    AcquirePluginLock lock(*GetEffect());
    return Normalised(v);
}

YString ParameterEnvelopeT::GetName(int32_t v)
{
    if (v < 0 || v >= kValueCount)
        return YString();
    static const char* const kNames[4] = {"Point {0} X", "Point {0} Y", "Point {0} curvature", "Point {0} smoothness"};
    return YFormat(YString(kNames[v % 4]), v / 4 + 1);
}

YString ParameterEnvelopeT::GetFullName(int32_t v)
{
    return JoinWithDash(YAutomationAdapter::GetFullName(v), GetName(v));
}

YString ParameterEnvelopeT::GetValueName(int32_t v)
{
    if (!GetEffect())
        return YString();
    AcquirePluginLock lock(*GetEffect());
    const YEnvelopePoint* point = PointOf(v);
    if (!point)
        return YString();
    return FormatPercent(v % 4 == Curvature ? point->c : Normalised(v));
}

YString ParameterEnvelopeT::GetValueNameFrom01(int32_t v, double x)
{
    return FormatPercent(v % 4 == Curvature ? 2.0 * x - 1.0 : x);
}

double ParameterEnvelopeT::ParseValueName(int32_t v, const YString& text)
{
    const double t = YString::ToDouble(text);
    return v % 4 == Curvature ? t * 0.005 + 0.5 : t * 0.01;
}

bool ParameterEnvelopeT::IsInterpolated(int32_t /*v*/)
{
    const YEnvelope* envelope = GetObject();
    return envelope && envelope->automationEnabled;
}
