#pragma once

#include <cstdint>

#include "framework/values/YContent.h"
#include "gui/control/YWindow.h"
#include "gui/widgets/YButtonBar.h"

class YContainer;
class YScrollBar;
class YStaticMultiLine;
class YStyledDrawer;

// Shows a container that may be larger than the scroller and scrolls it
// with a horizontal and a vertical scroll bar (each shown or not). Callers
// add their controls to GetContainer(). Along an axis with a visible bar
// the scroller can be made smaller than its content; the wheel always
// scrolls vertically.
//
// Threads: GUI thread only.
class YScroller : public YControl
{
public:
    static constexpr int32_t kHorizontalBar = 1;
    static constexpr int32_t kVerticalBar = 2;

    // The mask says which bars are shown (bit 0 horizontal, bit 1 vertical).
    YScroller(YControl* parent, const YString& identifier, int32_t scrollBarMask, YControlType type);

    YContainer& GetContainer() const noexcept { return *container_; }
    YScrollBar& GetHorizontalBar() const noexcept { return *horizontal_; }
    YScrollBar& GetVerticalBar() const noexcept { return *vertical_; }

    // Lays the container out again and updates the scroller.
    void Repaint();

    // The control's attributes, then "hscrollbar" and "vscrollbar" (non-zero
    // shows the bar, zero hides it).
    void LoadFromXML(YXMLItem& element) override;
    // The container's minimal size along the axes without a visible bar.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }
    // Sizes the bars to the container and moves it by their positions.
    void UpdatePosition() override;
    int32_t ProcessMessage(const YControlMessage& message) override;

private:
    void OnScroll(const YOnNotifyParams& params);
    // One axis of the positioning: the bar's range and the container's
    // offset and extent on it.
    int32_t FitAxis(YScrollBar& bar, int32_t viewport, int32_t content, int32_t& offset);

    YScrollBar* vertical_;
    YScrollBar* horizontal_;
    YContainer* container_;
};

// A scroller of one multi-line rich text that scrolls vertically; with
// auto-size it asks for a pleasant share of the screen it is on.
class YViewer : public YScroller
{
public:
    YViewer(YControl* parent, const YString& identifier, const YContent& content, bool autoSize);

    YStaticMultiLine& GetText() const noexcept { return *text_; }
    // The size auto-size gives the text on a work area: the text's area
    // spread in the proportions of half the screen, at least an eighth of
    // the screen wide, at most half the screen in both directions.
    static YSize PreferredSize(YContent& content, YStyledDrawer& drawer, YSize workArea);

private:
    YStaticMultiLine* text_;
};

// A top-level window that shows a rich text in a viewer with an OK button:
// the system's information window and the help display.
class YViewerWindow : public YWindow
{
public:
    // An empty caption becomes "Information" (translated).
    YViewerWindow(YControl* owner, const YString& identifier, const YContent& content, const YString& caption,
                  int32_t platformFlag);

    YViewer& GetViewer() const noexcept { return *viewer_; }
    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }

private:
    YViewer* viewer_;
    YOkCancelButtonBar buttons_;
};
