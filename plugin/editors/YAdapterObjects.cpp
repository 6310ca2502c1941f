/*
 * Gives editor code the concrete objects behind an adapter, typed and without casts. The
 * modulation and preset registries note typed pointers, the adapter says what it holds now, and a
 * noted pointer is returned only when both name the same object. Otherwise the result is null, so
 * callers test it before use.
 */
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

namespace
{
// A noted object counts only while the adapter still holds that same object.
template <class Noted, class Held>
Noted* WhileHeld(Noted* noted, const Held* held) noexcept
{
    // Only the addresses are compared and the noted object is never dereferenced, so an outdated
    // note is harmless here. The result keeps the noted type, which is why no cast is needed.
    return noted && noted == held ? noted : nullptr;
}
} // namespace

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
    // The index goes unchecked to both lookups, so it must be valid for the adapter's modulators.
    return WhileHeld(YModulationObjects::Of(adapter).LFO(index), &adapter.GetModulator(index));
}

YMultiParameter* MultiParameterOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    return WhileHeld(YModulationObjects::Of(adapter).MultiParameter(index), &adapter.GetMultiParameter(index));
}

YArp* ArpOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // Without an arpeggiator the adapter's pointer is null, no note can equal it, and the result
    // is null.
    return WhileHeld(YModulationObjects::Of(adapter).arp, adapter.GetArpeggiator());
}

YMainPresetManager* MainPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return WhileHeld(YPresetObjects::Of(adapter).main, &adapter.GetMainPresets());
}

YModulatorSetPresetManager* ModulatorSetPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return WhileHeld(YPresetObjects::Of(adapter).modulatorSets, &adapter.GetModulatorSetPresets());
}

YModulatorPresetManager* SettingsPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    // A modulator has two preset managers of the same type, one for its settings and one for its
    // target list; each is checked against its own note.
    return WhileHeld(YPresetObjects::Of(adapter).ModulatorSettings(index),
                     adapter.GetModulator(index).GetPresetManager());
}

YModulatorPresetManager* TargetListPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    return WhileHeld(YPresetObjects::Of(adapter).ModulatorTargetList(index),
                     adapter.GetModulator(index).GetTargetListPresetManager());
}

YMultiParameterPresetManager* MultiParameterPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    return WhileHeld(YPresetObjects::Of(adapter).MultiParameter(index),
                     adapter.GetMultiParameter(index).GetPresetManager());
}

YArpPresetManager* ArpPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // The arpeggiator is confirmed as held before its preset manager is asked for, so an outdated
    // note is never followed.
    YArp* arp = ArpOf(adapter);
    return arp ? WhileHeld(YPresetObjects::Of(adapter).arp, arp->GetPresetManager()) : nullptr;
}
