/*
 * Fills a list box with the rows of one folder and carries out rename and delete on the selected
 * row. SetFolder stores the folder and the filters, builds the rows and sorts them; the stored
 * filters decide whether extensions are shown, and a rename applies the same rule to its row. Each
 * command runs in two halves: the first copies what it needs from the row and opens a prompt, the
 * second runs from the answer and changes the disk before the row. The rows may have changed in
 * between, so the second half looks its row up again by exact name.
 */
#include "gui/lists/YFileListBox.h"

#include <algorithm>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YSort.h"
#include "framework/core/YStringList.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YDirectoryIcon.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YFileOperations.h"
#include "framework/platform/YFileSystem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/lists/YCommandButton.h"
#include "gui/lists/YConfinedPaths.h"
#include "gui/lists/YFolderEntries.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"

namespace
{
constexpr int32_t kIconRowHeight = 18;

// The first extension of the first filter that has one.
YString FirstExtension(const YFileTypeList* filters)
{
    // Null entries and types without extensions are passed over. RenameItem asks only when the
    // filters hold one extension in all, so the first one found is then the only one.
    if (filters)
        for (const YFileType* filter : *filters)
            if (filter && filter->extensions.Count() > 0)
                return filter->extensions[0];
    return YString();
}
} // namespace

int32_t CountFileTypeExtensions(const YFileTypeList* types)
{
    // Repeated extensions count again: the types {txt} and {txt, log} give 1 + 2 = 3, not 2. A
    // null type adds 0.
    int32_t count = 0;
    if (types)
        for (const YFileType* type : *types)
            count += type ? type->extensions.Count() : 0;
    return count;
}

YFileListBoxItem::YFileListBoxItem(const YString& folderPath, bool icons, const YString& name,
                                   const YString& displayText, bool isFolder)
    : name(name), displayText(displayText), isFolder(isFolder)
{
    // A file row without the icons option skips the search and keeps an empty bitmap. The load is
    // guarded, so a failure costs the row its icon and not the whole listing.
    if (isFolder || icons)
        YGuardedVoid("YFileListBoxItem::LoadIcon",
                     [&] { YFile::LoadDirectoryIcon(YFile::AppendRelativePath(folderPath, name), icon); });
}

YContent YFileListBoxItem::GetContent() const
{
    return ConstructFileItemContent(*this);
}

YContent ConstructFileItemContent(const YFileListBoxItem& item)
{
    YContent content = YContent::FromText(item.displayText);
    if (!item.icon.IsEmpty())
    {
        YContentData& data = YContentData::ForChange(content);
        // The content points at the item's own bitmap, so the row must outlive the content made
        // from it.
        data.SetBitmap(&item.icon);
        data.alignment = YPlacement::LeftCenter;
    }
    else if (item.isFolder)
        YContentData::ForChange(content).SetStdIcon(ParseStdIconName("directory"));
    return content;
}

int64_t CompareFileListBoxItems(const YFileListBoxItem* a, const YFileListBoxItem* b)
{
    // For a file a and a folder b this gives 0 - 1 = -1, so the file comes first; the text decides
    // only between rows of the same kind.
    if (a->isFolder != b->isFolder)
        return int64_t(a->isFolder) - int64_t(b->isFolder);
    return YString::Compare(a->displayText, b->displayText);
}

// Suited to a sorted list in which one row was renamed: the forward pass carries a row down as far
// as needed, the backward pass carries it up. With b, c, d and d renamed to a, forward gives b, a,
// c, backward gives a, b, c, and the next forward pass moves nothing and ends the sort.
void BubbleSortFileItems(YList<YFileListBoxItem>& items)
{
    YFileListBoxItem** rows = items.Items();
    const int32_t count = items.Count();
    const auto pass = [rows](int32_t i)
    {
        // Equal rows must not be exchanged: that would change their order, and the loop would
        // never see a pass without a move.
        if (CompareFileListBoxItems(rows[i], rows[i + 1]) <= 0)
            return false;
        std::swap(rows[i], rows[i + 1]);
        return true;
    };
    for (;;)
    {
        // Below, the call stands before "|| moved" because the other order would skip the
        // remaining comparisons after the first exchange. With fewer than two rows no pair exists
        // and the sort ends here.
        bool moved = false;
        for (int32_t i = 0; i + 1 < count; ++i)
            moved = pass(i) || moved;
        if (!moved)
            return;
        moved = false;
        for (int32_t i = count - 2; i >= 0; --i)
            moved = pass(i) || moved;
        if (!moved)
            return;
    }
}

