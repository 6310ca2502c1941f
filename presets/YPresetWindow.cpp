// The preset window: building it, filling it from the store, selecting,
// loading and stepping through presets, and restoring its state.
#include "presets/YPresetWindow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YSplitter.h"
#include "gui/widgets/YStatic.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetListFill.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetOwnerAccess.h"
#include "presets/YPresetTree.h"
#include "presets/YPresetTreeControl.h"
#include "presets/YPresetWordList.h"

namespace
{
// From this many folders on, the tree opens selected folders by itself.
constexpr int32_t kAutoOpenFolderCount = 20;
constexpr YSize kListMinimalSize{150, 300};
constexpr int32_t kInformationHeight = 80;
constexpr int32_t kSearchBorder = 8;

const char* const kWindowHelp = "<name>Preset management window</name> provides management for your presets.";
const char* const kTreeHelp =
    "<name>Folders tree</name> lets you organize your presets into any number of folders. Drag a preset from the "
    "list onto a folder to move it there. Note that the folders are records in the preset database, not files and "
    "folders on your disk.";
const char* const kAutoOpenHelp =
    "<name>Auto-open switch</name> makes the tree automatically open selected items, so that all subfolders are "
    "visible, whenever you select one. This is handy when browsing large structures. The list then shows all presets "
    "of the selected folder and its subfolders, except for the root folder.";
const char* const kOpenAllHelp = "<name>Open all button</name> expands the whole tree, so you can see all of the "
                                 "folders. This may be handy when editing large preset structures.";
const char* const kListHelp = "<name>Presets list</name> contains all presets available in selected folder. "
                              "Double-click a preset or use the Load button to load it.";
const char* const kInformationHelp =
    "<name>Preset information</name> field contains optional information about the preset, which you can edit when "
    "creating or renaming the preset.";

// Whether the store's first preset, in a depth-first walk, has a name.
bool FirstPresetIsNamed(const YXMLItem& item)
{
    // Children are visited in document order and the first preset found ends the walk. With an
    // empty folder A before a folder B whose first preset is named, A is passed over and B gives
    // true. A store without presets gives false.
    for (const YXMLItem* child : item.SubItems())
    {
        if (YPresetStore::IsPreset(*child))
            return const_cast<YXMLItem*>(child)->HasAttribute(YPresetStore::kPresetName);
        if (child->SubItems().Count() > 0)
        {
            // Only a subtree that holds a preset decides.
            if (child->CountSubItemsRecursive(YPresetStore::kPresetElement) > 0)
                return FirstPresetIsNamed(*child);
        }
    }
    return false;
}

// The number of "preset" children of the folder before the preset (all of
// them when it is not among them).
int32_t PresetRow(const YXMLItem& folder, const YXMLItem& preset)
{
    // Folders between the presets take no row: for the children folder, a, folder, b the row of b
    // is 1, its place in a list that shows just this folder's own presets.
    int32_t row = 0;
    for (const YXMLItem* child : folder.SubItems())
    {
        if (child == &preset)
            return row;
        if (YPresetStore::IsPreset(*child))
            ++row;
    }
    return row;
}

bool HasFolderChild(const YXMLItem& element)
{
    // Looks at direct children only, which is enough: a deeper folder can only exist below one of
    // them.
    return std::any_of(element.SubItems().begin(), element.SubItems().end(),
                       [](const YXMLItem* child) { return YPresetStore::IsFolder(*child); });
}
} // namespace

