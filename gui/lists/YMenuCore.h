#pragma once

#include <cstdint>

#include "gui/lists/YListBoxCore.h"

class YStyledDrawer;

// What every pop-up menu does, whatever its row type (YMenuT holds the
// rows): a list box in a top-level window of its own that sizes itself from
// its rows and the screen (adding columns instead of scrolling), opens at the
// mouse pointer, highlights the enabled row under the pointer, opens the
// sub-menu of the highlighted row beside it, and closes when a row is
// chosen, on Escape, or when activation goes to a window outside its chain.
// The chosen id (and the chosen row) land in the root menu of a chain, and
// the window-closed notification tells the caller that it closed; a menu
// opened by a menu bar reports to the bar instead (YMessageKind::MenuClosed)
// and leaves hiding it to the bar.
//
// The caller owns the menu; closing hides it, and it can be shown again.
// Every menu is a window with its own lock.
//
// Threads: GUI thread only. Queries take the menu's window lock for reading,
// changes for writing; notifications are posted and delivered later.
class YMenuCore : public YListBoxCore
{
public:
    // Pixels between the texts and the arrow of a row with a sub-menu.
    static constexpr int32_t kArrowGap = 12;

    ~YMenuCore() override;

    // ---- The outcome -----------------------------------------------------------
    // The id of the chosen row; -1 when none was chosen. Kept until the
    // next showing. Only the root menu of a chain receives it.
    int64_t GetChosenId() const noexcept { return chosenId_; }
    // Whether the rows reserve the arrow column (a row has a sub-menu), as
    // the last measuring found.
    bool HasSubMenuColumn() const noexcept { return subMenuColumn_; }
    YMenuCore* GetOpenedSubMenu() const noexcept { return openedSubMenu_; }
    YMenuCore* GetParentMenu() const noexcept { return parentMenu_; }
    // The control that opened the menu and hears of its closing (a menu
    // bar); null for a menu shown with ShowModal or ShowModalNoWait.
    YControl* GetOwnerControl() const noexcept { return ownerControl_; }
    // The first menu of the chain this one belongs to.
    YMenuCore& GetRootMenu() noexcept;
    int32_t GetArrowGap() const noexcept { return arrowGap_; }

    // Rows of several lines (descriptions): each row as high as its
    // content, one column. Off unless a caller switches it on.
    bool IsNaturalRowSize() const noexcept { return naturalRowSize_; }
    void SetNaturalRowSize(bool on) noexcept { naturalRowSize_ = on; }

    // ---- Showing and closing ------------------------------------------------------
    // Takes over the owner window's style (unless the owner is null or
    // CurrentOwner()), lays the menu out, puts it at the mouse pointer moved
    // into the screen's work area, and forgets the last outcome, the owner
    // control and any sub-menu chain.
    void PrepareShow(YControl* owner);
    // Shows the menu as a blocking modal window; 1 when a row was chosen,
    // else 2.
    YModalValue ShowModal(YControl* owner) override;
    // Shows it modal without blocking; the window-closed notification
    // follows its closing.
    void ShowModalNoWait(YControl* owner) override;
    // Readies a menu that a control (the menu bar) shows and hides itself:
    // no outcome yet, no parent, that control as owner control.
    void PrepareForOwnerControl(YControl* owner) noexcept;

    // Chooses the current row: opens its sub-menu when it has one, else,
    // when it is enabled, records it in the root menu, posts its event and
    // closes the root with 1.
    void ChooseCurrent();
    // Closes the open sub-menus below, then tells the owner control (the
    // window stays), or else closes the window with the result.
    void CloseMenu(YModalValue result);
    // Hides the chain of sub-menus open below this menu and shows the
    // sub-menu (null: none) beside the row; a menu of the chain above (or
    // this one) is never shown as its own sub-menu.
    void OpenSubMenu(YMenuCore* subMenu, int32_t row);
    // The sub-menu of a valid row when the row is enabled, else none.
    void OpenSubMenuOfRow(int32_t row);
    // Activation went to another window (null: unknown): the chain closes
    // with 2 unless that window belongs to it or a menu bar owns the menu.
    void CloseOnDeactivate(const YControl* newlyActive);

    // ---- Control operations --------------------------------------------------------
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    // The whole layout pass: it sizes the window.
    void ComputeSizeFromLayouts() override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // The list box's selection step; a left-button release then chooses.
    void SelectByInput(const YControlMessage& message, int32_t index) override;
    // Hides the sub-menus with the window.
    bool OnClose() override;

protected:
    // A hidden top-level window owned by the owner's window (null: none).
    YMenuCore(YControl* owner, const YString& identifier);

    // Hides the sub-menus open below and leaves the parent's chain: the
    // destructor of the class holding the rows calls it while they live.
    void LeaveChain() noexcept;

    // ---- Row hooks, answered by YMenuT ----------------------------------------------
    virtual YMenuCore* GetRowSubMenu(int32_t index) const = 0;
    virtual int64_t GetRowId(int32_t index) const = 0;
    virtual void PostRowEvent(int32_t index) = 0;
    // The row of another menu of the chain (or of this one) becomes this
    // menu's chosen row; null when the rows differ in type.
    virtual void TakeChosenRow(YMenuCore& menu, int32_t index) = 0;
    virtual void ClearChosenRow() noexcept = 0;

    // With the arrow column: the arrow on rows with a sub-menu, and every
    // row's content narrowed by the column.
    void PaintItemContent(YDrawer& drawer, YContent& content, YRect rect, uint8_t drawState, int32_t index) override;

private:
    // Opens the sub-menu of the new current row when the notification of
    // the change is delivered.
    void OnCurrentRowChanged(const YOnNotifyParams& params);
    void ForgetOutcome() noexcept;
    bool IsInChain(const YControl* window) const noexcept;
    bool HasRowWithSubMenu() const;
    // The width of the arrow column with that drawer's "right" icon.
    int32_t ArrowColumnWidth(YStyledDrawer& drawer) const;
    // Minimal size steps.
    void MeasureNaturalRows(YStyledDrawer& drawer, int32_t extra, int32_t& width, int32_t& height);
    void MeasureFixedRows(YStyledDrawer& drawer, int32_t extra, YRect area, int32_t& width, int32_t& height);
    // Keys.
    int32_t ProcessKeyDown(const YControlMessage& message);
    void StepBackToParent();
    void StepIntoSubMenu(const YControlMessage& message);
    int32_t PassToOwnerControl(const YControlMessage& message);

    int64_t chosenId_ = -1;
    bool subMenuColumn_ = false;
    YMenuCore* openedSubMenu_ = nullptr;
    YMenuCore* parentMenu_ = nullptr;
    YControlLink ownerControl_;
    int32_t arrowGap_ = kArrowGap;
    bool naturalRowSize_ = false;
};
