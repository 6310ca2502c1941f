#pragma once

#include <cstdint>

#include "plugin/presets/YOwnedPresetManagerT.h"
#include "plugin/presets/YPluginPresetRecordGuard.h"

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
class YMultiParameterPresetManager final : public YOwnedPresetManagerT<YMultiParameterPresetManager>
{
public:
    explicit YMultiParameterPresetManager(YMultiParameter& multiParameter);

    int32_t RandomizeFromPresetTree() override { return presets_.RandomizeFromPresetTree(); }

    // The owner hooks: the row text, storing the settings (after the name
    // prompt unless noPrompt; false when cancelled) and loading them.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

private:
    YMultiParameter& multiParameter_;      // owns this manager
    YPluginPresetRecordGuard recordGuard_; // its record: a host's state load rewrites it
};