// The order matters. The store is loaded before its tree is read, namedPresets_, wordList_ and
// autoOpen_ are set before the builders that choose buttons by them, and the tree has its root
// before BuildTree sets the state of its branches. The search row comes last, so code that runs
// earlier must cope with search_ and info_ not being made.
YPresetWindow::YPresetWindow(YPresetManagerBase& manager, YPresetOwnerAccess& owner)
    : YWindow(nullptr, YFormat(YString("Presets_{0}"), manager.GetName()), YTranslate("Presets"), 1), manager_(manager),
      owner_(owner)
{
    if (GetCaption().IsEmpty())
        SetCaption(YTranslate("Presets"), YCaptionType::Large);
    SetHelp(YTranslate(kWindowHelp));
    wordList_ = YPresetWordList::Exists();
    manager_.LoadPresetStore();
    YXMLItem& store = manager_.GetStoreRoot();
    auto root = std::make_unique<YPresetTree>();
    ReadPresetDirectory(*root, store);
    namedPresets_ = FirstPresetIsNamed(store);
    // Counted on the store and not on the tree, so folders that the tree leaves out count too: 20
    // "Directory" elements switch auto-open on, 19 leave it off. It is a byte and not a bool
    // because the caption switch works on it through a uint8_t pointer.
    autoOpen_ = store.CountSubItemsRecursive(YPresetStore::kFolderElement) >= kAutoOpenFolderCount ? 1 : 0;

    YSplitter& splitter = splitter_.Make(*this, "splitter", false);
    splitter.SetGridSize(2, 1);
    SetClientControl(&splitter);
    tree_.Make(splitter, "tree");
    tree_->SetRoot(std::move(root));
    BuildTree();
    list_.Make(splitter, "listbox");
    BuildList();
    splitter.SetCellControl(0, 0, tree_.Get());
    splitter.SetCellControl(1, 0, list_.Get());

    // The key is read as the manager made it (over the presets without the
    // randomizer folders, the same-named one it took), not over all presets.
    if (YXMLItem* current = manager_.FindCurrentPreset())
    {
        // Kept after this selection as well: LoadState may restore another folder and row later,
        // and then selects this preset once more. It is a bare pointer into the store, so code
        // that replaces elements must clear it first.
        pendingPreset_ = current;
        SelectPreset(*pendingPreset_);
    }
    CreateCloseButtonBar(closeBar_, *this);
    // Search and information work on the names and infos of presets, so a store whose first preset
    // has no name gets neither, and search_ and info_ stay unset.
    if (namedPresets_)
        BuildSearchAndInformation();
    UpdateContents();
}

YPresetWindow::~YPresetWindow()
{
    // An "Import all" cut short keeps what it merged.
    if (IsImporting())
    {
        // The run is ended before the save, so that nothing of it is still at work on the store
        // while it is written. The save is guarded because an exception leaving a destructor would
        // end the program.
        importRun_.reset();
        YGuardedVoid("YPresetWindow::~YPresetWindow", [this] { manager_.SavePresetStore(); });
    }
    // Done in the destructor's body, while the window's own members still exist.
    dialogs_.CloseAll();
}

void YPresetWindow::BuildTree()
{
    tree_->SetCaption(YTranslate("Folders"), YCaptionType::Small);
    tree_->SetBrowserWindow(this);
    tree_->SetAutoExpand(autoOpen_ != 0);
    tree_->SetLayoutRatio(YPoint{1, tree_->GetLayoutRatio().y});
    tree_->SetHelp(YTranslate(kTreeHelp));
    // From here on a change of the tree's selection can reach UpdateContents although the list is
    // not made yet; UpdateContents returns early in that case.
    tree_->OnSelectionChange.AddHandler(this, &YPresetWindow::OnTreeSelection);
    if (autoOpen_)
        tree_->SetBranchOpen(tree_->GetRoot(), false, true);
    // The button and the window share autoOpen_ through the pointer. The command only passes the
    // value on to the tree; whether the list also shows subfolders is read from the same field at
    // the next UpdateContents.
    AddCaptionButton(*tree_, "AutoOpen", "Auto-open", nullptr, kAutoOpenHelp, &autoOpen_,
                     [](YPresetWindow& window) { window.tree_->SetAutoExpand(window.autoOpen_ != 0); });
    AddCaptionButton(*tree_, "OpenAll", "Open all", nullptr, kOpenAllHelp, nullptr,
                     [](YPresetWindow& window) { window.tree_->SetBranchOpen(window.tree_->GetRoot(), true, true); });
    BuildTreeButtons();
}

