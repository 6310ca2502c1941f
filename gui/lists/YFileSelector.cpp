/*
 * Joins a folder tree and a file list so that the list shows the files of the tree's current
 * folder. RefreshFileList is the centre: it reads the folder from the tree and refills the list,
 * so code that moves the tree has to call it afterwards. User selections reach it through
 * OnTreeSelection, while the methods that set a root or a path call it themselves. The list's and
 * the tree's events are passed on as the selector's own, after the list has been refilled.
 */
#include "gui/lists/YFileSelector.h"

#include <string>

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/core/YStringList.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileListBox.h"
#include "gui/widgets/YSplitter.h"

namespace
{
constexpr int32_t kSelectorMinVisibleRows = 4;

// Keeps a control's own state out of a state pass for one scope.
class StateSavingOff
{
public:
    // Remembers the flag as it was, so a control whose state saving was already off stays off
    // afterwards. The destructor restores it even when loading throws.
    explicit StateSavingOff(YControl& control) : control_(control), saved_(control.Flags().enableSaveState)
    {
        control_.EditFlags().enableSaveState = false;
    }
    ~StateSavingOff() { control_.EditFlags().enableSaveState = saved_; }
    StateSavingOff(const StateSavingOff&) = delete;
    StateSavingOff& operator=(const StateSavingOff&) = delete;

private:
    YControl& control_;
    bool saved_;
};
} // namespace

YFileSelector::YFileSelector(YControl* parent, const YString& identifier, const YString& rootPath,
                             const YFileTypeList* filters, YFileSelectorFlag flags)
    : YPanel(parent, identifier, true), filters_(filters)
{
    // Sets the flag on the selector and each of its parents up to the top, not on the selector
    // alone. It is not taken back when the selector goes.
    for (YControl* control = this; control; control = control->GetParent())
        control->EditFlags().acceptsFiles = true;

    // The parent of the tree and the list: the splitter when there is one, else this panel.
    YControl* cells = this;
    if (!HasAnyFlag(flags, YFileSelectorFlag::ListOnly))
    {
        splitter_ = &Make<YSplitter>("splitter", false);
        splitter_->EditFlags().useParentHelp = true;
        SetClientControl(splitter_);
        splitter_->SetGridSize(2, 1);
        cells = splitter_;
    }
    // Made even with ListOnly, because RefreshFileList takes the folder from the tree's current
    // item.
    tree_ = &cells->Make<YDirectoryTreeControl>("DirectoryTree", rootPath, false,
                                                HasAnyFlag(flags, YFileSelectorFlag::TreeSettings));
    const bool oneExtension = CountFileTypeExtensions(filters) == 1;
    // With the Browser flags, filters holding txt alone give rows without icons, and filters
    // holding txt and log give rows with them.
    const bool icons = HasAnyFlag(flags, YFileSelectorFlag::Icons) &&
                       !(HasAnyFlag(flags, YFileSelectorFlag::NoIconsForOneExtension) && oneExtension);
    // The list never shows folders here; moving between folders is left to the tree.
    fileList_ = &cells->Make<YFileListBox>("FileList", false, icons);
    if (HasAnyFlag(flags, YFileSelectorFlag::Captions))
    {
        tree_->SetCaption(YTranslate("Directory tree"), YCaptionType::Small);
        fileList_->SetCaption(YTranslate("Available files"), YCaptionType::Small);
    }
    tree_->EditFlags().useParentHelp = true;
    fileList_->EditFlags().useParentHelp = true;
    tree_->SetMinVisibleRows(kSelectorMinVisibleRows);
    fileList_->SetMinVisibleRows(kSelectorMinVisibleRows);
    if (HasAnyFlag(flags, YFileSelectorFlag::TreeButtons))
        tree_->AddDirectoryButtons(nullptr, false);
    if (HasAnyFlag(flags, YFileSelectorFlag::FileButtons))
        fileList_->AddFileButtons(nullptr, false);
    if (splitter_)
    {
        // Column 0 holds the tree and column 1 the list, in the grid of two columns and one row
        // set above.
        splitter_->SetCellControl(0, 0, tree_);
        splitter_->SetCellControl(1, 0, fileList_);
    }
    else
    {
        tree_->SetVisible(false);
        SetClientControl(fileList_);
    }

    tree_->OnSelectionChange.AddHandler(this, &YFileSelector::OnTreeSelection);
    fileList_->OnSelectionChange.AddHandler(this, &YFileSelector::OnListSelection);
    fileList_->GetLeftClickEvent().AddHandler(this, &YFileSelector::OnListClick);
    fileList_->GetLeftDoubleClickEvent().AddHandler(this, &YFileSelector::OnListDoubleClick);

    // A root that cannot be made leaves the tree and the list showing what there is.
    const std::string label = "YFileSelector::YFileSelector create root path " + rootPath.ToStdString();
    // Must come before the refresh, which disables the list when the folder does not exist. The
    // label is a named string because its characters have to stay valid during the call.
    YGuardedVoid(label.c_str(), [&] { YFile::CreatePath(rootPath); });
    RefreshFileList(YString());
}

YFileSelector::~YFileSelector() = default;

