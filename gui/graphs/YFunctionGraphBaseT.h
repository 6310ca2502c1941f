#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "gui/drawing/YPen.h"
#include "gui/graphs/YGraphStyle.h"
#include "gui/graphs/YGraphWithRanges.h"

// What every per-pixel curve graph shares over a ranged graph base: the
// drawing style, the value its curve is filled down to, the band mode and
// the pixel points of the last paint (kept between paints so painting stops
// allocating once they have grown to the area's width). Its mapping follows
// the editor's graph area and zoom window. GUI thread only.
template <class Base>
class YFunctionGraphBaseT : public YGraphWithRanges<Base>
{
public:
    using YGraphWithRanges<Base>::YGraphWithRanges;

    YGraphStyle GetGraphStyle() const noexcept { return style_; }
    void SetGraphStyle(YGraphStyle style) noexcept { style_ = style; }
    double GetBaseValue() const noexcept { return baseValue_; }
    void SetBaseValue(double value) noexcept { baseValue_ = value; }
    // Interval mode: the lower values form the lower edge of a band.
    bool IsIntervalMode() const noexcept { return intervalMode_; }
    void SetIntervalMode(bool on) noexcept { intervalMode_ = on; }
    // The alpha factor of the custom fill.
    uint8_t GetFillAlpha() const noexcept { return fillAlpha_; }
    void SetFillAlpha(uint8_t alpha) noexcept { fillAlpha_ = alpha; }

    // Pixel points of the last paint.
    const YPointFArray& GetPoints() const noexcept { return points_; }
    const YPointFArray& GetLowerPoints() const noexcept { return lowerPoints_; }

    void UpdateRanges(YGraphHost& editor) override { this->UpdateMapping(editor); }

protected:
    YPointFArray points_;
    YPointFArray lowerPoints_;

private:
    double baseValue_ = 0.0;
    bool intervalMode_ = false;
    uint8_t fillAlpha_ = 100;
    YGraphStyle style_;
};
