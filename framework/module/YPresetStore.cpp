// The preset store's format: compression, collection, path keys, preset data.
#include "framework/module/YPresetStore.h"

#include "framework/core/YException.h"
#include "framework/core/YSort.h"
#include "framework/platform/XMLNameCompare.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

namespace YPresetStore
{
namespace
{
constexpr const char* kRandomizerFolder = "Randomizer";
constexpr const char* kRandomizerMultiFolder = "Randomizer Multi";
constexpr const char* kUTF8 = "utf-8";

// An equality check only: most elements of a store differ from the name in
// length or last letter, and go at once.
bool IsNamed(const YXMLItem& item, const char* name) noexcept
{
    return SameXMLName(item.GetName(), YString(name));
}

bool HasAttributeNamed(const YXMLItem& item, const char* name) noexcept
{
    for (const YAttribute* attribute : item.Attributes())
        if (YString::Compare(attribute->name, YString(name)) == 0)
            return true;
    return false;
}

YString FolderName(const YXMLItem& folder)
{
    return folder.GetAttributeWithDefault(kFolderName, YString());
}

YString SharedAttributeName(int32_t index)
{
    YString name(kSharedAttribute);
    name.Append(YString::FromInteger(index));
    return name;
}

// Compression visits the tree without recursion, parent before children; a
// deleted preset hands the walk on to its next sibling.
struct CompressionWalk
{
    int32_t converted = 0;

    // False when an unnamed preset with content stops the walk.
    bool Visit(YXMLItem& root)
    {
        YArray<std::pair<YXMLItem*, int32_t>> stack;
        stack.Add({&root, 0});
        while (!stack.IsEmpty())
        {
            auto& [folder, next] = stack[stack.Count() - 1];
            if (next >= folder->SubItems().Count())
            {
                stack.RemoveAt(stack.Count() - 1);
                continue;
            }
            YXMLItem& item = *folder->SubItems()[next];
            if (!IsPreset(item))
            {
                ++next;
                stack.Add({&item, 0});
                continue;
            }
            if (item.HasAttribute(kPresetName))
            {
                ++next;
                if (!item.HasAttribute(kCompressed))
                {
                    CompressPreset(item);
                    ++converted;
                }
                continue;
            }
            if (!item.Attributes().IsEmpty() || !item.SubItems().IsEmpty())
                return false;
            item.Delete();
        }
        return true;
    }
};

// A name as one part of a path key: escaped, the separator and the escape
// stand for themselves after the escape; unescaped, as earlier versions
// wrote it.
void AppendKeyPart(YString& key, const YString& part, bool escaped)
{
    if (!escaped)
    {
        key.Append(part);
        return;
    }
    for (int i = 0; i < part.Length(); ++i)
    {
        if (part[i] == kKeySeparator || part[i] == kKeyEscape)
            key.AppendChar(kKeyEscape);
        key.AppendChar(part[i]);
    }
}

// The key of a named preset: its folders from the top level down, then its
// name; escaped as this version writes it, or as earlier versions did.
YString NamedKey(YXMLItem& preset, bool escaped)
{
    YArray<YXMLItem*> folders;
    for (YXMLItem* folder = preset.GetParent(); folder && folder->GetParent(); folder = folder->GetParent())
        folders.Add(folder);
    YString key;
    for (int32_t i = folders.Count() - 1; i >= 0; --i)
    {
        AppendKeyPart(key, FolderName(*folders[i]), escaped);
        key.AppendChar(kKeySeparator);
    }
    AppendKeyPart(key, preset.GetAttributeWithDefault(kPresetName, YString()), escaped);
    // An unnamed top-level folder holding a preset named with digits would
    // read as an index; the escape in front of the digits is no name's.
    if (escaped && IsIndexKey(key))
        key.InsertChar(1, kKeyEscape);
    return key;
}
// The presets a key fits, at each of four steps from the strongest:
// escaped and exact, unescaped and exact, escaped ignoring case and
// accents, unescaped ignoring them.
class KeyMatches
{
public:
    void Offer(const YString& presetKey, const YString& key, int32_t index, bool escaped)
    {
        if (presetKey == key)
            Note(escaped ? 0 : 1, index);
        else if (YString::Compare(presetKey, key) == 0)
            Note(escaped ? 2 : 3, index);
    }
    // The only preset of the strongest step that has any, or -1 when two
    // share it.
    int32_t Result() const noexcept
    {
        for (const Step& step : steps_)
            if (step.count > 0)
                return step.count == 1 ? step.index : -1;
        return -1;
    }

private:
    struct Step
    {
        int32_t index = -1;
        int32_t count = 0;
    };
    void Note(int32_t step, int32_t index) noexcept
    {
        Step& at = steps_[step];
        if (at.count > 0 && at.index == index)
            return;
        at.index = index;
        ++at.count;
    }

