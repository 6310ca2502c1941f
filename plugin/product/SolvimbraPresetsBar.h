#pragma once

class YAudioEffectPluginToAudioPluginAdapter;
class YControl;

// The editor's presets bar: the editor's caption gets the main presets'
// Presets, previous, next and random buttons (with the word list also Save
// and Create), and a Ctrl+Alt+Shift click on Presets runs the preset batch
// tool; a loaded preset refreshes the editor. Builds no control of its own,
// so it returns null. GUI thread.
YControl* BuildSolvimbraPresetsBar(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter);
