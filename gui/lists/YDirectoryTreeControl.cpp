/*
 * Shows the folders below a root path as a tree and creates, renames and deletes them, or moves
 * the root to a shortcut or a volume. Commands change the disk first and the tree afterwards:
 * creating unloads the parent so that it is read again, while renaming and deleting touch the one
 * item. Questions do not block, so the tree may have changed when an answer arrives. Rename and
 * delete therefore carry the item's pointer together with its relative path, and FindStillShown
 * must confirm both before the item is used.
 */
#include "gui/lists/YDirectoryTreeControl.h"

#include <algorithm>
#include <iterator>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YDirectoryIcon.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YFileOperations.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/lists/YCommandButton.h"
#include "gui/lists/YConfinedPaths.h"
#include "gui/lists/YFolderEntries.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPopupMenuPresenter.h"

namespace
{
constexpr int32_t kSettingsRowHeight = 18;

// The caption is used twice, as the button's label and, with its spaces removed, as its
// identifier: "My Music" gives "MyMusic". Changing a caption therefore changes the identifier too.
struct Shortcut
{
    const char* caption;
    int folder; // a YFile::SystemFolder index; above 20: "/"
    const char* icon;
};

constexpr Shortcut kShortcuts[] = {
    {"Root", 21, "www"},
    {"Home", YFile::SystemFolder::Home, "user"},
    {"Documents", YFile::SystemFolder::Documents, "pencil"},
    {"Desktop", YFile::SystemFolder::DesktopAlias, "layout"},
    {"Downloads", YFile::SystemFolder::Downloads, "download"},
    {"My Music", YFile::SystemFolder::Music, "audio"},
    {"My Video", YFile::SystemFolder::Movies, "video"},
    {"My Pictures", YFile::SystemFolder::Pictures, "eye"},
};

YContent RootCaption(const YString& text)
{
    YContent content = YContent::FromText(text);
    YContentData::ForChange(content).font = YStdFont::Italic;
    return content;
}

YContent Message(const YString& text)
{
    return YContent::FromText(text);
}
} // namespace

YDirectoryTreeControl::YDirectoryTreeControl(YControl* parent, const YString& identifier, const YString& rootPath,
                                             bool listFiles, bool readSettings)
    : YTreeControlT(parent, identifier), rootContent_(RootCaption(YTranslate("Root")))
{
    // A height setting of 12 gives rows of 18, one of 24 gives 24. Without readSettings the height
    // of the base class stays.
    if (readSettings)
        SetItemHeight(std::max(kSettingsRowHeight, GetItemHeightSetting()));
    std::unique_ptr<Item> root = Item::MakeRoot(rootPath, listFiles, readSettings);
    root->SetOpen(true);
    // A root item carries its own copy of the caption, so each new root has to be given it;
    // SetRootPath does so through ShowRootCaption.
    root->rootContent = rootContent_;
    SetRoot(std::move(root));
    // These are parents of volumes, not volumes: ShowDrivesMenu lists the folders inside each of
    // them.
    volumeFolders_.Add(YFile::GetVolumesFolder());
    volumeFolders_.Add("/mnt");
}

YDirectoryTreeControl::~YDirectoryTreeControl() = default;

void YDirectoryTreeControl::SetRootContent(const YContent& content)
{
    // SetRootPath gets here with the write lock already held, so the lock must allow nesting
    // within one thread.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    rootContent_ = content;
    if (Item* root = GetRoot())
        root->rootContent = content;
    Invalidate();
}

YString YDirectoryTreeControl::GetRootPath() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return GetRoot() ? GetRoot()->rootPath : YString();
}

YString YDirectoryTreeControl::GetItemPath(const Item* item) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // No item stands for the root folder, which is how the path chosen in a dialog falls back to
    // the root when nothing is current.
    return item ? item->GetPath() : GetRootPath();
}

YString YDirectoryTreeControl::GetItemRelativePath(const Item* item) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return item ? item->GetRelativePath() : YString();
}

// Walks down from the root by name, one step at a time. Empty steps are skipped, so "/a//b" equals
// "a/b" and an empty path gives the root. If "a/b" exists without a child "c", then "a/b/c" gives
// the item b when partial is set and null otherwise. A ".." step gets no special treatment; it is
// looked up as a name.
YDirectoryTreeDynamic* YDirectoryTreeControl::FindItemByPath(const YString& relativePath, bool partial)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    Item* item = GetRoot();
    if (!item)
        return nullptr;
    YStringList steps;
    relativePath.SplitAtChar(u'/', steps);
    for (const YString& step : steps)
    {
        if (step.IsEmpty())
            continue;
        const int32_t index = FindChildByText(item, step);
        if (index < 0)
            return partial ? item : nullptr;
        item = item->GetChildren()[index];
    }
    return item;
}

