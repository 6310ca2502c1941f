#include "plugin/adapter/YSettingsText.h"

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YPluginParameterInfo.h"

void ExchangeTextUnlessEmpty(const YStoreContext& context, const YString& key, YString& text)
{
    YXMLItem& item = *context.item;
    if (context.IsLoading())
        text = item.GetAttributeWithDefault(key, YString());
    else if (text.IsEmpty())
        item.RemoveAttribute(key);
    else
        item.SetAttribute(key, text);
}

void ExchangeTextAlways(const YStoreContext& context, const YString& key, YString& text)
{
    YXMLItem& item = *context.item;
    if (context.IsLoading())
        text = item.GetAttributeWithDefault(key, YString());
    else
        item.SetAttribute(key, text);
}

void ExchangeRecord(const YStoreContext& context, const YString& key, YPluginParameterInfo& record, double defaultValue,
                    YWriteRule write, YMissingRule missing)
{
    double value = record.GetFloatValue();
    ExchangeDouble(context, key, value, defaultValue, write, missing);
    if (context.IsLoading())
    {
        record.SetFloatValue(value);
        record.SetPreviousValue(value);
    }
}

void StoreCurrentPreset(const YStoreContext& context, YString& identifier, YString& name)
{
    ExchangeTextUnlessEmpty(context, "CurrentPresetID", identifier);
    ExchangeTextUnlessEmpty(context, "CurrentPresetName", name);
}
