#pragma once

#include <cstdint>

#include "plugin/presets/YOwnedPresetManagerT.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"

class YContent;
class YControl;
class YLFO;
class YXMLItem;

// Which part of a modulator its presets hold.
enum class YModulatorPresetPart
{
    Settings,   // its own settings, without its enabled state and targets
    TargetList, // its targets with their ranges and shapes, nothing else
};

// A modulator's presets of one part. Every modulator's manager of a part
// has the same name and so shares one store file. The current preset lives
// in the modulator's record of that part, which its settings carry. A load
// holds the plug-in's processing lock, so no block meets a half-loaded
// modulator. GUI thread.
class YModulatorPresetManager final : public YOwnedPresetManagerT<YModulatorPresetManager>
{
public:
    YModulatorPresetManager(YLFO& modulator, YModulatorPresetPart part);

    // Target lists are never mixed from presets: 0.
    int32_t RandomizeFromPresetTree() override;

    // The owner hooks: the row text, storing the part (after the name
    // prompt unless noPrompt; false when cancelled) and loading it.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    YLFO& modulator_; // owns this manager
    YModulatorPresetPart part_;
    YPluginPresetRecordGuard recordGuard_; // the modulator's record: a host's state load rewrites it
};
