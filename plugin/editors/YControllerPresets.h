#pragma once

#include "framework/core/YString.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YXMLItem;

// What a controller preset holds and how loading one applies it: the
// plug-in's whole MIDI controller setup as its controller store writes it
// (the note controllers' switch, the controllers' switch, one child per
// switched-on controller and note controller entry, the current controller
// preset and "Do not load from presets"). Loading switches off every entry
// the preset has no child for; it always loads the controllers, whatever
// "Do not load from presets" says, since that flag guards the controllers
// only from the plug-in's own presets. The exchange runs under the
// plug-in's three locks, as blocks read the entries. The MIDI settings
// window's preset manager, copy and paste reach the controllers through
// these. Main thread.
namespace YControllerPresets
{
void Save(YAudioEffectPluginToAudioPluginAdapter& adapter, YXMLItem& preset);
void Load(YAudioEffectPluginToAudioPluginAdapter& adapter, YXMLItem& preset);
} // namespace YControllerPresets
