#pragma once

#include <cstdint>

#include "plugin/adapter/YAdapterPresetManager.h"
#include "presets/YPresetManagerT.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YContent;
class YControl;
class YXMLItem;

// Presets of all the adapter's modulators at once: a set holds, for each
// modulator i, an element "LFO<i>" with everything its settings exchange
// writes, its enabled state and targets included. Applying a set holds the
// plug-in's processing lock across all modulators; a modulator without an
// element is reset, elements beyond the modulators are ignored. GUI thread.
class YModulatorSetPresetManager final : public YAdapterPresetManager
{
public:
    using Manager = YPresetManagerT<YModulatorSetPresetManager>;
    // The name the modulator panel attaches it with (the store file too).
    static constexpr const char* kName = "YModulators";

    // The owner must be an effect adapter (anything else detaches).
    void Attach(YObject* owner, const YString& name) override;
    YObject* GetOwner() const noexcept override;
    const YString& GetName() const noexcept override { return presets_.GetName(); }
    YString GetCacheFilePath() override { return YString(); }

    Manager& GetPresets() noexcept { return presets_; }

    // The owner hooks: the row text, storing every modulator (after the name
    // prompt unless noPrompt; false when cancelled) and applying a set.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    YAudioEffectPluginToAudioPluginAdapter* adapter_ = nullptr; // not owned
    Manager presets_;
};
