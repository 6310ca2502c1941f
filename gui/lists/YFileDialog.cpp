/*
 * Lets the user pick a file to load or save, from a folder tree and file list, a path line, an
 * optional filter button and, in save mode, a name line. The tree's current item is the one source
 * for the folder: typed paths and activated folders go through SetPath into the tree, and the path
 * line is filled back from it. The file name comes from the list when loading and from the name
 * line when saving, and GetFilePath joins it to the folder. The Ok button runs OnOk, which checks
 * the choice, then CloseDialog, which may ask before a file is overwritten. Boxes, questions and
 * the filter menu do not wait, so the code after them runs on at once and the answers arrive in
 * callbacks.
 */
#include "gui/lists/YFileDialog.h"

#include <algorithm>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/lists/YConfinedPaths.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileListBox.h"
#include "gui/lists/YFileSelector.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kButtonHeight = 24;
constexpr int32_t kMinVisibleRows = 16;
constexpr uint8_t kHelpButtonBit = 8;

YContent Text(const char* literal)
{
    return YContent::FromText(YTranslate(literal));
}

// Changes the height alone; the minimal width the control already has is kept.
void SetMinimalHeight(YControl& control, int32_t height)
{
    control.SetMinimalClientSize(YSize{control.GetMinimalClientSize().width, height});
}
} // namespace

// Builds the whole dialog. The list of file types is kept as a pointer and read again whenever a
// filter is applied or the menu opens, so it must outlive the dialog. The selector has to exist
// before ApplyFilter and UpdatePathEdit run, as both use it.
YFileDialog::YFileDialog(const YString& name, bool saveMode, const YString& caption, const YFileTypeList* fileTypes,
                         const YString& rootPath, YFileSelectorFlag selectorFlags)
    : YControl(nullptr, YFormat(YString("File_{0}"), name)), fileTypes_(fileTypes), saveMode_(saveMode)
{
    // The rectangle's edges are inclusive, hence the + 1: a screen from 0 to 1919 is 1920 wide and
    // gives a dialog 640 wide.
    const YRect area = GetScreenArea(nullptr);
    CreateWindow(nullptr, caption, 0, YPoint{0, 0},
                 YSize{(area.right - area.left + 1) / 3, (area.bottom - area.top + 1) / 3}, false);
    // SaveState and LoadState below handle the selector and the custom panel themselves, each
    // under its own sub-item.
    EditFlags().saveSubControlState = false;
    EditFlags().saveOnAcceptOnly = true;
    // Clears this one bit and leaves the other caption buttons as they were.
    SetCaptionButtonSet(uint8_t(GetCaptionButtonSet() & ~kHelpButtonBit));
    SetHelp(YTranslate(
        "<name>File selection window</name> serves to select a file to save data to or load from. You can see a file "
        "selector in the middle of the window. File selector contains a directory tree you use to move across the "
        "file system. In many cases the range is limited to a subtree to maintain better organisation. Next to the "
        "tree you can see list of files present in selected directory. There is a splitter between both of them you "
        "can use to change size of both of the lists."));

    pathEdit_ = &Make<YEdit>("path", YString(), true);
    CreateLabelledControl(*this, Text("Path"), *pathEdit_);
    pathEdit_->SetLayoutBorder(YPoint{pathEdit_->GetLayoutBorder().x, 4});
    pathEdit_->OnEnter.AddHandler(this, &YFileDialog::OnPathEnter);
    pathEdit_->SetHelp(
        YTranslate("<name>Path</name> contains current path. Write a different one and press enter to get into it."));
    // The line is hidden but still made, because UpdatePathEdit, SetPath and LoadState use it
    // without a null test.
    if (HasAnyFlag(selectorFlags, YFileSelectorFlag::ListOnly))
        pathEdit_->SetVisible(false);

    fileSelector_ = &Make<YFileSelector>("fileselector", rootPath, fileTypes_, selectorFlags);
    fileSelector_->SetMinVisibleRows(kMinVisibleRows);
    SetClientControl(fileSelector_);
    fileSelector_->directoryEvent.AddHandler(this, &YFileDialog::OnDirectoryChanged);
    fileSelector_->clickEvent.AddHandler(this, &YFileDialog::OnFileClicked);
    fileSelector_->fileEvent.AddHandler(this, &YFileDialog::OnFileActivated);

    YStatic* fileNameLabel = nullptr;
    // Without save mode fileNameEdit_ stays null; code that touches it has to test it or saveMode_
    // first.
    if (saveMode_)
    {
        fileNameLabel = &Make<YStatic>("filenamelabel", Text("Filename"), true);
        fileNameLabel->SetLayoutRatio(YPoint{0, fileNameLabel->GetLayoutRatio().y});
        fileNameEdit_ = &Make<YEdit>("filename", YString(), true);
        fileNameEdit_->SetLayoutBorder(YPoint{4, 4});
        fileNameEdit_->SetHelp(YTranslate("<name>Filename</name> contains current filename to save data to. It is "
                                          "modified automatically when you select an existing file or you can modify "
                                          "it manually."));
    }

    if (GetFilterCount() > 0)
    {
        filterButton_ = &Make<YButton>("filter", Text("Filter"));
        // With a single type there is nothing to choose, so the button just shows which filter
        // applies. With no types it is not made at all and filterButton_ stays null.
        filterButton_->SetEnabled(GetFilterCount() >= 2);
        filterButton_->GetPressEvent().AddHandler(this, &YFileDialog::OnFilterButton);
        filterButton_->SetHelp(YTranslate("<name>Filter button</name> changes current filter, which modifies files "
                                          "shown in the file list. It may also define resulting file extension."));
        // Called after the button is made, since ApplyFilter also writes the button's caption.
        ApplyFilter();
    }

    customPanel_ = &Make<YContainer>("custom");

    auto* ok = &Make<YButton>("ok", MakeIconLabel("ok", YString()));
    ok->SetDefault();
    SetMinimalHeight(*ok, kButtonHeight);
    // Ok goes through a handler because the choice must be checked first. Cancel needs no check
    // and carries its result itself.
    ok->GetPressEvent().AddHandler(this, &YFileDialog::OnOkButton);
    auto* cancel = &Make<YButton>("cancel", MakeIconLabel("cancel", YString()));
    SetMinimalHeight(*cancel, kButtonHeight);
    cancel->SetModalResult(YModalValue::Cancel);

    auto* buttons = &MakeLayout<YLayoutBottom>();
    buttons->Add(*ok);
    buttons->Add(*cancel);
    MakeLayout<YLayoutBottom>().Add(*customPanel_);
    if (filterButton_)
        MakeLayout<YLayoutBottom>().Add(*filterButton_);
    if (saveMode_)
    {
        auto* nameRow = &MakeLayout<YLayoutBottom>();
        nameRow->Add(*fileNameLabel);
        nameRow->Add(*fileNameEdit_);
        fileNameEdit_->SetFocus();
    }
    else
        fileSelector_->SetFocus();
    UpdatePathEdit();
}

