#pragma once

#include "framework/values/YValueNumber.h"
#include "gui/styles/YStyledValueControls.h"
#include "gui/widgets/YControlValueVerticalDragging.h"

// A knob: a dial the style paints at its left, with a label above the value
// text beside it. It takes every gesture of YControlValueVerticalDragging;
// a press on the text (right of the dial's square) asks for the value as
// text. GUI XML "knob" (with "label").
//
// Threads: GUI thread only.
class YKnob : public YControlValueVerticalDragging, public YStyledDial
{
public:
    YKnob(YControl* parent, const YString& identifier, YValueBinding value);

    YContent GetLabel();
    // Replaces the label and repaints.
    void SetLabel(const YContent& label);
    // The label shown with the value.
    YContent GetValueLabel() override { return GetLabel(); }
    // Inside the content rectangle, right of a square of the control's height
    // and off the square the style paints the dial in.
    bool IsInTextArea(YPoint controlPoint) override;

    // The control's and the content's attributes, "value", then "label".
    void LoadFromXML(YXMLItem& element) override;
    // The larger of the value text and the label (the label in bold while
    // the control's font is the normal one); the style adds the dial.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Horizontal; }
    // The label in the upper half of the content rectangle, the value in the lower.
    void Paint(YDrawer& drawer) override;
    void CollectHelpInfo(YXMLItem& element) override;

    double GetDialPosition() override;

private:
    // The label as it is measured and painted.
    YContent LabelForDrawing();

    YContent label_;
};

// A knob of another look ("rotator") in a large font. GUI XML "rotator".
class YRotator : public YKnob
{
public:
    YRotator(YControl* parent, const YString& identifier, YValueBinding value);
    // Over a number the caller keeps.
    YRotator(YControl* parent, const YString& identifier, YValueDouble& value);
};
