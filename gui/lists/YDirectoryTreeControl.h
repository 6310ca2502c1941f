#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YStringList.h"
#include "framework/values/YContent.h"
#include "gui/lists/YDirectoryTreeDynamic.h"
#include "gui/lists/YTreeControlT.h"
#include "gui/widgets/YOpenDialogs.h"

class YButton;
class YLayout;
class YOpenPopupMenu;

// The folder tree below a root folder: the tree template over directory
// items, read lazily as folders open. It can carry buttons to create,
// rename and delete folders, and, for the root "/", shortcut buttons to the
// user's standard folders and a menu of the mounted drives. Names typed for
// new or renamed folders must be one plain name (no separator, "." or
// ".."); Rename and Delete act on the current folder and never on the root.
// Deleting removes the folder with its contents, never following a link.
// The window state keeps the root path beside the tree's own state.
//
// Threads: GUI thread only. Queries take the window lock for reading,
// changes for writing; the prompts and questions run outside it.
class YDirectoryTreeControl : public YTreeControlT<YDirectoryTreeDynamic>
{
public:
    using Item = YDirectoryTreeDynamic;
    using YTreeControlT::FindItemByPath;

    // With readSettings, folders show their icons and fonts and rows are at
    // least 18 pixels high. The root is open and shown as "Root".
    YDirectoryTreeControl(YControl* parent, const YString& identifier, const YString& rootPath, bool listFiles,
                          bool readSettings);
    ~YDirectoryTreeControl() override;

    const YContent& GetRootContent() const noexcept { return rootContent_; }
    void SetRootContent(const YContent& content);
    YString GetRootPath() const;
    // The item's full path; null gives the root path.
    YString GetItemPath(const Item* item) const;
    // The item's path below the root; null and the root give the empty text.
    YString GetItemRelativePath(const Item* item) const;
    // The item a path below the root names ("" the root), reading folders on
    // the way; a name it does not find ends the search with the deepest item
    // found when partial, else null.
    Item* FindItemByPath(const YString& relativePath, bool partial);
    // A new root (open); the root's caption is the path, or "Root" for "/" or
    // without pathAsText. With notify, the change and selection events fire.
    void SetRootPath(const YString& path, bool notify, bool pathAsText);
    // Opens the way to the deepest existing folder of the path, shows it and
    // makes it current (with the selection event when notify is set).
    void SelectRelativePath(const YString& relativePath, bool notify);
    // The same for a full path, made relative to the root first (a relative
    // text is used as it is).
    void SelectPathInRoot(const YString& path, bool notify);

    // "create", "rename" and "delete" in the layout (a new bottom layout of
    // the tree when null), small without background when compact; for the
    // root "/" also the shortcut buttons of the system folders that exist
    // and "Drives" in a left layout.
    void AddDirectoryButtons(YLayout* bottomLayout, bool compact);
    // The folders whose subfolders the drives menu offers (by default the
    // user's mount folder under /media and /mnt).
    void SetVolumeFolders(const YStringList& folders) { volumeFolders_ = folders; }
    const YStringList& GetShortcutPaths() const noexcept { return shortcutPaths_; }
    const YStringList& GetVolumePaths() const noexcept { return volumePaths_; }

    // The commands of the buttons; the first three ask first, in a prompt
    // or a question without a loop of its own.
    void CreateFolder();
    void RenameCurrentFolder();
    void DeleteCurrentFolder();
    void ShowDrivesMenu();

    // The tree's state, then "RootPath".
    bool SaveState(YXMLItem& element) override;
    // "RootPath" first (a new root), then the tree's state.
    void LoadState(YXMLItem& element) override;

protected:
    // Walks only the loaded part of the tree: a folder that was never read
    // is not read to be saved.
    bool SaveChildState(Item* child, YXMLItem& element) override;

private:
    void OnCreate(const YOnClickParams& params);
    void OnRename(const YOnClickParams& params);
    void OnDelete(const YOnClickParams& params);
    void OnShortcut(const YOnClickParams& params);
    void OnDrives(const YOnClickParams& params);
    // The current item when Rename and Delete may act on it, else null.
    Item* GetEditableItem() const;
    // The item, when it is still in the tree for the same folder (the user
    // was asked meanwhile), else null.
    Item* FindStillShown(const Item* item, const YString& relativePath) const;
    void ShowRootCaption(const YString& path, bool pathAsText);
    // Deletes the folder the user agreed to delete, when it is still shown.
    void DeleteAnswered(const Item* item, const YString& relativePath);
    // Makes the named folder in the current one (the root without one).
    void CreateFolderNamed(const YString& name);
    // Renames the folder, when it is still shown, to the name the user gave.
    void RenameFolder(const Item* item, const YString& relativePath, const YString& name);

    YContent rootContent_;
    std::vector<std::unique_ptr<YBitmap>> volumeIcons_; // shown by the drives menu, so they go after it
    std::unique_ptr<YOpenPopupMenu> drivesMenu_;
    std::vector<YButton*> shortcutButtons_; // children
    YStringList shortcutPaths_;
    YStringList volumePaths_;
    YStringList volumeFolders_;
    YButton* drivesButton_ = nullptr; // child
    YOpenDialogs questions_;          // closed unanswered when the tree goes
};