YFileDialog::~YFileDialog() = default;

// ---- File types --------------------------------------------------------------------------

const YFileType* YFileDialog::GetCurrentType() const
{
    // Null means that no filter applies: there are no types, or the chosen entry of the list is
    // null.
    return currentFilter_.Count() > 0 ? currentFilter_[0] : nullptr;
}

// A type "Images" with the extensions png and jpg gives "Images (png;jpg)", one without extensions
// just its name. An index out of range or a null entry gives the empty text.
YString YFileDialog::GetFilterText(int32_t index) const
{
    if (index < 0 || index >= GetFilterCount() || !(*fileTypes_)[index])
        return YString();
    const YFileType& type = *(*fileTypes_)[index];
    YString extensions;
    for (const YString& extension : type.extensions)
    {
        if (!extensions.IsEmpty())
            extensions.AppendChar(u';');
        extensions.Append(extension);
    }
    return extensions.IsEmpty() ? type.name : YFormat(YString("{0} ({1})"), type.name, extensions);
}

void YFileDialog::ApplyFilter()
{
    // Without types the count less one is -1; std::max lifts it to 0, as std::clamp needs an upper
    // bound not below the lower one. The index is then 0 and currentFilter_ stays empty.
    filterIndex_ = std::clamp(filterIndex_, 0, std::max(0, GetFilterCount() - 1));
    currentFilter_.Clear();
    // currentFilter_ owns its entries, so it gets a copy and the caller's list is left alone.
    if (const YFileType* type = GetFilterCount() > 0 ? (*fileTypes_)[filterIndex_] : nullptr)
        currentFilter_.Add(std::make_unique<YFileType>(*type));
    fileSelector_->SetFilters(&currentFilter_);
    if (filterButton_)
    {
        filterButton_->SetVisible(true);
        filterButton_->SetContent(YContent::FromText(GetFilterText(filterIndex_)));
    }
}

void YFileDialog::ChooseFilter(int32_t index)
{
    // The menu hands back a row's id, which is the index of the type. A wrong index is ignored
    // here and keeps the current filter, unlike in LoadState, where it is clamped.
    if (index < 0 || index >= GetFilterCount())
        return;
    filterIndex_ = index;
    ApplyFilter();
}

