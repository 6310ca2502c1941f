#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/platform/YFileIterator.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YChild.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YWindow.h"
#include "gui/lists/YListEvents.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSplitter.h"
#include "presets/YPresetBrowser.h"
#include "presets/YPresetImportRun.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetTreeControl.h"

class YButton;
class YLayout;
class YPresetManagerBase;
class YPresetOwnerAccess;
class YXMLItem;
struct YPresetTree;

// The window in which the user manages one manager's presets: the folder
// tree of the store at the left with its folder, export and import buttons,
// the presets of the chosen folder at the right with the preset buttons,
// and, when the store names its presets, a search field and the selected
// preset's information. Every change is written to the store file at once.
// Its window identifier is "Presets_" + the manager's name. The tree nodes
// and list rows point into the manager's store, which must not be re-read
// while the window lives. Its questions, boxes and file dialogs show
// without a loop of their own (inside a plug-in the host's keeps turning);
// a command goes on when the user answered, and not at all once the window
// went. GUI thread only.
class YPresetWindow : public YWindow, public YPresetBrowser
{
public:
    // Re-reads the store and builds the window; a folder without "Name"
    // throws "Could not find required attribute ({0}).".
    YPresetWindow(YPresetManagerBase& manager, YPresetOwnerAccess& owner);
    ~YPresetWindow() override;

    // Refills the list, the folder captions and the buttons' states.
    void UpdateContents();
    // Shows the preset's folder and selects its row.
    void SelectPreset(YXMLItem& preset);
    // Loads the selected preset into the owner and makes it current.
    void LoadSelectedPreset();
    void LoadRandomListedPreset();
    void LoadPreviousPreset();
    void LoadNextPreset();
    // Makes the preset the manager's current one and updates its button.
    void SetCurrentPreset(YXMLItem& preset);
    // The selected preset's information in the information field.
    void ShowPresetInfo();
    // Builds the folder tree again from the store (after an import).
    void RebuildTree();

    // The question, box or file dialog open over the window; null when none.
    YNonBlockingDialog* GetOpenDialog() const noexcept { return dialogs_.GetWaiting(); }

    // Folder commands on the selected folder.
    void NewFolder();
    void RenameFolder();
    void DeleteFolder();
    // Export and import of the selected folder.
    void ExportFolder();
    void ImportFile();
    // "Import all": merges the files of a chosen directory in steps behind
    // a progress window with Cancel, then saves what was merged.
    void ImportDirectory();
    // True while an "Import all" runs.
    bool IsImporting() const noexcept { return importRun_ && importRun_->IsRunning(); }
    // The running "Import all", or null.
    YPresetImportRun* GetImportRun() const noexcept { return IsImporting() ? importRun_.get() : nullptr; }
    void ShowAuthorsReport();
    // Preset commands on the selected folder or preset.
    void AddPreset();
    void AddPresetWithRandomName();
    void RandomRenamePreset();
    void RenamePreset();
    void EditPresetInformation();
    void ReplacePreset();
    void DeletePreset();
    void ToggleFavourite();
    void SortPresets();
    // A row of the list was dragged from one place among the folder's own
    // presets to another.
    void MovePreset(int32_t oldRow, int32_t newRow);

    // YPresetBrowser.
    void MoveSelectedPresetToFolder(YPresetTree& folder) override;
    void RefreshAfterDrag() override;

    // Every move or resize refills the list.
    void UpdatePosition() override;
    // Restores everything but the list, refills the list for the restored
    // folder, then restores the list; then selects the manager's current
    // preset when the store has it.
    void LoadState(YXMLItem& element) override;

    bool HasNamedPresets() const noexcept { return namedPresets_; }
    bool IsAutoOpen() const noexcept { return autoOpen_ != 0; }
    bool IsFavouritesOnly() const noexcept { return favouritesOnly_ != 0; }
    YPresetTreeControl& GetTree() const noexcept { return *tree_; }
    YPresetListBox& GetList() const noexcept { return *list_; }
    YPresetTree* GetShownFolder() const noexcept { return shown_; }
    // Null when the presets have no names.
    YEdit* GetSearchField() const noexcept { return search_.Get(); }
    YMultiLineEdit* GetInformationField() const noexcept { return info_.Get(); }
    const YCloseButtonBar& GetCloseBar() const noexcept { return closeBar_; }

private:
    using CaptionClick = YOnItemParams<YCaptionButton*>;
    using Command = void (YPresetWindow::*)();
    using CaptionCommand = void (*)(YPresetWindow&);
    void BuildTree();
    void BuildTreeButtons();
    void BuildList();
    void BuildListButtons();
    void BuildSearchAndInformation();
    YButton& AddButton(YControl& holder, YLayout& row, const char* identifier, const char* caption, const char* icon,
                       const char* help, Command command);
    YCaptionButton& AddCaptionButton(YControl& holder, const char* identifier, const char* caption, const char* icon,
                                     const char* help, uint8_t* switchState, CaptionCommand command);

