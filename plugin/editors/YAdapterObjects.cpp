#include "plugin/editors/YAdapterObjects.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/modulation/YArp.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"

YAudioPluginEditor* EditorOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return dynamic_cast<YAudioPluginEditor*>(adapter.GetEditor());
}

YControl* MainEditorWindowOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YAudioPluginEditor* editor = EditorOf(adapter);
    return editor ? &editor->GetRoot() : nullptr;
}

YLFO* LFOOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    return dynamic_cast<YLFO*>(&adapter.GetModulator(index));
}

YMultiParameter* MultiParameterOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    return dynamic_cast<YMultiParameter*>(&adapter.GetMultiParameter(index));
}

YArp* ArpOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return dynamic_cast<YArp*>(adapter.GetArpeggiator());
}

YMainPresetManager* MainPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return dynamic_cast<YMainPresetManager*>(&adapter.GetMainPresets());
}

YModulatorSetPresetManager* ModulatorSetPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return dynamic_cast<YModulatorSetPresetManager*>(&adapter.GetModulatorSetPresets());
}

YModulatorPresetManager* SettingsPresetsOf(YAdapterModulator& modulator)
{
    return dynamic_cast<YModulatorPresetManager*>(modulator.GetPresetManager());
}

YModulatorPresetManager* TargetListPresetsOf(YAdapterModulator& modulator)
{
    return dynamic_cast<YModulatorPresetManager*>(modulator.GetTargetListPresetManager());
}
