/*
 * Saves and applies all modulators of an adapter as one preset, with a child element for each
 * modulator index. Attach has to find an adapter first, since without one both saving and loading
 * return false. Both directions build the element names with the same helper, so what a save
 * writes is what a load looks for.
 */
#include "plugin/presets/YModulatorSetPresetManager.h"

#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/xml/YPresetName.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
YString ModulatorElementName(int32_t index)
{
    // Index 0 gives "LFO0" and index 3 gives "LFO3". The names are keys in stored sets: under
    // changed names, existing sets would match nothing and a load would reset the modulators.
    YString name("LFO");
    name.Append(YString::FromInteger(index));
    return name;
}
} // namespace

void YModulatorSetPresetManager::Attach(YObject* owner, const YString& name)
{
    adapter_ = dynamic_cast<YAudioEffectPluginToAudioPluginAdapter*>(owner);
    presets_.SetOwner(adapter_ ? this : nullptr, name, nullptr);
}

YObject* YModulatorSetPresetManager::GetOwner() const noexcept
{
    return adapter_;
}

bool YModulatorSetPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YModulatorSetPresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/, bool noPrompt)
{
    // The adapter is tested first, so a detached manager never asks for a name.
    if (!adapter_ || !PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    // A host's thread may load a state meanwhile.
    YSettingsRead access(adapter_);
    for (int32_t i = 0; i < adapter_->GetModulatorCount(); ++i)
    {
        YXMLItem& element = *preset.GetOrCreateSubItem(ModulatorElementName(i));
        adapter_->GetModulator(i).StoreSettings(YStoreContext{true, &element}, *adapter_);
    }
    return true;
}

bool YModulatorSetPresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    if (!adapter_)
        return false;
    YSettingsChange access(adapter_);
    for (int32_t i = 0; i < adapter_->GetModulatorCount(); ++i)
    {
        YAdapterModulator& modulator = adapter_->GetModulator(i);
        // With three modulators and a set that holds only LFO0 and LFO2, modulator 1 is reset and
        // keeps nothing from before the load.
        if (YXMLItem* element = settings.FindSubItem(ModulatorElementName(i)))
            modulator.StoreSettings(YStoreContext{false, element}, *adapter_);
        else
            modulator.ResetSettings();
    }
    return true;
}
