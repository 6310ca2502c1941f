// The preset window's folder, preset, export and import commands: each asks
// the user what it needs, changes the store, saves it and refreshes.
#include "presets/YPresetWindow.h"

#include <memory>

#include "framework/core/YCharFilter.h"
#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YFileIterator.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/lists/YDirectoryDialog.h"
#include "gui/lists/YFileDialog.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YPanel.h"
#include "presets/YPresetFolderCommands.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetOwnerAccess.h"
#include "presets/YPresetStore.h"
#include "presets/YPresetTree.h"
#include "presets/YPresetTreeControl.h"
#include "presets/YPresetWordList.h"

namespace
{
constexpr const char* kFileDialogName = "ExportPresets";
constexpr const char* kDirectoryDialogName = "ImportAllFiles";
constexpr const char* kRootPath = "/";
constexpr uint16_t kFileDialogFlags = 118;
constexpr int32_t kImportInformationHeight = 100;
constexpr int32_t kDialogOk = int32_t(YModalValue::Ok);
constexpr int32_t kQuestionYes = int32_t(YModalValue::Yes);
constexpr int32_t kQuestionNo = int32_t(YModalValue::No);

YFileTypeList MakePresetFileTypes()
{
    YFileTypeList types;
    auto type = std::make_unique<YFileType>();
    type->name = YTranslate("Preset files");
    type->extensions.Add(YPresetFolderCommands::kExportExtension);
    types.Add(std::move(type));
    return types;
}

bool PromptLine(YControl& window, const char* prompt, YString& text)
{
    return YEditTextDialog::Prompt(YContent::FromText(YTranslate(prompt)), text, true, &window, YString(),
                                   YCharFilter::All(), false);
}

// Asks again while the name is empty: presets of a folder without a name
// would have keys that begin like an index.
bool PromptFolderName(YControl& window, const char* prompt, YString& name)
{
    do
    {
        if (!PromptLine(window, prompt, name))
            return false;
    } while (name.IsEmpty());
    return true;
}

bool Ask(YControl& window, const YString& question)
{
    return AskQuestion(YContent::FromText(question), &window, true, YString());
}

// "...selected preset '{0}' ?" with the name when the presets are named.
YString PresetQuestion(bool named, const char* withName, const char* withoutName, const YXMLItem& preset)
{
    if (!named)
        return YTranslate(withoutName);
    return YFormat(YTranslate(withName), preset.GetAttributeWithDefault(YPresetStore::kPresetName, YString()));
}
} // namespace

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
    YString name = YTranslate("New folder ");
    if (!PromptFolderName(*this, "Enter name of the new folder", name))
        return;
    YXMLItem& element = YPresetFolderCommands::AddFolder(*folder->element, name);
    auto node = std::make_unique<YPresetTree>();
    node->name = name;
    node->element = &element;
    YPresetTree* added = folder->AddChild(std::move(node));
    manager_.SavePresetStore();
    tree_->SetCurrentItem(added, false);
    tree_->UpdateScrollState();
    tree_->Repaint();
    UpdateContents();
}

void YPresetWindow::RenameFolder()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder || !folder->parent)
        return;
    YString name = folder->name;
    if (!PromptFolderName(*this, "Enter new name of the folder", name))
        return;
    YPresetFolderCommands::RenameFolder(*folder->element, name);
    folder->name = name;
    SaveAndRefresh();
}

void YPresetWindow::DeleteFolder()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder || !folder->parent)
        return;
    const YString question = YFormat(
        YTranslate("Are you sure you want to delete selected folder '{0}' including all presets and subfolders?"),
        folder->name);
    if (!Ask(*this, question))
        return;
    YPresetTree* parent = folder->parent;
    pendingPreset_ = nullptr;
    YPresetFolderCommands::DeleteFolder(*folder->element);
    shown_ = parent;
    tree_->DeleteItem(folder, false);
    manager_.SavePresetStore();
    tree_->SetCurrentItem(parent, false);
    tree_->UpdateScrollState();
    tree_->Repaint();
    UpdateContents();
}

void YPresetWindow::ExportFolder()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    const YFileTypeList types = MakePresetFileTypes();
    YFileDialog dialog(kFileDialogName, true, YTranslate("Export preset directory"), &types, kRootPath,
                       kFileDialogFlags);
    if (dialog.ShowModal(this) != kDialogOk || dialog.GetFileName().IsEmpty())
        return;
    YPresetFolderCommands::ExportFolder(*folder->element, dialog.GetFilePath());
}

void YPresetWindow::ImportFile()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    const YFileTypeList types = MakePresetFileTypes();
    YFileDialog dialog(kFileDialogName, false, YTranslate("Import preset directory"), &types, kRootPath,
                       kFileDialogFlags);
    YMultiLineEdit& info = dialog.GetCustomPanel().Make<YMultiLineEdit>("Info", YString(), false);
    info.SetMinimalClientSize(YSize{0, kImportInformationHeight});
    info.SetCaption("Add text to information", YCaptionType::Small);
    info.EditFlags().collapsable = true;
    dialog.GetCustomPanel().SetClientControl(&info);
    if (dialog.ShowModal(this) != kDialogOk || dialog.GetFileName().IsEmpty())
        return;
    YXMLItem document;
    YPresetFolderCommands::LoadPresetFile(dialog.GetFilePath(), document);
    YString question = YTranslate("Do you want to replace contents of the selected folder?");
    question.Append("\n\n");
    question.Append(YTranslate("If you select YES, all presets and folders will be destroyed and the imported data "
                               "will be used instead. If you choose NO, the new presets and folders will be added, "
                               "but existing presets will remain there."));
    const int32_t answer = ShowQuestionBox(YContent::FromText(question), this, YQuestionDefault::Cancel, YString());
    if (answer != kQuestionYes && answer != kQuestionNo)
        return;
    const auto choice = answer == kQuestionYes ? YPresetFolderCommands::ImportChoice::Replace
                                               : YPresetFolderCommands::ImportChoice::Add;
    YPresetFolderCommands::PrependInformation(document, info.GetText());
    const int32_t count = YPresetFolderCommands::ImportDocument(*folder->element, document, choice);
    ShowInformationBox(YContent::FromText(YPresetFolderCommands::ImportResultMessage(choice, count)), this, YString());
    manager_.SavePresetStore();
    RebuildTree();
}