YFileListBox::YFileListBox(YControl* parent, const YString& identifier, bool showFolders, bool icons)
    : YListBoxT(parent, identifier), showFolders_(showFolders), icons_(icons)
{
    CreateItemList();
    // Only raises the height: a setting of 24 stays 24, one of 14 becomes 18.
    if (icons)
        SetItemHeight(std::max(kIconRowHeight, GetItemHeightSetting()));
}

YFileListBox::~YFileListBox() = default;

bool YFileListBox::HasOneExtension() const
{
    return CountFileTypeExtensions(filters_) == 1;
}

YString YFileListBox::GetDisplayName(const YFileListBoxItem& item) const
{
    // Must agree with the text SetFolder gives a new row. Folders keep their full name, so "v1.2"
    // is not cut to "v1".
    return !item.isFolder && HasOneExtension() ? YFile::ExtractFileTitle(item.name) : item.name;
}

void YFileListBox::SetFolder(const YString& folder, const YFileTypeList* filters)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Both fields are set before the rows are built, because HasOneExtension reads filters_ and
    // later paths are joined from folder_.
    folder_ = folder;
    filters_ = filters;
    CreateItemList();
    ItemList& items = *GetItemList();
    // This destroys the old rows, so a pointer from GetSelectedItem must not be kept across a call
    // of SetFolder.
    items.Clear();
    if (showFolders_)
        for (const YString& name : ListFolderEntries(folder, YFolderEntryKind::Folders))
            if (name.CharAt(0) != u'.')
                items.Add(std::make_unique<YFileListBoxItem>(folder, icons_, name, name, true));
    // With txt as the one extension, "a.txt" shows as "a" but keeps "a.txt" as its name, which
    // paths and searches use.
    const bool titles = HasOneExtension();
    for (const YString& name : ListFolderEntries(folder, YFolderEntryKind::Files, filters))
        items.Add(std::make_unique<YFileListBoxItem>(folder, icons_, name,
                                                     titles ? YFile::ExtractFileTitle(name) : name, false));
    SortArray(items, &CompareFileListBoxItems);
    Repaint();
}

YFileListBoxItem* YFileListBox::GetSelectedItem() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // Null without a valid current row, which callers must test. The row still belongs to the
    // list.
    return IsValidIndex(GetCurrentIndex()) ? GetItem(GetCurrentIndex()) : nullptr;
}

YString YFileListBox::GetSelectedFileName() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YFileListBoxItem* item = GetSelectedItem();
    return item && !item->isFolder ? item->name : YString();
}

YString YFileListBox::GetSelectedFilePath() const
{
    // Held over both steps so that the name and folder_ belong to the same listing; the calls
    // inside take the lock again.
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YString name = GetSelectedFileName();
    return name.IsEmpty() ? YString() : YFile::AppendRelativePath(folder_, name);
}

YString YFileListBox::GetSelectedDisplayName() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YFileListBoxItem* item = GetSelectedItem();
    return item ? item->displayText : YString();
}

int32_t YFileListBox::FindItem(const YString& name) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    for (int32_t i = 0; i < GetCount(); ++i)
        if (YString::Compare(GetItem(i)->name, name) == 0)
            return i;
    return -1;
}

// Compares exactly, unlike FindItem, so "A.txt" is not taken for "a.txt" when a command updates
// its row. It takes no lock itself: the callers hold the write lock.
int32_t YFileListBox::FindExactItem(const YString& name) const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (GetItem(i)->name == name)
            return i;
    return -1;
}

void YFileListBox::SelectItem(int32_t index, bool fire)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!IsMultiSelect())
    {
        SetSelection(index, fire);
        return;
    }
    // With multiple selection an invalid index leaves the selection as it was.
    if (!IsValidIndex(index))
        return;
    // The three steps are silent, and one notification follows at the end, so handlers don't see
    // the states in between. The row is marked after SelectAll has cleared the marks, which would
    // otherwise remove its mark too.
    SetSelection(index, false);
    SelectAll(false, false);
    SetItemSelected(index, true, false);
    if (fire)
        PostNotify(OnSelectionChange);
}

void YFileListBox::SelectItemByName(const YString& name, bool fire)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t index = FindItem(name);
    if (index >= 0)
        SelectItem(index, fire);
}

YString YFileListBox::GetItemPath(const YFileListBoxItem& item) const
{
    return YFile::AppendRelativePath(folder_, item.name);
}

