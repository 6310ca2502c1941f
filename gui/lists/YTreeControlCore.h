#pragma once

#include <cstdint>

#include "gui/lists/YListBoxBase.h"

class YXMLItem;

// What the tree-control template YTreeControlT shares over every item type:
// the options (root shown, root owned, auto-expand), the page counts of the
// last update, the row geometry of levels, lines, open/close boxes and check
// boxes with their hit tests, the minimal size and the help text.
//
// Geometry, in control coordinates, for an item of level L in a row (s is 1
// when the root is shown): its content starts at client left + LeftMargin +
// (L + s) x Indent; its line and box centre lies LineOffset into the step
// before that; the whole step before the content is the open/close box's
// hit area.
//
// Threads: GUI thread only, under the window lock (see YListBoxBase).
class YTreeControlCore : public YListBoxBase
{
public:
    static constexpr int32_t kLeftMargin = 2;
    static constexpr int32_t kIndent = 14;
    static constexpr int32_t kLineOffset = 5;
    static constexpr int32_t kLineGap = 2;
    static constexpr int32_t kBoxSize = 9;

    ~YTreeControlCore() override;

    // The list-box options, then "showroot".
    void LoadFromXML(YXMLItem& element) override;
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void CollectHelpInfo(YXMLItem& element) override;

    bool IsShowRoot() const noexcept { return showRoot_; }
    // Shown, the root is the first row; hidden, its children are the top level.
    void SetShowRoot(bool on);
    bool IsAutoExpand() const noexcept { return autoExpand_; }
    // A click closes every other branch and opens the clicked item's.
    void SetAutoExpand(bool on) noexcept { autoExpand_ = on; }
    bool IsShowLines() const noexcept { return showLines_ != 0; }

    // As the last update found them: whole rows of the page, items in the
    // shown order, the first visible item's index in it, and the rows from
    // there to the end (at most a page).
    int32_t GetPageRows() const noexcept { return pageRows_; }
    int32_t GetShownCount() const noexcept { return shownCount_; }
    int32_t GetFirstVisibleIndex() const noexcept { return firstVisibleIndex_; }
    int32_t GetRowsToEnd() const noexcept { return rowsToEnd_; }
    int32_t GetCheckBoxSize() const noexcept { return checkBoxSize_; }

protected:
    YTreeControlCore(YControl* parent, const YString& identifier);

    // Row geometry (control coordinates).
    int32_t GetClientHeight() const noexcept;
    // Row r of the page: client left to right, r row heights below the top.
    YRect GetRowRect(int32_t row) const;
    // The row under a y, counted from the page's top; -1 above the client.
    int32_t GetRowAt(int32_t y) const;
    int32_t GetContentX(int32_t level) const noexcept;
    int32_t GetCenterX(int32_t level) const noexcept;
    static int32_t GetCenterY(const YRect& row) noexcept { return (row.top + row.bottom) / 2; }
    static YRect GetOpenBoxRect(int32_t centerX, int32_t centerY) noexcept;
    YRect GetItemCheckBoxRect(int32_t level, const YRect& row) const;
    // The hit areas along x (any y inside the row).
    bool IsOnCheckBox(int32_t level, int32_t x) const noexcept;
    bool IsOnOpenBox(int32_t level, int32_t x) const noexcept;

    bool ownsRoot_ = true;
    bool positioned_ = false; // the first position update has run
    int32_t pageRows_ = 1;
    int32_t shownCount_ = 1;
    int32_t firstVisibleIndex_ = 0;
    int32_t rowsToEnd_ = 0;

private:
    bool showRoot_ = true;
    bool autoExpand_ = false;
    int32_t showLines_ = 1;
    int32_t checkBoxSize_;
};