    Step steps_[4];
};
} // namespace

bool IsPreset(const YXMLItem& item) noexcept
{
    return IsNamed(item, kPresetElement);
}

bool IsFolder(const YXMLItem& item) noexcept
{
    return IsNamed(item, kFolderElement);
}

bool IsRandomizerFolderName(const YString& name) noexcept
{
    return YString::Compare(name, YString(kRandomizerFolder)) == 0 ||
           YString::Compare(name, YString(kRandomizerMultiFolder)) == 0;
}

int CompareDateTimes(const YDateTime& a, const YDateTime& b) noexcept
{
    const int64_t x = DateTimeToMicroseconds(a);
    const int64_t y = DateTimeToMicroseconds(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int32_t CompressPresets(YXMLItem& root)
{
    CompressionWalk walk;
    return walk.Visit(root) ? walk.converted : 0;
}

void CompressPreset(YXMLItem& preset)
{
    const YString name = preset.GetRequiredAttribute(kPresetName);
    const YString info = preset.GetAttributeWithDefault(kPresetInfo, YString());
    YMemoryStream stream;
    preset.SaveCompressed(stream, kUTF8);
    stream.Seek(0, YStream::kSeekFromStart);
    preset.Clear();
    preset.SetAttribute(kPresetName, name);
    if (!info.IsEmpty())
        preset.SetAttribute(kPresetInfo, info);
    preset.SetAttribute(kCompressed, "1");
    preset.SetBinaryDataFromStream(stream, false);
}

void CollectPresetElements(YXMLItem& folder, YPresetElementList& list, bool skipRandomizer)
{
    YArray<YXMLItem*> folders;
    for (YXMLItem* item : folder.SubItems())
    {
        if (IsPreset(*item))
            list.Add(item);
        else if (IsFolder(*item))
            folders.Add(item);
    }
    if (skipRandomizer)
    {
        // Only the first folder of each randomizer name is left out.
        for (const char* name : {kRandomizerFolder, kRandomizerMultiFolder})
        {
            for (int32_t i = 0; i < folders.Count(); ++i)
            {
                if (YString::Compare(FolderName(*folders[i]), YString(name)) == 0)
                {
                    folders.RemoveAt(i);
                    break;
                }
            }
        }
    }
    SortArray(folders, [](YXMLItem* a, YXMLItem* b) { return YString::Compare(FolderName(*a), FolderName(*b)); });
    for (YXMLItem* sub : folders)
        CollectPresetElements(*sub, list, false);
}

YXMLItem* FindTopLevelFolder(YXMLItem& root, const YString& name) noexcept
{
    for (YXMLItem* item : root.SubItems())
        if (IsFolder(*item) && YString::Compare(FolderName(*item), name) == 0)
            return item;
    return nullptr;
}

int32_t IndexInList(const YPresetElementList& list, const YXMLItem* element) noexcept
{
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i] == element)
            return i;
    return -1;
}

YXMLItem& MoveXMLItemTo(YXMLItem& item, YXMLItem& newParent)
{
    YXMLItem* parent = item.GetParent();
    if (!parent || parent->SubItems().IndexOf(&item) < 0)
        YThrowIndexOutOfRange();
    for (const YXMLItem* above = &newParent; above; above = above->GetParent())
        if (above == &item)
            YThrowUntranslated("A folder cannot move into itself.");
    YXMLItem& moved = *newParent.AddSubItem(item.GetName());
    try
    {
        moved.Assign(item);
    }
    catch (...)
    {
        moved.Delete();
        throw;
    }
    item.Delete();
    return moved;
}

void RemoveXMLItemPointerAt(YPresetElementList& list, int32_t index, bool shrink)
{
    list.RemoveAt(index, shrink);
}

YString GetPresetPathKey(YXMLItem& preset, const YPresetElementList& list)
{
    if (!preset.HasAttribute(kPresetName))
    {
        YString key;
        key.AppendChar(kKeySeparator);
        key.Append(YString::FromInteger(IndexInList(list, &preset)));
        return key;
    }
    return NamedKey(preset, true);
}

bool IsIndexKey(const YString& key) noexcept
{
    if (key.Length() < 2 || key[0] != kKeySeparator)
        return false;
    const int first = key[1] == u'-' ? 2 : 1;
    if (first >= key.Length())
        return false;
    for (int i = first; i < key.Length(); ++i)
        if (key[i] < u'0' || key[i] > u'9')
            return false;
    return true;
}

int32_t FindPresetByPathKey(YXMLItem& /*root*/, const YPresetElementList& list, const YString& key)
{
    if (key.IsEmpty())
        return -1;
    // An index key names only the unnamed preset it was made for: a named
    // preset now at that index is another one.
    if (IsIndexKey(key))
    {
        const int64_t index = YString::ToInteger(key.SubString(1, key.Length() - 1), 10);
        if (index >= 0 && index < list.Count() && !list[int32_t(index)]->HasAttribute(kPresetName))
            return int32_t(index);
    }
    // Keys as this version writes them, then as earlier versions wrote them
    // (names unescaped); an exact match before one ignoring case and accents.
    // A key that fits two presets at the same step names neither, so that a
    // save never overwrites a twin.
    KeyMatches matches;
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        YXMLItem& preset = *list[i];
        if (!preset.HasAttribute(kPresetName))
            continue;
        matches.Offer(NamedKey(preset, true), key, i, true);
        matches.Offer(NamedKey(preset, false), key, i, false);
    }
    return matches.Result();
}

