#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "framework/core/YString.h"
#include "framework/core/YSynchronizer.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlInvalidator.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YPen.h"
#include "gui/graphs/YGraphHost.h"
#include "gui/graphs/YGraphSnapGrid.h"
#include "gui/widgets/YNonBlockingDialog.h"

class YAxisRenderer;
class YDrawer;
class YFont;
class YZoomer;

class YGraphEditor;
// The text of one label value, and of the coordinate read-out at a point.
using YGraphLabelText = YString (*)(const YGraphEditor& editor, double value);
using YGraphPointText = YString (*)(const YGraphEditor& editor, double x, double y);

// The value 0 ... 1 as a percentage (the default of every axis).
YString FormatPercentLabel(const YGraphEditor& editor, double value);
// Seconds as milliseconds.
YString FormatMillisecondsLabel(const YGraphEditor& editor, double value);
// A base-10 logarithm of a frequency as the frequency.
YString FormatLogFrequencyLabel(const YGraphEditor& editor, double value);
// The X label text, a line break, the Y label text.
YString FormatPointLabel(const YGraphEditor& editor, double x, double y);

// A selection rectangle between two corners in any order: a translucent
// fill and an opaque outline in a standard colour.
void PaintSelectionRectangle(YDrawer& drawer, YPoint p1, YPoint p2, YStdColor index);
// A text box: an outline in the box colour, a translucent fill, the text
// (several lines allowed) top-left inside.
void DrawHintBox(YDrawer& drawer, const YString& text, YColor textColor, YColor boxColor, YFont& font,
                 const YRect& rect);

// What the graph editor shows and which gestures it takes.
struct YGraphEditorOptions
{
    bool zoomX = true;            // X zoom, with the zoomer below
    bool zoomY = true;            // Y zoom, with the zoomer on the right
    bool labelsBottom = true;     // the bottom label strip
    bool labelsLeft = true;       // the left label strip
    bool frameLines = true;       // lines along the graph area's bottom and left edges
    bool showCoordinates = false; // the value under the mouse
    bool labelsRight = false;     // the right label strip
    bool crosshair = false;       // lines through the mouse
    bool diagonalUp = false;      // a rising diagonal over the full range
    bool diagonalDown = false;    // a falling diagonal over the full range
};

// The control that shows graphs over a common pair of axes, with label
// strips, a grid, two zoomers (below and on the right), zoom and pan
// gestures, a coordinate read-out and the saving of its graphs' state. The
// graphs are not owned: their owner adds, removes and deletes them; a graph
// dies out of its editor's list, and an editor that dies first detaches
// every graph. GUI XML "grapheditor".
//
// Threads: GUI thread, except InvalidateDeferred (any thread). The graph
// list, the zoom state and the layout change under the window lock held
// for writing; message routing, cursor and help queries hold it for reading.
class YGraphEditor : public YControl, public YGraphHost
{
public:
    YGraphEditor(YControl* parent, const YString& identifier);
    ~YGraphEditor() override;

    // ---- Graphs --------------------------------------------------------------
    // Appends a graph (not owned) and attaches it; with takeRanges the first
    // graph's ranges become the editor's. A graph that asks for an overlay
    // gets an overlay painter when the software drawer paints.
    void AddGraph(YGraph& graph, bool takeRanges);
    // Detaches the graph and takes it out of the list; a graph that is not
    // listed changes nothing.
    void RemoveGraph(YGraph& graph) override;
    // Detaches every graph; deleteOverlayPainters deletes their painters,
    // otherwise they die with the editor's children.
    void RemoveAllGraphs(bool deleteOverlayPainters);
    int32_t GetGraphCount() const noexcept { return int32_t(graphs_.size()); }
    YGraph* GetGraph(int32_t index) const noexcept { return graphs_[size_t(index)]; }

    // ---- Layout and mapping ----------------------------------------------------
    // Where graphs are drawn, in the editor's pixels (edges inclusive).
    YRect GetGraphArea() const override { return graphArea_; }
    YControl& GetHostControl() noexcept override { return *this; }
    YGraphZoomWindow GetZoomWindow() const override { return YGraphZoomWindow{zoomX0_, zoomX1_, zoomY0_, zoomY1_}; }
    const YRect& GetFrameRect() const noexcept { return frameRect_; }
    const YRect& GetOverlayRect() const noexcept { return overlayRect_; }
    // The fractions of the full ranges (x, y) at a pixel of the graph area.
    YPointF FractionAt(YPoint point) const noexcept;
    YPointF ValueAt(YPoint pixel) const noexcept override;
    // The pixel (not rounded) of fractions of the full ranges.
    YPointF MapToPixel(double fx, double fy) const noexcept;

