#pragma once

#include "gui/styles/YStyledValueControls.h"
#include "gui/widgets/YControlValue.h"

// A slider. With one value object it edits that value; with a maximum it is
// an interval tracker whose left button edits the lower end and whose right
// button the upper one (Alt turns the keys, the wheel and the relative drag
// to the upper end). A press on the track jumps there and drags the
// position; Control-drag and the middle button change the value one step
// per pixel of vertical movement, the pointer held in place. The style lays
// it out and paints it (track, selection, pointers, value button). GUI XML
// "tracker".
//
// Threads: GUI thread only.
class YTracker : public YControlValue, public YStyledBar
{
public:
    YTracker(YControl* parent, const YString& identifier, YValueBinding value, YValueBinding maximum);

    bool IsRelativeDrag() const noexcept { return HasValueFlag(kDragging); }
    bool IsPositionDrag() const noexcept { return HasValueFlag(kMenuOnClick); }

    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Horizontal; }
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;

    Positions GetBarPositions() override;
    bool HasValueButtonFlag() const override { return HasValueFlag(kValueButton); }

private:
    // The position under a horizontal coordinate (control coordinates).
    double PositionAt(int32_t x);
    void StartRelativeDrag(YPoint point);
    void EndDrags() { EndDragging(kMenuOnClick); }
    void RestoreStartPosition(int32_t target);
    int32_t ProcessLeftDown(YPoint p, int32_t target, bool command, bool ask);
    int32_t ProcessRightDown(YPoint p, int32_t target, bool command, bool ask);
    void TakeStartPosition(int32_t target);

    YPoint anchor_;
    // Where the last drag started and which object it moves (Escape).
    double startPosition_ = 0.0;
    int32_t dragObject_ = kValue;
};
