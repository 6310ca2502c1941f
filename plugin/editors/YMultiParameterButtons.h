#pragma once

class YAudioEffectPluginToAudioPluginAdapter;
class YControl;

// The editor's row of multiparameter buttons ("MultiParameters"): one button
// per multiparameter ("MultiParameter1", ...) captioned with its name or
// "Multiparameter" and its number, which opens or hides its settings window.
// When the row goes with the editor, the settings windows go too. Null for a
// plug-in without multiparameters. A builder of the standard editor's
// sections. Main thread.
YControl* BuildMultiParameterButtons(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter);
