#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/lists/YListBoxBase.h"
#include "gui/lists/YListEvents.h"

class YDrawer;
class YStyledDrawer;
class YXMLItem;

// The behaviour of the list-box template YListBoxT over rows it reaches by
// index, whatever their type: the current row and the selection (single or
// multiple, with a Shift anchor), check states, rows moved by dragging, the
// input, the layout in fixed-height or individual-height rows over one or
// more columns with the scroll bar, the painting through the style, the GUI
// description options, the window state keyed by the rows' texts and the
// help text. YListBoxT holds the rows and answers the row hooks below; the
// menus derive from it and override the input, selection and painting steps.
//
// Threads: GUI thread only. Changes take the window lock for writing,
// queries for reading; the lock is re-entrant, so the operations call one
// another freely. Notifications are posted to the global event processor and
// delivered later, except OnItemMoving, whose handlers run inside the drag
// with the lock held.
class YListBoxCore : public YListBoxBase
{
public:
    ~YListBoxCore() override;

    // ---- Rows -------------------------------------------------------------
    // The number of rows; 0 without a row list.
    int32_t GetCount() const { return HasItemList() ? GetItemCount() : 0; }
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < GetCount(); }
    // The first row whose text equals the text, case and accents ignored; -1
    // for an empty text or none.
    int32_t FindItemByText(const YString& text) const;
    // The first selected row, or -1.
    int32_t GetFirstSelected() const;
    YListItemFlag GetItemFlagsAt(int32_t index) const { return ItemFlags(index); }

    // ---- Selection and checks -----------------------------------------------
    int32_t GetCurrentIndex() const noexcept { return currentIndex_; }
    int32_t GetAnchorIndex() const noexcept { return anchorIndex_; }
    // Makes a valid, different row current (and the anchor) and scrolls it
    // into view; the selected bits of a multi-selection list stay.
    void SetSelection(int32_t index, bool post);
    // Multi-selection lists: selects or deselects every row.
    void SelectAll(bool select, bool post);
    // Multi-selection lists: changes one row's selected bit.
    void SetItemSelected(int32_t index, bool selected, bool post);
    // The selection step of mouse and keyboard input for a target row (no
    // clamping: a row outside the list is ignored); the message's Command
    // and Shift bits extend a multi-selection.
    virtual void SelectByInput(const YControlMessage& message, int32_t index);
    // Stores a different check state (0 off, 1 on, 2 grayed) and repaints the row.
    void SetItemCheck(int32_t index, int32_t state, bool post);
    // Unchecked rows become checked, checked and grayed ones unchecked: the
    // selected enabled rows of a multi-selection list together when the row
    // is selected, else the row alone when enabled.
    void ToggleItemCheck(int32_t index, bool post);
    // Multi-selection lists: the state for every selected, enabled row.
    void SetCheckOfSelected(int32_t state, bool post);
    // Unchecks and deselects every row, silently.
    void ClearItemStates();

    // ---- Options ------------------------------------------------------------
    bool IsMultiSelect() const noexcept { return multiSelect_; }
    void SetMultiSelect(bool on) noexcept { multiSelect_ = on; }
    bool IsSelectOnMove() const noexcept { return selectOnMove_; }
    void SetSelectOnMove(bool on) noexcept { selectOnMove_ = on; }
    bool IsItemMovable() const noexcept { return itemMovable_; }
    void SetItemMovable(bool on) noexcept { itemMovable_ = on; }
    bool IsSkipDisabledItems() const noexcept { return skipDisabledItems_; }
    void SetSkipDisabledItems(bool on) noexcept { skipDisabledItems_ = on; }
    // Whether dragging from a row starts a drag and drop (preset lists).
    bool IsDragSource() const noexcept { return dragSource_; }
    void SetDragSource(bool on) noexcept { dragSource_ = on; }
    int32_t GetColumnCount() const noexcept { return columnCount_; }
    int32_t GetColumnWidth() const noexcept { return columnWidth_; }
    bool IsComputeColumnCount() const noexcept { return computeColumnCount_; }
    // Counts and widths below 1 count as 1 (both divide the layout).
    void SetColumnCount(int32_t count);
    // Stores the width without a new layout.
    void SetColumnWidth(int32_t width);
    void SetComputeColumnCount(bool on);

    // ---- Layout ---------------------------------------------------------------
    int32_t GetFirstVisible() const noexcept { return firstVisible_; }
    // Rows shown at least partly, rows shown wholly, and lines of wholly
    // shown rows (fixed-height rows), as the last layout found them.
    int32_t GetTouchingCount() const noexcept { return touchingCount_; }
    int32_t GetVisibleCount() const noexcept { return visibleCount_; }
    int32_t GetVisibleRows() const noexcept { return visibleRows_; }
    // Counts the visible rows and sets the scroll bar.
    void UpdateLayout();
    // Scrolls to a first row (whole lines of a grid), limited to the list.
    void SetFirstVisible(int32_t index);
    // Scrolls so that the row is shown wholly.
    void EnsureVisible(int32_t index);
    // Invalidates a shown row.
    void RefreshItem(int32_t index);
    // The height of a row at the client width (less its check box).
    int32_t GetItemHeight(int32_t index);
    // The check box of a shown row in control coordinates; empty when the
    // row is not shown.
    YRect GetCheckBoxRect(int32_t index);
    // The row under a point (control coordinates): points above or below
    // the rows give the rows beyond the shown ones, limited to the list; -1
    // without rows.
    virtual int32_t GetItemAt(YPoint point);
    // A shown row's rectangle in control coordinates, else empty.
    virtual YRect GetItemRect(int32_t index);

    // ---- Control operations ------------------------------------------------------
    void LoadFromXML(YXMLItem& element) override;
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    void Repaint() override;
    void CollectHelpInfo(YXMLItem& element) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // A drop target accepted the drag: the rows' move is not reported.
    void DragFinished(YControl* target, YPoint point, int8_t result) override;

    // Ends a press: reports the rows' move, if any (OnItemMoved).
    void PostPendingItemEvent();

    // A drag moved rows: (where the move began, where the row is now).
    // Called at once, under the lock.
    YListItemMoveEvent OnItemMoving;
    // A drag that moved rows ended: (where it began, where the row ended).
    YListItemMoveEvent OnItemMoved;

