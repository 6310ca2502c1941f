#pragma once

// A graph editor stand-in for the graph tests: a plain root control, a
// settable graph area and zoom window, and a record of the graphs taken
// off its list.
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

    void SetArea(YRect area) { area_ = area; }
    void SetZoom(YGraphZoomWindow zoom) { zoom_ = zoom; }
    void Attach(YGraph& graph)
    {
        graph.SetEditor(this);
        graph.UpdateRanges(*this);
    }

    std::vector<YGraph*> removed;

private:
    YControl control_{nullptr, YString("graphhost")};
    YRect area_;
    YGraphZoomWindow zoom_;
};
