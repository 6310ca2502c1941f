#include "plugin/core/YSettingsAccess.h"

#include "plugin/core/YAudioPlugin.h"

YSettingsChange::YSettingsChange(YAudioPlugin* plugin)
{
    if (!plugin || plugin->GetProcessingLock().IsHeldByCurrentThread())
        return;
    editor_.emplace(plugin->GetEditorLock());
    processing_.emplace(plugin->GetProcessingLock());
}

YSettingsRead::YSettingsRead(YAudioPlugin* plugin)
{
    if (!plugin || plugin->GetProcessingLock().IsHeldByCurrentThread())
        return;
    editor_.emplace(plugin->GetEditorLock());
}

YTargetListAccess::YTargetListAccess(YAudioPlugin* plugin, YSynchronizer& list) : settings_(plugin), list_(list) {}
