#pragma once

#include <cstdint>

#include "plugin/adapter/YAdapterPresetManager.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"
#include "presets/YPresetManagerT.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YContent;
class YControl;
class YXMLItem;

// The plug-in's main presets: a preset holds the adapter's whole settings
// (what its StoreSettings exchanges), in the store "<product>presets.xml".
// The manager reaches the adapter through the three owner hooks below and
// serves the adapter's seam (attaching, the smart randomiser). GUI thread;
// loads take the adapter's locks inside its settings exchange.
class YMainPresetManager final : public YAdapterPresetManager
{
public:
    using Manager = YPresetManagerT<YMainPresetManager>;

    YMainPresetManager();

    // The owner must be an effect adapter (anything else detaches).
    void Attach(YObject* owner, const YString& name) override;
    YObject* GetOwner() const noexcept override;
    const YString& GetName() const noexcept override { return presets_.GetName(); }
    YString GetCacheFilePath() override { return YString(); }
    int32_t RandomizeFromPresetTree() override { return presets_.RandomizeFromPresetTree(); }
    void UpdatePresetsButtonCaption() override { presets_.UpdatePresetsButtonCaption(); }
    bool LoadAdjacentPreset(int32_t step) override { return presets_.LoadAdjacentPreset(nullptr, step); }
    int32_t CountPresets() override { return presets_.CountStepPresets(); }
    bool ApplyPresetByIndex(int32_t index) override { return presets_.ApplyStepPreset(nullptr, index); }
    bool SelectPresetInFolder(const YString& folder, int32_t program) override
    {
        return presets_.SelectPresetInFolder(nullptr, folder, program);
    }

    Manager& GetPresets() noexcept { return presets_; }
    YAudioEffectPluginToAudioPluginAdapter* GetAdapter() const noexcept { return adapter_; }

    // The owner hooks: the row text ("name", "Unnamed preset" when empty; no
    // row without "name"), storing the settings (prompting for the name
    // unless noPrompt; false when cancelled) and applying them (false when
    // they did not load whole).
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    YAudioEffectPluginToAudioPluginAdapter* adapter_ = nullptr; // not owned
    YPluginPresetRecordGuard recordGuard_;                      // the adapter's record: a host's state load rewrites it
    Manager presets_;
};
