#pragma once

#include <cstdint>

class YAudioEffectPluginToAudioPluginAdapter;
class YLFO;
class YXMLItem;

// Random modulator settings: a random number of modulators switched on with
// random targets and settings drawn from their presets, the rest off. Main
// thread; the adapter lock (the plug-in's processing lock) keeps blocks out,
// and is taken before the modulator lock. Draws from the program-wide generator.

// Switches 0 to min(count, 4) − 1 modulators on, in list order, and
// randomises them; the others are switched off. presetTree is the modulator
// presets' tree (may be null).
void RandomizeModulators(YAudioEffectPluginToAudioPluginAdapter& adapter, YXMLItem* presetTree = nullptr);
void DisableAllModulators(YAudioEffectPluginToAudioPluginAdapter& adapter);
void DisableModulator(YLFO& modulator);
// Gives every enabled target with a backup (0 or more) its backup back;
// returns the number of targets.
int32_t RestoreModulatorTargets(YLFO& modulator);
void RestoreActiveModulatorTargets(YAudioEffectPluginToAudioPluginAdapter& adapter);
// New random targets, then settings drawn from the presets (the partial set:
// neither Enabled nor the targets), then the targets' values as backups.
void RandomizeModulator(YLFO& modulator, YXMLItem* presetTree = nullptr);
// One random target, or up to three, never the same parameter twice.
void RandomizeModulatorTargets(YLFO& modulator);
void BackupModulatorTargets(YLFO& modulator);
// Removes the targets whose parameter is no valid target of the plug-in; a
// lone invalid first target is switched off.
void RemoveInvalidModulatorTargets(YLFO& modulator);
