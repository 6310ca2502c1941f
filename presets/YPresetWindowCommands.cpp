// The preset window's folder, preset, export and import commands: each asks
// the user what it needs, changes the store, saves it and refreshes. The
// questions and dialogs show without waiting; what follows an answer runs
// when it comes, on what is selected then.
#include "presets/YPresetWindow.h"

#include <memory>

#include "framework/core/YCharFilter.h"
#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YFileIterator.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/lists/YDirectoryDialog.h"
#include "gui/lists/YFileDialog.h"
#include "gui/lists/YFileSelector.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "presets/YPresetDirectoryImport.h"
#include "presets/YPresetFolderCommands.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetNameSet.h"
#include "presets/YPresetOwnerAccess.h"
#include "presets/YPresetTree.h"
#include "presets/YPresetTreeControl.h"
#include "presets/YPresetWordList.h"

namespace
{
// Shared by the export and the import dialog, in spite of its text.
constexpr const char* kFileDialogName = "ExportPresets";
constexpr const char* kDirectoryDialogName = "ImportAllFiles";
constexpr const char* kRootPath = "/";
constexpr int32_t kImportInformationHeight = 100;

// Fills the given list once and leaves it alone on later calls, so a second export or import does
// not add the type again. The callers pass the window's member list rather than a local one,
// because the file dialogs keep a pointer to it and are still open after the command has returned.
void MakePresetFileTypes(YFileTypeList& types)
{
    if (types.Count() > 0)
        return;
    auto type = std::make_unique<YFileType>();
    type->name = YTranslate("Preset files");
    type->extensions.Add(YPresetFolderCommands::kExportExtension);
    types.Add(std::move(type));
}

// The prompt is translated here, so callers pass the untranslated text, while the initial text is
// used as given. The kind must match what the caller does next: callers that go on to use
// GetSecondEditor() ask for SingleLineAndMultiLine.
std::unique_ptr<YEditTextDialog> MakePrompt(YControl& window, const char* prompt, const YString& text,
                                            YEditTextDialog::Kind kind)
{
    return std::make_unique<YEditTextDialog>(&window, YContent::FromText(YTranslate(prompt)), text, true, YString(),
                                             &YCharFilter::All(), false, kind);
}

// "...selected preset '{0}' ?" with the name when the presets are named.
YString PresetQuestion(bool named, const char* withName, const char* withoutName, const YXMLItem& preset)
{
    if (!named)
        return YTranslate(withoutName);
    // The text is translated before the name is put in, so a translation must keep the {0}. A
    // preset without a name attribute gives an empty name, and the question then ends in '' ?.
    return YFormat(YTranslate(withName), preset.GetAttributeWithDefault(YPresetStore::kPresetName, YString()));
}
} // namespace

// Returns at once; the step is moved into the callback and runs only when a Yes arrives. The user
// may have selected something else by then, so the steps passed in compare the selection again
// before they change the store. The captured window pointer stays good because dialogs_ belongs to
// the window and closes its dialogs unanswered when the window goes.
void YPresetWindow::AskThen(const YString& question, std::function<void()> onYes)
{
    dialogs_.Add(AskQuestionNoWait(YContent::FromText(question), this, true, YString(),
                                   [this, onYes = std::move(onYes)](bool yes)
                                   {
                                       if (yes)
                                           RunShowingFailures(this, onYes);
                                   }));
}

// Unlike AskThen, this runs the step for whatever answer comes, Cancel included, so each step has
// to test for Ok itself. The dialog is moved into its non-blocking wrapper, which is why callers
// take references to it, or to its editors, before they hand it over.
void YPresetWindow::ShowThen(std::unique_ptr<YControl> dialog, std::function<void(YModalValue answer)> step)
{
    dialogs_.Add(std::make_unique<YNonBlockingDialog>(std::move(dialog), this,
                                                      [this, step = std::move(step)](YModalValue answer)
                                                      { RunShowingFailures(this, [&] { step(answer); }); }));
}

