#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/platform/YFileIterator.h"
#include "framework/values/YContent.h"
#include "gui/control/YListItemFlags.h"
#include "gui/drawing/YBitmap.h"
#include "gui/lists/YListBoxT.h"
#include "gui/widgets/YOpenDialogs.h"

class YLayout;

// One row of the file list: an entry of the listed folder. Its name (with
// its extension) is its identity in saved states and searches; the display
// text is what the row shows (the name, or a file's name without its
// extension when the list's filters hold one extension in all). A folder
// row, and with the icons option any row, carries the ".directoryicon" of
// its folder or the folder's nearest parent that has one.
struct YFileListBoxItem
{
    YFileListBoxItem(const YString& folderPath, bool icons, const YString& name, const YString& displayText,
                     bool isFolder);

    YString GetText() const { return name; }
    // A new content on each call (ConstructFileItemContent).
    YContent GetContent() const;

    YListItemFlag flags = YListItemFlag::NewRow;
    YString name;
    YString displayText;
    bool isFolder = false;
    YBitmap icon;
};

// The row's content: the display text on one line; the icon (referenced)
// left and centred when it has one, else a folder's standard "directory"
// icon, else the text alone.
YContent ConstructFileItemContent(const YFileListBoxItem& item);
// The extensions of all file types added up (0 without types).
int32_t CountFileTypeExtensions(const YFileTypeList* types);
// File rows before folder rows, then by display text ignoring case and
// accents: negative, 0 or positive as a sorts before, with or after b.
int64_t CompareFileListBoxItems(const YFileListBoxItem* a, const YFileListBoxItem* b);
// Sorts in place by exchanging neighbours, forth and back until nothing
// moves: rows that compare equal keep their order.
void BubbleSortFileItems(YList<YFileListBoxItem>& items);

// The entries of one folder, filtered by file types, files first, with
// commands to rename and delete the selected one. Renaming takes one plain
// name (no separator, "." or ".."; with one extension in all, the extension
// is added unless the name already has it); deleting a folder row removes
// the folder with its contents, never following a link.
//
// Threads: GUI thread only. Listing and selection take the window lock for
// writing, queries for reading; the prompts and questions run outside it.
class YFileListBox : public YListBoxT<YFileListBoxItem>
{
public:
    // With icons, rows are at least 18 pixels high.
    YFileListBox(YControl* parent, const YString& identifier, bool showFolders, bool icons);
    ~YFileListBox() override;

    // Lists the folder (its subfolders, unless their names begin with ".",
    // when folders are shown; its files that pass the filters), sorted. The
    // filters are not owned and must outlive the list (null: every file).
    void SetFolder(const YString& folder, const YFileTypeList* filters);
    const YString& GetFolder() const noexcept { return folder_; }
    const YFileTypeList* GetFilters() const noexcept { return filters_; }
    bool ShowsFolders() const noexcept { return showFolders_; }
    bool ShowsIcons() const noexcept { return icons_; }
    // The filters' extensions add up to exactly one.
    bool HasOneExtension() const;
    YString GetDisplayName(const YFileListBoxItem& item) const;

    YFileListBoxItem* GetSelectedItem() const;
    // The current row's name when it is a file, else empty.
    YString GetSelectedFileName() const;
    // The folder joined with that name, or empty.
    YString GetSelectedFilePath() const;
    YString GetSelectedDisplayName() const;
    // The first row of that name, case and accents ignored, or -1.
    int32_t FindItem(const YString& name) const;
    // Makes the row the current and only selected one.
    void SelectItem(int32_t index, bool fire);
    // Nothing when no row has the name.
    void SelectItemByName(const YString& name, bool fire);

    // "rename" and "delete" in the layout (a new bottom layout of the list
    // when null), small without background when compact.
    void AddFileButtons(YLayout* layout, bool compact);
    // The commands of the buttons, on the current row; each asks first, in
    // a prompt or a question without a loop of its own.
    void RenameSelected();
    void DeleteSelected();

private:
    void OnRename(const YOnClickParams& params);
    void OnDelete(const YOnClickParams& params);
    // Deletes the file or folder the user agreed to delete.
    void DeleteAnswered(const YString& name, const YString& path, bool folder);
    // Renames the file or folder to the name the user gave.
    void RenameItem(const YString& oldName, const YString& oldPath, bool folder, YString name);
    YString GetItemPath(const YFileListBoxItem& item) const;
    // The row of that exact name, or -1 (gone while the user was asked).
    int32_t FindExactItem(const YString& name) const;

    YString folder_;
    bool showFolders_;
    bool icons_;
    const YFileTypeList* filters_ = nullptr;
    YOpenDialogs questions_; // closed unanswered when the list goes
};
