#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // Where a key lies in the pool: keys sit side by side in one text, so
    // that a listed preset costs no text of its own.
    struct KeySpan
    {
        size_t start = 0;
        size_t length = 0;
    };
    struct KeyHash
    {
        const std::u16string* pool;
        size_t operator()(KeySpan key) const noexcept { return std::hash<std::u16string_view>()(ViewOf(*pool, key)); }
    };
    struct KeyEqual
    {
        const std::u16string* pool;
        bool operator()(KeySpan a, KeySpan b) const noexcept { return ViewOf(*pool, a) == ViewOf(*pool, b); }
    };
    static std::u16string_view ViewOf(const std::u16string& pool, KeySpan key) noexcept
    {
        return std::u16string_view(pool).substr(key.start, key.length);
    }

    // Writes the name's key after the others.
    KeySpan AppendKey(const YString& name) const;
    // Adds the name's key; false (the pool as it was) when the set has it.
    bool Insert(const YString& name);

    // On the heap, so that the set's functions still find it when the set moves.
    std::unique_ptr<std::u16string> pool_ = std::make_unique<std::u16string>();
    std::unordered_set<KeySpan, KeyHash, KeyEqual> keys_{0, KeyHash{pool_.get()}, KeyEqual{pool_.get()}};
};
