#pragma once

#include "gui/control/YControlGeometry.h"

class YControl;
class YGraph;

// The part of the zoom window the editor shows, as fractions 0..1 of a
// graph's full ranges in each direction.
struct YGraphZoomWindow
{
    double x0 = 0.0;
    double x1 = 1.0;
    double y0 = 0.0;
    double y1 = 1.0;
};

// What a graph asks of the editor that shows it: the graph area and zoom
// window its mapping follows, the control it paints in, and taking it off
// the editor's list when the graph dies first. The graph editor implements
// it; a graph never owns its editor. GUI thread only.
class YGraphHost
{
public:
    // The editor control itself (style, invalidation, window lock).
    virtual YControl& GetHostControl() noexcept = 0;
    // The graph area in the editor's pixels, all four edges inclusive.
    virtual YRect GetGraphArea() const = 0;
    virtual YGraphZoomWindow GetZoomWindow() const = 0;
    // Takes the graph off the list without deleting it; a graph that is not
    // listed changes nothing.
    virtual void RemoveGraph(YGraph& graph) = 0;

protected:
    YGraphHost() = default;
    YGraphHost(const YGraphHost&) = default;
    YGraphHost& operator=(const YGraphHost&) = default;
    ~YGraphHost() = default;
};