void YPresetWindow::BuildList()
{
    list_->SetCaption(YTranslate("Presets"), YCaptionType::Small);
    list_->SetBrowserWindow(this);
    list_->SetMinimalClientSize(kListMinimalSize);
    list_->SetComputeColumnCount(true);
    list_->SetHelp(YTranslate(kListHelp));
    list_->OnSelectionChange.AddHandler(this, &YPresetWindow::OnPresetSelected);
    list_->GetLeftDoubleClickEvent().AddHandler(this, &YPresetWindow::OnListDoubleClick);
    list_->OnEnter.AddHandler(this, &YPresetWindow::OnListEnter);
    list_->OnItemMoved.AddHandler(this, &YPresetWindow::OnItemMoved);
    list_->SetFocus();
    if (namedPresets_)
    {
        AddCaptionButton(*list_, "Favourite", nullptr, "heartfull",
                         "<name><img icon=heartfull> Favourite button</name> toggles the 'favourite' indicator for "
                         "selected preset.",
                         nullptr, [](YPresetWindow& window) { window.ToggleFavourite(); });
        // The switch works directly on favouritesOnly_, so its command needs only to fill the list
        // again; UpdateContents reads the field into its choice.
        AddCaptionButton(*list_, "ShowFavourite", "Show favourite", "heartfull",
                         "<name><img icon=heartfull> Show favourite button</name> shows only the favourite presets "
                         "and hides those not marked.",
                         &favouritesOnly_, [](YPresetWindow& window) { window.UpdateContents(); });
    }
    AddCaptionButton(*list_, "RandomPreset", "Random", "randomize",
                     "<name><img icon=randomize> Random button</name> selects a random preset from current folder and "
                     "loads.",
                     nullptr, [](YPresetWindow& window) { window.LoadRandomListedPreset(); });
    AddCaptionButton(*list_, "Prev", nullptr, "lefttriangle",
                     "<name><img icon=lefttriangle> Previous button</name> selects and loads previous preset from "
                     "current folder.",
                     nullptr, [](YPresetWindow& window) { window.LoadPreviousPreset(); });
    AddCaptionButton(*list_, "Next", nullptr, "righttriangle",
                     "<name><img icon=righttriangle> Next button</name> selects and loads next preset from current "
                     "folder.",
                     nullptr, [](YPresetWindow& window) { window.LoadNextPreset(); });
    BuildListButtons();
}

void YPresetWindow::BuildTreeButtons()
{
    YLayoutBottom& files = tree_->MakeLayout<YLayoutBottom>();
    YLayoutBottom& folders = tree_->MakeLayout<YLayoutBottom>();
    AddButton(*tree_, files, "export", "Export", "export",
              "<name><img icon=export> Export button</name> lets you export the selected folder with all its presets "
              "and subfolders into a file.",
              &YPresetWindow::ExportFolder);
    AddButton(*tree_, files, "import", "Import", "import",
              "<name><img icon=import> Import button</name> lets you import a file containing presets and folders "
              "into the selected folder.",
              &YPresetWindow::ImportFile);
    // These two buttons exist only with the word list, as do the random name, random rename and
    // sort buttons of the list.
    if (wordList_)
    {
        AddButton(*tree_, files, "importall", "Import all", "import",
                  "<name><img icon=import> Import all button</name> lets you import all files from specified "
                  "directory and add them to selected folder.",
                  &YPresetWindow::ImportDirectory);
        AddButton(*tree_, files, "importall", "Authors", "analyse",
                  "<name><img icon=analyse> Authors</name> displays report of authors creating the presets.",
                  &YPresetWindow::ShowAuthorsReport);
    }
    AddButton(*tree_, folders, "add", "Add", "add",
              "<name><img icon=add> Add button</name> creates a new folder in the tree", &YPresetWindow::NewFolder);
    // The references of this and the next button are kept because UpdateContents switches them off
    // while the root is shown, which is no folder that could be renamed or deleted.
    folderRename_ = &AddButton(*tree_, folders, "rename", "Rename", "pencil",
                               "<name><img icon=rename> Rename button</name> lets you rename selected folder.",
                               &YPresetWindow::RenameFolder);
    folderDelete_ = &AddButton(*tree_, folders, "delete", "Delete", "delete",
                               "<name><img icon=delete> Delete button</name> deletes the folder including all presets "
                               "and subfolders in it.",
                               &YPresetWindow::DeleteFolder);
}

