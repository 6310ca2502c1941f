#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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

// The modulator editor's choice of a target's parameter: the parameter
// selector over the source's plug-in, with the target's parameter
// preselected, over the parent's window, shown without a modal loop (the
// host's loop keeps turning). A choice retargets the target, if it is still
// there, and then calls onRetargeted; Cancel (or no row chosen) changes
// nothing. Null, and nothing shown, for a source without a plug-in or a
// target outside the list. The source outlives the returned dialog.
// Main thread.
template <class Entry>
std::unique_ptr<YNonBlockingDialog> LetUserRetargetModulationTarget(YParameterToEditContainer<Entry>& source,
                                                                    int32_t target, YControl* parent,
                                                                    std::function<void()> onRetargeted)
{
    YAudioPlugin* plugin = source.GetPlugin();
    if (!plugin)
        return nullptr;
    int32_t current = -1;
    {
        YTargetListAccess list(plugin, source.GetTargetLock());
        if (!list.IsHeld() || target < 0 || target >= source.GetTargetCount())
            return nullptr;
        current = source.GetTarget(target).parameterIndex;
    }
    return LetUserSelectParameterNoWait(*plugin, parent, current,
                                        [&source, target, onRetargeted = std::move(onRetargeted)](int32_t chosen)
                                        {
                                            if (RetargetModulationTarget(source, target, chosen))
                                                onRetargeted();
                                        });
}
