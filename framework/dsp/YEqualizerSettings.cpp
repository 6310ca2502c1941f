// The equaliser's settings element and its bands' "point" elements.
#include <algorithm>
#include <cmath>

#include "framework/dsp/YEqualizerBase.h"
#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{

// Off entries are written as "Item<j>" = "0"; on load an entry comes from a
// sub-element of that name, else the attribute, else it is on.
void StoreHarmonicFlags(const YStoreContext& context, std::array<bool, YEqualizerBase::kHarmonicFlagCount>& flags)
{
    // Loading must not create the element: without one the function returns early and the flags
    // keep the values they had before the call.
    YXMLItem& band = *context.item;
    YXMLItem* harmonics = context.IsStoring() ? band.GetOrCreateSubItem("Harmonics") : band.FindSubItem("Harmonics");
    if (!harmonics)
        return;
    for (int32_t j = 0; j < YEqualizerBase::kHarmonicFlagCount; ++j)
    {
        const YString key = IndexedKey("Item", j);
        bool& on = flags[size_t(j)];
        if (context.IsStoring())
        {
            // The element may already exist from an earlier store, so a flag that is on has to
            // remove its attribute, or an old "0" would switch it off at the next load.
            if (on)
                harmonics->RemoveAttribute(key);
            else
                harmonics->SetAttribute(key, "0");
            continue;
        }
        // The text starts as "1" so that an entry found nowhere counts as on. Once a sub-element
        // of that name exists, the attribute is no longer consulted, even if the sub-element has
        // no value.
        YString text("1");
        if (YXMLItem* item = harmonics->FindSubItem(key))
            FindAttributeText(*item, "value", text);
        else
            FindAttributeText(*harmonics, key, text);
        on = YString::ToInteger(text) != 0;
    }
}

// The band holds a width but the element holds a q, so the value is converted in both directions.
// Loading assigns width even when the attribute is absent, unlike StoreType, which then leaves its
// value alone.
void StoreQ(const YStoreContext& context, double& width)
{
    if (context.IsStoring())
    {
        context.item->SetAttribute("q", YString::FromDouble(YEqualizerBase::QFromWidth(width), 6));
        return;
    }
    width = YEqualizerBase::WidthFromQ(YString::ToDouble(context.item->GetAttributeWithDefault("q", YString())));
}

void StoreType(const YStoreContext& context, int32_t& type)
{
    // GetAttribute() is given no name, so it must directly follow the HasAttribute test for "type"
    // on the same item.
    if (context.IsStoring())
        context.item->SetAttribute("type", FilterTypeToName(type));
    else if (context.item->HasAttribute("type"))
        type = ParseFilterTypeName(context.item->GetAttribute());
}

// Exchanges one pass filter's cut-off and slope. A null frequency means the stage is absent:
// neither attribute is touched and slope stays as it is.
void StorePassStage(const YStoreContext& context, const char* frequencyKey, const char* typeKey, double* frequency,
                    double defaultFrequency, int32_t& slope, const YEnumNameTable& slopeNames)
{
    if (!frequency)
        return;
    ExchangeDouble(context, frequencyKey, *frequency, defaultFrequency, kUnlessDefault, kDefault);
    ExchangeName(context, typeKey, slope, slopeNames, 0, kAlways, 1, kKeep);
}
} // namespace

// One list of exchanges serves both directions, so a new field needs a single line here. The
// harmonics' scalar values sit on the point element itself under dotted names, and only the flags
// go into a sub-element.
void YEqualizerBase::BandPoint::Store(const YStoreContext& context)
{
    ExchangeDouble(context, "X", X, X, kAlways, kKeep);
    ExchangeDouble(context, "Y", Y, Y, kAlways, kKeep);
    ExchangeFlag(context, "Enabled", Enabled, true, kUnlessDefault, kDefault);
    StoreQ(context, width);
    StoreType(context, type);
    ExchangeInteger(context, "Order", Order, 0, kUnlessDefault, kDefault);
    ExchangeDouble(context, "Harmonics.Depth", harmonics.Depth, 0.0, kUnlessDefault, kDefault);
    ExchangeInteger(context, "Harmonics.MaxCount", harmonics.MaxCount, 16, kUnlessDefault, kDefault);
    ExchangeDouble(context, "Harmonics.Semitones", harmonics.Semitones, 12.0, kUnlessDefault, kDefault);
    ExchangeFlag(context, "Harmonics.Linear", harmonics.Linear, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "L", L, true, kUnlessDefault, kDefault);
    ExchangeFlag(context, "R", R, true, kUnlessDefault, kDefault);
    StoreHarmonicFlags(context, harmonics.flags);
    if (context.IsLoading())
        Order = std::clamp(Order, 0, kMaxOrder); // more would not fit the section array
}

void YEqualizerBase::Store(const YStoreContext& context)
{
    YXMLItem& element = *context.item;
    if (context.IsLoading())
    {
        // The reset comes first because fields absent from the element may keep their present
        // value. Switching the bands off afterwards does not affect those that have a point: their
        // own Store sets Enabled again, with true as the default.
        ResetBands(true);
        for (BandPoint& band : bands_)
            band.Enabled = false; // bands the element lacks stay off
    }
    // This element is created while loading too, as is "Areas" below, so loading may add empty
    // children to the item it reads.
    YXMLItem& graph = *element.GetOrCreateSubItem("Graph");
    if (context.IsStoring())
    {
        // Clearing first keeps a second store into the same element from appending a second set of
        // points. Every band is then written, disabled ones included, since a band is identified
        // by its position alone.
        graph.RemoveAllSubItems();
        for (BandPoint& band : bands_)
            band.Store(YStoreContext{true, graph.AddSubItem("point")});
    }
    else
    {
        // The counter moves on only for "point" items, so other children do not shift the bands:
        // point, other, point fills bands 0 and 1. Points beyond the last band are ignored.
        size_t next = 0;
        for (YXMLItem* point : graph.SubItems())
            if (next < bands_.size() && point->GetName() == YString("point"))
                bands_[next++].Store(YStoreContext{false, point});
        for (BandPoint& band : bands_)
            band.Clamp();
    }
    areas.Store(YStoreContext{context.store, element.GetOrCreateSubItem("Areas")});
    ExchangeFlag(context, "AutoListenEnabled", listen.AutoListenEnabled, false, kUnlessDefault, kDefault);
    // The default cut-offs are the outer ends of the range: kMinX for the high-pass and kMaxX for
    // the low-pass.
    StorePassStage(context, "HighPassF", "HighPassType", highPassLog10_, kMinX, HighPassSlope,
                   GetEnumNameTable<kHighPassSlopeNames>());
    StorePassStage(context, "LowPassF", "LowPassType", lowPassLog10_, kMaxX, LowPassSlope,
                   GetEnumNameTable<kLowPassSlopeNames>());
}