void YPresetWindow::BuildListButtons()
{
    YLayoutBottom& row = list_->MakeLayout<YLayoutBottom>();
    load_ = &AddButton(*list_, row, "load", "Load", "load",
                       "<name><img icon=load> Load button</name> loads specified preset. You can also double-click "
                       "the preset in the list.",
                       &YPresetWindow::LoadSelectedPreset);
    AddButton(*list_, row, "add", "Add", "add",
              "<name><img icon=add> Add button</name> creates a new preset using current settings.",
              &YPresetWindow::AddPreset);
    if (wordList_)
        AddButton(*list_, row, "add", nullptr, "add",
                  "<name><img icon=add> Add button</name> saves a new preset with random name.",
                  &YPresetWindow::AddPresetWithRandomName);
    if (wordList_ && namedPresets_)
        AddButton(*list_, row, "randomrename", "Random", "pencil",
                  "<name><img icon=pencil> Random rename button</name> changes the name of the preset to a random "
                  "name.",
                  &YPresetWindow::RandomRenamePreset);
    // Without named presets the pointer is not set here, which is why UpdateContents tests each
    // button before it enables it.
    if (namedPresets_)
        presetRename_ = &AddButton(*list_, row, "rename", "Rename", "pencil",
                                   "<name><img icon=pencil> Rename button</name> lets you rename the selected preset.",
                                   &YPresetWindow::RenamePreset);
    replace_ = &AddButton(*list_, row, "replace", "Replace", "replace",
                          "<name><img icon=replace> Replace button</name> replaces the selected preset by current "
                          "settings.",
                          &YPresetWindow::ReplacePreset);
    presetDelete_ = &AddButton(*list_, row, "delete", "Delete", "delete",
                               "<name><img icon=delete> Delete button</name> deletes the specified preset.",
                               &YPresetWindow::DeletePreset);
    if (wordList_ && namedPresets_)
        sort_ = &AddButton(*list_, row, "sort", "Sort", "rotate",
                           "<name><img icon=rotate> Sort button</name> sorts the presets by name. Note that this "
                           "change is permanent.",
                           &YPresetWindow::SortPresets);
}

void YPresetWindow::BuildSearchAndInformation()
{
    YContainer& searchRow = searchRow_.Make(*this, "SearchRow");
    MakeLayout<YLayoutBottom>().Add(searchRow);
    YLayoutLeft& row = searchRow.MakeLayout<YLayoutLeft>();
    search_.Make(searchRow, "Search", YString(), false);
    YLabel& label = searchRow.Make<YLabel>("SearchLabel", YContent::FromText(YTranslate("Search")));
    row.Add(label);
    row.Add(*search_);
    // Only the vertical border is replaced; the horizontal one keeps the value the edit was made
    // with.
    search_->SetLayoutBorder(YPoint{search_->GetLayoutBorder().x, kSearchBorder});
    search_->GetChangeEvent().AddHandler(this, &YPresetWindow::OnSearchChanged);

    info_.Make(*this, "info", YString(), false);
    MakeLayout<YLayoutBottom>().Add(*info_);
    info_->SetCaption(YTranslate("Preset information"), YCaptionType::Small);
    info_->EditFlags().collapsable = true;
    info_->SetCollapsed(true);
    // The text is only shown here: ShowPresetInfo sets it from the selected preset, and changes go
    // through the Edit button, so typing cannot make the field differ from the store.
    info_->SetReadOnly(true);
    info_->SetMinimalClientSize(YSize{0, kInformationHeight});
    info_->SetHelp(YTranslate(kInformationHelp));
    AddCaptionButton(*info_, "Edit", "Edit", "pencil", nullptr, nullptr,
                     [](YPresetWindow& window) { window.EditPresetInformation(); });
}

