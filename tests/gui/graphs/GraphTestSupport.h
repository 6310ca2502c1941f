#pragma once

// A graph editor stand-in for the graph tests: a plain root control, a
// settable graph area and zoom window, a record of the graphs taken off its
// list and of the hint a graph shows, with label texts "X" and "Y".
#include <vector>

#include "gui/control/YControl.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphHost.h"

class FakeGraphHost final : public YGraphHost
{
public:
    explicit FakeGraphHost(YRect area = YRect{10, 20, 110, 220}) : area_(area) {}

    YControl& GetHostControl() noexcept override { return control_; }
    YRect GetGraphArea() const override { return area_; }
    YGraphZoomWindow GetZoomWindow() const override { return zoom_; }
    void RemoveGraph(YGraph& graph) override
    {
        removed.push_back(&graph);
        if (graph.GetEditor() == this)
            graph.SetEditor(nullptr);
    }

    YString XLabelText(double) const override { return YString("X"); }
    YString YLabelText(double) const override { return YString("Y"); }
    void SetHint(const YString& text, YColor) override { hint = text; }
    void SetHintPosition(YPoint point) noexcept override { hintPosition = point; }

    void SetArea(YRect area) { area_ = area; }
    void SetZoom(YGraphZoomWindow zoom) { zoom_ = zoom; }
    void Attach(YGraph& graph)
    {
        graph.SetEditor(this);
        graph.UpdateRanges(*this);
    }

    std::vector<YGraph*> removed;
    YString hint;
    YPoint hintPosition{};

private:
    YControl control_{nullptr, YString("graphhost")};
    YRect area_;
    YGraphZoomWindow zoom_;
};
