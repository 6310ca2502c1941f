#pragma once

#include "gui/control/layout/YLayout.h"

// Fixed margins on the four sides of the remaining area; holds no controls.
// GUI thread only.
class YLayoutOccupyBorder final : public YLayout
{
public:
    YLayoutOccupyBorder(YControl* owner, int32_t left, int32_t top, int32_t right, int32_t bottom)
        : YLayout(owner), left_(left), top_(top), right_(right), bottom_(bottom)
    {
    }

    // The base attributes, then "x1", "y1", "x2" into the left, top and
    // right borders and "y2" into the bottom one; without "y2" the bottom
    // border takes the top border's value.
    void LoadFromXML(YXMLItem& element) override;
    // Refused: 'Service "add control to occupy-space layout" is not implemented.'.
    void Add(YControl& control) override;
    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;

    YRect GetBorders() const noexcept { return YRect{left_, top_, right_, bottom_}; }

private:
    int32_t left_;
    int32_t top_;
    int32_t right_;
    int32_t bottom_;
};
