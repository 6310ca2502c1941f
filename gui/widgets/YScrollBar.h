#pragma once

#include <cstdint>

#include "gui/control/YControl.h"

// A horizontal or vertical scroll bar over an integer range: the first
// visible unit (position) and the number of visible units (page size)
// within minimum .. maximum (inclusive). The style paints it as a control of
// type hscrollbar or vscrollbar. Setters repaint and, when asked, fire the
// change notification (the first notify event).
//
// This is the part of the bar its owners (the edit) need: the range, the
// position, the steps, the arrow keys and the wheel. Dragging the locator,
// the GUI XML attributes and the window state come with the value controls.
//
// Threads: GUI thread only; setters take the window lock for writing.
class YScrollBar : public YControl
{
public:
    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kVertical = 2;

    // Orientation 1 is horizontal, any other value vertical.
    YScrollBar(YControl* parent, const YString& identifier, int32_t orientation, int32_t minimum, int32_t maximum,
               int32_t position, int32_t pageSize, int32_t increase);

    bool IsHorizontal() const noexcept { return GetControlType() == YControlType::HScrollBar; }
    // Control type, layout ratios and default size for the orientation.
    void SetOrientation(int32_t orientation);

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

    // Home, End, Page Up, Page Down and the arrows step the bar; the wheel
    // moves it by the increase per notch.
    int32_t ProcessMessage(const YControlMessage& message) override;

private:
    static int32_t Add(int64_t a, int64_t b) noexcept;
    void ScrollByWheel(int32_t delta);

    int32_t position_ = 0;
    int32_t pageSize_ = 0;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int32_t increase_ = 1;
};
