/*
 * Gives modulators random targets and settings, and hands parameters back their unmodulated
 * values. RandomizeModulators keeps blocks out, restores what active modulators had changed, then
 * randomises the first few modulators and disables the others. Each randomised one gets targets
 * first, preset settings next, and backups last. The backups in the target entries tie the steps
 * together: they must be given back before entries are replaced, and taken again once the final
 * targets stand.
 */
#include "plugin/modulation/YModulatorRandomizer.h"

#include <cmath>

#include "framework/core/YRandomState.h"
#include "framework/core/YStringList.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YPresetTreeRandomizer.h"

namespace
{
// The parameters that may not become random targets.
const YStringList& ExcludedGroups()
{
    static const YStringList list = []
    {
        YStringList groups;
        for (const char* name :
             {"LFO", "MultiParameter", "Shape", "Synchronization", "MIDI controllers", "MIDI note controllers"})
            groups.Add(YString(name));
        return groups;
    }();
    return list;
}

// Null for a modulator of another type; callers skip those.
YLFO* AsLFO(YAdapterModulator& modulator)
{
    return dynamic_cast<YLFO*>(&modulator);
}

// A random parameter for the entry, which is switched on in every case.
void ChooseTargetParameter(YLFOParameter& entry, YAudioPlugin& plugin)
{
    const int32_t index = plugin.PickRandomParameter(ExcludedGroups());
    // A negative pick leaves the entry on the parameter it had.
    if (index >= 0)
        entry.SetTarget(plugin, index);
    entry.enabled = true;
}

bool IsValidTarget(YAudioPlugin& plugin, int32_t index)
{
    return index >= 0 && index < plugin.GetParameterCount() && plugin.IsRandomTargetAllowed(index);
}
} // namespace

int32_t RestoreModulatorTargets(YLFO& modulator)
{
    YAudioPlugin* plugin = modulator.GetPlugin();
    const int32_t count = modulator.GetTargetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        YLFOParameter& entry = modulator.GetTarget(i);
        // Switched-off entries, those without a backup (-1) and those without a parameter are
        // passed over.
        if (plugin && entry.enabled && entry.backup >= 0.0 && entry.parameterIndex >= 0)
            plugin->SetParameter(entry.parameterIndex, false, entry.backup);
    }
    return count;
}

// Does nothing when the target list cannot be had, so the flags and the restored targets change
// together or not at all.
void DisableModulator(YLFO& modulator)
{
    YTargetListAccess guard(modulator.GetPlugin(), modulator.GetTargetLock());
    if (!guard.IsHeld())
        return;
    // Targets get their values back before the flags are cleared, as the restore depends on the
    // modulator still being enabled.
    if (modulator.IsEnabled())
        RestoreModulatorTargets(modulator);
    modulator.enabledLastPiece = false;
    modulator.enableRequest = false;
    modulator.enabledRecord.SetBoolValue(0);
}

void DisableAllModulators(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YSettingsChange access(&adapter);
    for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
        if (YLFO* lfo = AsLFO(adapter.GetModulator(i)))
            DisableModulator(*lfo);
}

void RestoreActiveModulatorTargets(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YSettingsChange access(&adapter);
    for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
        if (YLFO* lfo = AsLFO(adapter.GetModulator(i)); lfo && lfo->IsEnabled())
            RestoreModulatorTargets(*lfo);
}

void BackupModulatorTargets(YLFO& modulator)
{
    YAudioPlugin* plugin = modulator.GetPlugin();
    if (!plugin)
        return;
    YTargetListAccess guard(modulator.GetPlugin(), modulator.GetTargetLock());
    if (!guard.IsHeld())
        return;
    for (int32_t i = 0; i < modulator.GetTargetCount(); ++i)
    {
        YLFOParameter& entry = modulator.GetTarget(i);
        // Reads the parameter's present value, so call it only when no modulator has moved the
        // target, or the modulated value becomes the backup.
        if (entry.parameterIndex >= 0)
            entry.backup = plugin->GetParameter(entry.parameterIndex);
    }
}