// Each round shows a new dialog: an empty name calls this method again with a copy of the step,
// until a name is typed or the prompt is cancelled. The prompt is kept as a bare pointer across
// the rounds, so it must outlive them; the callers pass string literals.
void YPresetWindow::PromptFolderName(const char* prompt, const YString& name,
                                     std::function<void(const YString& name)> step)
{
    std::unique_ptr<YEditTextDialog> dialog = MakePrompt(*this, prompt, name, YEditTextDialog::Kind::SingleLine);
    const YEditTextDialog& asked = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, prompt, &asked, step = std::move(step)](YModalValue answer)
             {
                 if (answer != YModalValue::Ok)
                     return;
                 const YString typed = asked.GetEditor().GetText();
                 // Asked again while empty: presets of a folder without a name
                 // would have keys that begin like an index.
                 if (typed.IsEmpty())
                     PromptFolderName(prompt, typed, step);
                 else
                     step(typed);
             });
}

// For changes that leave the folder nodes in place: the tree is repainted but not rebuilt, so node
// pointers captured by an open question stay good. Commands that add or remove elements behind the
// nodes' backs call RebuildTree instead.
void YPresetWindow::SaveAndRefresh()
{
    manager_.SavePresetStore();
    tree_->Repaint();
    UpdateContents();
}

void YPresetWindow::NewFolder()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    PromptFolderName("Enter name of the new folder", YTranslate("New folder "),
                     [this, folder](const YString& name)
                     {
                         // The captured node is only compared here, not read. If another folder
                         // was chosen while the prompt was open, the typed name is dropped and
                         // nothing is added.
                         if (SelectedFolder() == folder)
                             AddFolder(*folder, name);
                     });
}

// Makes the folder twice: as an element in the store and as a node in the tree that points to that
// element. Both are needed, as the tree is not read again from the store here.
void YPresetWindow::AddFolder(YPresetTree& folder, const YString& name)
{
    YXMLItem& element = YPresetFolderCommands::AddFolder(*folder.element, name);
    auto node = std::make_unique<YPresetTree>();
    node->name = name;
    node->element = &element;
    // The tree takes over the node, so only the returned pointer may be used from here on.
    YPresetTree* added = folder.AddChild(std::move(node));
    manager_.SavePresetStore();
    // The new folder becomes the selected one, so the next folder or preset command acts on it.
    tree_->SetCurrentItem(added, false);
    tree_->UpdateScrollState();
    tree_->Repaint();
    UpdateContents();
}

void YPresetWindow::RenameFolder()
{
    YPresetTree* folder = SelectedFolder();
    // A node without a parent is the root of the tree, which cannot be renamed.
    if (!folder || !folder->parent)
        return;
    PromptFolderName("Enter new name of the folder", folder->name,
                     [this, folder](const YString& name)
                     {
                         if (SelectedFolder() != folder)
                             return;
                         // The name lives in two places, the store element and the node's own
                         // copy. Changing only the element would leave the old name in the tree
                         // until it is rebuilt, and changing only the node would lose the new name
                         // on the next read of the store.
                         YPresetFolderCommands::RenameFolder(*folder->element, name);
                         folder->name = name;
                         SaveAndRefresh();
                     });
}

void YPresetWindow::DeleteFolder()
{
    YPresetTree* folder = SelectedFolder();
    // The root cannot be deleted; this also guarantees that the step below has a parent to fall
    // back to.
    if (!folder || !folder->parent)
        return;
    const YString question = YFormat(
        YTranslate("Are you sure you want to delete selected folder '{0}' including all presets and subfolders?"),
        folder->name);
    AskThen(question,
            [this, folder]
            {
                if (SelectedFolder() != folder)
                    return;
                // Read now, because the node is gone after DeleteItem and the parent is still
                // needed for the selection.
                YPresetTree* parent = folder->parent;
                // The pending preset may lie in this folder or in one below it, and would then
                // point to a deleted element.
                pendingPreset_ = nullptr;
                // The element is deleted while the node that leads to it still exists. Then shown_
                // is moved to the parent before the node goes, so that it does not point to a
                // removed node when the contents are refreshed.
                YPresetFolderCommands::DeleteFolder(*folder->element);
                shown_ = parent;
                tree_->DeleteItem(folder, false);
                manager_.SavePresetStore();
                tree_->SetCurrentItem(parent, false);
                tree_->UpdateScrollState();
                tree_->Repaint();
                UpdateContents();
            });
}

