// Merging preset trees: presets by name, folders by name, category keywords.
#include "presets/YPresetImport.h"

#include <memory>
#include <vector>

#include "framework/core/YStringHashMap.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetNameSet.h"

namespace YPresetImport
{
namespace
{
// Elements of one folder by name; a name that differs from a key only in
// accents matches it only when both share a bucket.
using PresetNameIndex = YStringHashMapT<YXMLItem*>;

struct CategoryKeyword
{
    const char* keyword;
    const char* category;
};

// Searched in this order; the first one found names the category.
constexpr CategoryKeyword kCategoryKeywords[] = {
    {"drum", "Drums"},      {"arp", "Arp"},     {"bass", "Bass"},      {"fx", "FX"},       {"effect", "FX"},
    {"pad", "Pad"},         {"lead", "Lead"},   {"key", "Keyboards"},  {"organ", "Organ"}, {"bell", "Bells"},
    {"perc", "Percussive"}, {"pluck", "Pluck"}, {"syn", "Synth"},      {"brass", "Brass"}, {"gato", "Gator"},
    {"seq", "Sequences"},   {"dron", "Drones"}, {"string", "Strings"},
};

// The direct children of that kind keyed by their name attribute; a child
// without one has nothing to be matched by and is left out.
std::unique_ptr<PresetNameIndex> IndexChildren(YXMLItem& folder, bool (*isKind)(const YXMLItem&) noexcept,
                                               const char* nameAttribute)
{
    auto index = std::make_unique<PresetNameIndex>();
    for (YXMLItem* item : folder.SubItems())
        if (isKind(*item) && item->HasAttribute(nameAttribute))
            index->Add(item->GetAttribute(), item);
    return index;
}
} // namespace

// A folder's folders by name as they stood when the latest merge into it
// began: folders copied in during a merge join at the next one, as if the
// index were made anew then.
struct FolderIndexes::Index
{
    std::unique_ptr<PresetNameIndex> index;
    std::vector<YXMLItem*> copied;
    // The names of the folder's presets, made on first use and kept up to
    // date by the merges, so that an added preset never takes a name the
    // folder has.
    std::unique_ptr<YPresetNameSet> presetNames;

    YPresetNameSet& PresetNames(const YXMLItem& folder)
    {
        if (!presetNames)
            presetNames = std::make_unique<YPresetNameSet>(YPresetNameSet::OfFolder(folder));
        return *presetNames;
    }

