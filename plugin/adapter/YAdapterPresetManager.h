#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YObject;

// What the adapter needs of a preset manager (its main presets, the
// modulator-set presets, each modulator's and multiparameter's presets); the
// preset manager subsystem implements it. Main thread.
class YAdapterPresetManager
{
public:
    virtual ~YAdapterPresetManager() = default;

    // Sets the owner whose settings the presets hold. A name that differs from
    // the present one (case and accents ignored) replaces it, and what was
    // derived from the old name is forgotten.
    virtual void Attach(YObject* owner, const YString& name) = 0;
    virtual YObject* GetOwner() const noexcept = 0;
    virtual const YString& GetName() const noexcept = 0;
    // The manager's preset cache file; empty while it keeps no store.
    virtual YString GetCacheFilePath() = 0;
    // Loads preset number program (the last one beyond the end) of the
    // top-level folder and its sub-folders through the owner and makes it
    // current; false when the folder holds none.
    virtual bool SelectPresetInFolder(const YString& /*folder*/, int32_t /*program*/) { return false; }
    // Merges random presets of the randomiser folders and loads the result;
    // the number of candidate presets.
    virtual int32_t RandomizeFromPresetTree() { return 0; }
    // Shows the current preset's name on the manager's Presets button, as
    // after a load of the owner's state.
    virtual void UpdatePresetsButtonCaption() {}
    // The previous (-1) or next (+1) preset through the owner, wrapping
    // around; false when none loaded.
    virtual bool LoadAdjacentPreset(int32_t /*step*/) { return false; }
    // The batch tools: the number of presets (randomiser folders skipped),
    // and loading the one at an index of them, made current.
    virtual int32_t CountPresets() { return 0; }
    virtual bool ApplyPresetByIndex(int32_t /*index*/) { return false; }
};
