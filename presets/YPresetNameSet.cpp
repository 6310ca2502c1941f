// Unique preset names for the preset list.
#include "presets/YPresetNameSet.h"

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

YPresetNameSet::KeySpan YPresetNameSet::AppendKey(const YString& name) const
{
    // The comparison ends at a zero unit.
    int length = 0;
    while (length < name.Length() && name.CharAt(length) != 0)
        ++length;
    std::u16string& pool = *pool_;
    const size_t start = pool.size();
    pool.resize(start + size_t(length) + 1);
    char16_t* out = pool.data() + start;
    *out++ = char16_t(name.Hash() % kNameGroups);
    for (int i = 0; i < length; ++i)
        *out++ = FoldedLetter(name.CharAt(i));
    return KeySpan{start, size_t(length) + 1};
}

bool YPresetNameSet::Insert(const YString& name)
{
    const KeySpan key = AppendKey(name);
    if (keys_.insert(key).second)
        return true;
    pool_->resize(key.start);
    return false;
}

bool YPresetNameSet::Contains(const YString& name) const
{
    // The key is written after the others for the look-up and taken back.
    const KeySpan key = AppendKey(name);
    const bool found = keys_.count(key) != 0;
    pool_->resize(key.start);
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