    // The selected folder's node, the selected preset, or null.
    YPresetTree* SelectedFolder() const;
    YXMLItem* SelectedPreset() const;
    void SelectAndLoad(int32_t row);
    // Saves the store and refreshes the tree and the window.
    void SaveAndRefresh();
    // Asks the Yes/No question over the window; a Yes runs the step (its
    // failure shown in an error box) once given.
    void AskThen(const YString& question, std::function<void()> onYes);
    // Shows the dialog over the window; its answer runs the step (its failure
    // shown in an error box) once given.
    void ShowThen(std::unique_ptr<YControl> dialog, std::function<void(YModalValue answer)> step);
    void ImportChosenFile(const YString& path, const YString& information);
    // Tells the outcome of an "Import all" (unless its window was closed),
    // then saves the store and rebuilds the tree.
    void FinishImport(const YPresetImportRun::Outcome& outcome);
    // Asks for a folder name (again while it is empty); OK runs the step.
    void PromptFolderName(const char* prompt, const YString& name, std::function<void(const YString& name)> step);
    void AddFolder(YPresetTree& folder, const YString& name);
    // Stores the owner's settings as a new preset of the selected folder with
    // the name (and the information, when given) and closes the window; the
    // preset is dropped when the owner declines.
    void AddPresetNamed(const YString& name, const YString* info);
    // Asks for the new preset's name and information without waiting (again
    // while the name is empty); OK adds the preset, Cancel adds nothing.
    void PromptNewPresetName(const YString& name, const YString& info);

    void OnTreeSelection(const YOnNotifyParams& params);
    void OnPresetSelected(const YOnNotifyParams& params);
    void OnSearchChanged(const YOnNotifyParams& params);
    void OnListDoubleClick(const YOnClickParams& params);
    void OnListEnter(const YOnNotifyParams& params);
    void OnItemMoved(const YOnItemParams<YVector2DT<int32_t>>& params);

    YPresetManagerBase& manager_;
    YPresetOwnerAccess& owner_;
    bool namedPresets_ = false;
    bool wordList_ = false;
    bool reorderBlocked_ = false;
    uint8_t autoOpen_ = 0;         // the Auto-open switch
    uint8_t favouritesOnly_ = 0;   // the Show favourite switch
    YPresetTree* shown_ = nullptr; // a node of the tree
    // Buttons whose state follows the contents; null when not made.
    YButton* folderRename_ = nullptr;
    YButton* folderDelete_ = nullptr;
    YButton* load_ = nullptr;
    YButton* presetRename_ = nullptr;
    YButton* replace_ = nullptr;
    YButton* presetDelete_ = nullptr;
    YButton* sort_ = nullptr;
    YCloseButtonBar closeBar_;
    // The manager's current preset, selected once the saved state is
    // applied; forgotten when a command may have deleted it.
    YXMLItem* pendingPreset_ = nullptr;
    YFileTypeList presetFileTypes_;               // the file dialogs', which keep a pointer
    YOpenDialogs dialogs_;                        // closed unanswered when the window goes
    std::unique_ptr<YPresetImportRun> importRun_; // the latest "Import all"
    // After the switches, nodes and dialogs their handlers and buttons use,
    // so they die first.
    YChild<YSplitter> splitter_;
    YChild<YPresetTreeControl> tree_;
    YChild<YPresetListBox> list_;
    YChild<YContainer> searchRow_; // named presets only
    YChild<YEdit> search_;         // named presets only
    YChild<YMultiLineEdit> info_;  // named presets only
};

// Shows a new preset window: as a non-blocking modal window over the parent
// when asked or when the parent's window is itself modal, else as a window
// owned by the parent's window.
void ShowPresetWindow(YPresetWindow& window, YControl* parent, bool modal);