void YPresetWindow::ExportFolder()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    MakePresetFileTypes(presetFileTypes_);
    // The second argument is what sets the two file dialogs apart: true here for export, false in
    // ImportFile.
    auto dialog = std::make_unique<YFileDialog>(kFileDialogName, true, YTranslate("Export preset directory"),
                                                &presetFileTypes_, kRootPath, YFileSelectorFlag::Browser);
    const YFileDialog& chosen = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, folder, &chosen](YModalValue answer)
             {
                 // An Ok without a file name counts as a cancel, and so does a change of folder
                 // while the dialog was open. Exporting does not alter the store, so nothing is
                 // saved or refreshed afterwards.
                 if (answer != YModalValue::Ok || chosen.GetFileName().IsEmpty() || SelectedFolder() != folder)
                     return;
                 YPresetFolderCommands::ExportFolder(*folder->element, chosen.GetFilePath());
             });
}

void YPresetWindow::ImportFile()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    MakePresetFileTypes(presetFileTypes_);
    auto dialog = std::make_unique<YFileDialog>(kFileDialogName, false, YTranslate("Import preset directory"),
                                                &presetFileTypes_, kRootPath, YFileSelectorFlag::Browser);
    // The field is made in the dialog's own panel and lives as long as the dialog, so the step
    // below can still read its text when the answer comes.
    YMultiLineEdit& info = dialog->GetCustomPanel().Make<YMultiLineEdit>("Info", YString(), false);
    info.SetMinimalClientSize(YSize{0, kImportInformationHeight});
    info.SetCaption("Add text to information", YCaptionType::Small);
    info.EditFlags().collapsable = true;
    dialog->GetCustomPanel().SetClientControl(&info);
    const YFileDialog& chosen = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, &chosen, &info](YModalValue answer)
             {
                 // No folder is compared here, unlike in the other commands: ImportChosenFile
                 // looks up the selected folder itself once its own question is answered, and the
                 // import goes into the one selected at that moment.
                 if (answer == YModalValue::Ok && !chosen.GetFileName().IsEmpty())
                     ImportChosenFile(chosen.GetFilePath(), info.GetText());
             });
}

// The file is loaded before the question is shown, so a failure thrown while loading ends the
// import before anything is asked or changed. The store is touched only in the answer's step.
void YPresetWindow::ImportChosenFile(const YString& path, const YString& information)
{
    // The document has to outlive this call, since the answer comes after it has returned. Sharing
    // it through a pointer also lets the callback be copied without copying the document.
    auto document = std::make_shared<YXMLItem>();
    YPresetFolderCommands::LoadPresetFile(path, *document);
    YString question = YTranslate("Do you want to replace contents of the selected folder?");
    question.Append("\n\n");
    question.Append(YTranslate("If you select YES, all presets and folders will be destroyed and the imported data "
                               "will be used instead. If you choose NO, the new presets and folders will be added, "
                               "but existing presets will remain there."));
    dialogs_.Add(ShowQuestionBoxNoWait(
        YContent::FromText(question), this, YQuestionDefault::Cancel, YString(),
        [this, document, information](YModalValue answer)
        {
            // This box does not go through AskThen or ShowThen, because it has three outcomes, so
            // the step must guard itself against failures.
            RunShowingFailures(this,
                               [&]
                               {
                                   // Yes replaces the folder's contents and No adds to them.
                                   // Another answer, or no selected folder, leaves the store as it
                                   // was and drops the loaded document.
                                   YPresetTree* folder = SelectedFolder();
                                   if (!folder || (answer != YModalValue::Yes && answer != YModalValue::No))
                                       return;
                                   const auto choice = answer == YModalValue::Yes
                                                           ? YPresetFolderCommands::ImportChoice::Replace
                                                           : YPresetFolderCommands::ImportChoice::Add;
                                   YPresetFolderCommands::PrependInformation(*document, information);
                                   const int32_t count =
                                       YPresetFolderCommands::ImportDocument(*folder->element, *document, choice);
                                   // The box does not wait, so saving and rebuilding follow at
                                   // once and not when the user closes it.
                                   dialogs_.Add(ShowInformationBoxNoWait(
                                       YContent::FromText(YPresetFolderCommands::ImportResultMessage(choice, count)),
                                       this, YString()));
                                   manager_.SavePresetStore();
                                   // A rebuild and not just a repaint: the import brings in
                                   // elements that have no nodes yet, and a replace removes
                                   // elements that existing nodes point to.
                                   RebuildTree();
                               });
        }));
}

