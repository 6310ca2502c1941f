#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "framework/core/YString.h"

class YXMLItem;

// The preset names a listing has met, for making duplicates unique. Two names
// are the same when they fall into the same one of 32 groups by
// YString::Hash and compare equal ignoring case and accents (so an accented
// name and its plain spelling may count as different, as they always have).
// Lookups take constant time, so a listing stays linear in its presets.
class YPresetNameSet
{
public:
    static constexpr int32_t kMaxRenameSteps = 100;

    bool Contains(const YString& name) const { return keys_.count(KeyOf(name)) != 0; }
    void Add(const YString& name) { keys_.insert(KeyOf(name)); }

    // Steps a name that is in the set on until it is not, at most
    // kMaxRenameSteps times: empty becomes "X", a last capital A-Y becomes
    // the next letter, anything else gets " A". True when it was changed.
    bool MakeUnique(YString& name) const;
    static YString NextCandidate(const YString& name);

    // The names of the folder's direct presets but one (a nameless one
    // counts as empty).
    static YPresetNameSet OfFolder(const YXMLItem& folder, const YXMLItem* except = nullptr);
    // A named preset just added to its folder is renamed when another of
    // the folder's presets has its name, so that its path key names it
    // alone; true when renamed.
    static bool GiveUniqueName(YXMLItem& preset);
    // Gives the preset a name the set does not have yet (MakeUnique; a
    // nameless one counts as empty) and adds it; true when it was renamed.
    bool TakePresetName(YXMLItem& preset);

private:
    static std::u16string KeyOf(const YString& name);

    std::unordered_set<std::u16string> keys_;
};