void YDirectoryTreeControl::ShowRootCaption(const YString& path, bool pathAsText)
{
    // The path "/" reads "Root" even when the path was asked for as text; "/home" reads "/home"
    // with pathAsText and "Root" without.
    const bool asRoot = !pathAsText || path == "/";
    SetRootContent(RootCaption(asRoot ? YTranslate("Root") : path));
}

void YDirectoryTreeControl::SetRootPath(const YString& path, bool notify, bool pathAsText)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const Item* old = GetRoot();
    // The new root takes over both flags of the old one, which must be read before SetRoot
    // replaces it. Without an old root both are false.
    std::unique_ptr<Item> root = Item::MakeRoot(path, old && old->listFiles, old && old->readSettings);
    root->SetOpen(true);
    SetRoot(std::move(root));
    // Has to follow SetRoot, since the caption is written into whichever root item is in place.
    ShowRootCaption(path, pathAsText);
    Repaint();
    if (notify)
    {
        FireNotify();
        PostNotify(OnSelectionChange);
    }
}

void YDirectoryTreeControl::SelectRelativePath(const YString& relativePath, bool notify)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    Item* item = FindItemByPath(relativePath, true);
    // When not even the first step is found the search ends at the root; if that is hidden, the
    // selection stays unchanged.
    if (!item || IsHiddenRoot(item))
        return;
    // The ancestors are opened first, because an item below a closed folder has no row to scroll
    // to.
    SetAncestorsOpen(item, true, true);
    EnsureVisible(item);
    SetCurrentItem(item, notify);
}

void YDirectoryTreeControl::SelectPathInRoot(const YString& path, bool notify)
{
    // A path outside the root turns into ".." steps, which match no ordinary folder name, so the
    // search then stops at the root.
    SelectRelativePath(YFile::MakeRelativePath(path, GetRootPath()), notify);
}

// ---- Buttons ------------------------------------------------------------------------------

void YDirectoryTreeControl::AddDirectoryButtons(YLayout* bottomLayout, bool compact)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YLayout& bottom = bottomLayout ? *bottomLayout : MakeLayout<YLayoutBottom>();
    AddCommandButton(*this, bottom, "create", YContent::FromText(YTranslate("Create")), compact)
        ->GetPressEvent()
        .AddHandler(this, &YDirectoryTreeControl::OnCreate);
    AddCommandButton(*this, bottom, "rename", YContent::FromText(YTranslate("Rename")), compact)
        ->GetPressEvent()
        .AddHandler(this, &YDirectoryTreeControl::OnRename);
    AddCommandButton(*this, bottom, "delete", YContent::FromText(YTranslate("Delete")), compact)
        ->GetPressEvent()
        .AddHandler(this, &YDirectoryTreeControl::OnDelete);
    // Shortcuts replace the root path, so a tree confined to a narrower root does not get them.
    // This is decided once, when the buttons are made; a later SetRootPath neither adds nor
    // removes them.
    if (GetRootPath() != "/")
        return;

    shortcutPaths_.Clear();
    shortcutButtons_.clear();
    auto* side = &MakeLayout<YLayoutLeft>();
    for (const Shortcut& shortcut : kShortcuts)
    {
        // A folder the user never made is no place to offer.
        const YString path = YFile::GetSystemFolder(shortcut.folder);
        if (!YFile::IsDirectory(path))
            continue;
        YString identifier(shortcut.caption);
        identifier.RemoveSpaces();
        YButton* button =
            AddCommandButton(*this, *side, identifier, MakeIconLabel(shortcut.icon, shortcut.caption), compact);
        button->GetPressEvent().AddHandler(this, &YDirectoryTreeControl::OnShortcut);
        // The button and its path must go to the same index of the two lists, as OnShortcut finds
        // one through the other. A skipped folder enters neither: without Documents, Desktop takes
        // index 2 in both, after Root and Home.
        shortcutButtons_.push_back(button);
        shortcutPaths_.Add(path);
    }
    drivesButton_ = AddCommandButton(*this, *side, "Drives", MakeIconLabel("save", "Drives"), compact);
    drivesButton_->GetPressEvent().AddHandler(this, &YDirectoryTreeControl::OnDrives);
}

void YDirectoryTreeControl::OnCreate(const YOnClickParams& /*params*/)
{
    CreateFolder();
}

void YDirectoryTreeControl::OnRename(const YOnClickParams& /*params*/)
{
    RenameCurrentFolder();
}

void YDirectoryTreeControl::OnDelete(const YOnClickParams& /*params*/)
{
    DeleteCurrentFolder();
}

