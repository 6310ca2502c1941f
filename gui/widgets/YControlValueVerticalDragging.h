#pragma once

#include <cstdint>

#include "gui/widgets/YControlValue.h"

// The editing gestures of knobs, rotators and value buttons: a vertical
// drag with the pointer held in place (left button: 4 steps a pixel for a
// continuous value; Control or the middle button: 1 step a pixel; an item
// list moves one item per several pixels), the wheel, the arrow keys (10
// steps, 1 with Control), Home and End, Escape or Backspace during a drag
// (back to where the drag started), the default on a right click, and the
// text prompt or the value menu on a Shift-click, a click in the text area
// or a double click.
//
// Threads: GUI thread only.
class YControlValueVerticalDragging : public YControlValue
{
public:
    YControlValueVerticalDragging(YControl* parent, const YString& identifier, YValueBinding value);

    int32_t GetPixelsPerStep() const noexcept { return pixelsPerStep_; }
    int32_t GetRemainder() const noexcept { return remainder_; }
    bool IsDragging() const noexcept { return HasValueFlag(kDragging); }
    // Where a press asks for text entry instead of a drag; nowhere here.
    virtual bool IsInTextArea(YPoint /*controlPoint*/) { return false; }

    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }

private:
    void BeginDrag(YPoint point, bool fromLeft);
    void DragTo(YPoint point, uint8_t modifiers);
    // The left release that asks for text: the value menu for a short item
    // list (with the value button), else the text prompt.
    void AskForValue();
    // Escape or Backspace during a drag.
    void RestoreStartPosition();
    bool AsksForText(YPoint point, uint8_t modifiers);

    YPoint anchor_;
    int32_t pixelsPerStep_ = 1;
    int32_t remainder_ = 0;
    double startPosition_ = 0.0;
};
