#pragma once

class YAudioEffectPluginToAudioPluginAdapter;

// After a load of the plug-in's settings (a host state, a preset), every
// modulator, arpeggiator and multiparameter window the editor keeps, shown
// or hidden, reads what it shows again, so none shows or writes back what
// the load replaced. Main thread, outside any handler of those windows'
// own (the plug-in posts it after the load).
void ShowLoadedSettingsInEditorWindows(YAudioEffectPluginToAudioPluginAdapter& adapter);