// ---- Commands -----------------------------------------------------------------------------

void YFileListBox::AddFileButtons(YLayout* layout, bool compact)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YLayout& row = layout ? *layout : MakeLayout<YLayoutBottom>();
    const auto add = [&](const char* identifier, const char* caption)
    { return AddCommandButton(*this, row, identifier, YContent::FromText(YTranslate(caption)), compact); };
    add("rename", "Rename")->GetPressEvent().AddHandler(this, &YFileListBox::OnRename);
    add("delete", "Delete")->GetPressEvent().AddHandler(this, &YFileListBox::OnDelete);
}

void YFileListBox::OnRename(const YOnClickParams& /*params*/)
{
    RenameSelected();
}

void YFileListBox::OnDelete(const YOnClickParams& /*params*/)
{
    DeleteSelected();
}

void YFileListBox::RenameSelected()
{
    const YFileListBoxItem* item = GetSelectedItem();
    if (!item)
        return;
    // Copies, because the prompt returns at once and the row may be gone when the answer comes.
    const YString oldName = item->name;
    const YString oldPath = GetItemPath(*item);
    const bool folder = YFile::IsDirectory(oldPath);
    const YString prompt =
        YFormat(YTranslate(folder ? "Rename directory \"{0}\" to" : "Rename file \"{0}\" to"), item->displayText);
    // The handler captures this; questions_ belongs to the list and closes the prompt with it, so
    // no answer reaches a destroyed list.
    questions_.Add(PromptSingleFileNameNoWait(YContent::FromText(prompt), item->displayText, *this,
                                              [this, oldName, oldPath, folder](const YString& typed)
                                              { RenameItem(oldName, oldPath, folder, typed); }));
}

void YFileListBox::RenameItem(const YString& oldName, const YString& oldPath, bool folder, YString name)
{
    // With txt as the one extension, the typed "report" becomes "report.txt", so the file still
    // passes the filters. Folder names are taken as typed.
    if (!folder && HasOneExtension())
        name = YFile::AddMissingExtension(name, FirstExtension(filters_));
    try
    {
        // The target folder comes from the old path and not from folder_, which may have changed
        // while the prompt was open. A failure here leaves the rows untouched.
        YFile::RenameFile(oldPath, YFile::AppendRelativePath(YFile::ExtractFilePath(oldPath), name));
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const int32_t index = FindExactItem(oldName);
        if (index >= 0)
        {
            YFileListBoxItem& renamed = *GetItem(index);
            renamed.name = name;
            // Needs the new name set first, and must precede the sort, which compares display
            // texts.
            renamed.displayText = GetDisplayName(renamed);
            BubbleSortFileItems(*GetItemList());
        }
        SelectItemByName(name, false);
        Repaint();
    }
    catch (const YOutOfMemory&)
    {
        // Stands before the general handler so that running out of memory is passed on and not
        // shown in a box.
        throw;
    }
    catch (const YException& failure)
    {
        KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), this));
    }
}

void YFileListBox::DeleteSelected()
{
    const YFileListBoxItem* item = GetSelectedItem();
    if (!item)
        return;
    const YString name = item->name;
    const YString path = GetItemPath(*item);
    // Tests for a real directory, where renaming asks only for a directory: the answer picks
    // DeleteTree or DeleteFile, and a mere link must not have its target's contents removed.
    const bool folder = YFile::IsRealDirectory(path);
    const YString question =
        YFormat(YTranslate(folder ? "Are you sure you want to delete directory \"{0}\" and all subdirectories?"
                                  : "Are you sure you want to delete file \"{0}\"?"),
                item->displayText);
    questions_.Add(AskQuestionNoWait(YContent::FromText(question), this, false, YString(),
                                     [this, name, path, folder](bool yes)
                                     {
                                         if (yes)
                                             DeleteAnswered(name, path, folder);
                                     }));
}

void YFileListBox::DeleteAnswered(const YString& name, const YString& path, bool folder)
{
    try
    {
        // Uses the kind found when the question was put, so the action matches its wording.
        if (folder)
            YFile::DeleteTree(path);
        else
            YFile::DeleteFile(path);
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // Reached only after the deletion succeeded; a failed one keeps its row. A row already
        // gone needs no removal.
        const int32_t row = FindExactItem(name);
        if (row >= 0)
            RemoveItemAt(row);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), this));
    }
    Repaint();
}
