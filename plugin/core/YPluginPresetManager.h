#pragma once

#include <cstdint>

#include "framework/core/YObject.h"

class YPluginEditorWindow;
struct YStoreContext;

// The preset manager operations that parameter groups and special parameters
// use; the preset manager subsystem implements them. Main thread.
class YPluginPresetManager : public YObject
{
public:
    // Refreshes the caption of the owner's presets button.
    virtual void UpdatePresetsButtonCaption() = 0;
    // Merges random presets from the randomiser folders and loads the result;
    // returns the number of candidate presets.
    virtual int32_t RandomizeFromPresetTree() = 0;
    // Applies a preset drawn uniformly from the whole store.
    virtual void LoadRandomPreset(YPluginEditorWindow* editorWindow) = 0;
    // Stores or loads the identity of the current preset on the context's item.
    virtual void StoreCurrentPresetID(const YStoreContext& context) = 0;
};
