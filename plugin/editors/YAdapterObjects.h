#pragma once

#include <cstdint>

class YArp;
class YArpPresetManager;
class YAudioEffectPluginToAudioPluginAdapter;
class YAudioPluginEditor;
class YControl;
class YLFO;
class YMainPresetManager;
class YModulatorPresetManager;
class YModulatorSetPresetManager;
class YMultiParameter;
class YMultiParameterPresetManager;

// The adapter's objects in the types the editors work with. The adapter
// keeps them in its own narrow types (it sits below the libraries that make
// them); their makers note them in their own types with the plug-in
// (YModulationObjects, YPresetObjects, the editor itself), and these read
// those notes. Each is null where the plug-in was made without that
// subsystem (the inert objects of a bare adapter) or no longer holds the
// noted object. Indexes are the adapter's (out of range throws, as its
// getters do). Main thread.

// The plug-in's open editor, and its root window.
YAudioPluginEditor* EditorOf(YAudioEffectPluginToAudioPluginAdapter& adapter);
YControl* MainEditorWindowOf(YAudioEffectPluginToAudioPluginAdapter& adapter);

YLFO* LFOOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);
YMultiParameter* MultiParameterOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);
YArp* ArpOf(YAudioEffectPluginToAudioPluginAdapter& adapter);

YMainPresetManager* MainPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter);
YModulatorSetPresetManager* ModulatorSetPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter);
// A modulator's presets of its settings and of its target list.
YModulatorPresetManager* SettingsPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);
YModulatorPresetManager* TargetListPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);
YMultiParameterPresetManager* MultiParameterPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);
YArpPresetManager* ArpPresetsOf(YAudioEffectPluginToAudioPluginAdapter& adapter);