void YDirectoryTreeControl::OnShortcut(const YOnClickParams& params)
{
    const auto found = std::find(shortcutButtons_.begin(), shortcutButtons_.end(), GetClickSender(params));
    // A sender that is not in the list changes nothing.
    if (found != shortcutButtons_.end())
        SetRootPath(shortcutPaths_[int32_t(found - shortcutButtons_.begin())], true, true);
}

void YDirectoryTreeControl::OnDrives(const YOnClickParams& /*params*/)
{
    ShowDrivesMenu();
}

// ---- Commands -----------------------------------------------------------------------------

YDirectoryTreeDynamic* YDirectoryTreeControl::FindStillShown(const Item* item, const YString& relativePath) const
{
    // Only the items read so far are walked, without reading more; the
    // item must still be there, for the same folder.
    std::vector<Item*> pending;
    if (Item* root = GetRoot())
        pending.push_back(root);
    // Takes no lock of its own; RenameFolder and DeleteAnswered hold the write lock around the
    // call and for as long as they use the result.
    while (!pending.empty())
    {
        Item* candidate = pending.back();
        pending.pop_back();
        // Only the address of item is compared, as the item may have been destroyed since the
        // question was asked. A newer item could have the same address, so the relative path must
        // match as well. The root is never returned.
        if (candidate == item)
            return !candidate->IsRoot() && candidate->GetRelativePath() == relativePath ? candidate : nullptr;
        // The children field is read directly, and only behind this flag, so that the search does
        // not load folders from disk.
        if (HasAnyFlag(candidate->loadFlags, Item::Load::ChildrenLoaded))
            for (int32_t i = 0; i < candidate->children.Count(); ++i)
                pending.push_back(candidate->children[i]);
    }
    return nullptr;
}

YDirectoryTreeDynamic* YDirectoryTreeControl::GetEditableItem() const
{
    Item* item = GetCurrentItem();
    // The root can be neither renamed nor deleted, so it counts as no item here.
    return item && !item->IsRoot() ? item : nullptr;
}

void YDirectoryTreeControl::CreateFolder()
{
    // questions_ takes the prompt over, which stays open after this method returns. The callback
    // carries no item.
    questions_.Add(PromptSingleFileNameNoWait(Message(YTranslate("Enter new directory name")), YString(), *this,
                                              [this](const YString& name) { CreateFolderNamed(name); }));
}

void YDirectoryTreeControl::CreateFolderNamed(const YString& name)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The parent is the item that is current when the answer arrives, or the root when there is
    // none. With "a" current, the name "b" creates "a/b" below the root and then selects it.
    Item* folder = GetCurrentItem() ? GetCurrentItem() : GetRoot();
    if (!folder)
        return;
    try
    {
        YFile::CreatePath(YFile::AppendRelativePath(folder->GetPath(), name));
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory is passed on to the caller; the handler below would turn it into a
        // message box.
        throw;
    }
    catch (const YException& failure)
    {
        // The steps after this still run: the folder is read again, and if the name is not found
        // in it, the folder itself is selected.
        KeepUntilAnswered(ShowErrorBoxNoWait(Message(failure.GetMessage()), this));
    }
    // The folder is read again, the new one shown.
    ReleaseDescendants(folder);
    // The descendants are released above while they still exist. The folder item itself survives,
    // so its relative path can still be asked for below.
    folder->Unload();
    SelectRelativePath(YFile::AppendRelativePath(folder->GetRelativePath(), name), true);
    Repaint();
}

void YDirectoryTreeControl::RenameCurrentFolder()
{
    const Item* item = GetEditableItem();
    if (!item)
        return;
    // The prompt waits for the user: the folder is found again afterwards.
    const YString relativePath = item->GetRelativePath();
    // The callback holds item only as an identity and must not read through it; the relative path
    // is a copy taken while the item was known to exist.
    questions_.Add(PromptSingleFileNameNoWait(
        Message(YFormat(YTranslate("Rename directory \"{0}\" to"), item->name)), item->name, *this,
        [this, item, relativePath](const YString& name) { RenameFolder(item, relativePath, name); }));
}

void YDirectoryTreeControl::RenameFolder(const Item* item, const YString& relativePath, const YString& name)
{
    try
    {
        // The lock lives inside the try block, so it is released before a handler opens the error
        // box.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        Item* renamed = FindStillShown(item, relativePath);
        if (!renamed)
            return;
        const YString oldPath = renamed->GetPath();
        // Only the last step changes: "/data/a" with the name "b" becomes "/data/b".
        YFile::RenameFile(oldPath, YFile::AppendRelativePath(YFile::ExtractFilePath(oldPath), name));
        // Reached only when RenameFile did not throw, so after a failure the tree keeps showing
        // the old name.
        renamed->name = name;
        RefreshItem(renamed);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        KeepUntilAnswered(ShowErrorBoxNoWait(Message(failure.GetMessage()), this));
    }
}

