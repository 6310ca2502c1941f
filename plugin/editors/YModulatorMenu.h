#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/widgets/YPopupMenuPresenter.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YControl;

// The modulator panel's menu: the modulator-set presets, randomizing all
// modulators or only the enabled ones, and the switch of all modulators.
// GUI thread only.
enum class YModulatorMenuCommand : int32_t
{
    Presets = 0,
    Randomize = 2,
    RandomizeEnabled = 3,
    EnableModulators = 5,
};

// The rows in their order: "Enable modulators" (its check shows the
// switch), "Randomize", "Randomize (only enabled)", "Presets".
std::vector<YPopupMenuRow> MakeModulatorMenuRows(const YAudioEffectPluginToAudioPluginAdapter& adapter);

// Shows the menu over the owner's window; the chosen command runs when it
// closes, a failure shown in an error box. The caller keeps the handle
// while the menu is open (null: none was shown).
std::unique_ptr<YOpenPopupMenu> ShowModulatorMenu(YControl& owner, YAudioEffectPluginToAudioPluginAdapter& adapter);

// Runs a command of the menu (a number without a command does nothing);
// parent is the window a presets window or an error belongs to.
void OnModulatorMenu(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t command, YControl* parent);

// New settings for the enabled modulators only, drawn from the modulator
// presets; they stay enabled, the others stay as they are.
void RandomizeEnabledModulators(YAudioEffectPluginToAudioPluginAdapter& adapter);
// Inverts the switch of all modulators; switched off, the running
// modulators' targets return to their backed-up values.
void ToggleModulatorsEnabled(YAudioEffectPluginToAudioPluginAdapter& adapter);
