/*
 * Saves and loads the adapter's modulators as numbered children of one settings item, leaving the
 * content of each child to its modulator.
 */
#include "plugin/adapter/YAdapterModulatorStore.h"

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

void StoreLFOList(const YStoreContext& context, YAudioEffectPluginToAudioPluginAdapter& adapter, const char* prefix,
                  int32_t firstNumber)
{
    YXMLItem& item = *context.item;
    for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
    {
        YAdapterModulator& modulator = adapter.GetModulator(i);
        const YString name = IndexedKey(prefix, i + firstNumber);
        if (context.IsStoring())
        {
            // Removing the old element first keeps a repeated store from adding a second one, and
            // leaves none for a modulator without stored targets.
            item.RemoveSubItems(name);
            if (modulator.HasStoredTargets())
                modulator.StoreSettings(YStoreContext{true, item.AddSubItem(name)}, true);
            continue;
        }
        if (YXMLItem* element = item.FindSubItem(name))
            modulator.StoreSettings(YStoreContext{false, element}, true);
        else
            modulator.ResetSettings();
    }
}
