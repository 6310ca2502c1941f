// The envelope's settings: editor modes, optional ranges and one "Point"
// element per point.
#include <cmath>
#include <memory>

#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"

namespace
{
// Store removes, writes and iterates under this one name, so changing it would orphan the points
// of settings already saved.
constexpr const char* kPointElement = "Point";

// The flag travels as the integer 0 or 1; on loading, any other non-zero number counts as true as
// well.
void ExchangeModeFlag(const YStoreContext& context, const char* key, bool& value)
{
    int32_t number = value ? 1 : 0;
    ExchangeInteger(context, key, number, 0, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    value = number != 0;
}

// A value equal to its default is left out and a missing one loads as that default. Changing a
// default therefore changes what already saved settings mean.
void ExchangeOptional(const YStoreContext& context, const char* key, double& value, double defaultValue)
{
    ExchangeDouble(context, key, value, defaultValue, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
}

double Clamp(double value, double minimum, double maximum) noexcept
{
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// The type a point has when its element names none: straight when c is 0.
YEnvelopePointType ImpliedType(double c) noexcept
{
    // At c = 0 the fourth-order shape c·t⁴ + (1 − c)·t reduces to t, a straight line.
    return std::fabs(c) < kEpsilon ? YEnvelopePointType::FourthOrder : YEnvelopePointType::Power;
}
} // namespace

void YEnvelope::Store(const YStoreContext& context)
{
    YXMLItem& item = *context.item;
    ExchangeModeFlag(context, "DrawingMode", DrawingMode);
    ExchangeModeFlag(context, "SnapToGridX", SnapToGridX);
    ExchangeModeFlag(context, "SnapToGridY", SnapToGridY);
    ExchangeInteger(context, "OverrideUnitsX", OverrideUnitsX, 0, YWriteRule::UnlessDefault,
                    YMissingRule::GivesDefault);
    ExchangeInteger(context, "OverrideUnitsY", OverrideUnitsY, 0, YWriteRule::UnlessDefault,
                    YMissingRule::GivesDefault);
    // With StoreRanges off the four limits are neither written nor read, so loading leaves the
    // current ones in place.
    if (StoreRanges)
    {
        ExchangeOptional(context, "MinX", MinX, 0.0);
        ExchangeOptional(context, "MinY", MinY, 0.0);
        ExchangeOptional(context, "MaxX", MaxX, 1.0);
        ExchangeOptional(context, "MaxY", MaxY, 1.0);
    }

    if (context.IsStoring())
    {
        // A stale point list left in the element would come back doubled.
        item.RemoveSubItems(kPointElement);
        // The order of the elements is the order of the list; loading appends the points in that
        // same order.
        for (int32_t i = 0; i < points.Count(); ++i)
            StorePoint(points[i], YStoreContext{true, item.AddSubItem(kPointElement)});
        return;
    }

    // Loading replaces the list: an element without points leaves it empty when ValidatePoints
    // runs.
    points.Clear();
    YXMLItemIterator iterator(&item, kPointElement);
    while (YXMLItem* element = iterator.Next())
    {
        auto point = std::make_unique<YEnvelopePoint>();
        StorePoint(*point, YStoreContext{false, element});
        points.Add(std::move(point));
    }
    // Validation needs the complete list, and the Flags of each point already loaded, because
    // points with FixedX must keep their X.
    ValidatePoints();
}

// The order of the exchanges matters: c comes before Type, whose default depends on it, and Flags
// before SmoothX2, which is exchanged only when the sides are not locked.
void YEnvelope::StorePoint(YEnvelopePoint& point, const YStoreContext& context)
{
    YXMLItem& item = *context.item;
    ExchangeOptional(context, "x", point.x, 0.0);
    ExchangeOptional(context, "y", point.y, 0.0);
    ExchangeOptional(context, "c", point.c, 0.0);
    ExchangeOptional(context, "cx", point.cx, 0.0);
    if (context.IsLoading())
    {
        // Limited before the type is derived from c. The range also bounds the repeating shapes:
        // nint(c² · 64) gives 16 repeats at c = 0.5 and at most 64.
        point.c = Clamp(point.c, -1.0, 1.0);
        point.cx = Clamp(point.cx, -1.0, 1.0);
    }

    const YEnumNameTable& types = GetEnumNameTable<kEnvelopePointTypeNames>();
    int32_t type = int32_t(point.Type);
    // The type is left out when c already implies it. A Power point with c = 0.3 needs no name,
    // while a FourthOrder point with the same c must be written, or it would load as Power.
    ExchangeName(context, "Type", type, types, 0, YWriteRule::UnlessDefault, int32_t(ImpliedType(point.c)),
                 YMissingRule::GivesDefault);
    point.Type = YEnvelopePointType(type);

    // Flags are written even when they are at their default. An element without them falls back to
    // "fixed", whose number is joined with NewPoint: 1 gives 0x01 | 0x0C = 0x0D, the same as
    // EndPoint.
    if (context.IsStoring())
        SetAttributeInteger(item, "Flags", point.Flags);
    else
    {
        YString text;
        if (FindAttributeText(item, "Flags", text))
            point.Flags = uint8_t(YString::ToInteger(text));
        else
        {
            const YString fixed = FindAttributeText(item, "fixed", text) ? text : YString();
            point.Flags = uint8_t(YString::ToInteger(fixed) | YEnvelopePointFlags::NewPoint);
        }
    }

    int32_t smoothing = int32_t(point.SmoothingType);
    ExchangeName(context, "SmoothingType", smoothing, GetEnumNameTable<kEnvelopeSmoothingTypeNames>(), 0,
                 YWriteRule::UnlessDefault, 0, YMissingRule::GivesDefault);
    point.SmoothingType = YEnvelopeSmoothingType(smoothing);

    ExchangeOptional(context, "SmoothX1", point.SmoothX1, 0.0);
    // Locked sides store one factor only. A SmoothX2 in the element is then ignored, and storing
    // also brings the point's own SmoothX2 into line.
    if (point.Flags & YEnvelopePointFlags::SidesLocked)
        point.SmoothX2 = point.SmoothX1;
    else
        ExchangeOptional(context, "SmoothX2", point.SmoothX2, 0.0);
    if (context.IsLoading())
    {
        point.SmoothX1 = Clamp(point.SmoothX1, 0.0, 1.0);
        point.SmoothX2 = Clamp(point.SmoothX2, 0.0, 1.0);
    }
}
