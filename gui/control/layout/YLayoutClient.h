#pragma once

#include "gui/control/layout/YLayoutSideBase.h"

// The way a client layout stacks its controls.
enum class YStackDirection : int32_t
{
    Row = 0,
    Column = 1,
};

// A stack that takes all the room the layouts before it left, as a row or a
// column. A layout after it gets nothing. GUI thread only.
class YLayoutClient : public YLayoutSideBase
{
public:
    YLayoutClient(YControl* owner, YStackDirection direction) : YLayoutSideBase(owner, int32_t(direction)) {}

    YStackDirection GetDirection() const noexcept { return YStackDirection(kind_); }
    bool IsColumn() const noexcept { return GetDirection() != YStackDirection::Row; }

    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    YGrowFlag GetLayoutFlags() override;
};

class YLayoutHorizontal final : public YLayoutClient
{
public:
    explicit YLayoutHorizontal(YControl* owner) : YLayoutClient(owner, YStackDirection::Row) {}
};

class YLayoutVertical final : public YLayoutClient
{
public:
    explicit YLayoutVertical(YControl* owner) : YLayoutClient(owner, YStackDirection::Column) {}
};
