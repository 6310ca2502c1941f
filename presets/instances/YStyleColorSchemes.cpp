/*
 * Finds a numbered colour scheme in a style's preset store and merges its decoded settings into a
 * style description; Install makes the style loader call this.
 */
#include "presets/instances/YStyleColorSchemes.h"

#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styles/YBaseStyle.h"
#include "presets/instances/YBaseStylePresetManager.h"

void YStyleColorSchemes::Apply(YBaseStyle& style, const YString& styleName, int32_t scheme, YXMLItem& description)
{
    // Lives for this call only. The style name decides which store is read, so it must be selected
    // before loading.
    YBaseStylePresetManager manager;
    manager.SetStyle(&style);
    manager.SelectStyle(styleName);
    manager.LoadPresetStore();
    // The store keeps named presets compressed: the scheme's colours are in
    // the decoded settings, not on the element.
    YXMLItem schemeSettings;
    YPresetStore::ReadPresetData(manager.GetPreset(scheme), schemeSettings);
    for (const YAttribute* attribute : schemeSettings.Attributes())
        description.SetAttribute(attribute->name, attribute->value);
    // Elements are added even if the description already has one of that name.
    for (YXMLItem* child : schemeSettings.SubItems())
        description.AddSubItem(child->GetName())->Assign(*child);
}

void YStyleColorSchemes::Install() noexcept
{
    GetStyleExtensions().applyColorScheme = &Apply;
}
