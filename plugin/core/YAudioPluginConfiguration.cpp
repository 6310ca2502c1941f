/*
 * Ties the plug-in's settings and editor size to stored defaults; each call builds a temporary
 * YPluginDefaults from names_.plugin, so no defaults object is kept between calls.
 */
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginDefaults.h"

bool YAudioPlugin::LoadDefaultSettings()
{
    return YPluginDefaults(names_.plugin).LoadDefaultSettings([this](const YStoreContext& context) { Store(context); });
}

bool YAudioPlugin::SetDefaultSettingsToCurrent()
{
    return YPluginDefaults(names_.plugin)
        .SetDefaultSettingsToCurrent([this](const YStoreContext& context) { Store(context); });
}

YPluginEditorSize YAudioPlugin::GetDefaultEditorSize() const
{
    return YPluginDefaults(names_.plugin).GetDefaultEditorSize();
}

void YAudioPlugin::SetDefaultEditorSize(const YPluginEditorSize& size) const
{
    YPluginDefaults(names_.plugin).SetDefaultEditorSize(size);
}

void YAudioPlugin::ClearDefaultEditorSize() const
{
    YPluginDefaults(names_.plugin).ClearDefaultEditorSize();
}

void YAudioPlugin::StoreCurrentEditorSizeAsDefault() const
{
    if (!editor_)
        return;
    const YPluginEditorSize normal = editor_->GetNormalSize();
    // One non-zero side is enough for the normal size to count, so 0 by 300 is stored as it is;
    // only 0 by 0 falls back to the editor's present size.
    SetDefaultEditorSize(normal.width != 0 || normal.height != 0 ? normal : editor_->GetSize());
}
