#pragma once

#include <type_traits>

#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphHost.h"
#include "gui/graphs/YGraphMapping.h"

// A graph whose ranges are the four integer arguments.
template <int MinX, int MaxX, int MinY, int MaxY>
class YGraphWithRangesBase : public YGraph
{
public:
    YGraphRanges GetRanges() const override { return YGraphRanges{MinX, MaxX, MinY, MaxY}; }
};

// Gives a graph base the value-to-pixel mapping of the editor's graph area
// and zoom window, over the base's ranges: its data rectangle when it has one
// (the array graphs), else what GetRanges answers. The ranged graph types run
// UpdateMapping from their UpdateRanges. GUI thread only.
template <class Base>
class YGraphWithRanges : public Base
{
    static_assert(std::is_base_of_v<YGraph, Base>, "ranges map a graph");

public:
    using Base::Base;

    // Refreshes the ranges copy and the mapping from the editor.
    void UpdateMapping(YGraphHost& editor)
    {
        mapping_.Update(GetRangesToMap(), editor.GetGraphArea(), editor.GetZoomWindow());
    }
    YGraphRanges GetRangesToMap() const
    {
        if constexpr (requires(const Base& base) { base.GetDataRanges(); })
            return this->GetDataRanges();
        else
            return this->GetRanges();
    }
    const YGraphMapping& GetMapping() const noexcept { return mapping_; }
    // The ranges as they were at the last UpdateMapping.
    const YGraphRanges& GetMappedRanges() const noexcept { return mapping_.ranges; }

    double PixelX(double x) const noexcept { return mapping_.PixelX(x); }
    double PixelY(double y) const noexcept { return mapping_.PixelY(y); }
    double ValueX(double px) const noexcept { return mapping_.ValueX(px); }
    double ValueY(double py) const noexcept { return mapping_.ValueY(py); }

protected:
    YGraphMapping mapping_;
};
