#pragma once

#include "gui/widgets/YControlValueVerticalDragging.h"

// A small field (or button) showing the value text over a faint bar of the
// value's position, with every gesture of YControlValueVerticalDragging.
// GUI XML "valuebutton" (an edit field).
//
// Threads: GUI thread only.
class YValueButton : public YControlValueVerticalDragging
{
public:
    static constexpr uint8_t kBarAlpha = 50;

    // With buttonLook the style's button face, else an edit field's.
    YValueButton(YControl* parent, const YString& identifier, YValueBinding value, bool buttonLook);

    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Horizontal; }
    void CollectHelpInfo(YXMLItem& element) override;
};
