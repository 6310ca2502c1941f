/*
 * Moves texts, float records and the current preset between adapter objects and the attributes of
 * a settings item. Each exchange function serves both directions, and the context's IsLoading
 * decides which side is written. The preset exchange builds on the text exchange and falls back on
 * the name held in the path key.
 */
#include "plugin/adapter/YSettingsText.h"

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YPluginParameterInfo.h"

void ExchangeTextUnlessEmpty(const YStoreContext& context, const YString& key, YString& text)
{
    YXMLItem& item = *context.item;
    // Loading overwrites the text even when the attribute is missing, so no text from an earlier
    // state survives.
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
        // Both values are set, so a loaded record shows no difference between its current and its
        // previous value.
        record.SetFloatValue(value);
        record.SetPreviousValue(value);
    }
}

YString PresetNameFromKey(const YString& key)
{
    constexpr YChar kSeparator = u'~';
    constexpr YChar kEscape = u'\\';
    // A backslash escapes only when "~" or another backslash follows; before any other character,
    // or at the end, it is an ordinary character.
    const auto escapes = [&](int i)
    { return key[i] == kEscape && i + 1 < key.Length() && (key[i + 1] == kSeparator || key[i + 1] == kEscape); };
    // "~\12": a name of digits in an unnamed top-level folder, kept apart
    // from the index key "~12".
    if (key.Length() > 2 && key[0] == kSeparator && key[1] == kEscape)
    {
        // One leading minus is set aside for the digit test only: "~\-5" gives the name "-5". A
        // lone "-" leaves no digits and goes on to the general rule.
        YString digits = key.SubString(2, key.Length() - 2);
        if (digits[0] == u'-')
            digits = digits.SubString(1, digits.Length() - 1);
        if (!digits.IsEmpty() && digits.IsDigits())
            return key.SubString(2, key.Length() - 2);
    }
    // Finds the start of the last part. Escaped pairs are skipped whole, so in "A~B\~C" only the
    // first "~" separates: start becomes 2 and the name "B~C".
    int start = 0;
    for (int i = 0; i < key.Length(); ++i)
    {
        if (escapes(i))
            ++i;
        else if (key[i] == kSeparator)
            start = i + 1;
    }
    YString name;
    for (int i = start; i < key.Length(); ++i)
    {
        // Steps over the backslash, so that the character it protects is the one appended.
        if (escapes(i))
            ++i;
        name.AppendChar(key[i]);
    }
    return name;
}

void StoreCurrentPreset(const YStoreContext& context, YString& identifier, YString& name)
{
    // The identifier comes first, since on loading the name may be derived from it.
    ExchangeTextUnlessEmpty(context, "CurrentPresetID", identifier);
    // Tests for presence, not for content: a stored empty name stays empty. As an empty name is
    // not written on saving, the next load takes the name from the key.
    if (context.IsLoading() && !context.item->HasAttribute("CurrentPresetName"))
        name = PresetNameFromKey(identifier);
    else
        ExchangeTextUnlessEmpty(context, "CurrentPresetName", name);
}
