#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/YString.h"

class YXMLItem;

// The preset names a listing has met, for making duplicates unique. Two names
// are the same when they fall into the same one of 32 groups by
// YString::Hash and compare equal ignoring case and accents (so an accented
// name and its plain spelling may count as different, as they always have).
// Lookups take constant time, so a listing stays linear in its presets; the
// keys share one text and one table, so a name costs no allocation of its own.
class YPresetNameSet
{
public:
    static constexpr int32_t kMaxRenameSteps = 100;

    bool Contains(const YString& name) const;
    void Add(const YString& name) { Insert(name); }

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
    // Where a key lies in the pool (keys sit side by side in one text, so
    // that a listed preset costs no text of its own), and its hash.
    struct Key
    {
        size_t start = 0;
        size_t length = 0;
        uint64_t hash = 0;
    };

    std::u16string_view ViewOf(const Key& key) const noexcept
    {
        return std::u16string_view(pool_).substr(key.start, key.length);
    }
    // Writes the name's key after the others.
    Key AppendKey(const YString& name) const;
    // The slot that holds the key, or the empty one where it would go.
    size_t FindSlot(const Key& key) const noexcept;
    // Adds the name's key; false (the pool as it was) when the set has it.
    bool Insert(const YString& name);
    void GrowSlots();

    // Written to by look-ups too, which take their key back.
    mutable std::u16string pool_;
    std::vector<Key> keys_;
    // Open addressing with linear probing: the index of a key plus one, 0
    // for an empty slot; a power of two in size, at most half full.
    std::vector<uint32_t> slots_;
};
