#pragma once

#include <memory>

#include "gui/control/YWindow.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"

class YDirectoryTreeControl;
class YEdit;

// The modal window in which the user chooses a folder below a root folder:
// a folder tree ("tree", with its folder buttons), an empty panel "custom"
// for a caller's controls and, when asked, OK and Cancel. Its window
// identifier is "Directory_" + name; its state file keeps the tree's state
// with its root, so a dialog shown again under the same name opens on the
// root saved last time. The chosen folder is the tree's current item
// (ShowModal answers 1 for OK).
//
// Threads: GUI thread only.
class YDirectoryDialog : public YWindow
{
public:
    YDirectoryDialog(const YString& name, const YString& caption, const YString& rootPath, bool withButtons);
    ~YDirectoryDialog() override;

    YDirectoryTreeControl& GetTree() const noexcept { return *tree_; }
    YContainer& GetCustomPanel() const noexcept { return *customPanel_; }
    const YOkCancelButtonBar& GetButtons() const noexcept { return buttons_; }
    // The current folder's full path (the root without one).
    YString GetChosenPath() const;

private:
    YDirectoryTreeControl* tree_ = nullptr; // child
    YContainer* customPanel_ = nullptr;     // child
    YOkCancelButtonBar buttons_;
};

// A field that shows a folder as a path relative to its root folder, with a
// "select" button that opens a YDirectoryDialog on that root and writes the
// choice back. The text of its edit "path" is the value; the change event
// fires when the text changes or a folder was chosen.
//
// Threads: GUI thread only.
class YDirectoryEdit : public YPanel
{
public:
    YDirectoryEdit(YControl* parent, const YString& identifier, const YString& rootPath);
    ~YDirectoryEdit() override;

    const YString& GetRootPath() const noexcept { return rootPath_; }
    YEdit& GetEdit() const noexcept { return *edit_; }
    YControl& GetSelectButton() const noexcept { return *selectButton_; }
    // The root joined with the edit's text.
    YString GetPath() const;
    // The path made relative to the root (a text outside the root keeps
    // ".." steps; one with nothing in common stays as it is).
    void SetPath(const YString& path);
    // Opens the dialog over this control without a loop of its own and
    // takes the chosen folder when the user confirms with OK; the dialog
    // closes, unanswered, with this control.
    void OnSelect(const YOnClickParams& params);
    // The dialog while it is open, else null.
    YNonBlockingDialog* GetOpenDialog() const noexcept;

    // The edit's text, then the state-loaded handlers at once.
    void LoadState(YXMLItem& element) override;

private:
    void OnEditChanged(const YOnNotifyParams& params);

    YEdit* edit_ = nullptr;            // child
    YControl* selectButton_ = nullptr; // child
    YString rootPath_;
    std::unique_ptr<YNonBlockingDialog> dialog_;
};