    // ---- Ranges, zoom and labels -------------------------------------------------
    double GetMinX() const noexcept { return minX_; }
    double GetMaxX() const noexcept { return maxX_; }
    double GetMinY() const noexcept { return minY_; }
    double GetMaxY() const noexcept { return maxY_; }
    void SetRangeX(double minimum, double maximum) noexcept
    {
        minX_ = minimum;
        maxX_ = maximum;
    }
    void SetRangeY(double minimum, double maximum) noexcept
    {
        minY_ = minimum;
        maxY_ = maximum;
    }
    void SetRightRange(double minimum, double maximum) noexcept
    {
        rightMin_ = minimum;
        rightMax_ = maximum;
    }
    double GetRightMin() const noexcept { return rightMin_; }
    double GetRightMax() const noexcept { return rightMax_; }
    // The visible window as fractions of the full ranges.
    double GetZoomX0() const noexcept { return zoomX0_; }
    double GetZoomX1() const noexcept { return zoomX1_; }
    double GetZoomY0() const noexcept { return zoomY0_; }
    double GetZoomY1() const noexcept { return zoomY1_; }
    YZoomer& GetZoomerX() const noexcept { return *zoomerX_; }
    YZoomer& GetZoomerY() const noexcept { return *zoomerY_; }
    // Takes the zoomers' windows into the zoom window and refreshes the graphs.
    void OnZoomChanged();
    // One zoom step around a point of the editor (the axes whose zoom is on).
    void ZoomInAt(YPoint point);
    void ZoomOutAt(YPoint point);

    const YGraphEditorOptions& GetOptions() const noexcept { return options_; }
    // Shows or hides the zoomers and label strips at once.
    void SetOptions(const YGraphEditorOptions& options);
    void SetLabelSpacing(int32_t x, int32_t y) noexcept
    {
        xLabelSpacing_ = x;
        yLabelSpacing_ = y;
    }
    int32_t GetXLabelSpacing() const noexcept { return xLabelSpacing_; }
    int32_t GetYLabelSpacing() const noexcept { return yLabelSpacing_; }
    void SetSubdivisions(int32_t x, int32_t y) noexcept
    {
        xSubdivisions_ = x;
        ySubdivisions_ = y;
    }
    void SetLabelTexts(YGraphLabelText x, YGraphLabelText y, YGraphLabelText right) noexcept
    {
        xLabelText_ = x;
        yLabelText_ = y;
        rightLabelText_ = right;
    }
    void SetYLabelText(YGraphLabelText text) noexcept { yLabelText_ = text; }
    void SetRightLabelText(YGraphLabelText text) noexcept { rightLabelText_ = text; }
    void SetPointText(YGraphPointText text) noexcept { pointText_ = text; }
    YString XLabelText(double value) const override { return xLabelText_(*this, value); }
    YString YLabelText(double value) const override { return yLabelText_(*this, value); }

    // The owner's axis renderers (not owned; null: the built-in labels).
    void SetRenderers(YAxisRenderer* bottom, YAxisRenderer* left, YAxisRenderer* right) noexcept
    {
        bottomRenderer_ = bottom;
        leftRenderer_ = left;
        rightRenderer_ = right;
    }
    void SetLeftRenderer(YAxisRenderer* left) noexcept { leftRenderer_ = left; }
    void SetRightRenderer(YAxisRenderer* right) noexcept { rightRenderer_ = right; }
    // Renderers a graph sets in its UpdateRanges; they win over the owner's.
    void SetRendererOverrides(YAxisRenderer* bottom, YAxisRenderer* left, YAxisRenderer* right) noexcept override
    {
        bottomOverride_ = bottom;
        leftOverride_ = left;
        rightOverride_ = right;
    }
    YAxisRenderer* GetBottomOverride() const noexcept { return bottomOverride_; }
    YAxisRenderer* GetLeftOverride() const noexcept { return leftOverride_; }
    // Clears every slot, own or override, that holds the renderer (which is dying).
    void ForgetRenderer(const YAxisRenderer* renderer) noexcept override
    {
        for (YAxisRenderer** slot :
             {&bottomRenderer_, &leftRenderer_, &rightRenderer_, &bottomOverride_, &leftOverride_, &rightOverride_})
            if (*slot == renderer)
                *slot = nullptr;
    }

    // ---- Snapping ------------------------------------------------------------------
    // The nearest grid position of the last paint (ties go up); the fraction
    // itself while no grid was painted.
    double SnapX(double fraction) override;
    double SnapY(double fraction) override;
    // Whether the last paint found grid positions on that axis.
    bool HasGridX() const noexcept override { return !gridX_.IsEmpty(); }
    bool HasGridY() const noexcept override { return !gridY_.IsEmpty(); }

