#pragma once

#include "gui/control/layout/YLayoutSideBase.h"

// A stack that takes all the room the layouts before it left: a row
// (direction 0) or a column (any other direction). A layout after it gets
// nothing. GUI thread only.
class YLayoutClient : public YLayoutSideBase
{
public:
    YLayoutClient(YControl* owner, int32_t direction) : YLayoutSideBase(owner, direction) {}

    bool IsColumn() const noexcept { return kind_ != 0; }

    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    uint8_t GetLayoutFlags() override;
};

class YLayoutHorizontal final : public YLayoutClient
{
public:
    explicit YLayoutHorizontal(YControl* owner) : YLayoutClient(owner, 0) {}
};

class YLayoutVertical final : public YLayoutClient
{
public:
    explicit YLayoutVertical(YControl* owner) : YLayoutClient(owner, 1) {}
};