YCaptionButton& YPresetWindow::AddCaptionButton(YControl& holder, const char* identifier, const char* caption,
                                                const char* icon, const char* help, uint8_t* switchState,
                                                CaptionCommand command)
{
    // An icon index of -1 stands for no icon. A non-null switchState makes the button a switch on
    // that byte, which must therefore live as long as the button does.
    auto button = std::make_unique<YCaptionButton>(identifier, icon ? ParseStdIconName(icon) : -1,
                                                   switchState != nullptr, switchState);
    if (caption)
        button->caption = caption;
    if (help)
        button->toolTip = YTranslate(help);
    // The command is captured by value, since the parameter is gone when the click comes. Running
    // it through RunShowingFailures lets commands simply throw, for example when a save fails.
    button->clickEvent.AddHandler(this, [this, command](const CaptionClick&)
                                  { RunShowingFailures(this, [this, command] { command(*this); }); });
    // Taken before the move, after which the unique pointer is null. The holder owns the button
    // from then on, so the reference is good only as long as the holder keeps it.
    YCaptionButton& added = *button;
    holder.AddCaptionButton(std::move(button));
    return added;
}

YButton& YPresetWindow::AddButton(YControl& holder, YLayout& row, const char* identifier, const char* caption,
                                  const char* icon, const char* help, Command command)
{
    // A null caption gives a label with the icon alone, as the button that adds a preset with a
    // random name uses it.
    YButton& button = holder.Make<YButton>(identifier, MakeIconLabel(icon, caption ? YTranslate(caption) : YString()));
    // Left out of the tab order, so that the Tab key does not have to pass through the whole row
    // of buttons.
    button.EditFlags().tabStop = false;
    button.SetHelp(YTranslate(help));
    button.GetPressEvent().AddHandler(this, [this, command](const YOnClickParams&)
                                      { RunShowingFailures(this, [this, command] { (this->*command)(); }); });
    row.Add(button);
    return button;
}

// This and the handlers below are where events enter the window: each runs its work through
// RunShowingFailures, so the methods they call may throw without handling it themselves.
void YPresetWindow::OnTreeSelection(const YOnNotifyParams&)
{
    RunShowingFailures(this, [&] { UpdateContents(); });
}

void YPresetWindow::OnPresetSelected(const YOnNotifyParams&)
{
    RunShowingFailures(this, [&] { ShowPresetInfo(); });
}

void YPresetWindow::OnSearchChanged(const YOnNotifyParams&)
{
    RunShowingFailures(this, [&] { UpdateContents(); });
}

void YPresetWindow::OnListDoubleClick(const YOnClickParams&)
{
    RunShowingFailures(this, [&] { LoadSelectedPreset(); });
}

void YPresetWindow::OnListEnter(const YOnNotifyParams&)
{
    RunShowingFailures(this, [&] { LoadSelectedPreset(); });
}

void YPresetWindow::OnItemMoved(const YOnItemParams<YVector2DT<int32_t>>& params)
{
    RunShowingFailures(this, [&] { MovePreset(params.item.x, params.item.y); });
}

YPresetTree* YPresetWindow::SelectedFolder() const
{
    // Null while the constructor has not made the tree yet, and also when the tree has no current
    // item.
    return tree_ ? tree_->GetCurrentItem() : nullptr;
}

YXMLItem* YPresetWindow::SelectedPreset() const
{
    return list_ ? list_->GetSelectedPreset() : nullptr;
}