void RemoveInvalidModulatorTargets(YLFO& modulator)
{
    YAudioPlugin* plugin = modulator.GetPlugin();
    if (!plugin)
        return;
    YTargetListAccess guard(modulator.GetPlugin(), modulator.GetTargetLock());
    if (!guard.IsHeld())
        return;
    // Goes backwards so that a removal does not shift entries still to be checked. The first entry
    // is left out because it is never removed, only overwritten or switched off.
    for (int32_t i = modulator.GetTargetCount() - 1; i >= 1; --i)
        if (!IsValidTarget(*plugin, modulator.GetTarget(i).parameterIndex))
            modulator.RemoveTargetAt(i);
    if (IsValidTarget(*plugin, modulator.First().parameterIndex))
        return;
    if (modulator.GetTargetCount() > 1)
    {
        // Every entry from 1 on has passed the check by now, so entry 1 can move into the first
        // place, and its old place is then dropped.
        modulator.First().CopyFrom(modulator.GetTarget(1));
        modulator.RemoveTargetAt(1);
    }
    else
        modulator.First().enabled = false;
}

void RandomizeModulatorTargets(YLFO& modulator)
{
    YAudioPlugin* plugin = modulator.GetPlugin();
    if (!plugin)
        return;
    YTargetListAccess guard(modulator.GetPlugin(), modulator.GetTargetLock());
    if (!guard.IsHeld())
        return;
    modulator.ClearTargetsFrom(1);
    ChooseTargetParameter(modulator.First(), *plugin);
    const uint32_t r = (g_RandomState32.Next() >> 16) & 255u;
    // The fourth root of 0..255 stays below 4 and favours the high counts: r = 10 gives 1, r = 50
    // gives 2, r = 100 gives 3. As the loop starts at 1, m = 3 tries two further targets and m of
    // 0 or 1 tries none.
    const int32_t m = int32_t(std::trunc(std::pow(double(r), 0.25)));
    for (int32_t extra = 1; extra < m; ++extra)
    {
        auto entry = std::make_unique<YLFOParameter>();
        entry->backup = -1.0;
        ChooseTargetParameter(*entry, *plugin);
        bool repeated = false;
        for (int32_t i = 0; i < modulator.GetTargetCount(); ++i)
            repeated = repeated || modulator.GetTarget(i).parameterIndex == entry->parameterIndex;
        // An entry whose parameter is already in the list is dropped without another draw, so
        // fewer than m targets may result.
        if (!repeated)
            modulator.AppendTarget(std::move(entry));
    }
}

void RandomizeModulator(YLFO& modulator, YXMLItem* presetTree)
{
    // The old backups sit in the entries that the next step replaces, so they are given back
    // first.
    if (modulator.IsEnabled())
        RestoreModulatorTargets(modulator);
    RandomizeModulatorTargets(modulator);
    YPresetTreeRandomizer randomizer;
    randomizer.load = [&modulator](YXMLItem& settings) {
        modulator.StoreSettings(YStoreContext{false, &settings}, false);
    };
    randomizer.Run(presetTree);
    // The drawn settings belong to no current preset, so its identifier and name are both emptied.
    modulator.currentPresetID = YString();
    modulator.currentPresetName = YString();
    // Invalid targets go before the backup, so that values are read only for the targets that
    // stay.
    RemoveInvalidModulatorTargets(modulator);
    BackupModulatorTargets(modulator);
}

void RandomizeModulators(YAudioEffectPluginToAudioPluginAdapter& adapter, YXMLItem* presetTree)
{
    const int32_t total = adapter.GetModulatorCount();
    // Also keeps the modulo below from dividing by zero.
    if (total == 0)
        return;
    // A randomisation rebuilds settings and may allocate: no block runs meanwhile.
    YAllPluginLocks locks(adapter);
    const uint32_t x = g_RandomState32.Next();
    // All active modulators give their values back before any is rebuilt; otherwise a new backup
    // could record a value that another modulator had moved.
    RestoreActiveModulatorTargets(adapter);
    // With 6 modulators the modulo is 4 and 0 to 3 are switched on; with one modulator it is 1 and
    // the count is always 0.
    const int32_t count = int32_t((x >> 16) % uint32_t(std::min(total, 4)));
    for (int32_t i = 0; i < total; ++i)
    {
        YLFO* lfo = AsLFO(adapter.GetModulator(i));
        if (!lfo)
            continue;
        if (i < count)
        {
            // Buffers are prepared before the three flags mark the modulator as on;
            // DisableModulator clears the same three.
            lfo->PrepareBuffers();
            lfo->enabledLastPiece = true;
            lfo->enableRequest = true;
            lfo->enabledRecord.SetBoolValue(1);
            RandomizeModulator(*lfo, presetTree);
        }
        else
            DisableModulator(*lfo);
    }
}
