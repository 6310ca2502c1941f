/*
 * Connects the shared preset template to an arpeggiator through the owner hooks. Saving reads the
 * arpeggiator under a read access, while loading and the random step alter it under a change
 * access. The current preset's ID and name stay in arp_, where the template is pointed at them.
 */
#include "plugin/presets/YArpPresetManager.h"

#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/xml/YPresetName.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YArp.h"
#include "presets/instances/YPresetCaptionButtons.h"

YArpPresetManager::YArpPresetManager(YArp& arp, YAudioPlugin* plugin)
    : arp_(arp), plugin_(plugin), recordGuard_([this] { return plugin_; })
{
    // recordGuard_ is declared before presets_, so it outlives the template that is given its
    // address.
    presets_.UseCurrentPresetRecord(arp_.currentPresetID, arp_.currentPresetName, &recordGuard_);
    presets_.SetOwner(this, kName, nullptr);
}

void YArpPresetManager::AddCaptionButtons(YControl& editor)
{
    AddPresetCaptionButtons(presets_, editor);
}

bool YArpPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YArpPresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/, bool noPrompt)
{
    // Prompting before the access is taken keeps the settings free while the user types, and a
    // cancel leaves without reading them.
    if (!PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    // A host's thread may load a state meanwhile.
    YSettingsRead access(plugin_);
    arp_.StoreArpSettings(YStoreContext{true, &preset}, false);
    return true;
}

bool YArpPresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    YSettingsChange access(plugin_);
    arp_.LoadFromPreset(settings);
    return true;
}

void YArpPresetManager::PostProcessRandomSettings()
{
    YSettingsChange access(plugin_);
    arp_.RandomizeArpPattern();
}
