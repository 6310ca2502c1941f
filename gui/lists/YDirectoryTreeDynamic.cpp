/*
 * Builds the items of a folder tree whose children come from the disk on demand. GetChildren reads
 * a folder once and marks it loaded, while HasNoChildren makes do with a look for a single entry,
 * so a closed folder can show its box without its children being created. The load flags tie the
 * two together: closing drops the children and their flag, Unload drops the result of the look as
 * well. An item stores just its own name, so paths are put together by walking the parent links up
 * to the root. The tree template's specialisations at the end steer opening, closing and resetting
 * through these calls.
 */
#include "gui/lists/YDirectoryTreeDynamic.h"

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/core/YStringList.h"
#include "framework/platform/YDirectoryIcon.h"
#include "framework/platform/YFileIterator.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/lists/YFolderEntries.h"
#include "gui/lists/YTreeItemLinks.h"

YDirectoryTreeDynamic::YDirectoryTreeDynamic(const YString& parentPath, bool readSettings, const YString& name,
                                             bool isFile, bool listFiles)
    : name(name), isFile(isFile), listFiles(listFiles), readSettings(readSettings)
{
    if (!readSettings)
        return;
    const YString path = YFile::AppendRelativePath(parentPath, name);
    // A folder whose settings cannot be read is shown without them.
    YGuardedVoid("Load directory settings",
                 [&]
                 {
                     // The icon comes first: if reading it throws, the settings are skipped too
                     // and the font stays ControlFont.
                     YFile::LoadDirectoryIcon(path, icon);
                     ReadFolderSettings(path);
                 });
}

std::unique_ptr<YDirectoryTreeDynamic> YDirectoryTreeDynamic::MakeRoot(const YString& rootPath, bool listFiles,
                                                                       bool readSettings)
{
    // The default constructor is private, so std::make_unique could not call it.
    std::unique_ptr<YDirectoryTreeDynamic> root(new YDirectoryTreeDynamic());
    root->name = rootPath;
    root->rootPath = rootPath;
    root->listFiles = listFiles;
    root->readSettings = readSettings;
    return root;
}

YDirectoryTreeDynamic::~YDirectoryTreeDynamic()
{
    DeleteChildItems(children);
}

void YDirectoryTreeDynamic::ReadFolderSettings(const YString& path)
{
    const YString settingsPath = YFile::AppendRelativePath(path, ".dirsettings");
    // File items get here too when the tree lists files; they are no directories and so keep
    // ControlFont.
    if (!YFile::IsDirectory(path) || !YFile::Exists(settingsPath))
        return;
    YXMLItem settings;
    // GetAttribute() takes no name and gives the attribute HasAttribute has just found, so the two
    // calls must stay in this order.
    if (settings.LoadFromFile(settingsPath) && settings.HasAttribute("font"))
        font = ParseStdFontName(settings.GetAttribute());
}

YList<YDirectoryTreeDynamic>& YDirectoryTreeDynamic::GetChildren()
{
    if (!HasAnyFlag(loadFlags, Load::ChildrenLoaded))
    {
        LoadChildren();
        // Set even when the folder could not be read, because LoadChildren swallows the
        // YException. The folder is then not tried again until it is closed or unloaded.
        loadFlags |= Load::ChildrenLoaded;
    }
    return children;
}

bool YDirectoryTreeDynamic::HasNoChildren()
{
    if (HasAnyFlag(loadFlags, Load::ChildrenLoaded))
        return children.Count() == 0;
    if (HasAnyFlag(loadFlags, Load::Probed))
        return HasAnyFlag(loadFlags, Load::ProbedEmpty);
    if (isFile)
        return true; // files never have children
    // Set before the look, so a folder that throws is tried just once: later calls find Probed
    // without ProbedEmpty and answer false again.
    loadFlags |= Load::Probed;
    try
    {
        YFileIterator folder(GetPath(), true, listFiles, nullptr);
        YFileIterator::Entry entry;
        if (!folder.Next(entry))
            loadFlags |= Load::ProbedEmpty;
    }
    catch (const YException&)
    {
        return false; // unreadable: the box stays until it is opened
    }
    return HasAnyFlag(loadFlags, Load::ProbedEmpty);
}

YContent YDirectoryTreeDynamic::GetContent() const
{
    if (IsRoot())
        return rootContent;
    YContent content = YContent::FromText(name);
    YContentData& data = YContentData::ForChange(content);
    if (!icon.IsEmpty())
        data.SetBitmap(&icon);
    if (font != YStdFont::ControlFont)
        data.font = font;
    return content;
}

