#pragma once

#include <cstdint>

#include "framework/core/YFlagEnum.h"
#include "framework/platform/YFileIterator.h"
#include "gui/widgets/YPanel.h"

class YDirectoryTreeControl;
class YFileListBox;
class YSplitter;

// What a file selector shows (its construction flags).
enum class YFileSelectorFlag : uint16_t
{
    None = 0,
    Captions = 0x01,     // "Directory tree", "Available files"
    TreeButtons = 0x02,  // create, rename, delete folders
    FileButtons = 0x04,  // rename, delete files
    TreeSettings = 0x10, // folder icons and fonts, higher rows
    Icons = 0x20,        // file rows with icons
    NoIconsForOneExtension = 0x40,
    ListOnly = 0x80, // no splitter; the tree is hidden
    // What the file dialogs and a selector of GUI XML show.
    Browser = TreeButtons | FileButtons | TreeSettings | Icons | NoIconsForOneExtension,
};
template <>
inline constexpr bool kIsFlagEnum<YFileSelectorFlag> = true;

// A folder tree ("DirectoryTree") and the file list of its current folder
// ("FileList") side by side in a splitter, confined to a root folder:
// choosing a folder lists its files, double-clicking a file reports it, and
// a file dropped from the desktop selects its folder and itself. The
// selector's change event fires when the tree's or the list's selection
// changes.
//
// Threads: GUI thread only; listing and selection take the window lock for
// writing.
class YFileSelector : public YPanel
{
public:
    // The filters are not owned and must outlive the selector (null: every
    // file). The root folder is created when missing.
    YFileSelector(YControl* parent, const YString& identifier, const YString& rootPath, const YFileTypeList* filters,
                  YFileSelectorFlag flags);
    ~YFileSelector() override;

    YDirectoryTreeControl& GetTree() const noexcept { return *tree_; }
    YFileListBox& GetFileList() const noexcept { return *fileList_; }
    YSplitter* GetSplitter() const noexcept { return splitter_; }
    const YFileTypeList* GetFilters() const noexcept { return filters_; }

    void SetMinVisibleRows(int32_t rows);
    // A new root (the tree without notification), the list refilled.
    void SetRootPath(const YString& path, bool pathAsText);
    // Lists the tree's current folder (the root without one) and selects the
    // file name when given; a folder that does not exist disables the list.
    void RefreshFileList(const YString& fileName);
    // Selects the folder below the root, then the file in it.
    void SelectRelativePath(const YString& relativePath, const YString& fileName);
    // A folder, or a file with its folder, given by its full path.
    void SelectPath(const YString& path);
    void SelectFile(const YString& fileName);
    // New filters (not owned), keeping the selected file when it is listed.
    void SetFilters(const YFileTypeList* filters);

    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }
    bool HasCustomHelp() override { return true; }
    void CollectHelpInfo(YXMLItem& element) override;
    // Selects the first dropped path while the selector is enabled.
    bool DropFiles(const YStringList& paths) override;
    // The tree's state first, then the file list's within the folder listed.
    void LoadState(YXMLItem& element) override;

    // The tree's selection changed (sender: the tree).
    YControlNotifyEvent directoryEvent;
    // A left click on the file list (sender: the list).
    YControlNotifyEvent clickEvent;
    // A file row was double-clicked (sender: the selector).
    YControlNotifyEvent fileEvent;

private:
    void OnTreeSelection(const YOnNotifyParams& params);
    void OnListSelection(const YOnNotifyParams& params);
    void OnListClick(const YOnClickParams& params);
    void OnListDoubleClick(const YOnClickParams& params);

    const YFileTypeList* filters_;
    YSplitter* splitter_ = nullptr;         // child, null with ListOnly
    YDirectoryTreeControl* tree_ = nullptr; // child
    YFileListBox* fileList_ = nullptr;      // child
};
