#pragma once

#include <cstdint>

#include "plugin/presets/YMainPresetManager.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YPresetManagerCaptionButton;

// The preset batch tool: loads every main preset in turn (the randomiser
// folders left out) and rewrites it with the settings the plug-in then
// stores, its name given a capital first letter, so presets stored by an
// earlier version take the current form. A Ctrl+Alt+Shift click on the
// editor's Presets button starts it. GUI thread.
namespace YPresetBatchTool
{
// Ctrl, Alt and Shift all held.
bool IsBatchClick(uint8_t modifiers) noexcept;

// Registers the tool on the Presets button's click: a batch click starts a
// run (YPresetBatchRun) over the button's window and returns with its
// progress window up; a failure that ends the run, the Cancel among them,
// shows in an error box there. A batch click while a run goes on does
// nothing. The run goes as soon as it ended, when the host closes the
// adapter's editor (no loop ticks it then), and with the button.
void Attach(YPresetManagerCaptionButton& button, YMainPresetManager::Manager& presets,
            YAudioEffectPluginToAudioPluginAdapter& adapter);
} // namespace YPresetBatchTool
