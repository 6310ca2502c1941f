#pragma once

#include <memory>
#include <vector>

class YNonBlockingDialog;

// The non-blocking dialogs a window or an editor has open: it keeps each
// one until it was answered, and closes those still open, unanswered, when
// it goes, so no answer reaches an owner that died. A dialog may be added
// from the answer of another (a question after a file dialog): an answered
// dialog is let go only once its answer has been handled.
//
// Threads: GUI thread only. An answer must not destroy the holder.
class YOpenDialogs
{
public:
    YOpenDialogs();
    ~YOpenDialogs();
    YOpenDialogs(const YOpenDialogs&) = delete;
    YOpenDialogs& operator=(const YOpenDialogs&) = delete;

    // Keeps the dialog (null: nothing) and returns it.
    YNonBlockingDialog* Add(std::unique_ptr<YNonBlockingDialog> dialog);
    // The most recently added dialog still waiting for its answer; null when none.
    YNonBlockingDialog* GetWaiting() const noexcept;
    bool IsAnyWaiting() const noexcept { return GetWaiting() != nullptr; }
    // Closes every dialog still open, unanswered.
    void CloseAll();

private:
    void LetAnsweredGo();

    std::vector<std::unique_ptr<YNonBlockingDialog>> dialogs_;
};

// Keeps a box that no owner object of its own keeps (a command's error box
// on its way out) until it was answered: in the holder of the innermost
// YSharedDialogsScope (a plug-in editor's, which closes its boxes when the
// editor goes), else in one that lives as long as the program.
void KeepUntilAnswered(std::unique_ptr<YNonBlockingDialog> dialog);

// Makes its holder the one KeepUntilAnswered uses while it lives.
class YSharedDialogsScope
{
public:
    YSharedDialogsScope();
    ~YSharedDialogsScope();
    YSharedDialogsScope(const YSharedDialogsScope&) = delete;
    YSharedDialogsScope& operator=(const YSharedDialogsScope&) = delete;

    YOpenDialogs& GetDialogs() noexcept { return dialogs_; }

private:
    YOpenDialogs dialogs_;
};
