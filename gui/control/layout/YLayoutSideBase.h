#pragma once

#include "gui/control/layout/YLayout.h"

// What side and client layouts share: measuring a stack of controls (hidden
// ones skipped) and placing it top to bottom (a column) or left to right (a
// row), fixed controls at their size and the others sharing what is left by
// their layout ratios. GUI thread only.
class YLayoutSideBase : public YLayout
{
public:
    YLayoutSideBase(YControl* owner, int32_t kind) : YLayout(owner), kind_(kind) {}

    // "space": the extra space after the control in the stack.
    void LoadControlPlacement(YControl& control, YXMLItem& element) override;

protected:
    struct StackSums
    {
        int64_t ratioSum = 0;
        int64_t fixedTotal = 0; // one spacing per control included
        int64_t plasticWithRatio = 0;
        int64_t plasticFixed = 0;
        int32_t visible = 0;
    };

    // The widest (tallest) visible control; returns the number of visible ones.
    int32_t MeasureColumnWidth(const SizeComputer& computer, int32_t& width) const
    {
        return MeasureAcross(computer, true, width);
    }
    int32_t MeasureRowHeight(const SizeComputer& computer, int32_t& height) const
    {
        return MeasureAcross(computer, false, height);
    }
    // The sums of a column of that width (a row of that height); plastic
    // controls get their length for it stored as their current size.
    StackSums SumColumn(int32_t columnWidth, const SizeComputer& computer)
    {
        return SumStack(columnWidth, computer, true);
    }
    StackSums SumRow(int32_t rowHeight, const SizeComputer& computer) { return SumStack(rowHeight, computer, false); }
    int32_t ColumnHeightNeeded(int64_t baseTotal, int64_t ratioSum, const SizeComputer& computer) const
    {
        return LengthNeeded(baseTotal, ratioSum, computer, true);
    }
    int32_t RowWidthNeeded(int64_t baseTotal, int64_t ratioSum, const SizeComputer& computer) const
    {
        return LengthNeeded(baseTotal, ratioSum, computer, false);
    }
    // Stacks the visible controls top to bottom (left to right).
    void PlaceColumn(const YRect& rect, int64_t fixedTotal, int64_t ratioSum)
    {
        PlaceStack(rect, fixedTotal, ratioSum, true);
    }
    void PlaceRow(const YRect& rect, int64_t fixedTotal, int64_t ratioSum)
    {
        PlaceStack(rect, fixedTotal, ratioSum, false);
    }

    // The YSide of a side layout or the YStackDirection of a client layout;
    // kept as a number so that a value outside the enum is refused where used.
    int32_t kind_;

    // The same for a column (true) or a row (false).
    int32_t MeasureAcross(const SizeComputer& computer, bool column, int32_t& extent) const;
    StackSums SumStack(int32_t cross, const SizeComputer& computer, bool column);
    int32_t LengthNeeded(int64_t baseTotal, int64_t ratioSum, const SizeComputer& computer, bool column) const;
    void PlaceStack(const YRect& rect, int64_t fixedTotal, int64_t ratioSum, bool column);
};
