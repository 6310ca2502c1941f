/*
 * Stores one part of a modulator, its settings or its target list, as a preset and loads it back.
 * The part given at construction decides which current-preset fields of the modulator are tracked
 * and which of its store calls a save or a load goes through. A save asks for the name first and
 * then reads the modulator under a settings read, while a load writes it under a settings change.
 */
#include "plugin/presets/YModulatorPresetManager.h"

#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/xml/YPresetName.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YLFO.h"

YModulatorPresetManager::YModulatorPresetManager(YLFO& modulator, YModulatorPresetPart part)
    : YOwnedPresetManagerT(modulator), modulator_(modulator), part_(part),
      recordGuard_([this] { return modulator_.GetPlugin(); })
{
    // Each part has its own ID and name in the modulator, so its two managers do not overwrite
    // each other's current preset.
    if (part_ == YModulatorPresetPart::Settings)
        presets_.UseCurrentPresetRecord(modulator_.currentPresetID, modulator_.currentPresetName, &recordGuard_);
    else
        presets_.UseCurrentPresetRecord(modulator_.targetListPresetID, modulator_.targetListPresetName, &recordGuard_);
}

int32_t YModulatorPresetManager::RandomizeFromPresetTree()
{
    return part_ == YModulatorPresetPart::Settings ? presets_.RandomizeFromPresetTree() : 0;
}

bool YModulatorPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YModulatorPresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/, bool noPrompt)
{
    if (!PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    // A host's thread may load a state meanwhile.
    YSettingsRead access(modulator_.GetPlugin());
    // The first field gives the direction: true writes the modulator into the element, false in
    // LoadPreset reads it back.
    const YStoreContext context{true, &preset};
    if (part_ == YModulatorPresetPart::Settings)
        modulator_.StoreSettings(context, false);
    else
        modulator_.StoreParameters(context);
    return true;
}

bool YModulatorPresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    YSettingsChange access(modulator_.GetPlugin());
    if (part_ == YModulatorPresetPart::Settings)
        modulator_.LoadFromPreset(settings);
    else
        modulator_.StoreParameters(YStoreContext{false, &settings});
    return true;
}
