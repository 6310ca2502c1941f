#pragma once

#include <cstdint>

#include "gui/control/YControl.h"
#include "gui/styles/YStyledControls.h"

// A horizontal or vertical scroll bar over an integer range: the first
// visible unit (position) and the number of visible units (page size)
// within minimum .. maximum (inclusive). The style paints it as a control of
// type hscrollbar or vscrollbar, with a locator whose length shows the
// visible part; the style also hands the bar's mouse input and cursor
// queries back to it with the length of its arrow areas (TrackMouse,
// GetCursorForPoint). Setters repaint and, when asked, fire the change
// notification (the first notify event). GUI XML "scrollbar".
//
// Threads: GUI thread only; setters, the wheel and the drag take the window
// lock for writing, state saving and the cursor for reading.
class YScrollBar : public YControl, public YStyledScrollBar, public YScrollBarTracking
{
public:
    YScrollBar(YControl* parent, const YString& identifier, YOrientation orientation, int32_t minimum, int32_t maximum,
               int32_t position, int32_t pageSize, int32_t increase);

    bool IsHorizontal() const noexcept { return GetControlType() == YControlType::HScrollBar; }
    // Control type, layout ratios and default size for the orientation.
    void SetOrientation(YOrientation orientation);

    int32_t GetMinimum() const noexcept { return minimum_; }
    int32_t GetMaximum() const noexcept { return maximum_; }
    int32_t GetPosition() const noexcept { return position_; }
    int32_t GetPageSize() const noexcept { return pageSize_; }
    int32_t GetIncrease() const noexcept { return increase_; }
    void SetIncrease(int32_t increase) noexcept { increase_ = increase; }

    // Afterwards 0 <= page size <= maximum - minimum + 1 and minimum <=
    // position <= maximum - page size + 1; the bar is enabled exactly when
    // something is hidden. Always repaints.
    void SetRange(int32_t minimum, int32_t maximum, int32_t position, int32_t pageSize, bool notify);
    // Limits the position to the range; repaints (and notifies) only when it moved.
    void SetPosition(int32_t position, bool notify);
    void StepBack(bool notify) { SetPosition(Add(position_, -int64_t(increase_)), notify); }
    void StepForward(bool notify) { SetPosition(Add(position_, increase_), notify); }
    void PageBack(bool notify) { SetPosition(Add(position_, -int64_t(pageSize_)), notify); }
    void PageForward(bool notify) { SetPosition(Add(position_, pageSize_), notify); }
    void ScrollToStart(bool notify) { SetPosition(minimum_, notify); }
    void ScrollToEnd(bool notify) { SetPosition(maximum_, notify); }
    // The range 0 ... 100 shown whole, then disabled.
    void ResetRange(bool notify);

    // The locator's first and last pixel along the bar (written by ComputeLocator).
    int32_t GetLocatorStart() const noexcept { return locatorStart_; }
    int32_t GetLocatorEnd() const noexcept { return locatorEnd_; }
    bool IsDragging() const noexcept { return dragging_; }
    // The bar's length: its width, or its height when vertical.
    int32_t GetLength() const noexcept;

    // YStyledScrollBar: the locator between the arrow areas, at least the
    // minimal length long where there is room.
    void ComputeLocator(int32_t arrowSize, int32_t minimalLength, int32_t& start, int32_t& end) override;
    // YScrollBarTracking: a press, release or move acts where the pointer is
    // (arrows step, the track pages, the locator drags).
    void TrackMouse(int32_t arrowSize, const YControlMessage& message) override;
    YStdCursor GetCursorForPoint(int32_t arrowSize, YPoint point) override;

    // The control's attributes, then "vertical", "mmin", "mmax", "pagesize",
    // "increase" and "position" (stored as read).
    void LoadFromXML(YXMLItem& element) override;
    // Home, End, Page Up, Page Down and the arrows step the bar; the wheel
    // moves it by the increase per notch; the left button goes to the style.
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // Nothing: a bar keeps its state (a disabled one stays disabled) in
    // documentation screenshots.
    void PrepareGenerateDoc() override {}
    // "mmin", "mmax", "pos" and "pagesize".
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

private:
    static int32_t Add(int64_t a, int64_t b) noexcept;
    void ScrollByWheel(int32_t delta);
    // The coordinate along the bar of a point in control coordinates.
    int32_t AlongBar(YPoint point) const noexcept;

    int32_t position_ = 0;
    int32_t pageSize_ = 0;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int32_t increase_ = 1;
    int32_t locatorStart_ = 0;
    int32_t locatorEnd_ = 0;
    // The minimal locator length of the last computation.
    int32_t minimalLocator_ = 0;
    int32_t grabOffset_ = -1;
    bool dragging_ = false;
};
