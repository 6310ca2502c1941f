#pragma once

#include "gui/control/layout/YLayoutSideBase.h"

// A strip along one edge of the owner's client rectangle in which the
// controls are stacked; it hands the rest of the rectangle on. A value
// outside YSide throws "Invalid side-layout direction.". GUI thread only.
class YLayoutSide : public YLayoutSideBase
{
public:
    YLayoutSide(YControl* owner, YSide side) : YLayoutSideBase(owner, int32_t(side)) {}

    YSide GetSide() const noexcept { return YSide(kind_); }

    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    void GetMinimalSize(YControl& owner, YSizeAccumulators& sizes) override;
    YGrowFlag GetLayoutFlags() override;

private:
    bool IsVerticalStrip() const;
    // The one control of the layout when it is visible and plastic, else null.
    YControl* SinglePlasticControl() const;
};

class YLayoutLeft final : public YLayoutSide
{
public:
    explicit YLayoutLeft(YControl* owner) : YLayoutSide(owner, YSide::Left) {}
};

class YLayoutRight final : public YLayoutSide
{
public:
    explicit YLayoutRight(YControl* owner) : YLayoutSide(owner, YSide::Right) {}
};

class YLayoutTop final : public YLayoutSide
{
public:
    explicit YLayoutTop(YControl* owner) : YLayoutSide(owner, YSide::Top) {}
};

class YLayoutBottom final : public YLayoutSide
{
public:
    explicit YLayoutBottom(YControl* owner) : YLayoutSide(owner, YSide::Bottom) {}
};
