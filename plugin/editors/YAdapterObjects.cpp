#include "plugin/editors/YAdapterObjects.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/modulation/YArp.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulationObjects.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/presets/YArpPresetManager.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"
#include "plugin/presets/YMultiParameterPresetManager.h"
#include "plugin/presets/YPresetObjects.h"

// Each noted object counts only while the adapter still holds it.

YAudioPluginEditor* EditorOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return YAudioPluginEditor::Of(adapter);
}

YControl* MainEditorWindowOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YAudioPluginEditor* editor = EditorOf(adapter);
    return editor ? &editor->GetRoot() : nullptr;
}

YLFO* LFOOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    YAdapterModulator& held = adapter.GetModulator(index);
    YLFO* lfo = YModulationObjects::Of(adapter).LFO(index);
    return lfo == &held ? lfo : nullptr;
}

YMultiParameter* MultiParameterOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    YAdapterMultiParameter& held = adapter.GetMultiParameter(index);
    YMultiParameter* multiParameter = YModulationObjects::Of(adapter).MultiParameter(index);
    return multiParameter == &held ? multiParameter : nullptr;
}

YArp* ArpOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YArp* arp = YModulationObjects::Of(adapter).arp;
    return arp && arp == adapter.GetArpeggiator() ? arp : nullptr;
}

YMainPresetManager* MainPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YMainPresetManager* main = YPresetObjects::Of(adapter).main;
    return main == &adapter.GetMainPresets() ? main : nullptr;
}

YModulatorSetPresetManager* ModulatorSetPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YModulatorSetPresetManager* sets = YPresetObjects::Of(adapter).modulatorSets;
    return sets == &adapter.GetModulatorSetPresets() ? sets : nullptr;
}

YModulatorPresetManager* SettingsPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    YAdapterModulator& held = adapter.GetModulator(index);
    YModulatorPresetManager* manager = YPresetObjects::Of(adapter).ModulatorSettings(index);
    return manager && manager == held.GetPresetManager() ? manager : nullptr;
}

YModulatorPresetManager* TargetListPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    YAdapterModulator& held = adapter.GetModulator(index);
    YModulatorPresetManager* manager = YPresetObjects::Of(adapter).ModulatorTargetList(index);
    return manager && manager == held.GetTargetListPresetManager() ? manager : nullptr;
}

YMultiParameterPresetManager* MultiParameterPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    YAdapterMultiParameter& held = adapter.GetMultiParameter(index);
    YMultiParameterPresetManager* manager = YPresetObjects::Of(adapter).MultiParameter(index);
    return manager && manager == held.GetPresetManager() ? manager : nullptr;
}

YArpPresetManager* ArpPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YArp* arp = ArpOf(adapter);
    YArpPresetManager* manager = YPresetObjects::Of(adapter).arp;
    return arp && manager && manager == arp->GetPresetManager() ? manager : nullptr;
}
