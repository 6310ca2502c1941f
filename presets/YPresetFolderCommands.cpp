// The preset window's commands on the store tree.
#include "presets/YPresetFolderCommands.h"

#include <algorithm>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YSort.h"
#include "framework/core/YStringHashMap.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetDirectoryImport.h"
#include "presets/YPresetImport.h"

namespace YPresetFolderCommands
{
namespace
{
// Edits the tree of folders and presets in place and moves it to and from XML files. Most commands
// change attributes or children of the element they are given and leave saving the store to the
// caller. Import and report commands walk whole subtrees through ForEachPresetBelow or hand the
// merge to YPresetImport, while ImportDirectory drives YPresetDirectoryImport to its end. Failures
// leave as exceptions, except in a directory import, which collects them for one handler call.
constexpr const char* kFolderEncoding = "utf-8";
constexpr const char* kAuthorMark = "Author: ";

// Every "preset" element below the item, at any depth, parents first.
template <class Item, class Visit>
void ForEachPresetBelow(Item& item, Visit&& visit)
{
    // Uses its own stack instead of recursion, so deep nesting cannot exhaust the call stack.
    // Pointers to elements wait in it while visit runs, so a visitor may change attributes but
    // must not delete or move elements.
    std::vector<Item*> pending{&item};
    while (!pending.empty())
    {
        Item* current = pending.back();
        pending.pop_back();
        // Pushed from last to first, so the first child is taken off first and presets come in
        // document order. The starting item is not visited, even if it is a preset itself.
        const auto& children = current->SubItems();
        for (int32_t i = children.Count() - 1; i >= 0; --i)
            pending.push_back(children[i]);
        if (current != &item && YPresetStore::IsPreset(*current))
            visit(*current);
    }
}

// Puts the folder's children into the given order in place: the tree and the
// list keep pointing at the same elements. Each child carries its position
// as a sort key for the moment of the sort.
void ReorderChildren(YXMLItem& folder, const std::vector<YXMLItem*>& order)
{
    // The leading control character is not allowed in XML names, so the key cannot clash with an
    // attribute read from a well-formed file.
    const YString key("\x01order");
    // Padded with zeros to ten digits because attributes are text: unpadded, "10" would sort
    // before "2". The order must name every child, or those left out would have no key.
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->SetAttribute(key, YFormat("{0:010}", int64_t(i)));
    folder.SortSubItemsByAttribute(key);
    // The key must be gone before the tree is saved, or it would be written into the file.
    for (YXMLItem* child : order)
        child->RemoveAttribute(key);
}
} // namespace

YXMLItem& AddFolder(YXMLItem& folder, const YString& name)
{
    YXMLItem& added = *folder.AddSubItem(YPresetStore::kFolderElement);
    added.SetAttribute(YPresetStore::kFolderName, name);
    return added;
}

void RenameFolder(YXMLItem& folder, const YString& name)
{
    folder.SetAttribute(YPresetStore::kFolderName, name);
}

bool DeleteFolder(YXMLItem& folder)
{
    // The root has no parent and cannot be deleted; the caller learns this from the false result.
    if (!folder.GetParent())
        return false;
    folder.Delete();
    return true;
}

void RenamePreset(YXMLItem& preset, const YString& name, const YString& info)
{
    preset.SetAttribute(YPresetStore::kPresetName, name);
    preset.SetAttribute(YPresetStore::kPresetInfo, info);
}

void SetPresetInformation(YXMLItem& preset, const YString& info)
{
    preset.SetAttribute(YPresetStore::kPresetInfo, info);
}

void ToggleFavourite(YXMLItem& preset)
{
    // What counts is that the attribute is there, not its value, so turning the mark off removes
    // it instead of writing "0".
    if (preset.HasAttribute(YPresetStore::kFavourite))
        preset.RemoveAttribute(YPresetStore::kFavourite);
    else
        preset.SetAttribute(YPresetStore::kFavourite, "1");
}

// Empties the preset but keeps its name, information and favourite mark. The compressed mark goes
// too, because it describes data that is no longer there.
void ClearPresetSettings(YXMLItem& preset)
{
    preset.RemoveAllSubItems();
    preset.SetText(YString());
    preset.RemoveAttribute(YPresetStore::kCompressed);
}

void SortFolder(YXMLItem& folder)
{
    folder.SortSubItemsByAttribute(YPresetStore::kPresetName);
}

void MovePreset(YXMLItem& folder, int32_t oldRow, int32_t newRow)
{
    const auto& children = folder.SubItems();
    const int32_t count = children.Count();
    if (count == 0)
        return;
    // The new order: the children grouped by element name ("Directory"
    // before "preset"), each group in its order, then the dragged row moved.
    std::vector<YXMLItem*> order(children.begin(), children.end());
    // The sort must be stable: elements with the same name compare equal and have to keep their
    // present order.
    std::stable_sort(order.begin(), order.end(),
                     [](const YXMLItem* a, const YXMLItem* b)
                     { return YString::Compare(a->GetName(), b->GetName()) < 0; });
    // Rows count presets only, so the number of elements ahead of the first preset is added to
    // turn a row into a position.
    int32_t first = 0;
    while (first < count && !YPresetStore::IsPreset(*order[size_t(first)]))
        ++first;
    // Added in 64 bits so that an extreme row cannot overflow, then held within the children; a
    // drop past the end lands on the last place.
    const int64_t from = std::clamp<int64_t>(int64_t(first) + oldRow, 0, count - 1);
    const int64_t to = std::clamp<int64_t>(int64_t(first) + newRow, 0, count - 1);
    const auto at = [&](int64_t index) { return order.begin() + index; };
    // Example: two folders, then A, B, C. Moving row 0 to row 2 gives positions 2 and 4, and the
    // rotation yields B, C, A. Moving row 2 to row 0 takes the other branch and yields C, A, B.
    // The elements between shift by one.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    ReorderChildren(folder, order);
}

void ExportFolder(const YXMLItem& folder, const YString& path)
{
    folder.SaveToFile(path, false, kFolderEncoding);
}

void LoadPresetFile(const YString& path, YXMLItem& document)
{
    // A file cut short would replace a folder's presets with a fragment.
    if (!document.LoadFromFile(path, YXMLRootEnd::MustClose))
        YThrowTranslated("The XML does not contain any elements.");
}

void PrependInformation(YXMLItem& document, const YString& text)
{
    if (text.IsEmpty())
        return;
    ForEachPresetBelow(document,
                       [&](YXMLItem& preset)
                       {
                           YString info(text);
                           // The old information follows directly, with no separator added, so the
                           // text has to bring its own line break or space at its end.
                           info.Append(preset.GetAttributeWithDefault(YPresetStore::kPresetInfo, YString()));
                           info.Trim();
                           preset.SetAttribute(YPresetStore::kPresetInfo, info);
                       });
}

int32_t ImportDocument(YXMLItem& folder, YXMLItem& document, ImportChoice choice)
{
    if (choice == ImportChoice::Add)
        return YPresetImport::ImportPresets(folder, document, -1, YPresetImport::MergeMode::Add, false);
    // Checked before the folder is emptied: a document with a bad folder name throws here and the
    // old contents stay.
    YPresetImport::CheckFolderNames(document);
    folder.RemoveAllSubItems();
    // Only the children are copied; the document's root and its attributes are left behind, and
    // the folder keeps its own.
    for (const YXMLItem* child : document.SubItems())
        folder.AddSubItem(child->GetName())->Assign(*child);
    return folder.CountSubItemsRecursive(YPresetStore::kPresetElement);
}

YString ImportResultMessage(ImportChoice choice, int32_t count)
{
    if (choice == ImportChoice::Replace)
        return YFormat(YTranslate("Contents have been replaced with {0} new presets."), count);
    return YFormat(YTranslate("{0} new presets have been added."), count);
}

int32_t ImportDirectory(YXMLItem& folder, const YString& directory, const ImportFailureHandler& onFailure)
{
    YPresetDirectoryImport import(folder, directory);
    while (!import.IsDone())
        import.ImportNextFile();
    // The handler runs at most once, after the last file. Without a handler the failures are
    // dropped, and the count of added presets is returned either way.
    if (onFailure && import.HasFailures())
        onFailure(import.GetFailureSummary());
    return import.GetAddedCount();
}

YString MakeAuthorsReport(const YXMLItem& folder)
{
    struct Author
    {
        YString name;
        int32_t count = 0;
    };
    std::vector<Author> authors;
    // Maps an author's name to its position in the vector, so each preset needs one lookup instead
    // of a search through all authors.
    YStringHashMap index;
    int32_t total = 0;
    int32_t undefined = 0;
    ForEachPresetBelow(folder,
                       [&](const YXMLItem& preset)
                       {
                           ++total;
                           const YString info = preset.GetAttributeWithDefault(YPresetStore::kPresetInfo, YString());
                           const int at = info.FindNoCase(kAuthorMark);
                           if (at < 0)
                           {
                               ++undefined;
                               return;
                           }
                           // 8 is the length of the author mark and must change with it. The name
                           // runs to the end of that line: "Author: N\nwarm pad" gives "N".
                           YString name = info.SubString(at + 8, info.Length());
                           const int lineEnd = name.FindChar(u'\n');
                           if (lineEnd >= 0)
                               name = name.SubString(0, lineEnd);
                           if (const int32_t* known = index.Find(name))
                               ++authors[size_t(*known)].count;
                           else
                           {
                               index.Add(name, int32_t(authors.size()));
                               authors.push_back(Author{name, 1});
                           }
                       });
    YArray<YString> lines;
    for (const Author& author : authors)
        lines.Add(YFormat("{0}: {1}", author.name, author.count));
    // The finished lines are sorted as text, so the report is ordered by name and not by number of
    // presets.
    SortStrings(lines);
    YString report = YFormat("Total: {0}\nUndefined: {1}\n", total, undefined);
    report.AppendChar(u'\n');
    for (int32_t i = 0; i < lines.Count(); ++i)
    {
        if (i > 0)
            report.AppendChar(u'\n');
        report.Append(lines[i]);
    }
    return report;
}
} // namespace YPresetFolderCommands
