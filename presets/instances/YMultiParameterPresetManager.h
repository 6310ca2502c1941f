#pragma once

#include <cstdint>

#include "plugin/adapter/YAdapterPresetManager.h"
#include "presets/YPresetManagerT.h"

class YContent;
class YControl;
class YMultiParameter;
class YXMLItem;

// A multiparameter's presets: a preset holds its whole settings (name,
// group, mode, speeds, position and targets). Every multiparameter's manager
// has the same name and so shares one store file; the current preset lives
// in the multiparameter's own record, which its settings carry. A load holds
// the plug-in's editor and processing locks, so no block meets a half-loaded
// multiparameter. GUI thread.
class YMultiParameterPresetManager final : public YAdapterPresetManager
{
public:
    using Manager = YPresetManagerT<YMultiParameterPresetManager>;

    explicit YMultiParameterPresetManager(YMultiParameter& multiParameter);

    // The owner must be the multiparameter given at construction (anything
    // else detaches).
    void Attach(YObject* owner, const YString& name) override;
    YObject* GetOwner() const noexcept override;
    const YString& GetName() const noexcept override { return presets_.GetName(); }
    YString GetCacheFilePath() override { return YString(); }
    int32_t RandomizeFromPresetTree() override { return presets_.RandomizeFromPresetTree(); }

    Manager& GetPresets() noexcept { return presets_; }

    // The owner hooks: the row text, storing the settings (after the name
    // prompt unless noPrompt; false when cancelled) and loading them.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    YMultiParameter& multiParameter_; // owns this manager
    bool attached_ = false;
    Manager presets_;
};