void YDirectoryTreeDynamic::SetOpen(bool open)
{
    flags = WithFlag(flags, YListItemFlag::Open, open);
    if (open)
        return;
    DeleteChildItems(children);
    // The probe flags stay, so a closed folder that was looked at before keeps its box without
    // touching the disk again.
    loadFlags = loadFlags & ~Load::ChildrenLoaded;
}

void YDirectoryTreeDynamic::Unload()
{
    DeleteChildItems(children);
    loadFlags = Load::None;
}

void YDirectoryTreeDynamic::LoadChildren()
{
    if (isFile)
        return;
    const YString path = GetPath();
    try
    {
        const YStringList folders = ListFolderEntries(path, YFolderEntryKind::Folders);
        // The path serves the child's constructor for finding icon and settings; the child itself
        // keeps its name alone. Folders are added before files, and if listing the files fails,
        // the folders remain.
        for (const YString& folder : folders)
            AddChild(std::make_unique<YDirectoryTreeDynamic>(path, readSettings, folder, false, listFiles));
        if (!listFiles)
            return;
        const YStringList files = ListFolderEntries(path, YFolderEntryKind::Files);
        for (const YString& file : files)
            AddChild(std::make_unique<YDirectoryTreeDynamic>(path, readSettings, file, true, listFiles));
    }
    catch (const YException&)
    {
        // What was listed so far stays.
    }
}

YString YDirectoryTreeDynamic::GetPath() const
{
    const YDirectoryTreeDynamic* root = this;
    while (root->parent)
        root = root->parent;
    // Only the root item holds rootPath. With the root "/home" and an item "b" in "a",
    // GetRelativePath gives "a/b" and the result is "/home/a/b".
    return IsRoot() ? rootPath : YFile::AppendRelativePath(root->rootPath, GetRelativePath());
}

YString YDirectoryTreeDynamic::GetRelativePath() const
{
    YString path;
    // Builds the path from the end: first "b", then "a/b". The loop stops before the root, whose
    // name is a full path and must not be joined in.
    for (const YDirectoryTreeDynamic* item = this; item && !item->IsRoot(); item = item->parent)
        path = path.IsEmpty() ? item->name : YFile::AppendRelativePath(item->name, path);
    return path;
}

YDirectoryTreeDynamic* YDirectoryTreeDynamic::AddChild(std::unique_ptr<YDirectoryTreeDynamic> child)
{
    return AppendChildItem(*this, std::move(child));
}

// ---- Where the directory tree differs from the template ---------------------------------

template <>
bool YTreeControlT<YDirectoryTreeDynamic>::HasChildren(YDirectoryTreeDynamic* item)
{
    // An open item's children are walked, so they are read; a closed item
    // is only looked at.
    if (item->HasNoChildren())
        return false;
    // An open item may have passed the test above on an old look at the disk. If the folder was
    // emptied since, reading it gives a count of 0 and the box goes.
    return !IsOpen(item) || item->GetChildren().Count() > 0;
}

template <>
void YTreeControlT<YDirectoryTreeDynamic>::ToggleOpen(YDirectoryTreeDynamic* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item || item->HasNoChildren())
        return;
    if (IsOpen(item))
    {
        // Closing deletes the children: what lay among them gives way (the
        // change of the current item is reported, so that a file list
        // showing the closed branch follows).
        ReleaseDescendants(item);
        item->SetOpen(false);
    }
    else
    {
        item->SetOpen(true);
        // SetOpen(true) only sets the flag. The last child is scrolled to first and the item after
        // it, so when the branch is taller than the view, the opened folder itself ends up
        // visible.
        if (!item->HasNoChildren())
            EnsureVisible(GetLastChild(item));
        EnsureVisible(item);
    }
    Repaint();
    PostItemEvent(OnItemOpen, item);
}

template <>
void YTreeControlT<YDirectoryTreeDynamic>::ResetItemStates(YDirectoryTreeDynamic* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item)
        return;
    // What the disk holds now, closed and unchecked.
    item->flags = WithStoredCheckState(WithFlag(item->flags, YListItemFlag::Open, false), 0);
    // Unload must come before GetChildren: it clears ChildrenLoaded, without which GetChildren
    // would hand back the old list instead of reading the folder.
    item->Unload();
    item->GetChildren();
}