protected:
    YListBoxCore(YControl* parent, const YString& identifier);

    // ---- Row hooks, answered by YListBoxT -----------------------------------------
    virtual bool HasItemList() const = 0;
    virtual int32_t GetItemCount() const = 0;
    virtual YListItemFlag& ItemFlags(int32_t index) = 0;
    virtual YListItemFlag ItemFlags(int32_t index) const = 0;
    virtual YString GetItemText(int32_t index) const = 0;
    // The content painted and measured for the row.
    virtual YContent GetItemContent(int32_t index) const = 0;
    // Moves one row to another index, the rows between shifting by one.
    virtual void MoveItem(int32_t from, int32_t to) = 0;
    // Posts OnItemCheck with the row's item.
    virtual void PostItemCheck(int32_t index) = 0;
    // A row's check state (0 off, 1 on, 2 grayed): the bits of its flag byte
    // here; rows whose check lives elsewhere (a MIDI controller's switch)
    // read and write it there.
    virtual uint8_t GetItemCheckState(int32_t index) const;
    virtual void StoreItemCheckState(int32_t index, uint8_t state);

    // ---- Painting steps -------------------------------------------------------------
    // One row: its background and check box through the style, then its content.
    virtual void PaintItem(YDrawer& drawer, const YRect& rect, int32_t index);
    virtual void PaintItemContent(YDrawer& drawer, YContent& content, YRect rect, uint8_t drawState, int32_t index);

    bool HasCheckBoxAt(int32_t index) const;

private:
    // A row placed by the layout: its column and its top within the column
    // (client coordinates less the client's corner), its height, and whether
    // it lies wholly inside the client area.
    struct PlacedRow
    {
        int32_t index = 0;
        int32_t column = 0;
        int32_t top = 0;
        int32_t height = 0;
        bool whole = true;
    };
    class RowFlow;

    void OnScrollBarMoved(const YOnNotifyParams& params);
    // Input steps.
    bool IsInsideRows(YPoint point) const noexcept;
    void PressAt(const YControlMessage& message);
    void DragTo(const YControlMessage& message);
    void MoveRowsTo(int32_t target);
    void StepByWheel(const YControlMessage& message);
    int32_t ProcessKey(const YControlMessage& message);
    bool TakesReturn() const;
    int32_t GetColumnStep() const noexcept;
    int32_t GetSideStepTarget(bool right);

    // Layout steps.
    bool HasFixedHeightRows() const noexcept { return GetItemHeightSetting() > 0; }
    int32_t GetClientHeight() const noexcept;
    int32_t GetCheckBoxSize() const;
    void ClampCurrentIndex();
    void LayoutIndividualRows();
    // GetItemHeight through a measuring drawer the caller keeps for many rows.
    int32_t MeasureItemHeight(int32_t index, YStyledDrawer& measure);
    bool FindPlacedRow(int32_t index, PlacedRow& placed);
    YRect RectOfPlacedRow(const PlacedRow& row) const noexcept;
    // The rows the last layout shows, each with its rectangle.
    void GetShownRows(std::vector<std::pair<int32_t, YRect>>& rows);
    void SetEmptyScrollRange();

    int32_t columnCount_ = 1;
    int32_t columnWidth_ = 10;
    int32_t currentIndex_ = 0;
    int32_t anchorIndex_ = 0;
    int32_t firstVisible_ = 0;
    int32_t touchingCount_ = 1;
    int32_t visibleCount_ = 1;
    int32_t visibleRows_ = 1;
    bool mouseDown_ = false;
    int32_t dragOrigin_ = -1;
    int32_t dragCurrent_ = -1;
    bool multiSelect_ = false;
    bool selectOnMove_ = false;
    bool itemMovable_ = false;
    bool computeColumnCount_ = false;
    bool skipDisabledItems_ = false;
    bool dragSource_ = false;
};
