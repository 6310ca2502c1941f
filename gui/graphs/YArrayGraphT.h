#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/YList.h"
#include "gui/drawing/YDrawer.h"
#include "gui/graphs/YArrayGraphFromListBase.h"
#include "gui/graphs/YFunctionGraphBaseT.h"

// Paints an array graph's values as a curve, a filled area or a band, one
// value per pixel column from the graph area's left edge (the X zoom neither
// moves nor stretches it), oldest first; values beyond the area's width are
// not drawn, so a paint costs the area's width, not the number of values.
// Values are clamped to the data rectangle; a NaN draws at its bottom.
// GUI thread only.
template <class Base>
class YArrayGraphT : public YFunctionGraphBaseT<Base>
{
public:
    using YFunctionGraphBaseT<Base>::YFunctionGraphBaseT;

    // Marker centres of the last paint.
    const YPointArray& GetMarkers() const noexcept { return markers_; }

    void Paint(YGraphHost& editor, YDrawer& drawer) override
    {
        const YRect area = editor.GetGraphArea();
        YDrawer::ClipRectGuard clip(drawer);
        clip.IntersectClipRect(area);
        if (clip.IsEmpty())
            return;

        const bool interval = this->IsIntervalMode();
        int32_t n = std::min(area.right - area.left + 1, this->Values().Count());
        if (interval)
            n = std::min(n, this->LowerValues().Count());
        if (n <= 0)
            return;
        const YGraphMapping& mapping = this->GetMapping();
        const int32_t baseline = RoundPixel(mapping.PixelY(this->GetBaseValue()));
        const YGraphStyle style = this->GetGraphStyle();
        const int32_t markerRadius = style.MarkerRadius();

        this->points_.SetCount(n);
        markers_.Clear();
        for (int32_t i = 0; i < n; ++i)
        {
            const double y = mapping.PixelY(ClampValue(double(this->Values()[i])));
            this->points_[i] = YPointF{double(area.left + i), y};
            if (markerRadius != 0 && std::fabs(y - baseline) >= 1e-20)
                markers_.Add(YPoint{area.left + i, RoundPixel(y)});
        }
        this->lowerPoints_.SetCount(interval ? n : 0);
        for (int32_t i = 0; interval && i < n; ++i)
        {
            // Two pixels above the exact edge, so the band's edges never merge.
            const double y = mapping.PixelY(ClampValue(double(this->LowerValues()[i]))) - 2.0;
            this->lowerPoints_[i] = YPointF{double(area.left + i), y};
        }

        const YColor color = this->GetColor(editor, drawer);
        const YPoint origin{0, 0};
        if (const int32_t factor = style.FillFactor(this->GetFillAlpha()); factor != 0)
        {
            const YColor fill(color.r, color.g, color.b, uint8_t(((uint32_t(color.a) + 1) * uint32_t(factor)) >> 8));
            if (interval)
                drawer.PaintHorizontalIntervalGraph(this->points_, this->lowerPoints_, fill, YColorOp::Alphablend,
                                                    origin);
            else
                drawer.PaintHorizontalGraph(this->points_, baseline, fill, YColorOp::Alphablend, origin);
        }
        if (const int32_t width = style.LineWidth(); width != 0)
        {
            const YPen pen{color, YColorOp::Alphablend, width};
            drawer.PaintHorizontalPolyLine(this->points_, pen, origin);
            if (interval)
                drawer.PaintHorizontalPolyLine(this->lowerPoints_, pen, origin);
        }
        for (const YPoint& centre : markers_)
            drawer.FillCircle(centre, markerRadius, color, YColorOp::Alphablend);
    }

private:
    double ClampValue(double value) const noexcept
    {
        const YGraphRanges& data = this->GetDataRanges();
        if (std::isnan(value))
            return data.minY;
        return std::max(data.minY, std::min(value, data.maxY));
    }

    YPointArray markers_;
};

// The array graph the meters' time graphs show.
using YArrayGraph = YArrayGraphT<YArrayGraphFromListBase<float>>;