// Brings the list, the captions and the buttons in line with the current folder, the search text
// and the switches. Callers change one of these and then call it, often after a silent selection
// that raises no event of its own.
void YPresetWindow::UpdateContents()
{
    if (!list_)
        return;
    Invalidate();
    // Remembered by number because the fill replaces the rows; it is selected again below. After a
    // change of folder the same number therefore stands for another preset.
    const int32_t row = list_->GetCurrentIndex();
    shown_ = tree_->GetCurrentItem();
    // Without a current item the root takes its place, set silently so that the selection handler
    // does not call back into this method.
    if (!shown_)
    {
        shown_ = tree_->GetRoot();
        tree_->SetCurrentItem(shown_, false);
    }
    YPresetListChoice choice;
    choice.namedPresets = namedPresets_;
    choice.favouritesOnly = favouritesOnly_ != 0;
    if (search_)
        choice.filter = search_->GetText();
    // Starts at the root and not at the shown folder, because the filter changes the counts of the
    // whole tree.
    UpdateFolderCaptions(*tree_->GetRoot(), choice.filter);
    const bool isRoot = shown_ == tree_->GetRoot();
    // With auto-open on, a folder below the root lists its subfolders' presets too, while the root
    // lists just its own. A search text goes deep everywhere: "bass" typed at the root searches
    // the whole store.
    choice.deep = (autoOpen_ != 0 && !isRoot) || !choice.filter.IsEmpty();
    // Rows that come from several folders have no common order that a move could change. A folder
    // without subfolders stays movable even in a deep listing, as its rows share one parent.
    reorderBlocked_ = choice.deep && HasFolderChild(*shown_->element);
    const int32_t renamed = FillPresetList(*list_, *shown_->element, choice,
                                           [this](YXMLItem& preset, YContent& caption)
                                           { return owner_.NamePreset(preset, caption, this); });
    // Filling can change the store itself, since presets may be renamed on the way; it is saved
    // only when that happened, so that plain browsing writes nothing.
    if (renamed > 0)
        manager_.SavePresetStore();
    list_->SetSelection(row, false);
    list_->SetItemMovable(!reorderBlocked_);
    list_->Repaint();

    const bool subFolder = !isRoot;
    const bool rows = list_->GetCount() > 0;
    for (YButton* button : {folderRename_, folderDelete_})
        if (button)
            button->SetEnabled(subFolder);
    // These depend on there being rows, not on one being selected, so their commands must still
    // cope with no selection, as LoadSelectedPreset does.
    for (YButton* button : {load_, presetRename_, replace_, presetDelete_})
        if (button)
            button->SetEnabled(rows);
    if (sort_)
        sort_->SetEnabled(rows && !reorderBlocked_);
    // The selection above was set silently and raised no event, so the information is refreshed by
    // hand.
    ShowPresetInfo();
}

void YPresetWindow::ShowPresetInfo()
{
    YString info;
    // When the list has no information to give, the field keeps its text. info_ is unset for
    // stores without named presets and until the constructor has built it.
    if (info_ && list_->GetSelectedPresetInfo(info))
        info_->SetText(info);
}

void YPresetWindow::SelectPreset(YXMLItem& preset)
{
    YXMLItem* folder = &preset;
    // Climbs to the nearest folder element. For a preset directly in the store it ends at the
    // topmost element, the one without a parent, which is the element of the tree's root node.
    while (folder->GetParent() && !YPresetStore::IsFolder(*folder))
        folder = folder->GetParent();
    if (YPresetTree* node = FindFolderNode(*tree_->GetRoot(), folder))
    {
        tree_->SetCurrentItem(node, false);
        tree_->EnsureVisible(node);
    }
    // The list must be filled for the new folder before a row is selected, because the row counts
    // in that folder. The tree selection above is silent, so this is the one refill.
    UpdateContents();
    list_->SetSelection(PresetRow(*folder, preset), false);
    ShowPresetInfo();
}

void YPresetWindow::SetCurrentPreset(YXMLItem& preset)
{
    manager_.MakeCurrent(preset);
    manager_.UpdatePresetsButtonCaption();
}

void YPresetWindow::LoadSelectedPreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    // Applied before it is made current: if applying throws, the manager keeps its former current
    // preset and the button its caption.
    owner_.ApplyPreset(*preset, this);
    SetCurrentPreset(*preset);
}

