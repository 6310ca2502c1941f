#pragma once

#include <cstdint>

#include "plugin/presets/YMainPresetManager.h"

class YControl;
class YPresetManagerCaptionButton;

// The preset batch tool: loads every main preset in turn (the randomiser
// folders left out) and rewrites it with the settings the plug-in then
// stores, its name given a capital first letter, so presets stored by an
// earlier version take the current form. A Ctrl+Alt+Shift click on the
// editor's Presets button runs it. GUI thread.
namespace YPresetBatchTool
{
// Ctrl, Alt and Shift all held.
bool IsBatchClick(uint8_t modifiers) noexcept;

// Runs the tool with a cancellable progress window "Processing presets" over
// the window; returns the number of presets rewritten. A preset that does
// not load is left as it is (rewriting it would store the settings of the
// one before). A framework failure, the Cancel among them, ends the run and
// passes on; the presets rewritten so far stay rewritten.
int32_t Run(YMainPresetManager::Manager& presets, YControl& window);

// Registers the tool on the Presets button's click: a batch click runs it
// over the button's window and shows a failure in an error box there.
void Attach(YPresetManagerCaptionButton& button, YMainPresetManager::Manager& presets);
} // namespace YPresetBatchTool