void YPresetWindow::ImportDirectory()
{
    YPresetTree* folder = SelectedFolder();
    // Only one run at a time, since importRun_ holds a single one.
    if (!folder || IsImporting())
        return;
    auto dialog = std::make_unique<YDirectoryDialog>(kDirectoryDialogName,
                                                     YTranslate("Import all files from a directory"), kRootPath, true);
    const YDirectoryDialog& chosen = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, folder, &chosen](YModalValue answer)
             {
                 // Checked again because a run may have started while the dialog was open.
                 // Assigning to importRun_ destroys the run it held, which must therefore have
                 // ended.
                 if (answer == YModalValue::Ok && SelectedFolder() == folder && !IsImporting())
                 {
                     // The files are merged in steps of the loop; the end saves.
                     importRun_ = std::make_unique<YPresetImportRun>(
                         std::make_unique<YPresetDirectoryImport>(*folder->element, chosen.GetChosenPath()), *this,
                         [this](const YPresetImportRun::Outcome& outcome) { FinishImport(outcome); });
                     // A started run is saved and shown by FinishImport when it ends. The two
                     // calls below are for answers that start no run.
                     return;
                 }
                 manager_.SavePresetStore();
                 RebuildTree();
             });
}

// Called by the run when it ends, not by a dialog's answer, so it guards itself against failures.
void YPresetWindow::FinishImport(const YPresetImportRun::Outcome& outcome)
{
    RunShowingFailures(
        this,
        [&]
        {
            // Nothing to tell once the host closed the window.
            if (outcome.ending != YPresetImportRun::Ending::WindowHidden)
            {
                // Up to three boxes are added, one for each thing there is to tell. With no
                // general failure, some failed files and 12 presets added, the user gets one error
                // box for the files and one information box for the 12.
                if (!outcome.failure.IsEmpty())
                    dialogs_.Add(ShowErrorBoxNoWait(YContent::FromText(outcome.failure), this));
                if (!outcome.failedFiles.IsEmpty())
                    dialogs_.Add(ShowErrorBoxNoWait(YContent::FromText(outcome.failedFiles), this));
                dialogs_.Add(ShowInformationBoxNoWait(YContent::FromText(YPresetFolderCommands::ImportResultMessage(
                                                          YPresetFolderCommands::ImportChoice::Add, outcome.added)),
                                                      this, YString()));
            }
            // Done for each ending, a hidden window included, because files merged before the run
            // stopped are already in the store in memory and need saving and nodes.
            manager_.SavePresetStore();
            RebuildTree();
        });
}

void YPresetWindow::ShowAuthorsReport()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    const YString report = YPresetFolderCommands::MakeAuthorsReport(*folder->element);
    // The report goes to the clipboard as well as into the box, replacing what the clipboard held.
    // The store is only read, so there is nothing to save.
    CopyTextToClipboard(report);
    dialogs_.Add(ShowInformationBoxNoWait(YContent::FromText(report), this, YString()));
}

