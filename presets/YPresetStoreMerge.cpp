// Three-way merge of preset stores, preset by preset.
#include "presets/YPresetStoreMerge.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetNameSet.h"

namespace YPresetStoreMerge
{
namespace
{
constexpr const char* kEncoding = "utf-8";

// A preset where it stands: its folders' names from the top (exactly as
// written) and its whole element as written.
struct Entry
{
    std::vector<YString> folders;
    std::string place; // folders and name: where a changed preset is met again
    std::string key;   // folders and element: the identity the merge compares
    const YXMLItem* element = nullptr;
};

std::string ElementBytes(const YXMLItem& element)
{
    YMemoryStream stream;
    element.Save(stream, true, kEncoding);
    std::string bytes(size_t(stream.GetSize()), '\0');
    stream.Seek(0, YStream::kSeekFromStart);
    stream.Read(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

void AppendFolderKey(std::string& key, const std::vector<YString>& folders)
{
    for (const YString& folder : folders)
    {
        key += folder.ToStdString();
        key.push_back('\0');
    }
    key.push_back('\1');
}

void Collect(const YXMLItem& folder, std::vector<YString>& path, std::vector<Entry>& entries,
             std::vector<std::vector<YString>>& folders)
{
    for (const YXMLItem* item : folder.SubItems())
    {
        if (YPresetStore::IsPreset(*item))
        {
            Entry entry;
            entry.folders = path;
            AppendFolderKey(entry.place, path);
            entry.key = entry.place + ElementBytes(*item);
            entry.place += item->GetAttributeWithDefault(YPresetStore::kPresetName, YString()).ToStdString();
            entry.element = item;
            entries.push_back(std::move(entry));
        }
        else if (YPresetStore::IsFolder(*item))
        {
            path.push_back(item->GetAttributeWithDefault(YPresetStore::kFolderName, YString()));
            folders.push_back(path);
            Collect(*item, path, entries, folders);
            path.pop_back();
        }
    }
}

struct Tree
{
    std::vector<Entry> entries;
    std::vector<std::vector<YString>> folders;

    std::unordered_map<std::string, int32_t> FolderKeys() const
    {
        std::unordered_map<std::string, int32_t> keys;
        for (const std::vector<YString>& path : folders)
        {
            std::string key;
            AppendFolderKey(key, path);
            keys[key] = 1;
        }
        return keys;
    }

    explicit Tree(const YXMLItem& root)
    {
        std::vector<YString> path;
        Collect(root, path, entries, folders);
    }

    std::unordered_map<std::string, int32_t> Counts() const
    {
        std::unordered_map<std::string, int32_t> counts;
        for (const Entry& entry : entries)
            ++counts[entry.key];
        return counts;
    }
};

// The folder at the path below the root, its names matched exactly; made
// where missing.
YXMLItem& FolderAt(YXMLItem& root, const std::vector<YString>& path)
{
    YXMLItem* folder = &root;
    for (const YString& name : path)
    {
        YXMLItem* found = nullptr;
        for (YXMLItem* item : folder->SubItems())
            if (YPresetStore::IsFolder(*item) &&
                item->GetAttributeWithDefault(YPresetStore::kFolderName, YString()) == name)
            {
                found = item;
                break;
            }
        if (!found)
        {
            found = folder->AddSubItem(YPresetStore::kFolderElement);
            found->SetAttribute(YPresetStore::kFolderName, name);
        }
        folder = found;
    }
    return *folder;
}

// Ours' presets by identity, each handed out once.
class OurPresets
{
public:
    explicit OurPresets(const Tree& ours)
    {
        for (const Entry& entry : ours.entries)
            byKey_[entry.key].push_back(const_cast<YXMLItem*>(entry.element));
    }
    YXMLItem* Take(const std::string& key)
    {
        auto found = byKey_.find(key);
        if (found == byKey_.end() || found->second.empty())
            return nullptr;
        YXMLItem* element = found->second.back();
        found->second.pop_back();
        return element;
    }

private:
    std::unordered_map<std::string, std::vector<YXMLItem*>> byKey_;
};

// Ours' named presets that theirs does not hold take names that the
// presets theirs holds in the same folder do not have.
std::vector<YXMLItem*> RenameOurNewcomers(YXMLItem& ours, const Tree& theirs)
{
    std::unordered_map<std::string, int32_t> held = theirs.Counts();
    const Tree merged(ours);
    std::unordered_map<YXMLItem*, std::vector<YXMLItem*>> newcomers; // by folder, in document order
    std::unordered_set<const YXMLItem*> isNewcomer;
    for (const Entry& entry : merged.entries)
    {
        if (int32_t& left = held[entry.key]; left > 0)
        {
            --left;
            continue;
        }
        auto* preset = const_cast<YXMLItem*>(entry.element); // an element of ours
        if (!preset->HasAttribute(YPresetStore::kPresetName))
            continue;
        newcomers[preset->GetParent()].push_back(preset);
        isNewcomer.insert(preset);
    }
    std::vector<YXMLItem*> renamed;
    for (auto& [folder, presets] : newcomers)
    {
        YPresetNameSet names;
        for (YXMLItem* item : folder->SubItems())
            if (YPresetStore::IsPreset(*item) && item->HasAttribute(YPresetStore::kPresetName) &&
                !isNewcomer.count(item))
                names.Add(item->GetAttributeWithDefault(YPresetStore::kPresetName, YString()));
        for (YXMLItem* preset : presets)
            if (names.TakePresetName(*preset))
                renamed.push_back(preset);
    }
    return renamed;
}

void MergeRootAttributes(YXMLItem& ours, const YXMLItem& base, const YXMLItem& theirs)
{
    for (const YAttribute* attribute : theirs.Attributes())
    {
        const YString before = base.GetAttributeWithDefault(attribute->name, YString());
        const YString mine = ours.GetAttributeWithDefault(attribute->name, YString());
        if (!(attribute->value == before) && mine == before)
            ours.SetAttribute(attribute->name, attribute->value);
    }
}
} // namespace

std::vector<YXMLItem*> MergeTheirChanges(YXMLItem& ours, const YXMLItem& base, const YXMLItem& theirs)
{
    const Tree baseTree(base);
    const Tree theirTree(theirs);
    const Tree ourTree(ours);
    std::unordered_map<std::string, int32_t> baseCounts = baseTree.Counts();
    std::unordered_map<std::string, int32_t> ourCounts = ourTree.Counts();

    // What theirs dropped of base, by place: each one a preset they changed
    // or deleted.
    std::unordered_map<std::string, int32_t> kept = theirTree.Counts();
    std::unordered_map<std::string, std::vector<const Entry*>> dropped;
    for (const Entry& entry : baseTree.entries)
    {
        int32_t& left = kept[entry.key];
        if (left > 0)
            --left;
        else
            dropped[entry.place].push_back(&entry);
    }

    OurPresets ourPresets(ourTree);
    std::unordered_map<std::string, int32_t> unmatched = baseCounts;
    for (const Entry& entry : theirTree.entries)
    {
        // Theirs as base had it: nothing to bring.
        if (int32_t& inBase = unmatched[entry.key]; inBase > 0)
        {
            --inBase;
            continue;
        }
        // Ours made the same preset too.
        if (int32_t& inOurs = ourCounts[entry.key]; inOurs > baseCounts[entry.key])
        {
            --inOurs;
            continue;
        }
        // A change of a preset of base that ours still has as it was: in place.
        YXMLItem* changed = nullptr;
        if (auto before = dropped.find(entry.place); before != dropped.end() && !before->second.empty())
        {
            changed = ourPresets.Take(before->second.front()->key);
            before->second.erase(before->second.begin());
        }
        if (changed)
        {
            changed->Assign(*entry.element);
            continue;
        }
        YXMLItem& folder = FolderAt(ours, entry.folders);
        // Not renamed: the writer that made it may hold its key, which must
        // not come to name a preset of ours; a twin of ours gives way below.
        folder.AddSubItem(entry.element->GetName())->Assign(*entry.element);
    }
    // Folders theirs made, also empty ones.
    const std::unordered_map<std::string, int32_t> baseFolders = baseTree.FolderKeys();
    for (const std::vector<YString>& path : theirTree.folders)
    {
        std::string key;
        AppendFolderKey(key, path);
        if (!baseFolders.count(key))
            FolderAt(ours, path);
    }
    MergeRootAttributes(ours, base, theirs);
    return RenameOurNewcomers(ours, theirTree);
}
} // namespace YPresetStoreMerge
