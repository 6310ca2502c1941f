/*
 * Resets the equaliser's labelled frequency ranges and exchanges them with a settings element.
 * Store passes each area and its "Item" element to StoreArea, which writes or reads depending on
 * the context, and then exchanges the row settings. Clear and Store hold the lock from start to
 * end, so a reader using Lock() does not meet a half-loaded list. Neither may be called by a
 * thread that already holds the lock, since std::mutex is not recursive.
 */
#include "framework/dsp/YEqualizerAreas.h"

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{

// Eight digits are RRGGBBAA; any other text is RRGGBB, opaque.
uint32_t ColorFromHex(const YString& text)
{
    // Six digits are shifted up to make room for the opacity: 1E90FF becomes 0x1E90FFFF. Shorter
    // text is taken as a plain number, so F00 means 000F00, not red.
    const uint32_t n = uint32_t(YString::ToInteger(text, 16));
    return text.Length() == 8 ? n : (n << 8) | 0xFFu;
}

YString ColorToHex(uint32_t color)
{
    // The padding to eight digits matters on reading: without it 0x000064FF would come out as 64FF
    // and be taken for an opaque RRGGBB.
    return YString::FromUnsigned(color, 16, 8, u'0').ToUpperASCII();
}

// An edge as the "value" of its own sub-element, taken unclamped.
void StoreEdge(const YStoreContext& context, const char* name, double& value)
{
    // Loading creates a missing sub-element too; its absent value then gives 2.0, which is 100 Hz.
    const YStoreContext edge{context.store, context.item->GetOrCreateSubItem(name)};
    ExchangeDouble(edge, "value", value, 2.0, kAlways, kDefault);
}

void StoreArea(YEqualizerAreas::Area& area, const YStoreContext& context)
{
    StoreEdge(context, "Min", area.Min);
    StoreEdge(context, "Max", area.Max);
    YXMLItem& item = *context.item;
    if (context.IsStoring())
    {
        item.SetAttribute("Color", ColorToHex(area.Color));
        SetAttributeInteger(item, "Enabled", area.state);
    }
    else
    {
        area.Color = ColorFromHex(item.GetAttributeWithDefault("Color", YString()));
        // A missing attribute gives 1, not the 3 of a newly constructed area. Only the two low
        // bits are kept: 5 loads as 1, and 4 as 0, which is not drawn.
        int32_t state = 1;
        ExchangeInteger(context, "Enabled", state, 1, kAlways, kDefault);
        area.state = uint8_t(state & 3);
    }
    // Missing attributes keep the current value, which for the fresh area made by a load is row 0
    // and height 1.
    ExchangeInteger(context, "Row", area.Row, 0, kAlways, kKeep);
    ExchangeInteger(context, "Height", area.Height, 1, kAlways, kKeep);
    if (context.IsStoring())
        item.SetAttribute("Name", area.Name);
    else if (item.HasAttribute("Name"))
        area.Name = item.GetAttribute();
}
} // namespace

void YEqualizerAreas::Clear()
{
    const std::lock_guard<std::mutex> guard(lock_);
    areas.clear();
    RowHeight = kDefaultRowHeight;
    FromTop = false;
    InvertRows = false;
    MaximizeRows = true;
    Alpha = kDefaultAlpha;
}

void YEqualizerAreas::Store(const YStoreContext& context)
{
    const std::lock_guard<std::mutex> guard(lock_);
    YXMLItem& element = *context.item;
    if (context.IsStoring())
    {
        element.RemoveSubItems("Item"); // a second store into the same element must not repeat them
        for (const std::unique_ptr<Area>& area : areas)
            StoreArea(*area, YStoreContext{true, element.AddSubItem("Item")});
    }
    else
    {
        areas.clear();
        // Sub-elements with other names are skipped; the order of the rest becomes the painting
        // order.
        for (YXMLItem* sub : element.SubItems())
            if (sub->GetName() == YString("Item"))
            {
                auto area = std::make_unique<Area>();
                StoreArea(*area, YStoreContext{false, sub});
                areas.push_back(std::move(area));
            }
    }
    ExchangeInteger(context, "RowHeight", RowHeight, kDefaultRowHeight, kUnlessDefault, kDefault);
    ExchangeFlag(context, "FromTop", FromTop, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "InvertRows", InvertRows, false, kUnlessDefault, kDefault);
    // Written only when set: an element without it loads with it off.
    ExchangeFlag(context, "MaximizeRows", MaximizeRows, false, kUnlessDefault, kDefault);
    ExchangeDouble(context, "Alpha", Alpha, kDefaultAlpha, kUnlessDefault, kDefault);
}