// Adds an empty preset element first, because the owner writes its settings into it, and takes it
// out again if that fails or is declined. On those two paths the store is not saved and the window
// stays open; only a stored preset is named, saved, made current and followed by closing the
// window.
void YPresetWindow::AddPresetNamed(const YString& name, const YString* info)
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    YXMLItem& preset = *folder->element->AddSubItem(YPresetStore::kPresetElement);
    bool stored = false;
    try
    {
        // The name is known already: the owner stores without asking.
        stored = owner_.StorePreset(preset, list_->GetCount(), this, true);
    }
    catch (...)
    {
        // The half-made element must go before the exception travels on, or the next save would
        // write it to the file.
        preset.Delete();
        throw;
    }
    if (!stored)
    {
        preset.Delete();
        return;
    }
    preset.SetAttribute(YPresetStore::kPresetName, name);
    // A null pointer means that no information was asked for, and the attribute is then not set at
    // all. An empty text still sets it.
    if (info)
        preset.SetAttribute(YPresetStore::kPresetInfo, *info);
    // Needs the name attribute in place, and must come before the save so that the file gets the
    // final name.
    YPresetNameSet::GiveUniqueName(preset);
    manager_.SavePresetStore();
    SetCurrentPreset(preset);
    CloseWindow(YModalValue::Cancel);
}

// Calls itself again while the name is empty, handing on the information typed so far so that the
// user does not lose it. The dialog is built directly and not with MakePrompt, which passes an
// empty text where this one needs the caption of the second field.
void YPresetWindow::PromptNewPresetName(const YString& name, const YString& info)
{
    auto dialog = std::make_unique<YEditTextDialog>(
        this, YContent::FromText(YTranslate("Enter name of the new preset")), name, true, YTranslate("Information"),
        &YCharFilter::All(), false, YEditTextDialog::Kind::SingleLineAndMultiLine);
    dialog->GetSecondEditor()->SetText(info);
    const YEditTextDialog& asked = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, &asked](YModalValue answer)
             {
                 if (answer != YModalValue::Ok)
                     return;
                 const YString typed = asked.GetEditor().GetText();
                 const YString typedInfo = asked.GetSecondEditor()->GetText();
                 if (typed.IsEmpty())
                     PromptNewPresetName(typed, typedInfo);
                 else
                     AddPresetNamed(typed, &typedInfo);
             });
}

void YPresetWindow::AddPreset()
{
    if (!SelectedFolder())
        return;
    // Only a suggestion, taken from the number of rows listed: with 4 rows it is "Preset 5". The
    // name may already be in use, which AddPresetNamed settles later. The count is widened before
    // 1 is added, so the sum cannot overflow.
    YString name = YTranslate("Preset ");
    name.Append(YString::FromInteger(int64_t(list_->GetCount()) + 1));
    PromptNewPresetName(name, YString());
}

// Asks nothing and passes null for the information. It needs no folder check of its own, as
// AddPresetNamed returns early when none is selected.
void YPresetWindow::AddPresetWithRandomName()
{
    // Drawn first, so that a missing word list leaves no half-made preset.
    AddPresetNamed(YPresetWordList::MakeRandomPresetName(), nullptr);
}

void YPresetWindow::RandomRenamePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    // The new name is drawn before the attribute is set, so a failure in drawing it leaves the old
    // name. The preset's information is not touched.
    preset->SetAttribute(YPresetStore::kPresetName, YPresetWordList::MakeRandomPresetName());
    SaveAndRefresh();
}

