/*
 * Stands in for a real drawer so that painting tests can compare what was drawn as plain data.
 * Each overridden drawing method appends one Call with a kind string, a colour and the geometry
 * that kind needs, so the order of the calls list is the painting order. Clip changes go to a
 * separate list and do not appear among the calls.
 */
#pragma once

// A drawer that records the graph drawing calls instead of drawing, with a
// settable clip rectangle, for the graph painting tests.
#include <string>
#include <vector>

#include "framework/core/YString.h"
#include "gui/drawing/YDrawer.h"

class RecordingDrawer final : public YDrawer
{
public:
    // Fields that a kind does not use keep their defaults; lower, for example, is filled for
    // "band" alone.
    struct Call
    {
        std::string kind;
        YColor color;
        int32_t value = 0; // baseline, pen width or radius
        std::vector<YPointF> points;
        std::vector<YPointF> lower;
        YRect rect{};
        YString text;
    };

    YRect GetClipRect() override { return clip_; }
    void SetClipRect(const YRect& rect) override
    {
        clip_ = rect;
        clipChanges.push_back(rect);
    }
    void PaintHorizontalPolyLine(const YPointFArray& points, const YPen& pen, const YPoint&) override
    {
        Record("polyline", pen.color, pen.width).points = Copy(points);
    }
    void PaintHorizontalGraph(YPointFArray& points, int32_t baseline, YColor color, YColorOp, const YPoint&) override
    {
        // The points are copied because the caller owns the array and may refill it after the
        // call.
        Record("fill", color, baseline).points = Copy(points);
    }
    void PaintHorizontalIntervalGraph(YPointFArray& upper, const YPointFArray& lower, YColor color, YColorOp,
                                      const YPoint&) override
    {
        Call& call = Record("band", color, 0);
        call.points = Copy(upper);
        call.lower = Copy(lower);
    }
    void FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp) override
    {
        // The centre is stored as the single entry of points, and the radius goes to value.
        Record("circle", color, radius).points = {YPointF{double(centre.x), double(centre.y)}};
    }
    void FillRectangle(YRect rect, YColor color, YColorOp) override { Record("rect", color, 0).rect = rect; }
    void Rectangle(YRect rect, YColor color, YColorOp) override { Record("outline", color, 0).rect = rect; }
    void AlignedTextOut(YFont&, YRect rect, const YString& text, YAlignment, YColor color, YColorOp) override
    {
        Call& call = Record("text", color, 0);
        call.rect = rect;
        call.text = text;
    }

    std::vector<Call> calls;
    std::vector<YRect> clipChanges;

private:
    // The returned reference is good until the next Record, since growing the vector may move its
    // elements. Callers fill in the rest at once.
    Call& Record(const char* kind, YColor color, int32_t value)
    {
        Call& call = calls.emplace_back();
        call.kind = kind;
        call.color = color;
        call.value = value;
        return call;
    }
    static std::vector<YPointF> Copy(const YPointFArray& points) { return {points.begin(), points.end()}; }

    // Edges are inclusive, so the default clip covers 1000 by 1000 pixels.
    YRect clip_{0, 0, 999, 999};
};