void YPresetWindow::SelectAndLoad(int32_t row)
{
    // Notifies, unlike the selections made while filling, so the information field follows the new
    // row before the preset is loaded.
    list_->SetSelection(row, true);
    LoadSelectedPreset();
}

void YPresetWindow::LoadRandomListedPreset()
{
    const int32_t count = list_->GetCount();
    // The test keeps an empty list from asking for a random index out of none.
    if (count > 0)
        SelectAndLoad(YPresetManagerBase::ChooseRandomIndex(count));
}

void YPresetWindow::LoadPreviousPreset()
{
    const int32_t count = list_->GetCount();
    // The count is added first because % of a negative number is not positive in C++. With 5 rows,
    // row 0 gives (5 + 0 - 1) % 5 = 4, the last row, and row 3 gives 7 % 5 = 2.
    if (count > 0)
        SelectAndLoad((count + list_->GetCurrentIndex() - 1) % count);
}

void YPresetWindow::LoadNextPreset()
{
    const int32_t count = list_->GetCount();
    // Wraps at the end: with 5 rows, row 4 gives 5 % 5 = 0. The count test also keeps the
    // remainder from dividing by zero.
    if (count > 0)
        SelectAndLoad((list_->GetCurrentIndex() + 1) % count);
}

void YPresetWindow::RebuildTree()
{
    // Both bare pointers are dropped around the rebuild: the preset's element may have gone with
    // the change of the store, and shown_ names a node of the old tree. UpdateContents then picks
    // the folder from the new tree.
    pendingPreset_ = nullptr;
    RebuildPresetTree(*tree_, manager_.GetStoreRoot());
    shown_ = nullptr;
    UpdateContents();
}

void YPresetWindow::MoveSelectedPresetToFolder(YPresetTree& folder)
{
    // The moved preset is a new element.
    pendingPreset_ = nullptr;
    // False means that nothing was moved, and then there is nothing to save.
    if (list_->MoveSelectedPresetTo(*folder.element))
        manager_.SavePresetStore();
}

void YPresetWindow::RefreshAfterDrag()
{
    RunShowingFailures(this,
                       [&]
                       {
                           // The drag made each folder it passed current, but silently, so shown_
                           // still names the folder whose presets the list holds. Selecting it
                           // again undoes the highlight before the list is filled.
                           tree_->SetCurrentItem(shown_, false);
                           UpdateContents();
                       });
}

void YPresetWindow::UpdatePosition()
{
    YWindow::UpdatePosition();
    RunShowingFailures(this, [&] { UpdateContents(); });
}

void YPresetWindow::LoadState(YXMLItem& element)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        // The state is loaded twice, since the list's saved state only fits the rows of the saved
        // folder. The first pass leaves out the list and restores the tree, UpdateContents fills
        // the list for that folder, and the second pass leaves out the tree and restores the list.
        list_->EditFlags().enableSaveState = false;
        YWindow::LoadState(element);
        list_->EditFlags().enableSaveState = true;
        UpdateContents();
        tree_->EditFlags().enableSaveState = false;
        YWindow::LoadState(element);
        tree_->EditFlags().enableSaveState = true;
    }
    if (YXMLItem* pending = pendingPreset_)
    {
        // Cleared before use, so the preset is selected once only: it wins over the folder and row
        // restored just now, while a later LoadState keeps what it restores.
        pendingPreset_ = nullptr;
        SelectPreset(*pending);
    }
}

void ShowPresetWindow(YPresetWindow& window, YControl* parent, bool modal)
{
    const YControl* top = parent ? parent->GetRoot() : nullptr;
    // A window opened from within a modal one is shown modally as well, even when the caller did
    // not ask for it. A null parent has no root to look at, so only the argument decides.
    if (modal || (top && top->Flags().modal))
    {
        window.ShowModalNoWait(parent);
        return;
    }
    // The owner is set before the window is shown, so that it already belongs to its parent when
    // it appears.
    window.SetOwnerWindow(parent);
    window.ShowWindow();
}