    void Begin()
    {
        for (YXMLItem* folder : copied)
            index->Add(folder->GetRequiredAttribute(YPresetStore::kFolderName), folder);
        copied.clear();
    }
};

FolderIndexes::FolderIndexes() = default;
FolderIndexes::~FolderIndexes() = default;

FolderIndexes::Index& FolderIndexes::Of(YXMLItem& folder)
{
    std::unique_ptr<Index>& index = indexes_[&folder];
    if (!index)
    {
        index = std::make_unique<Index>();
        index->index = IndexChildren(folder, YPresetStore::IsFolder, YPresetStore::kFolderName);
    }
    return *index;
}

namespace
{
YXMLItem& AppendCopy(YXMLItem& destination, const YXMLItem& source)
{
    YXMLItem& copy = *destination.AddSubItem(source.GetName());
    copy.Assign(source);
    return copy;
}

void MarkExchangeIndex(YXMLItem& preset, int32_t exchangeIndex)
{
    if (exchangeIndex >= 0)
        SetAttributeInteger(preset, YPresetStore::kExchangeIndex, exchangeIndex);
}

const YAttribute* FindAttribute(const YXMLItem& item, const char* name)
{
    for (const YAttribute* attribute : item.Attributes())
        if (attribute->name.Equals(name))
            return attribute;
    return nullptr;
}

// A named preset joins a folder under a name none of its presets has (a
// nameless one matches none and stays so).
void TakeUniqueName(YXMLItem& preset, YPresetNameSet& names)
{
    if (preset.HasAttribute(YPresetStore::kPresetName))
        names.TakePresetName(preset);
}

// The presets of a folder copied whole, at any depth, get names their
// folders do not share.
void GiveUniqueNames(YXMLItem& folder)
{
    YPresetNameSet names;
    for (YXMLItem* item : folder.SubItems())
    {
        if (YPresetStore::IsPreset(*item))
            TakeUniqueName(*item, names);
        else if (YPresetStore::IsFolder(*item))
            GiveUniqueNames(*item);
    }
}

void ReplacePreset(YXMLItem& existing, const YXMLItem& incoming)
{
    if (!FindAttribute(incoming, YPresetStore::kCompressed))
    {
        existing.Assign(incoming);
        return;
    }
    // Only the settings change; the existing name, information and marks stay.
    existing.RemoveAllSubItems();
    existing.SetAttribute(YPresetStore::kCompressed, "1");
    existing.SetText(incoming.GetText());
}

int32_t MergePresets(YXMLItem& destination, const YXMLItem& source, int32_t exchangeIndex, MergeMode mode,
                     YPresetNameSet& names)
{
    // Presets that are only added are never looked up.
    const std::unique_ptr<PresetNameIndex> existing =
        mode == MergeMode::Add ? nullptr
                               : IndexChildren(destination, YPresetStore::IsPreset, YPresetStore::kPresetName);
    int32_t count = 0;
    for (const YXMLItem* incoming : source.SubItems())
    {
        if (!YPresetStore::IsPreset(*incoming))
            continue;
        // A nameless preset matches none and is added.
        YXMLItem* const* found = nullptr;
        if (const YAttribute* name = FindAttribute(*incoming, YPresetStore::kPresetName);
            name && mode != MergeMode::Add)
            found = existing->Find(name->value);
        if (!found)
        {
            YXMLItem& added = AppendCopy(destination, *incoming);
            TakeUniqueName(added, names);
            MarkExchangeIndex(added, exchangeIndex);
        }
        else if (mode == MergeMode::Replace)
        {
            ReplacePreset(**found, *incoming);
            MarkExchangeIndex(**found, exchangeIndex);
        }
        else
            continue;
        ++count;
    }
    return count;
}

int32_t CopyFolder(YXMLItem& destination, const YXMLItem& folder, int32_t exchangeIndex, YXMLItem*& added)
{
    YXMLItem& copy = AppendCopy(destination, folder);
    added = &copy;
    GiveUniqueNames(copy);
    if (exchangeIndex < 0)
        return copy.CountSubItemsRecursive(YPresetStore::kPresetElement);
    return YPresetStore::SetExchangeIndex(copy, true, YString::FromInteger(exchangeIndex));
}

int32_t MergeTree(YXMLItem& destination, YXMLItem& source, int32_t exchangeIndex, MergeMode mode, bool categoryKeywords,
                  FolderIndexes& indexes)
{
    FolderIndexes::Index& folders = indexes.Of(destination);
    int32_t count = MergePresets(destination, source, exchangeIndex, mode, folders.PresetNames(destination));
    folders.Begin();
    for (YXMLItem* incoming : source.SubItems())
    {
        if (!YPresetStore::IsFolder(*incoming))
            continue;
        YString name = incoming->GetRequiredAttribute(YPresetStore::kFolderName);
        if (categoryKeywords)
        {
            name = MapCategoryKeyword(name);
            incoming->SetAttribute(YPresetStore::kFolderName, name);
        }
        if (YXMLItem* const* found = folders.index->Find(name))
            count += MergeTree(**found, *incoming, exchangeIndex, mode, categoryKeywords, indexes);
        else
        {
            YXMLItem* copy = nullptr;
            count += CopyFolder(destination, *incoming, exchangeIndex, copy);
            folders.copied.push_back(copy);
        }
    }
    return count;
}
} // namespace

void CheckFolderNames(const YXMLItem& source)
{
    for (const YXMLItem* child : source.SubItems())
        if (YPresetStore::IsFolder(*child))
        {
            child->GetRequiredAttribute(YPresetStore::kFolderName);
            CheckFolderNames(*child);
        }
}

YString MapCategoryKeyword(const YString& folderName)
{
    for (const CategoryKeyword& entry : kCategoryKeywords)
        if (folderName.FindNoCase(entry.keyword) >= 0)
            return entry.category;
    return folderName;
}

int32_t ImportPresets(YXMLItem& destination, YXMLItem& source, int32_t exchangeIndex, MergeMode mode,
                      bool categoryKeywords)
{
    FolderIndexes indexes;
    return ImportPresets(destination, source, exchangeIndex, mode, categoryKeywords, indexes);
}

int32_t ImportPresets(YXMLItem& destination, YXMLItem& source, int32_t exchangeIndex, MergeMode mode,
                      bool categoryKeywords, FolderIndexes& indexes)
{
    // Folders merge by name: a nameless one is refused before anything changes.
    CheckFolderNames(source);
    return MergeTree(destination, source, exchangeIndex, mode, categoryKeywords, indexes);
}
} // namespace YPresetImport