void YFileDialog::OnFilterButton(const YOnClickParams& /*params*/)
{
    if (GetFilterCount() < 2)
        return;
    std::vector<YPopupMenuRow> rows;
    for (int32_t i = 0; i < GetFilterCount(); ++i)
        rows.push_back(YPopupMenuRow{GetFilterText(i), -1, i, true});
    // The old menu goes before the new one is made; the assignment alone would destroy it only
    // after the new one had been shown.
    filterMenu_.reset();
    filterMenu_ = ShowPopupMenu(filterButton_ ? static_cast<YControl&>(*filterButton_) : *this, rows,
                                [this](int32_t id) { ChooseFilter(id); });
}

// ---- Names and paths -------------------------------------------------------------------------

YString YFileDialog::StripExtension(const YString& name) const
{
    // The extension is hidden only when the type has exactly one, because only then can
    // GetFileName put it back: with the type xml, "data.xml" is shown as "data" and returned as
    // "data.xml". With several extensions the name stays whole, so the user's choice among them is
    // not lost.
    const YFileType* type = GetCurrentType();
    if (type && type->extensions.Count() == 1 &&
        YString::Compare(YFile::ExtractExtension(name), type->extensions[0]) == 0)
        return YFile::ExtractFileTitle(name);
    return name;
}

YString YFileDialog::GetFileName() const
{
    if (!saveMode_)
        return fileSelector_->GetFileList().GetSelectedFileName();
    const YString name = fileNameEdit_->GetText();
    const YFileType* type = GetCurrentType();
    // Same rule as in StripExtension: only a single, non-empty extension can be added without
    // guessing.
    if (name.IsEmpty() || !type || type->extensions.Count() != 1 || type->extensions[0].IsEmpty())
        return name;
    // A name typed with its extension keeps it as it is.
    return YFile::AddMissingExtension(name, type->extensions[0]);
}

YString YFileDialog::GetFilePath() const
{
    // With no current item GetItemPath gets null and gives the root path, so the file is then
    // looked for in the root folder.
    const YDirectoryTreeControl& tree = fileSelector_->GetTree();
    return YFile::AppendRelativePath(tree.GetItemPath(tree.GetCurrentItem()), GetFileName());
}

void YFileDialog::TakeSelectedFileName()
{
    // When loading there is no name line; the selection in the list is itself the file name.
    if (!fileNameEdit_)
        return;
    fileNameEdit_->SetText(StripExtension(fileSelector_->GetFileList().GetSelectedFileName()));
    // Selects the whole name, so that typing replaces it.
    fileNameEdit_->SetSelection(0, YEdit::kNoMaximalLength);
}

void YFileDialog::UpdatePathEdit()
{
    const YDirectoryTreeControl& tree = fileSelector_->GetTree();
    pathEdit_->SetText(tree.GetItemRelativePath(tree.GetCurrentItem()));
}

// Goes to a folder given below the root. The path must resolve under the root and name an existing
// directory; otherwise the tree stays where it is and an error box shows the text as it was given.
void YFileDialog::SetPath(const YString& relativePath, bool fromCaller)
{
    const YString root = fileSelector_->GetTree().GetRootPath();
    YString clean;
    if (ResolvePathUnderRoot(root, relativePath, clean) && YFile::IsDirectory(YFile::AppendRelativePath(root, clean)))
    {
        fileSelector_->SelectRelativePath(clean, YString());
        UpdatePathEdit();
        // A path set by the caller switches off the saved one: LoadState tests this flag and then
        // leaves root and path alone. A path from the user or from the state switches it on again.
        pathEdit_->EditFlags().enableSaveState = !fromCaller;
        return;
    }
    KeepUntilAnswered(ShowErrorBoxNoWait(
        YContent::FromText(YFormat(YTranslate("Sorry, directory {0} is not accessible."), relativePath)), this));
}

// Selects the file in the list and, in save mode, shows it in the name line without its single
// extension. With fromCaller the selector's flag is cleared, so a later LoadState restores neither
// the selector's state nor the saved file name over it.
void YFileDialog::SetFileName(const YString& name, bool fromCaller)
{
    fileSelector_->SelectFile(name);
    fileSelector_->EditFlags().enableSaveState = !fromCaller;
    if (!fileNameEdit_)
        return;
    fileNameEdit_->SetText(StripExtension(name));
    fileNameEdit_->SetSelection(0, YEdit::kNoMaximalLength);
}

// ---- Handlers ------------------------------------------------------------------------------

void YFileDialog::OnPathEnter(const YOnNotifyParams& /*params*/)
{
    SetPath(pathEdit_->GetText(), false);
}

void YFileDialog::OnDirectoryChanged(const YOnNotifyParams& /*params*/)
{
    UpdatePathEdit();
}

void YFileDialog::OnFileClicked(const YOnNotifyParams& /*params*/)
{
    const YFileListBoxItem* item = fileSelector_->GetFileList().GetSelectedItem();
    // A click on a folder leaves the name line alone, so a name already typed survives moving
    // about.
    if (item && !item->isFolder)
        TakeSelectedFileName();
}

