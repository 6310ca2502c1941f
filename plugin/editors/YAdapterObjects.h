#pragma once

#include <cstdint>

class YAdapterModulator;
class YArp;
class YAudioEffectPluginToAudioPluginAdapter;
class YAudioPluginEditor;
class YControl;
class YLFO;
class YMainPresetManager;
class YModulatorPresetManager;
class YModulatorSetPresetManager;
class YMultiParameter;

// The adapter's objects in the types the editors work with. The adapter
// keeps them in its own narrow types (it sits below the libraries that make
// them), so this is the one place the editor side turns them back; each is
// null where the plug-in was made without that subsystem (the inert objects
// of a bare adapter). Indexes are the adapter's (out of range throws, as its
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
YModulatorPresetManager* SettingsPresetsOf(YAdapterModulator& modulator);
YModulatorPresetManager* TargetListPresetsOf(YAdapterModulator& modulator);
