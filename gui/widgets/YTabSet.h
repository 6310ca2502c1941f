#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YObject.h"
#include "framework/values/YContent.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlPropertyTable.h"
#include "gui/widgets/YStateLink.h"

class YButton;
class YContainer;
class YLayoutHorizontal;
class YOpenPopupMenu;
class YRepeaterButton;
class YWindow;

// A row of tabs. Each tab has a caption and usually a page, a control
// elsewhere in the window that the tab set shows while the tab is selected
// and hides otherwise. With "fit all buttons" the tabs share the whole
// width; otherwise they keep their natural widths, the row scrolls, two
// arrow buttons at its ends scroll it, and a right click lists the tabs in
// a menu. A tab may carry small header buttons at its right end. When the
// owner allows pop-ups, a tab's page can move into a window of its own
// (Ctrl + left click, or a right click with fit all buttons).
//
// The selected index is an integer of the tab set's own or one the owner
// binds (YIntLink); every index it is given is limited to the existing tabs.
//
// Threads: GUI thread only. Setters take the window lock for writing,
// geometry queries, state saving and help for reading.
class YTabSet : public YControl
{
public:
    // One tab; the tab set owns it (and its pop-up window), not its page.
    class Button : public YObject
    {
    public:
        Button(YControl* page, const YContent& caption);
        ~Button() override;

        YControl* GetPage() const noexcept { return page_; }
        const YContent& GetCaption() const noexcept { return caption_; }
        YContent& GetCaption() noexcept { return caption_; }
        // The natural width of the caption (with its header buttons), as the
        // last minimal-size computation measured it.
        int32_t GetWidth() const noexcept { return width_; }
        YWindow* GetPopupWindow() const noexcept { return popupWindow_.get(); }
        YContainer* GetHeaderContainer() const noexcept { return headerContainer_; }
        // Tagged slots for the owner's use, deleted with the tab.
        YControlPropertyTable& Properties() noexcept { return properties_; }

    private:
        friend class YTabSet;

        YControl* page_;
        YContent caption_;
        int32_t width_ = 0;
        std::unique_ptr<YWindow> popupWindow_;
        YContainer* popupContainer_ = nullptr;  // inside the pop-up window
        YContainer* headerContainer_ = nullptr; // a child of the tab set
        YLayoutHorizontal* headerLayout_ = nullptr;
        YControlPropertyTable properties_;
    };

    YTabSet(YControl* parent, const YString& identifier, bool fitAllButtons);
    ~YTabSet() override;

    bool IsFitAllButtons() const noexcept { return fitAllButtons_; }
    // Lays the tabs out again and repaints when the window is shown.
    void SetFitAllButtons(bool on);
    bool ArePopupsAllowed() const noexcept { return popupsAllowed_; }
    void SetPopupsAllowed(bool on) noexcept { popupsAllowed_ = on; }

    int32_t GetTabCount() const noexcept { return int32_t(tabs_.size()); }
    Button& GetTab(int32_t index) const { return *tabs_.at(size_t(index)); }
    // The selected tab's index: the integer in use limited to the tabs (0
    // without tabs).
    int32_t GetSelected() const noexcept;
    int32_t GetHoveredTab() const noexcept { return hoveredTab_; }
    int32_t GetScrollOffset() const noexcept { return scrollOffset_; }
    YRepeaterButton* GetLeftArrow() const noexcept { return leftArrow_; }
    YRepeaterButton* GetRightArrow() const noexcept { return rightArrow_; }

    // Appends a tab sharing the caption; the page (may be null) is shown for
    // the first tab and hidden for the others.
    Button& AddTab(const YContent& caption, YControl* page);
    // A button at the right end of the tab (in a header container made on
    // first use), with a 6 x 6 spacer before it when asked and it is not the
    // first. The button has no click handler.
    YButton* AddHeaderButton(Button& tab, const YString& identifier, const YContent& caption, bool withSpacer);

    // Selects through the link: a value (limited to the tabs), a bound
    // integer, or the own integer again. A tab whose page lives in a pop-up
    // brings the pop-up forward instead. With notify the change notification
    // is posted. Nothing without tabs or when nothing changes.
    void SetSelected(const YIntLink& link, bool notify);

    // Tab geometry in control coordinates; the tab area is the client
    // rectangle. The lowest index whose rectangle holds the point, or -1.
    int32_t TabAtPoint(YPoint point) const;
    YRect GetTabRect(int32_t index) const;
    // The rectangle without the tab's left and right edges: the caption's room.
    YRect GetTabInnerRect(const YRect& tabRect) const;
    void ScrollTabIntoView(int32_t index);
    void ScrollLeft();
    void ScrollRight();
    // Shows or hides and enables the arrows, and places the header buttons.
    void UpdateArrows();
    // Shows the selected tab's page and hides the others, then scrolls the
    // selected tab into view (the tab set's repaint).
    void Actualise();
    // Paints one caption in a draw state.
    void PaintTabButton(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t drawState);

    // The list of all tabs as a menu (a right click in the scrolling layout).
    void ShowTabMenu();
    // Moves the tab's page into a window of its own, or brings that window
    // forward; closing it moves the page's controls back. Both need pop-ups
    // allowed and a tab with a page.
    void ShowTabPopup(int32_t index);
    void CloseTabPopup(int32_t index);

    // "fitallbuttons", then the tabs of "items" (created empty when missing).
    void LoadFromXML(YXMLItem& element) override;
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    // Grows both ways, except with all buttons fitted (no scroll arrows).
    YGrowFlag GetLayoutFlags() override { return fitAllButtons_ ? YGrowFlag::None : YGrowFlag::Both; }
    bool HasCustomHelp() override { return true; }
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    void CollectHelpInfo(YXMLItem& element) override;
    int32_t PreProcessMessage(YControl* child, const YControlMessage& message) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // "selected".
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

private:
    struct Metrics
    {
        int32_t left = 0;
        int32_t right = 0;
        int32_t overlap = 0;
        int32_t Step() const noexcept { return left + right - overlap; }
    };
    Metrics GetMetrics() const;
    YRect TabRect(int32_t index, const Metrics& metrics) const;
    int32_t ClampIndex(int32_t index) const noexcept;
    YRepeaterButton* CreateArrow(const char* identifier, const char* icon);
    void OnLeftArrow(const YOnClickParams& params);
    void OnRightArrow(const YOnClickParams& params);
    void OnTabMenuChosen(int32_t index);
    void SetHoveredTab(int32_t index);
    void OnLeftPress(YPoint point, bool ctrl);
    // Measures the tabs' widths; the widest width and the tallest height.
    YSize MeasureTabs(int32_t heightFloor);

    std::vector<std::unique_ptr<Button>> tabs_;
    int32_t ownSelected_ = 0;
    int32_t* selected_ = &ownSelected_;
    int32_t hoveredTab_ = -1;
    int32_t scrollOffset_ = 0;
    bool fitAllButtons_ = false;
    bool popupsAllowed_ = false;
    YRepeaterButton* leftArrow_ = nullptr;
    YRepeaterButton* rightArrow_ = nullptr;
    std::unique_ptr<YOpenPopupMenu> tabMenu_;
    int32_t actualising_ = 0;
};