void YFileSelector::SetMinVisibleRows(int32_t rows)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    tree_->SetMinVisibleRows(rows);
    fileList_->SetMinVisibleRows(rows);
}

void YFileSelector::SetRootPath(const YString& path, bool pathAsText)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The tree changes without notification, so OnTreeSelection does not run and the list has to
    // be refilled here.
    tree_->SetRootPath(path, false, pathAsText);
    RefreshFileList(YString());
}

void YFileSelector::RefreshFileList(const YString& fileName)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YString folder = tree_->GetItemPath(tree_->GetCurrentItem());
    if (!YFile::IsDirectory(folder))
    {
        // Only the rows are cleared; the list keeps its former folder and filters. Without rows it
        // has no selected file, so no path is built from the old folder. The next refresh with an
        // existing folder enables it again.
        fileList_->SetEnabled(false);
        fileList_->GetItemList()->Clear();
        return;
    }
    fileList_->SetEnabled(true);
    fileList_->SetFolder(folder, filters_);
    // Selecting is silent, so a refresh by itself sends no list notification. A name that is not
    // listed selects nothing.
    if (!fileName.IsEmpty())
        fileList_->SelectItemByName(fileName, false);
}

void YFileSelector::SelectRelativePath(const YString& relativePath, const YString& fileName)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The tree moves first, since the refresh lists whatever folder is current in it.
    tree_->SelectRelativePath(relativePath, false);
    RefreshFileList(fileName);
}

void YFileSelector::SelectPath(const YString& path)
{
    YString folder = path;
    YString file;
    // Whatever is not an existing directory counts as a file, even a path that does not exist.
    // Below the root "/data", the path "/data/maps/a.txt" gives the relative folder "maps" and the
    // file "a.txt".
    if (!YFile::IsDirectory(path))
    {
        file = YFile::ExtractFileName(path);
        folder = YFile::ExtractFilePath(path);
    }
    SelectRelativePath(YFile::MakeRelativePath(folder, tree_->GetRootPath()), file);
}

void YFileSelector::SelectFile(const YString& fileName)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    fileList_->SelectItemByName(fileName, false);
}

void YFileSelector::SetFilters(const YFileTypeList* filters)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Set before the refresh, which hands filters_ to the list.
    filters_ = filters;
    const YFileListBoxItem* selected = fileList_->GetSelectedItem();
    // The conditional yields a copy of the name, which is needed because the refresh destroys the
    // row that selected points to. If the new filters leave the file out, nothing is selected.
    RefreshFileList(selected ? selected->name : YString());
}

void YFileSelector::CollectHelpInfo(YXMLItem& element)
{
    YPanel::CollectHelpInfo(element);
    element.SetAttribute("controlname", YTranslate("File selector"));
    element.SetAttribute(
        "control",
        YTranslate("File selector contains a directory tree you use to move across the file system. In many cases the "
                   "range is limited to a subtree to maintain better organisation. Next to the tree you can see list "
                   "of files present in selected directory. There is a splitter between both of them you can use to "
                   "change size of both of the lists."));
}

bool YFileSelector::DropFiles(const YStringList& paths)
{
    // Refuses an empty drop, and any drop while the selector or a parent is disabled.
    if (paths.Count() == 0 || !IsEnabledInTree())
        return false;
    return YGuarded("YFileSelector::AcceptFiles", false,
                    [&]
                    {
                        // Further dropped paths are ignored. The guard's fallback is false, so a
                        // failure reports the drop as not taken.
                        SelectPath(paths[0]);
                        return true;
                    });
}

// Loads the same element twice, each time with one of the two controls left out. In a single pass
// the list could look for its saved selection among the rows of the folder shown before. Other
// children, such as the splitter, take part in both passes.
void YFileSelector::LoadState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    {
        // The tree (root and selection) first...
        StateSavingOff list(*fileList_);
        YPanel::LoadState(element);
    }
    // The list's own state saving is on again here, as its guard ended with the block above. The
    // rows must be in place before the second pass.
    RefreshFileList(YString());
    // ...then the file list's selection within the folder now listed.
    StateSavingOff tree(*tree_);
    YPanel::LoadState(element);
}

void YFileSelector::OnTreeSelection(const YOnNotifyParams& params)
{
    // Refills the list before the events go out, so their handlers already find the new folder's
    // files. Both events then fire, the directory event first.
    RefreshFileList(YString());
    directoryEvent.Forward(params);
    GetChangeEvent().Forward(params);
}

void YFileSelector::OnListSelection(const YOnNotifyParams& params)
{
    GetChangeEvent().Forward(params);
}

void YFileSelector::OnListClick(const YOnClickParams& params)
{
    // A click carries other parameters than a notification, so new ones are built with the click's
    // sender, and the processor is carried over.
    YOnNotifyParams notify = MakeNotifyParams(GetClickSender(params));
    notify.processor = params.processor;
    clickEvent.Forward(notify);
}

void YFileSelector::OnListDoubleClick(const YOnClickParams& /*params*/)
{
    // An empty list reports nothing. The event is posted to the global processor and not forwarded
    // directly as the click is, and its sender is the selector.
    if (fileList_->GetCount() > 0)
        fileEvent.Post(GetGlobalEventProcessor(), MakeNotifyParams(this));
}
