// Unique preset names for the preset list.
#include "presets/YPresetNameSet.h"

#include <bit>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr uint32_t kNameGroups = 32;

// The letter as the framework's name comparison sees it: without accent,
// ASCII in lower case.
char16_t FoldedLetter(YChar c) noexcept
{
    if (c >= 0x00C0)
        c = StripDiacritic(c);
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : char16_t(c);
}
} // namespace

YPresetNameSet::Key YPresetNameSet::AppendKey(const YString& name) const
{
    const size_t start = pool_.size();
    pool_.resize(start + size_t(name.Length()) + 1);
    char16_t* out = pool_.data() + start;
    *out = char16_t(name.Hash() % kNameGroups);
    // FNV-1a over the key's units, as they are written.
    uint64_t hash = (0xCBF29CE484222325ull ^ *out++) * 0x100000001B3ull;
    const auto fold = [&](const auto* units)
    {
        // The comparison ends at a zero unit.
        for (int i = 0; i < name.Length() && units[i] != 0; ++i)
        {
            const char16_t unit = FoldedLetter(YChar(int16_t(units[i])));
            *out++ = unit;
            hash = (hash ^ unit) * 0x100000001B3ull;
        }
    };
    if (name.IsBorrowed())
        fold(reinterpret_cast<const signed char*>(name.BorrowedBytes()));
    else
        fold(name.OwnedUnits());
    const size_t length = size_t(out - (pool_.data() + start));
    pool_.resize(start + length);
    return Key{start, length, hash};
}

size_t YPresetNameSet::FindSlot(const Key& key) const noexcept
{
    const size_t mask = slots_.size() - 1;
    // The top bits of the hash times the golden ratio: FNV's own top bits
    // hardly change with the last unit, where numbered names differ.
    const int bits = std::countr_zero(slots_.size());
    for (size_t slot = size_t((key.hash * 0x9E3779B97F4A7C15ull) >> (64 - bits));; slot = (slot + 1) & mask)
    {
        const uint32_t held = slots_[slot];
        if (held == 0)
            return slot;
        const Key& other = keys_[held - 1];
        if (other.hash == key.hash && ViewOf(other) == ViewOf(key))
            return slot;
    }
}

void YPresetNameSet::GrowSlots()
{
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    for (size_t i = 0; i < keys_.size(); ++i)
        slots_[FindSlot(keys_[i])] = uint32_t(i + 1);
}

bool YPresetNameSet::Insert(const YString& name)
{
    if (2 * (keys_.size() + 1) > slots_.size())
        GrowSlots();
    const Key key = AppendKey(name);
    const size_t slot = FindSlot(key);
    if (slots_[slot] != 0)
    {
        pool_.resize(key.start);
        return false;
    }
    keys_.push_back(key);
    slots_[slot] = uint32_t(keys_.size());
    return true;
}

bool YPresetNameSet::Contains(const YString& name) const
{
    if (slots_.empty())
        return false;
    // The key is written after the others for the look-up and taken back.
    const Key key = AppendKey(name);
    const bool found = slots_[FindSlot(key)] != 0;
    pool_.resize(key.start);
    return found;
}

YString YPresetNameSet::NextCandidate(const YString& name)
{
    if (name.IsEmpty())
        return YString("X");
    YString next = name;
    const YChar last = name.CharAt(name.Length() - 1);
    if (last >= u'A' && last <= u'Y')
    {
        next.Delete(name.Length() - 1, 1);
        next.AppendChar(YChar(last + 1));
    }
    else
        next.AppendText(" A");
    return next;
}

bool YPresetNameSet::MakeUnique(YString& name) const
{
    bool changed = false;
    for (int32_t step = 0; step < kMaxRenameSteps && Contains(name); ++step)
    {
        name = NextCandidate(name);
        changed = true;
    }
    return changed;
}

YPresetNameSet YPresetNameSet::OfFolder(const YXMLItem& folder, const YXMLItem* except)
{
    YPresetNameSet names;
    for (const YXMLItem* item : folder.SubItems())
        if (item != except && YPresetStore::IsPreset(*item))
            names.Add(item->GetAttributeWithDefault(YPresetStore::kPresetName, YString()));
    return names;
}

bool YPresetNameSet::TakePresetName(YXMLItem& preset)
{
    YString name = preset.GetAttributeWithDefault(YPresetStore::kPresetName, YString());
    // Most names are new: their key is made and added in one step.
    if (Insert(name))
        return false;
    MakeUnique(name);
    preset.SetAttribute(YPresetStore::kPresetName, name);
    Add(name);
    return true;
}

bool YPresetNameSet::GiveUniqueName(YXMLItem& preset)
{
    const YXMLItem* folder = preset.GetParent();
    if (!folder || !preset.HasAttribute(YPresetStore::kPresetName))
        return false;
    return OfFolder(*folder, &preset).TakePresetName(preset);
}
