#pragma once

#include "gui/widgets/YControlValue.h"

class YRepeaterButton;

// Shows the value as text with a left and a right arrow button that step it
// down and up while held; the wheel and the Up and Down keys step it too,
// and a click on the text (or Return) opens the menu of its items. GUI XML
// "switcher" (with its buttons).
//
// Threads: GUI thread only.
class YSwitcher : public YControlValue
{
public:
    YSwitcher(YControl* parent, const YString& identifier, YValueBinding value, bool withButtons);

    YRepeaterButton* GetLeftButton() const noexcept { return left_; }
    YRepeaterButton* GetRightButton() const noexcept { return right_; }

    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Horizontal; }
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;

private:
    YRepeaterButton* AddArrowButton(const char* identifier, const char* icon);
    void OnRightButton(const YOnClickParams& params);
    void OnLeftButton(const YOnClickParams& params);
    // An accelerated step without acceleration; true when the value changed.
    bool StepAccelerated(int32_t direction);

    YRepeaterButton* right_ = nullptr;
    YRepeaterButton* left_ = nullptr;
};
