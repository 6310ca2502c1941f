#pragma once

#include "gui/control/layout/YLayoutSideBase.h"

// A strip along one edge of the owner's client rectangle (0 left, 1 right,
// 2 top, 3 bottom) in which the controls are stacked; it hands the rest of
// the rectangle on. A side outside 0 to 3 throws "Invalid side-layout
// direction.". GUI thread only.
class YLayoutSide : public YLayoutSideBase
{
public:
    YLayoutSide(YControl* owner, int32_t side) : YLayoutSideBase(owner, side) {}

    int32_t GetSide() const noexcept { return kind_; }

    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    void GetMinimalSize(YControl& owner, YSizeAccumulators& sizes) override;
    uint8_t GetLayoutFlags() override;

private:
    bool IsVerticalStrip() const;
    // The one control of the layout when it is visible and plastic, else null.
    YControl* SinglePlasticControl() const;
};

class YLayoutLeft final : public YLayoutSide
{
public:
    explicit YLayoutLeft(YControl* owner) : YLayoutSide(owner, 0) {}
};

class YLayoutRight final : public YLayoutSide
{
public:
    explicit YLayoutRight(YControl* owner) : YLayoutSide(owner, 1) {}
};

class YLayoutTop final : public YLayoutSide
{
public:
    explicit YLayoutTop(YControl* owner) : YLayoutSide(owner, 2) {}
};

class YLayoutBottom final : public YLayoutSide
{
public:
    explicit YLayoutBottom(YControl* owner) : YLayoutSide(owner, 3) {}
};