void YPresetWindow::RenamePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    std::unique_ptr<YEditTextDialog> dialog =
        MakePrompt(*this, "Rename preset", preset->GetAttributeWithDefault(YPresetStore::kPresetName, YString()),
                   YEditTextDialog::Kind::SingleLineAndMultiLine);
    // MakePrompt gives the second field no caption, so it is set here.
    dialog->GetSecondEditor()->SetCaption(YTranslate("Information"), YCaptionType::Small);
    dialog->GetSecondEditor()->SetText(preset->GetAttributeWithDefault(YPresetStore::kPresetInfo, YString()));
    const YEditTextDialog& asked = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, preset, &asked](YModalValue answer)
             {
                 // The pointer is compared before it is used: when another preset was selected, or
                 // this one is no longer the selected one for some other reason, the typed texts
                 // are dropped.
                 if (answer != YModalValue::Ok || SelectedPreset() != preset)
                     return;
                 YPresetFolderCommands::RenamePreset(*preset, asked.GetEditor().GetText(),
                                                     asked.GetSecondEditor()->GetText());
                 SaveAndRefresh();
             });
}

void YPresetWindow::EditPresetInformation()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    std::unique_ptr<YEditTextDialog> dialog = MakePrompt(
        *this, "Edit preset information", preset->GetAttributeWithDefault(YPresetStore::kPresetInfo, YString()),
        YEditTextDialog::Kind::MultiLine);
    const YEditTextDialog& asked = *dialog; // kept by its dialog while it answers
    ShowThen(std::move(dialog),
             [this, preset, &asked](YModalValue answer)
             {
                 if (answer != YModalValue::Ok || SelectedPreset() != preset)
                     return;
                 const YString info = asked.GetEditor().GetText();
                 YPresetFolderCommands::SetPresetInformation(*preset, info);
                 SaveAndRefresh();
                 // The field exists only when the presets have names. It is set here directly, so
                 // that it shows the new text without the preset being selected again.
                 if (info_)
                     info_->SetText(info);
             });
}

// Writes into the existing element instead of making a new one, so pointers to the preset, such as
// the one captured by the question, stay good.
void YPresetWindow::ReplacePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    AskThen(PresetQuestion(namedPresets_, "Are you sure you want to replace selected preset '{0}' ?",
                           "Are you sure you want to replace selected preset?", *preset),
            [this, preset]
            {
                if (SelectedPreset() != preset)
                    return;
                YPresetFolderCommands::ClearPresetSettings(*preset);
                owner_.StorePreset(*preset, list_->GetCount(), this, true);
                manager_.SavePresetStore();
                SetCurrentPreset(*preset);
                CloseWindow(YModalValue::Cancel);
            });
}

void YPresetWindow::DeletePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!SelectedFolder() || !preset)
        return;
    AskThen(PresetQuestion(namedPresets_, "Are you sure you want to delete selected preset '{0}' ?",
                           "Are you sure you want to delete selected preset?", *preset),
            [this, preset]
            {
                if (!SelectedFolder() || SelectedPreset() != preset)
                    return;
                // The row must be read while the preset still exists, as it is needed for removing
                // the row after the element has gone.
                const int32_t row = list_->GetCurrentIndex();
                // This may be the very preset that is waiting to be selected, and its pointer
                // would be left pointing to a deleted element.
                pendingPreset_ = nullptr;
                preset->Delete();
                manager_.SavePresetStore();
                // The row still points to the deleted element, so it is removed before the
                // contents are refreshed.
                list_->RemoveItemAt(row);
                UpdateContents();
            });
}

void YPresetWindow::ToggleFavourite()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    YPresetFolderCommands::ToggleFavourite(*preset);
    SaveAndRefresh();
}

// Reorders the presets in the store and not just the rows shown, so the new order is saved and the
// refilled list follows it.
void YPresetWindow::SortPresets()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    YPresetFolderCommands::SortFolder(*folder->element);
    SaveAndRefresh();
}

// The rows count the folder's own presets, not all rows of the list. The contents are refreshed
// even when no folder is selected, so the list goes back to showing the store's order after a drag
// that changed nothing. The tree needs no repaint, since no folder changes.
void YPresetWindow::MovePreset(int32_t oldRow, int32_t newRow)
{
    if (YPresetTree* folder = SelectedFolder())
    {
        YPresetFolderCommands::MovePreset(*folder->element, oldRow, newRow);
        manager_.SavePresetStore();
    }
    UpdateContents();
}