    // ---- Painting ---------------------------------------------------------------------
    // Taken around the axes and grid of each paint when set (not owned).
    void SetDataLock(YSynchronizer* lock) noexcept override { dataLock_ = lock; }
    YSynchronizer* GetDataLock() const noexcept override { return dataLock_; }
    YEvent<YOnNotifyParams, YHandlerNoAdditionals>& OnBeforePaint() noexcept { return beforePaint_; }
    // For graphs, while they paint: a text box over the graphs, next to the
    // mouse (colour alpha 0: the standard shape colour) or at a point.
    void SetHint(const YString& text, YColor color) override;
    void SetHintPosition(YPoint point) noexcept override { hintPosition_ = point; }
    // Repaints the whole editor on the next GUI tick. Any thread.
    void InvalidateDeferred() { invalidator_.InvalidateAll(); }
    // Recomputes positions and graph mappings, then repaints.
    void Repaint() { Update(); }
    // Draws a text box at a point of the editor, or next to the mouse when
    // the point's x is INT_MAX; colour alpha 0 becomes the standard shape
    // colour, written back.
    void DrawHint(YDrawer& drawer, const YString& text, YColor& color, YPoint position);

    // ---- YControl -----------------------------------------------------------------------
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void GetMinimalSizeForLayout(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Both; }
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    void PrepareGenerateDoc() override;
    void GenerateDoc(YDocumentationContext& context) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    // "graph0", "graph1", ... hold the graphs' states.
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

    using DocumentationEvent = YEvent<YOnItemParams<YDocumentationContext*>>;
    DocumentationEvent& OnPrepareDoc() noexcept { return prepareDocEvent_; }
    DocumentationEvent& OnGenerateDoc() noexcept { return generateDocEvent_; }

    // ---- Pop-up -------------------------------------------------------------------------
    // Keeps the pop-up window a graph opened over the editor (its menu), shown
    // without a loop of its own, until the next one (not kept from the
    // pop-up's own answer); it closes unanswered when the editor or a graph
    // goes.
    void KeepPopup(std::unique_ptr<YNonBlockingDialog> popup) override;
    // The kept pop-up while it is open, else null.
    YNonBlockingDialog* GetOpenPopup() const noexcept;

private:
    struct Insets
    {
        int32_t left = 5, top = 5, right = 5, bottom = 5;
    };
    enum class Drag
    {
        None,
        ZoomRect,
        Pan,
    };
    struct PaintColors;
    class AxisPainter;

    // The label strips and margins; with fitLabels the side strips hold
    // their widest labels.
    Insets ComputeInsets(bool fitLabels);
    void UpdateGraphRanges();
    int32_t ProcessGesture(const YControlMessage& message, YPoint point, bool& passOn);
    int32_t RouteToGraphs(const YControlMessage& message);
    int32_t ProcessUnhandled(const YControlMessage& message, YPoint point);
    void PaintGraphs(YDrawer& drawer);
    void PaintOverlays(YDrawer& drawer, const PaintColors& colors);
    void OnZoomerChanged(const YOnNotifyParams&) { OnZoomChanged(); }
    void ClosePopup() noexcept;

    std::vector<YGraph*> graphs_;
    YRect graphArea_ = kEmptyRect;
    YRect frameRect_ = kEmptyRect;
    YRect overlayRect_ = kEmptyRect;
    int32_t xLabelSpacing_ = 60;
    int32_t yLabelSpacing_ = 30;
    int32_t xSubdivisions_ = 4;
    int32_t ySubdivisions_ = 4;
    double minX_ = 0.0, maxX_ = 1.0;
    double minY_ = 0.0, maxY_ = 1.0;
    double rightMin_ = 0.0, rightMax_ = 1.0;
    double zoomX0_ = 0.0, zoomX1_ = 1.0;
    double zoomY0_ = 0.0, zoomY1_ = 1.0;
    YGraphLabelText xLabelText_ = &FormatPercentLabel;
    YGraphLabelText yLabelText_ = &FormatPercentLabel;
    YGraphLabelText rightLabelText_ = &FormatPercentLabel;
    YGraphPointText pointText_ = &FormatPointLabel;
    YZoomer* zoomerX_ = nullptr;
    YZoomer* zoomerY_ = nullptr;
    YAxisRenderer* bottomRenderer_ = nullptr;
    YAxisRenderer* leftRenderer_ = nullptr;
    YAxisRenderer* rightRenderer_ = nullptr;
    YAxisRenderer* bottomOverride_ = nullptr;
    YAxisRenderer* leftOverride_ = nullptr;
    YAxisRenderer* rightOverride_ = nullptr;
    YGraphSnapGrid gridX_;
    YGraphSnapGrid gridY_;
    YPointF dragStart_;
    YPointF dragEnd_;
    Drag drag_ = Drag::None;
    YGraphEditorOptions options_;
    YControlInvalidator invalidator_;
    YSynchronizer* dataLock_ = nullptr;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> beforePaint_;
    DocumentationEvent prepareDocEvent_;
    DocumentationEvent generateDocEvent_;
    YString hintText_;
    YColor hintColor_;
    YPoint hintPosition_{INT_MAX, INT_MAX};
    std::unique_ptr<YNonBlockingDialog> popup_;
};