void YDirectoryTreeControl::DeleteCurrentFolder()
{
    const Item* item = GetEditableItem();
    if (!item)
        return;
    const YString relativePath = item->GetRelativePath();
    const YString question =
        YFormat(YTranslate("Are you sure you want to delete directory \"{0}\" and all subdirectories?"), item->name);
    // As with renaming, the answer brings back the pointer and a copied path, to be confirmed
    // before use. Answering no changes nothing.
    questions_.Add(AskQuestionNoWait(Message(question), this, false, YString(),
                                     [this, item, relativePath](bool yes)
                                     {
                                         if (yes)
                                             DeleteAnswered(item, relativePath);
                                     }));
}

void YDirectoryTreeControl::DeleteAnswered(const Item* item, const YString& relativePath)
{
    try
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        Item* deleted = FindStillShown(item, relativePath);
        if (!deleted)
            return;
        // If this throws, the item stays in the tree and the selection change is not posted.
        YFile::DeleteTree(deleted->GetPath());
        // The pointer must not be used after this call.
        DeleteItem(deleted, false);
        Repaint();
        PostNotify(OnSelectionChange);
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        KeepUntilAnswered(ShowErrorBoxNoWait(Message(failure.GetMessage()), this));
    }
}

void YDirectoryTreeControl::ShowDrivesMenu()
{
    // The list is rebuilt at each opening, so volumes mounted since then appear. It is a member
    // because the menu's callback reads it after this method has returned.
    volumePaths_.Clear();
    for (const YString& folder : volumeFolders_)
        AppendFolderEntries(folder, YFolderEntryKind::Folders, volumePaths_, nullptr, YFolderEntryNames::FullPaths);
    if (volumePaths_.Count() == 0)
        return;
    // The old menu goes before the icons, because its rows hold plain pointers to those bitmaps.
    drivesMenu_.reset();
    volumeIcons_.clear();
    std::vector<YPopupMenuRow> rows;
    for (int32_t i = 0; i < volumePaths_.Count(); ++i)
    {
        // The row's id is its index in volumePaths_, which the callback uses to find the path
        // again.
        YPopupMenuRow row{volumePaths_[i], ParseStdIconName("save"), i, true};
        // A volume's own folder icon, where it has one.
        auto icon = std::make_unique<YBitmap>();
        // A failure to load one icon is contained here, so that row keeps the standard icon and
        // the menu still opens.
        YGuardedVoid("YDirectoryTreeControl::ShowDrivesMenu",
                     [&] { YFile::LoadDirectoryIcon(volumePaths_[i], *icon); });
        if (!icon->IsEmpty())
        {
            // The row borrows the bitmap and volumeIcons_ owns it. Each bitmap is allocated
            // separately, so its address holds while the vector grows.
            row.image = icon.get();
            volumeIcons_.push_back(std::move(icon));
        }
        rows.push_back(row);
    }
    // The menu hangs from the drives button, or from the tree itself when that button was never
    // made. The cast gives both choices the common type YControl&.
    drivesMenu_ = ShowPopupMenu(drivesButton_ ? static_cast<YControl&>(*drivesButton_) : *this, rows,
                                [this](int32_t id)
                                {
                                    // An id outside the list selects nothing.
                                    if (id >= 0 && id < volumePaths_.Count())
                                        SetRootPath(volumePaths_[id], true, true);
                                });
}

// ---- Window state --------------------------------------------------------------------------

bool YDirectoryTreeControl::SaveState(YXMLItem& element)
{
    YTreeControlT::SaveState(element);
    element.SetAttribute("RootPath", GetRootPath());
    return true;
}

void YDirectoryTreeControl::LoadState(YXMLItem& element)
{
    // The root comes before the base class's state, since the saved item states belong to the
    // folders below it. GetAttribute takes no name and reads the attribute that HasAttribute has
    // just found, so no other lookup may come between them. Without the attribute the current root
    // stays.
    if (element.HasAttribute("RootPath"))
        SetRootPath(element.GetAttribute(), true, true);
    YTreeControlT::LoadState(element);
}

bool YDirectoryTreeControl::SaveChildState(Item* child, YXMLItem& element)
{
    // Only folders already read are saved with their contents, so saving does not walk the rest of
    // the disk.
    if (HasAnyFlag(child->loadFlags, Item::Load::ChildrenLoaded))
        return SaveItemState(child, element);
    // A folder that was never read keeps only its check.
    if (const int32_t check = StoredCheckStateOf(child->flags); HasItemChecks() && check != 0)
    {
        SetAttributeInteger(element, "check", 1);
        return true;
    }
    // Nothing was written for this child.
    return false;
}
