#pragma once

#include <cstdint>
#include <memory>

#include "framework/platform/YFileIterator.h"
#include "gui/control/YControl.h"
#include "gui/widgets/YOpenDialogs.h"

class YButton;
enum class YFileSelectorFlag : uint16_t;
class YContainer;
class YEdit;
class YFileSelector;
class YOpenPopupMenu;

// The modal window in which the user chooses a file to load or to write,
// inside a root folder: a path line (the current folder below the root),
// the file selector (folder tree and file list), in save mode a file-name
// line, a button that switches between the caller's file types, an empty
// panel "custom" for a derived dialog's controls, and OK and Cancel. Its
// window identifier is "File_" + name, so each use keeps its own state file
// (folder, file name and file type), written only after OK.
//
// The caller builds it, shows it with ShowModal (1 OK, 2 Cancel) and then
// reads the folder (the tree's current item) and GetFileName. A typed path
// must stay below the root; a typed file name must be one plain name; in
// save mode an existing file is only replaced after a question.
//
// Threads: GUI thread only.
class YFileDialog : public YControl
{
public:
    // The file types are not owned and must outlive the dialog (null or
    // empty: every file). The selector flags are YFileSelector's; 0x80 also
    // hides the path line.
    YFileDialog(const YString& name, bool saveMode, const YString& caption, const YFileTypeList* fileTypes,
                const YString& rootPath, YFileSelectorFlag selectorFlags);
    ~YFileDialog() override;

    // The chosen file's name without folder: the selected file in open mode;
    // in save mode the typed name, with the current type's one extension
    // added unless it ends with it already (case ignored). Empty for no name.
    YString GetFileName() const;
    // The chosen file's full path (the tree's current folder and the name).
    YString GetFilePath() const;

    YFileSelector& GetFileSelector() const noexcept { return *fileSelector_; }
    YContainer& GetCustomPanel() const noexcept { return *customPanel_; }
    YEdit& GetPathEdit() const noexcept { return *pathEdit_; }
    YEdit* GetFileNameEdit() const noexcept { return fileNameEdit_; }
    YButton* GetFilterButton() const noexcept { return filterButton_; }
    int32_t GetFilterIndex() const noexcept { return filterIndex_; }
    bool IsSaveMode() const noexcept { return saveMode_; }
    // "Name (ext1;ext2)", or the name alone without extensions.
    YString GetFilterText(int32_t index) const;

    // The steps the handlers take (see the class comment).
    void SetPath(const YString& relativePath, bool fromCaller);
    void SetFileName(const YString& name, bool fromCaller);
    void ChooseFilter(int32_t index);
    void OnOk();
    void CloseDialog(YModalValue result);

    // The window keys, then the selector's state ("Selector"), the custom
    // panel's ("Custom"), "filterindex" (with two or more types),
    // "RootPath", "Path" and "FileName".
    bool SaveState(YXMLItem& element) override;
    // The same in that order; a "filterindex" outside the types is clamped.
    void LoadState(YXMLItem& element) override;

private:
    int32_t GetFilterCount() const noexcept { return fileTypes_ ? fileTypes_->Count() : 0; }
    const YFileType* GetCurrentType() const;
    // Strips the current type's one extension from a name.
    YString StripExtension(const YString& name) const;
    void ApplyFilter();
    void UpdatePathEdit();
    void TakeSelectedFileName();
    void OnPathEnter(const YOnNotifyParams& params);
    void OnDirectoryChanged(const YOnNotifyParams& params);
    void OnFileClicked(const YOnNotifyParams& params);
    void OnFileActivated(const YOnNotifyParams& params);
    void OnFilterButton(const YOnClickParams& params);
    void OnOkButton(const YOnClickParams& params);

    YEdit* pathEdit_ = nullptr;             // child
    YFileSelector* fileSelector_ = nullptr; // child
    YEdit* fileNameEdit_ = nullptr;         // child, save mode only
    YButton* filterButton_ = nullptr;       // child, with file types only
    YContainer* customPanel_ = nullptr;     // child
    std::unique_ptr<YOpenPopupMenu> filterMenu_;
    const YFileTypeList* fileTypes_;
    int32_t filterIndex_ = 0;
    YFileTypeList currentFilter_;
    bool saveMode_;
    bool confirmOverwrite_ = true;
    YOpenDialogs boxes_; // its own questions and boxes, closed unanswered when it goes
};