void YPresetWindow::ImportDirectory()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    YDirectoryDialog dialog(kDirectoryDialogName, YTranslate("Import all files from a directory"), kRootPath, true);
    if (dialog.ShowModal(this) == kDialogOk)
    {
        const int32_t count = YPresetFolderCommands::ImportDirectory(
            *folder->element, dialog.GetChosenPath(),
            [this](const YString& message) { ShowErrorBox(YContent::FromText(message), this); });
        ShowInformationBox(YContent::FromText(YPresetFolderCommands::ImportResultMessage(
                               YPresetFolderCommands::ImportChoice::Add, count)),
                           this, YString());
    }
    manager_.SavePresetStore();
    RebuildTree();
}

void YPresetWindow::ShowAuthorsReport()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    const YString report = YPresetFolderCommands::MakeAuthorsReport(*folder->element);
    CopyTextToClipboard(report);
    ShowInformationBox(YContent::FromText(report), this, YString());
}

void YPresetWindow::AddPresetNamed(bool noPrompt)
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    // Drawn first, so that a missing word list leaves no half-made preset.
    const YString randomName = noPrompt ? YPresetWordList::MakeRandomPresetName() : YString();
    YXMLItem& preset = *folder->element->AddSubItem(YPresetStore::kPresetElement);
    bool stored = false;
    try
    {
        stored = owner_.StorePreset(preset, list_->GetCount(), this, noPrompt);
    }
    catch (...)
    {
        preset.Delete();
        throw;
    }
    if (!stored)
    {
        preset.Delete();
        return;
    }
    if (noPrompt)
        preset.SetAttribute(YPresetStore::kPresetName, randomName);
    manager_.SavePresetStore();
    SetCurrentPreset(preset);
    CloseWindow(int32_t(YModalValue::Cancel));
}

void YPresetWindow::AddPreset()
{
    AddPresetNamed(false);
}

void YPresetWindow::AddPresetWithRandomName()
{
    AddPresetNamed(true);
}

void YPresetWindow::RandomRenamePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    preset->SetAttribute(YPresetStore::kPresetName, YPresetWordList::MakeRandomPresetName());
    SaveAndRefresh();
}

void YPresetWindow::RenamePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    YString name = preset->GetAttributeWithDefault(YPresetStore::kPresetName, YString());
    YString info = preset->GetAttributeWithDefault(YPresetStore::kPresetInfo, YString());
    if (!YEditTextDialog::PromptMultiLineWithEditor(YContent::FromText(YTranslate("Rename preset")), name,
                                                    YTranslate("Information"), info, true, this, YString(),
                                                    YCharFilter::All(), false))
        return;
    YPresetFolderCommands::RenamePreset(*preset, name, info);
    SaveAndRefresh();
}

void YPresetWindow::EditPresetInformation()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    YString info = preset->GetAttributeWithDefault(YPresetStore::kPresetInfo, YString());
    if (!YEditTextDialog::PromptMultiLine(YContent::FromText(YTranslate("Edit preset information")), info, true, this,
                                          YString(), YCharFilter::All(), false))
        return;
    YPresetFolderCommands::SetPresetInformation(*preset, info);
    SaveAndRefresh();
    if (info_)
        info_->SetText(info);
}

void YPresetWindow::ReplacePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    if (!Ask(*this, PresetQuestion(namedPresets_, "Are you sure you want to replace selected preset '{0}' ?",
                                   "Are you sure you want to replace selected preset?", *preset)))
        return;
    YPresetFolderCommands::ClearPresetSettings(*preset);
    owner_.StorePreset(*preset, list_->GetCount(), this, true);
    manager_.SavePresetStore();
    SetCurrentPreset(*preset);
    CloseWindow(int32_t(YModalValue::Cancel));
}

void YPresetWindow::DeletePreset()
{
    YXMLItem* preset = SelectedPreset();
    if (!SelectedFolder() || !preset)
        return;
    if (!Ask(*this, PresetQuestion(namedPresets_, "Are you sure you want to delete selected preset '{0}' ?",
                                   "Are you sure you want to delete selected preset?", *preset)))
        return;
    const int32_t row = list_->GetCurrentIndex();
    pendingPreset_ = nullptr;
    preset->Delete();
    manager_.SavePresetStore();
    list_->RemoveItemAt(row);
    UpdateContents();
}

void YPresetWindow::ToggleFavourite()
{
    YXMLItem* preset = SelectedPreset();
    if (!preset)
        return;
    YPresetFolderCommands::ToggleFavourite(*preset);
    SaveAndRefresh();
}

void YPresetWindow::SortPresets()
{
    YPresetTree* folder = SelectedFolder();
    if (!folder)
        return;
    YPresetFolderCommands::SortFolder(*folder->element);
    SaveAndRefresh();
}

void YPresetWindow::MovePreset(int32_t oldRow, int32_t newRow)
{
    if (YPresetTree* folder = SelectedFolder())
    {
        YPresetFolderCommands::MovePreset(*folder->element, oldRow, newRow);
        manager_.SavePresetStore();
    }
    UpdateContents();
}
