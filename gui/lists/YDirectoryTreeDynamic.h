#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YListItemFlags.h"
#include "gui/drawing/YBitmap.h"
#include "gui/lists/YListItemData.h"
#include "gui/lists/YTreeControlT.h"

// One item of the directory tree: a folder (or, when the tree lists files,
// a file) below the tree's root folder. Its children are read from the file
// system when they are first needed and thrown away when it is closed, so
// a tree over a whole disk costs only what is open; reopening shows the
// folder as it is then. Listing never follows a symbolic link to a folder.
// With the read-settings flag a folder shows its ".directoryicon" (of the
// folder or its nearest parent) and the font named by its ".dirsettings".
// A new item is enabled, has a check box and is closed. Deleting an item
// deletes its subtree, however deep, without recursion. GUI thread only.
struct YDirectoryTreeDynamic
{
    // What is known of the item's folder.
    enum class Load : uint8_t
    {
        None = 0,
        ChildrenLoaded = 0x01,
        Probed = 0x02,      // looked at for entries without reading them
        ProbedEmpty = 0x04, // the look found none
    };

    // An item for parentPath / name.
    YDirectoryTreeDynamic(const YString& parentPath, bool readSettings, const YString& name, bool isFile,
                          bool listFiles);
    // The root item: named by its path.
    static std::unique_ptr<YDirectoryTreeDynamic> MakeRoot(const YString& rootPath, bool listFiles, bool readSettings);
    ~YDirectoryTreeDynamic();
    YDirectoryTreeDynamic(const YDirectoryTreeDynamic&) = delete;
    YDirectoryTreeDynamic& operator=(const YDirectoryTreeDynamic&) = delete;

    // What the tree template asks of its items.
    YList<YDirectoryTreeDynamic>& GetChildren();
    // Answered from the children once read, else from an earlier look at the
    // folder, else from a look now (one entry, nothing read into the tree).
    bool HasNoChildren();
    YString GetText() const { return name; }
    // The root's caption for the root, else the name with the folder's icon
    // and font.
    YContent GetContent() const;
    // Closing also deletes the children and clears their load flag.
    void SetOpen(bool open);

    // Reads the folder's subfolders (and files), sorted ignoring case and
    // accents, as closed children; a folder that cannot be read gives none.
    void LoadChildren();
    // Forgets the children and every look at the folder.
    void Unload();
    // The root path joined with the names below the root; the root's path.
    YString GetPath() const;
    // The same below the root; empty for the root.
    YString GetRelativePath() const;
    bool IsRoot() const noexcept { return parent == nullptr; }

    YDirectoryTreeDynamic* AddChild(std::unique_ptr<YDirectoryTreeDynamic> child);

    YString name;
    bool isFile = false;
    YListItemData data;
    YListItemFlag flags = YListItemFlag::NewRow;
    YDirectoryTreeDynamic* parent = nullptr;
    YDirectoryTreeDynamic* next = nullptr;
    YDirectoryTreeDynamic* previous = nullptr;
    int32_t level = 0;
    Load loadFlags = Load::None;
    YList<YDirectoryTreeDynamic> children;
    YString rootPath; // the root item's
    bool listFiles = false;
    bool readSettings = false;
    YBitmap icon;
    YStdFont font = YStdFont::ControlFont;
    // What the root item shows (the tree control's root caption, shared).
    YContent rootContent;

private:
    YDirectoryTreeDynamic() = default;
    void ReadFolderSettings(const YString& path);
};

// Where the directory tree differs from the tree template: an item shows an
// open/close box while it may have children (a closed one is looked at, not
// read), opening reads the children, closing deletes them, and resetting
// the states reads the root's children again.
template <>
bool YTreeControlT<YDirectoryTreeDynamic>::HasChildren(YDirectoryTreeDynamic* item);
template <>
void YTreeControlT<YDirectoryTreeDynamic>::ToggleOpen(YDirectoryTreeDynamic* item);
template <>
void YTreeControlT<YDirectoryTreeDynamic>::ResetItemStates(YDirectoryTreeDynamic* item);

template <>
inline constexpr bool kIsFlagEnum<YDirectoryTreeDynamic::Load> = true;
