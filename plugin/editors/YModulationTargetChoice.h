#pragma once

#include <cstdint>

#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YPluginParameterSource.h"
#include "plugin/modulation/YParameterToEditContainer.h"

class YControl;

// Points target `target` of a modulation source (a modulator or a
// multiparameter) at parameter `parameter` of the source's plug-in: its
// index, its identifier (kept to find it again on load) and the parameter's
// value as the backup a modulator restores. Blocks read the target list, so
// the change is made under the plug-in's editor and processing locks and the
// list's lock. False, and nothing
// changed, for a source without a plug-in, a target outside the list or a
// parameter outside the plug-in's. Main thread.
template <class Entry>
bool RetargetModulationTarget(YParameterToEditContainer<Entry>& source, int32_t target, int32_t parameter)
{
    YAudioPlugin* plugin = source.GetPlugin();
    if (!plugin || parameter < 0 || parameter >= plugin->GetParameterCount())
        return false;
    YSettingsChange access(plugin);
    YTargetListAccess list(plugin, source.GetTargetLock());
    if (!list.IsHeld() || target < 0 || target >= source.GetTargetCount())
        return false;
    source.GetTarget(target).SetTarget(*plugin, parameter);
    return true;
}

// The modulator editor's and the multiparameter editor's choice of a
// target's parameter: the parameter selector over the source's plug-in,
// with the target's parameter preselected, over the parent's window. A
// choice retargets the target; Cancel (or no row chosen) changes nothing.
// Returns whether the target was retargeted. Main thread.
template <class Entry>
bool LetUserRetargetModulationTarget(YParameterToEditContainer<Entry>& source, int32_t target, YControl* parent)
{
    YAudioPlugin* plugin = source.GetPlugin();
    if (!plugin)
        return false;
    int32_t current = -1;
    {
        YTargetListAccess list(plugin, source.GetTargetLock());
        if (!list.IsHeld() || target < 0 || target >= source.GetTargetCount())
            return false;
        current = source.GetTarget(target).parameterIndex;
    }
    const int32_t chosen = LetUserSelectParameter(*plugin, parent, current);
    return chosen >= 0 && RetargetModulationTarget(source, target, chosen);
}
