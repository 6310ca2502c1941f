#pragma once

#include <cstdint>

class YAudioEffectPluginToAudioPluginAdapter;
class YMultiParameterEditor;

// Opens the settings window of the multiparameter with that index: a
// multiparameter that records its targets stops recording instead, and the
// shared "Lock" of the multiparameter menu keeps the window from opening.
// The window is made on first opening and kept by the multiparameter; with
// toggle, a shown window is hidden instead. Otherwise the window is shown
// over the plug-in's editor and brought to the front. Returns the window,
// or null when it was hidden, refused or not shown (an index outside the
// plug-in's multiparameters is refused). Main thread.
YMultiParameterEditor* OpenMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index,
                                                bool toggle);

// The settings window the multiparameter with that index keeps, or null
// (none made, or an index outside the plug-in's multiparameters). Main thread.
YMultiParameterEditor* FindMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);

// Deletes every multiparameter's settings window: the plug-in's editor goes
// away. Main thread.
void DiscardMultiParameterEditors(YAudioEffectPluginToAudioPluginAdapter& adapter);