void YFileDialog::OnFileActivated(const YOnNotifyParams& /*params*/)
{
    const YFileListBoxItem* item = fileSelector_->GetFileList().GetSelectedItem();
    if (!item)
        return;
    if (item->isFolder)
    {
        const YDirectoryTreeControl& tree = fileSelector_->GetTree();
        // The item holds a bare name, so it is joined to the current folder first: "c" shown in
        // "a/b" becomes "a/b/c".
        SetPath(YFile::AppendRelativePath(tree.GetItemRelativePath(tree.GetCurrentItem()), item->name), false);
        return;
    }
    // The name must be taken over before closing: in save mode CloseDialog works out the path to
    // ask about from the name line.
    TakeSelectedFileName();
    CloseDialog(YModalValue::Ok);
}

void YFileDialog::OnOkButton(const YOnClickParams& /*params*/)
{
    OnOk();
}

void YFileDialog::OnOk()
{
    const YString name = GetFileName();
    // The name is checked with its extension added, as it would be saved. An empty name passes
    // this point and ends at the information box below.
    if (saveMode_ && !name.IsEmpty() && !CheckSingleFileName(name, *this))
        return;
    const YString path = GetFilePath();
    // Saving may name a new file, loading needs one that exists, and a directory is refused in
    // both cases.
    if (!name.IsEmpty() && (saveMode_ || YFile::Exists(path)) && !YFile::IsDirectory(path))
    {
        CloseDialog(YModalValue::Ok);
        return;
    }
    boxes_.Add(ShowInformationBoxNoWait(Text("You have to select a file."), this, YString()));
}

// Closes at once except for Ok in save mode with confirmOverwrite_ set and the file present. Then
// it only asks and returns; the dialog stays open until the user says yes, and stays usable after
// a no.
void YFileDialog::CloseDialog(YModalValue result)
{
    if (result == YModalValue::Ok && saveMode_ && confirmOverwrite_)
    {
        const YString path = GetFilePath();
        if (YFile::Exists(path))
        {
            boxes_.Add(AskQuestionNoWait(
                YContent::FromText(YFormat(YTranslate("Are you sure you want to rewrite file \"{0}\"?"), path)), this,
                false, YString(),
                [this, result](bool yes)
                {
                    if (yes)
                        CloseWindow(result);
                }));
            return;
        }
    }
    CloseWindow(result);
}

// ---- Window state ------------------------------------------------------------------------------

bool YFileDialog::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::SaveState(element);
    fileSelector_->SaveState(*element.GetOrCreateSubItem("Selector"));
    customPanel_->SaveState(*element.GetOrCreateSubItem("Custom"));
    // With fewer than two types there is no choice to keep; LoadState uses the same limit.
    if (GetFilterCount() >= 2)
        SetAttributeInteger(element, "filterindex", filterIndex_);
    const YDirectoryTreeControl& tree = fileSelector_->GetTree();
    // The root is stored beside the path because the path is relative and means nothing without
    // it.
    element.SetAttribute("RootPath", tree.GetRootPath());
    element.SetAttribute("Path", tree.GetItemRelativePath(tree.GetCurrentItem()));
    element.SetAttribute("FileName", GetFileName());
    return true;
}

// Restores in an order that counts: the filter before the file name, because SetFileName strips
// the extension by the current type, and the root before the path, which is resolved against it.
// What the caller has set is guarded by the enableSaveState flags.
void YFileDialog::LoadState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::LoadState(element);
    if (fileSelector_->Flags().enableSaveState)
        if (YXMLItem* selector = element.FindSubItem("Selector"))
            fileSelector_->LoadState(*selector);
    if (YXMLItem* custom = element.FindSubItem("Custom"))
        customPanel_->LoadState(*custom);
    int32_t index = 0;
    if (GetFilterCount() >= 2 && ReadXmlInteger(element, "filterindex", INT32_MIN, INT32_MAX, index))
    {
        // The list of types may be shorter than when the state was saved: a stored 7 with three
        // types becomes 2.
        filterIndex_ = std::clamp(index, 0, GetFilterCount() - 1);
        ApplyFilter();
    }
    if (saveMode_)
        fileSelector_->SelectFile(GetFileName());
    if (pathEdit_->Flags().enableSaveState)
    {
        if (element.HasAttribute("RootPath"))
            fileSelector_->SetRootPath(element.GetAttribute(), true);
        if (element.HasAttribute("Path"))
            SetPath(element.GetAttribute(), false);
    }
    if (fileSelector_->Flags().enableSaveState && element.HasAttribute("FileName"))
        SetFileName(element.GetAttribute(), true);
}
