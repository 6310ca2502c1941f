#pragma once

#include <memory>

#include "framework/core/YString.h"
#include "gui/control/YControlGeometry.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YPen.h"

class YAxisRenderer;
class YControl;
class YGraph;
class YNonBlockingDialog;
class YSynchronizer;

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
// window its mapping follows, the control it paints in, taking it off the
// editor's list when the graph dies first, and what the graph shows
// through the editor (label texts, the snap grid, the hint box, the data
// lock and the axis renderers it lends). The graph editor implements it; a
// host without label strips, grid, hint box or shared lock keeps the
// neutral answers below. A graph never owns its editor. GUI thread only.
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

    // The axes' label texts of a value of the editor's ranges.
    virtual YString XLabelText(double /*value*/) const { return YString(); }
    virtual YString YLabelText(double /*value*/) const { return YString(); }
    // The value of the editor's ranges (x, y) at a pixel of the graph area.
    virtual YPointF ValueAt(YPoint /*pixel*/) const noexcept { return YPointF{}; }
    // The nearest grid position of a fraction 0..1 of the full range; the
    // fraction itself without a grid on that axis.
    virtual double SnapX(double fraction) { return fraction; }
    virtual double SnapY(double fraction) { return fraction; }
    virtual bool HasGridX() const noexcept { return false; }
    virtual bool HasGridY() const noexcept { return false; }
    // For graphs, while they paint: a text box over the graphs, next to the
    // mouse (colour alpha 0: the standard shape colour) or at a point (x
    // INT_MAX: next to the mouse).
    virtual void SetHint(const YString& /*text*/, YColor /*color*/) {}
    virtual void SetHintPosition(YPoint /*point*/) noexcept {}
    // The lock taken around the axes and grid of each paint (not owned;
    // null: none).
    virtual YSynchronizer* GetDataLock() const noexcept { return nullptr; }
    virtual void SetDataLock(YSynchronizer* /*lock*/) noexcept {}
    // Renderers a graph lends in its UpdateRanges (not owned; null: none);
    // they win over the editor's own.
    virtual void SetRendererOverrides(YAxisRenderer* /*bottom*/, YAxisRenderer* /*left*/,
                                      YAxisRenderer* /*right*/) noexcept
    {
    }
    // Clears every slot that holds the renderer (which is dying).
    virtual void ForgetRenderer(const YAxisRenderer* /*renderer*/) noexcept {}
    // Keeps a pop-up a graph opened over the host (its menu), shown without a
    // loop of its own, until it is answered or the host goes; a host without
    // pop-ups closes it unanswered at once.
    virtual void KeepPopup(std::unique_ptr<YNonBlockingDialog> popup);

protected:
    YGraphHost() = default;
    YGraphHost(const YGraphHost&) = default;
    YGraphHost& operator=(const YGraphHost&) = default;
    ~YGraphHost() = default;
};

// The X label text, a line break, the Y label text.
inline YString FormatValueLabels(const YGraphHost& host, double x, double y)
{
    YString text = host.XLabelText(x);
    text.AppendText("\n");
    text.Append(host.YLabelText(y));
    return text;
}
