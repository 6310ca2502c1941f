/*
 * Runs a given section while a settings read or a settings change on the plug-in is open.
 */
#include "plugin/presets/YPluginPresetRecordGuard.h"

#include "plugin/core/YSettingsAccess.h"

void YPluginPresetRecordGuard::Read(const std::function<void()>& section)
{
    YSettingsRead read(plugin_());
    section();
}

void YPluginPresetRecordGuard::Change(const std::function<void()>& section)
{
    YSettingsChange change(plugin_());
    section();
}