int32_t SetExchangeIndex(YXMLItem& folder, bool overwrite, const YString& value)
{
    int32_t count = 0;
    for (YXMLItem* item : folder.SubItems())
    {
        if (IsPreset(*item) && (overwrite || !item->HasAttribute(kExchangeIndex)))
        {
            item->SetAttribute(kExchangeIndex, value);
            ++count;
        }
    }
    for (YXMLItem* item : folder.SubItems())
        if (IsFolder(*item))
            count += SetExchangeIndex(*item, overwrite, value);
    return count;
}

void ReadPresetData(const YXMLItem& preset, YXMLItem& target)
{
    if (!HasAttributeNamed(preset, kCompressed))
    {
        target.Assign(preset);
        return;
    }
    YMemoryStream stream;
    preset.GetBinaryDataToStream(stream, false);
    stream.Seek(0, YStream::kSeekFromStart);
    target.LoadCompressedOrPlain(stream);
}

void CopySharedAttributes(YXMLItem& preset, YXMLItem& target)
{
    YXMLItem* folder = preset.GetParent();
    for (int32_t n = 0; n < kSharedAttributeCount; ++n)
    {
        const YString name = SharedAttributeName(n);
        if (preset.HasAttribute(name))
            target.SetAttribute(name, preset.GetAttribute());
        else if (folder && folder->HasAttribute(name))
            target.SetAttribute(name, folder->GetAttribute());
        else
            return;
    }
}

YXMLItem& FindPresetByIndex(YXMLItem& root, int32_t index)
{
    int32_t seen = 0;
    for (YXMLItem* item : root.SubItems())
    {
        if (IsPreset(*item) && seen++ == index)
            return *item;
    }
    YThrowTranslated("Preset hasn't been found.");
}
} // namespace YPresetStore
