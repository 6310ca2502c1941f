#pragma once

#include <cstdint>

#include "gui/control/YControl.h"

class YScrollBar;
class YXMLItem;

// The common base of the row-based controls (list boxes, menus, trees): the
// row height with its scaling and its lower bound from the font, the number
// of rows the minimal size makes room for, the option of check boxes in
// front of the rows, a vertical scroll bar docked at the right edge, and the
// three notifications. It paints no rows; the derived classes hold them.
//
// Threads: GUI thread only. Setters take the window lock for writing; the
// virtual operations and GetScaledRowHeight run inside callers that hold it.
// Notifications are posted to the global event processor, never called from
// inside an operation.
class YListBoxBase : public YControl
{
public:
    // Pixels before the check box and between it and the row's content.
    static constexpr int32_t kCheckBoxSpacing = 4;

    // The row height starts as the style's default list (or tree) row height.
    YListBoxBase(YControl* parent, const YString& identifier, bool isTree);
    ~YListBoxBase() override;

    // "itemchecks", "itemheight" and "minvisiblerows" (decimal) after the
    // attributes of every control.
    void LoadFromXML(YXMLItem& element) override;
    // Only refreshes the row height's lower bound from the font; the derived
    // classes compute the size after calling it.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }
    bool HasCustomHelp() override { return true; }

    // Lays the rows out again and repaints the control; the base only
    // invalidates it.
    virtual void Repaint();
    // Stores a different row height (style units; 0 or less: rows as high as
    // their contents) and, once the window is realized, repaints.
    virtual void SetItemHeight(int32_t height);

    // The row height in pixels for fixed-height rows: the setting scaled by
    // the style (unless fixed), at least the font's line height and 1.
    int32_t GetScaledRowHeight() const;
    // The height of the least rows to show: the row height times the least
    // visible rows, kept within the bound of GUI descriptions (each factor is
    // within it, their product may not be), so that borders and positions
    // added to it stay in range.
    int32_t GetMinimalRowsHeight() const;

    int32_t GetItemHeightSetting() const noexcept { return itemHeight_; }
    int32_t GetMinItemHeight() const noexcept { return minItemHeight_; }
    int32_t GetCheckBoxSpacing() const noexcept { return checkBoxSpacing_; }
    int32_t GetMinVisibleRows() const noexcept { return minVisibleRows_; }
    void SetMinVisibleRows(int32_t rows);
    bool HasItemChecks() const noexcept { return itemChecks_; }
    // Shows or hides the rows' check boxes and repaints.
    void SetItemChecks(bool on);
    bool HasFixedItemHeight() const noexcept { return fixedItemHeight_; }
    // The row height is taken in pixels, not scaled by the style.
    void SetFixedItemHeight(bool on) noexcept { fixedItemHeight_ = on; }
    YScrollBar* GetVScrollBar() const noexcept { return vScrollBar_; }

    // The current row or the set of selected rows changed.
    YControlNotifyEvent OnSelectionChange;
    // The first visible row changed.
    YControlNotifyEvent OnScroll;
    // Return was pressed on the control and nothing else took it.
    YControlNotifyEvent OnEnter;

protected:
    // Posts a notification with this control as sender; false when nobody listens.
    bool PostNotify(YControlNotifyEvent& event);
    // The lower bound of the row height follows the control's font while
    // the row height is positive.
    void RefreshMinItemHeight();
    bool IsWindowRealized() const noexcept { return GetRoot()->Flags().realized; }
    // Stores the row height setting, nothing else.
    void StoreItemHeight(int32_t height) noexcept { itemHeight_ = height; }

private:
    int32_t itemHeight_;
    int32_t minItemHeight_ = 0;
    int32_t checkBoxSpacing_ = kCheckBoxSpacing;
    int32_t minVisibleRows_ = 2;
    bool itemChecks_ = false;
    bool fixedItemHeight_ = false;
    YScrollBar* vScrollBar_; // a child: the control tree owns it
};
