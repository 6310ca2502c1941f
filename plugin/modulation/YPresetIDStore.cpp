/*
 * Exchanges text settings with the attributes of the context's item, in the direction IsStoring
 * gives, and builds the current preset's record on that.
 */
#include "plugin/modulation/YPresetIDStore.h"

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YSettingsText.h"

void StoreTextAttribute(const YStoreContext& context, const char* key, YString& text, const YString& defaultText)
{
    YXMLItem& item = *context.item;
    if (context.IsStoring())
    {
        if (text.Equals(defaultText))
            item.RemoveAttribute(key);
        else
            item.SetAttribute(key, text);
        return;
    }
    text = item.GetAttributeWithDefault(key, defaultText);
}

void StoreCurrentPresetID(YString& name, YString& id, const YStoreContext& context)
{
    // Goes first because the name below may be cut from the loaded ID.
    StoreTextAttribute(context, "CurrentPresetID", id, YString());
    if (context.IsStoring())
        return;
    // Presence decides, so a stored empty name stays empty.
    if (context.item->HasAttribute("CurrentPresetName"))
    {
        StoreTextAttribute(context, "CurrentPresetName", name, YString());
        return;
    }
    name = PresetNameFromKey(id);
}
