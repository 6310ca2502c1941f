/*
 * Records preset managers by index in their full types and hands them back, without owning them.
 * The record lives in the adapter's companions, so code that notes a manager and code that looks
 * one up reach the same lists through Of.
 */
#include "plugin/presets/YPresetObjects.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YIndexedNotes.h"

YPresetObjects& YPresetObjects::Of(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return adapter.GetCompanions().Get<YPresetObjects>();
}

void YPresetObjects::NoteModulator(YModulatorPresetManager& settings, YModulatorPresetManager& targetList,
                                   int32_t index)
{
    NoteAt(modulatorSettings, settings, index);
    // Both lists use the same index, so one number finds a modulator's two managers.
    NoteAt(modulatorTargetLists, targetList, index);
}

void YPresetObjects::NoteMultiParameter(YMultiParameterPresetManager& presets, int32_t index)
{
    NoteAt(multiParameters, presets, index);
}

YModulatorPresetManager* YPresetObjects::ModulatorSettings(int32_t index) const noexcept
{
    return EntryAt(modulatorSettings, index);
}

YModulatorPresetManager* YPresetObjects::ModulatorTargetList(int32_t index) const noexcept
{
    return EntryAt(modulatorTargetLists, index);
}

YMultiParameterPresetManager* YPresetObjects::MultiParameter(int32_t index) const noexcept
{
    return EntryAt(multiParameters, index);
}
