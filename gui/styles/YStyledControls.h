#pragma once

#include <cstdint>

#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YDrawer.h"

// What the textured style asks of the widgets it paints: a widget class
// derives from YControl and from the interface of its kind, and the style
// finds it there. GUI thread only.

// A check box or radio button.
class YStyledCheckBox
{
public:
    // A radio button, or a check box of a radio group: the radio look.
    virtual bool IsRadioLook() const = 0;
    virtual YCheckBoxState GetCheckState() const = 0;
    // A check box may show a content of its own in place of the mark.
    virtual bool HasStateContent() const { return false; }
    virtual int32_t GetStateContentWidth(YDrawer& /*drawer*/) { return 0; }
    virtual void PaintStateContent(YDrawer& /*drawer*/, const YRect& /*rect*/) {}

protected:
    ~YStyledCheckBox() = default;
};

// A scroll bar: where its locator lies along the bar.
class YStyledScrollBar
{
public:
    // The locator's first and last pixel along the bar, from the style's
    // arrow size and the least length a locator keeps.
    virtual void ComputeLocator(int32_t arrowSize, int32_t minimalLength, int32_t& start, int32_t& end) = 0;

protected:
    ~YStyledScrollBar() = default;
};
