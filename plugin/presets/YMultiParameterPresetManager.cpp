/*
 * Saves and loads the settings of one multiparameter, using the same StoreSettings exchange in
 * both directions. A load has three steps in a fixed order: read the settings under a settings
 * change, validate the targets against the plug-in, then apply the value to them.
 */
#include "plugin/presets/YMultiParameterPresetManager.h"

#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/xml/YPresetName.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YMultiParameter.h"

YMultiParameterPresetManager::YMultiParameterPresetManager(YMultiParameter& multiParameter)
    : YOwnedPresetManagerT(multiParameter), multiParameter_(multiParameter),
      recordGuard_([this] { return multiParameter_.GetPlugin(); })
{
    presets_.UseCurrentPresetRecord(multiParameter_.currentPresetID, multiParameter_.currentPresetName, &recordGuard_);
}

bool YMultiParameterPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YMultiParameterPresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/,
                                              bool noPrompt)
{
    if (!PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    // A host's thread may load a state meanwhile.
    YSettingsRead access(multiParameter_.GetPlugin());
    multiParameter_.StoreSettings(YStoreContext{true, &preset});
    return true;
}

bool YMultiParameterPresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    YAudioPlugin* plugin = multiParameter_.GetPlugin();
    {
        // The inner block closes this settings change before the targets are validated and the
        // value is applied, so neither step runs inside it.
        YSettingsChange access(plugin);
        multiParameter_.StoreSettings(YStoreContext{false, &settings});
    }
    // Validation comes before ApplyValue, so the value goes out only after the loaded targets were
    // checked against this plug-in. Without a plug-in there is nothing to check against.
    if (plugin)
        multiParameter_.ValidateTargets(*plugin);
    // The targets take the loaded mapping at once, not at the next movement.
    multiParameter_.ApplyValue(false);
    return true;
}
