/*
 * Links the preset template to an effect adapter that is attached after construction and may
 * change. Attach sets adapter_, and the save and load hooks forward to it.
 */
#include "plugin/presets/YMainPresetManager.h"

#include "gui/control/xml/YPresetName.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

// The guard's callback reads adapter_ when it is called, so it follows later attachments; here
// adapter_ is still null.
YMainPresetManager::YMainPresetManager()
    : recordGuard_([this]() -> YAudioPlugin* { return adapter_; })
{
}

void YMainPresetManager::Attach(YObject* owner, const YString& name)
{
    adapter_ = dynamic_cast<YAudioEffectPluginToAudioPluginAdapter*>(owner);
    // The refresh control is read back and passed in again, so changing the owner keeps it.
    presets_.SetOwner(adapter_ ? this : nullptr, name, presets_.GetRefreshControl());
    if (adapter_)
        presets_.UseCurrentPresetRecord(adapter_->GetCurrentPresetID(), adapter_->GetCurrentPresetName(),
                                        &recordGuard_);
}

YObject* YMainPresetManager::GetOwner() const noexcept
{
    return adapter_;
}

bool YMainPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YMainPresetManager::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/, bool noPrompt)
{
    // Without an adapter this gives false, just as a cancelled prompt does.
    return adapter_ && adapter_->SavePreset(preset, presetCount, noPrompt);
}

bool YMainPresetManager::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    return adapter_ && adapter_->LoadPreset(settings);
}
