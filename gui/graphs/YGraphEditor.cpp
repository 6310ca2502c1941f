/*
 * Shows a list of graphs it does not own in one area with shared value ranges, a zoom window, axis
 * strips and optional zoomers. Layout turns the client rectangle and the label insets into the
 * graph area; zooming changes the window in fractions of the full range, and either change is
 * passed on to the graphs through UpdateRanges. Pixels, fractions and values convert through
 * FractionAt, ValueAt and MapToPixel, which depend on that area and window. State, help and
 * documentation are gathered by walking the same list. Changes to the list, the options and the
 * window are made under the window's write lock.
 */
#include "gui/graphs/YGraphEditor.h"

#include <algorithm>

#include "framework/core/YTranslation.h"
#include "framework/core/YValueText.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/graphs/YAxisRenderer.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphOverlayPainter.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YWidgetHelp.h"
#include "gui/widgets/YZoomer.h"

namespace
{
constexpr double kSmallestZoom = 1e-8;

// Gives "graph0" for the first graph. State is tied to the place in the list, not to a graph's
// name.
YString StateElementName(size_t index)
{
    YString name("graph");
    name.Append(YString::FromInteger(int64_t(index)));
    return name;
}
} // namespace

// This and the next two fit a plain formatter to the editor's label signature; the editor argument
// is not needed for them.
YString FormatPercentLabel(const YGraphEditor&, double value)
{
    return FormatPercent(value);
}

YString FormatMillisecondsLabel(const YGraphEditor&, double value)
{
    return FormatMilliseconds(value);
}

YString FormatLogFrequencyLabel(const YGraphEditor&, double value)
{
    return FormatFrequencyFromLog(value);
}

YString FormatPointLabel(const YGraphEditor& editor, double x, double y)
{
    return FormatValueLabels(editor, x, y);
}

YGraphEditor::YGraphEditor(YControl* parent, const YString& identifier)
    : YControl(parent, identifier), invalidator_(this)
{
    SetDefaultSizeByStyle();
    auto& corner = MakeLayout<YLayoutCorner>();
    const int32_t buttons = YZoomer::kZoomIn | YZoomer::kZoomOut | YZoomer::kZoomDefault;
    zoomerX_ = &Make<YZoomer>("ZoomerX", YOrientation::Horizontal, buttons, 0.0, 1.0, kSmallestZoom);
    // The horizontal zoomer gets the window's fields as its outputs. The vertical one gets none,
    // because its direction is reversed and OnZoomChanged has to convert its position.
    zoomerX_->SetOutputs(&zoomX0_, &zoomX1_);
    zoomerY_ = &Make<YZoomer>("ZoomerY", YOrientation::Vertical, buttons, 0.0, 1.0, kSmallestZoom);
    for (YZoomer* zoomer : {zoomerX_, zoomerY_})
        zoomer->GetChangeEvent().AddHandler(this, &YGraphEditor::OnZoomerChanged);
    corner.PlaceAt(zoomerX_, YLayoutCorner::Target::Bottom);
    corner.PlaceAt(zoomerY_, YLayoutCorner::Target::Right);
}

// A graph that outlives the editor would call RemoveGraph on it from its own destructor, so each
// one still attached here is detached first.
YGraphEditor::~YGraphEditor()
{
    // The painters are children: they die with the editor.
    RemoveAllGraphs(false);
}

// Takes ownership. A popup that ClosePopup had to leave because it is answering is deleted by the
// assignment.
void YGraphEditor::KeepPopup(std::unique_ptr<YNonBlockingDialog> popup)
{
    ClosePopup();
    popup_ = std::move(popup);
}

// A popup may still be kept after it has stopped waiting; it then no longer counts as open.
YNonBlockingDialog* YGraphEditor::GetOpenPopup() const noexcept
{
    return popup_ && popup_->IsWaiting() ? popup_.get() : nullptr;
}

void YGraphEditor::ClosePopup() noexcept
{
    // One that is answering goes with the next one or the editor.
    if (popup_ && !popup_->IsAnswering())
        popup_.reset();
}

// Lists the graph without owning it. The lock ends with the inner block, before the repaint is
// requested.
void YGraphEditor::AddGraph(YGraph& graph, bool takeRanges)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        graphs_.push_back(&graph);
        graph.SetEditor(this);
        // Only the first graph in the list sets the ranges; later ones are drawn within the ranges
        // already in use.
        if (takeRanges && graphs_.size() == 1)
        {
            const YGraphRanges ranges = graph.GetRanges();
            SetRangeX(ranges.minX, ranges.maxX);
            SetRangeY(ranges.minY, ranges.maxY);
        }
        // The painter becomes a child of the editor and the graph holds only a link to it. The
        // Overlay flag is read at this point, so setting it after this call creates no painter
        // here.
        if (graph.HasFlag(YGraphFlag::Overlay) && !graph.GetOverlayPainter() &&
            GetWindowsSettings().gpuAcceleration == YGPUMode::Disabled)
            graph.SetOverlayPainter(&Make<YGraphOverlayPainter>(YString(), *this, graph));
        // Comes after the ranges and the editor link are set, so the graph computes its mapping
        // from the final values.
        graph.UpdateRanges(*this);
    }
    Invalidate();
}

// Also runs from YGraph's destructor, when the derived parts are gone, so it uses only non-virtual
// methods of the graph. A graph that isn't listed changes nothing and leaves the popup open.
void YGraphEditor::RemoveGraph(YGraph& graph)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const auto at = std::find(graphs_.begin(), graphs_.end(), &graph);
        if (at == graphs_.end())
            return;
        // Adding a graph to a second editor overwrites its link. The first editor then only drops
        // it from its list, since link and painter belong to the other one.
        if (graph.GetEditor() == static_cast<YGraphHost*>(this))
        {
            graph.SetEditor(nullptr);
            delete graph.GetOverlayPainter();
            graph.SetOverlayPainter(nullptr);
        }
        graphs_.erase(at);
    }
    ClosePopup(); // its menu may act on the graph
    Invalidate();
}

// The destructor passes false and leaves the painters to be deleted as children; otherwise they
// are deleted here, as in RemoveGraph.
void YGraphEditor::RemoveAllGraphs(bool deleteOverlayPainters)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        for (YGraph* graph : graphs_)
        {
            if (graph->GetEditor() != static_cast<YGraphHost*>(this))
                continue;
            graph->SetEditor(nullptr);
            if (deleteOverlayPainters)
                delete graph->GetOverlayPainter();
            graph->SetOverlayPainter(nullptr);
        }
        graphs_.clear();
    }
    ClosePopup();
    Invalidate();
}

// With fitLabels off the result does not depend on label texts, which keeps the minimal sizes
// steady; UpdatePosition turns it on for the real layout. There the read lock is taken inside the
// write lock already held.
YGraphEditor::Insets YGraphEditor::ComputeInsets(bool fitLabels)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YStyle& style = GetStyle();
    const int32_t a = style.ScaleX(12);
    const int32_t b = style.ScaleY(36);
    // Placed, a side strip (the inset less 3 pixels between it and the
    // graph area) widens to hold its renderer's widest label, which the
    // style's font may make wider than the usual strip; the graph area gives
    // the room, so the editor's size stays.
    YDrawerUsingStyle<YDrawer> measure(*this, style);
    // With b at 36 the usual inset is 41. A widest label of 45 raises it to 48, while one of 30
    // leaves it at 41.
    auto side = [&](YAxisRenderer* renderer)
    { return fitLabels && renderer ? std::max(b + 5, renderer->GetWidestLabel(measure) + 3) : b + 5; };
    Insets insets;
    // An override renderer, when set, is measured instead of the regular one.
    if (options_.labelsLeft)
        insets.left = side(leftOverride_ ? leftOverride_ : leftRenderer_);
    if (options_.labelsRight)
        insets.right = side(rightOverride_ ? rightOverride_ : rightRenderer_);
    if (options_.labelsBottom)
        insets.bottom = a + 5;
    return insets;
}

void YGraphEditor::GetMinimalSize(int32_t& width, int32_t& height)
{
    const Insets insets = ComputeInsets(false);
    width = xLabelSpacing_ + insets.left + insets.right;
    height = insets.top + insets.bottom + 30;
}

// Asks for 96 pixels more than GetMinimalSize in both directions, as 126 is 30 plus 96.
void YGraphEditor::GetMinimalSizeForLayout(int32_t& width, int32_t& height)
{
    const Insets insets = ComputeInsets(false);
    width = xLabelSpacing_ + insets.left + insets.right + 96;
    height = insets.top + insets.bottom + 126;
}

// The base class goes first because the client rectangle is read right after it. The graphs come
// last, since their mapping follows the new graph area.
void YGraphEditor::UpdatePosition()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::UpdatePosition();
    const Insets insets = ComputeInsets(true);
    const YRect& client = GetClientRect();
    graphArea_ = YRect{client.left + insets.left, client.top + insets.top, client.right - insets.right,
                       client.bottom - insets.bottom};
    // For a client from 0 to 400 with side insets of 41, the graph area runs from 41 to 359, the
    // frame from 39 to 361 and the overlay from 39 to 400. The overlay also reaches up to the
    // client's top.
    frameRect_ = YRect{graphArea_.left - 2, graphArea_.top - 2, graphArea_.right + 2, graphArea_.bottom + 2};
    overlayRect_ = YRect{graphArea_.left - 2, client.top, client.right, graphArea_.bottom + 2};
    zoomerX_->SetVisible(options_.zoomX);
    zoomerY_->SetVisible(options_.zoomY);
    for (YGraph* graph : graphs_)
    {
        graph->UpdateRanges(*this);
        if (YControl* painter = graph->GetOverlayPainter())
            PlaceOverlayPainter(*painter, overlayRect_);
    }
}

// Replaces the whole set, so a caller that changes one option starts from GetOptions. Update runs
// after the lock is released.
void YGraphEditor::SetOptions(const YGraphEditorOptions& options)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        options_ = options;
    }
    Update();
}

// Takes no lock itself; OnZoomChanged calls it with the write lock held.
void YGraphEditor::UpdateGraphRanges()
{
    for (YGraph* graph : graphs_)
        graph->UpdateRanges(*this);
}

void YGraphEditor::OnZoomChanged()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // The vertical zoomer runs top to bottom, the axis bottom to top.
    const double position = zoomerY_->GetPosition();
    const double size = zoomerY_->GetPageSize();
    // A zoomer position of 0.2 with a page size of 0.3 gives a window from 0.5 to 0.8.
    zoomY0_ = 1.0 - position - size;
    zoomY1_ = 1.0 - position;
    Repaint();
    // The graphs are told only after the new window is stored, because they compute their mapping
    // from it.
    UpdateGraphRanges();
}

// Returns a place in the full range, not in the visible window. Points outside the graph area are
// not clamped and give fractions beyond the window.
YPointF YGraphEditor::FractionAt(YPoint point) const noexcept
{
    const YRect& a = graphArea_;
    // A graph area one pixel wide or high maps every pixel to the window's start.
    const double w = a.right - a.left;
    const double h = a.bottom - a.top;
    // With a window from 0.25 to 0.75 and an area from 100 to 300, x at 200 gives 0.25 + 0.5 * 100
    // / 200 = 0.5. Y is measured up from the bottom edge.
    return YPointF{zoomX0_ + (w != 0 ? (zoomX1_ - zoomX0_) * (point.x - a.left) / w : 0.0),
                   zoomY0_ + (h != 0 ? (zoomY1_ - zoomY0_) * (a.bottom - point.y) / h : 0.0)};
}

// Scales the fraction to the X range and the editor's own Y range. With Y from -80 to 0, a
// fraction of 0.25 gives -60.
YPointF YGraphEditor::ValueAt(YPoint pixel) const noexcept
{
    const YPointF f = FractionAt(pixel);
    return YPointF{minX_ + (maxX_ - minX_) * f.x, minY_ + (maxY_ - minY_) * f.y};
}

// The inverse of FractionAt, so it takes fractions of the full range, not values. With the same
// window and area, 0.5 gives 100 + 200 * 0.25 / 0.5 = 200.
YPointF YGraphEditor::MapToPixel(double fx, double fy) const noexcept
{
    const YRect& a = graphArea_;
    // An empty zoom window puts every fraction at the window's start.
    const double zx = zoomX1_ - zoomX0_;
    const double zy = zoomY1_ - zoomY0_;
    return YPointF{a.left + (zx != 0 ? (a.right - a.left) * (fx - zoomX0_) / zx : 0.0),
                   a.bottom - (zy != 0 ? (a.bottom - a.top) * (fy - zoomY0_) / zy : 0.0)};
}

void YGraphEditor::ZoomInAt(YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Both fractions are taken before either zoomer moves, since they depend on the current
    // window.
    const YPointF f = FractionAt(point);
    if (options_.zoomX)
        zoomerX_->ZoomInAt(false, f.x);
    // The vertical zoomer counts from the top, so the fraction is turned round: 0.8 on the axis is
    // 0.2 on the zoomer.
    if (options_.zoomY)
        zoomerY_->ZoomInAt(false, 1.0 - f.y);
    OnZoomChanged();
}

// Works like ZoomInAt, with the same turned Y fraction, and leaves an axis alone when its zoom
// option is off.
void YGraphEditor::ZoomOutAt(YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YPointF f = FractionAt(point);
    if (options_.zoomX)
        zoomerX_->ZoomOutAt(false, f.x);
    if (options_.zoomY)
        zoomerY_->ZoomOutAt(false, 1.0 - f.y);
    // Converts the vertical zoomer's new position into the window and refreshes the graphs.
    OnZoomChanged();
}

double YGraphEditor::SnapX(double fraction)
{
    return gridX_.Snap(fraction);
}

double YGraphEditor::SnapY(double fraction)
{
    return gridY_.Snap(fraction);
}

// Drops the position of an earlier hint along with its text and colour. No repaint is requested
// here.
void YGraphEditor::SetHint(const YString& text, YColor color)
{
    hintText_ = text;
    hintColor_ = color;
    hintPosition_ = YPoint{INT_MAX, INT_MAX};
}

bool YGraphEditor::SaveState(YXMLItem& element)
{
    bool wrote = YControl::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // SaveState stands before the || so that it runs for each graph even when something was
    // already written. The sub item is created whether or not the graph writes to it.
    for (size_t i = 0; i < graphs_.size(); ++i)
        wrote = graphs_[i]->SaveState(*element.GetOrCreateSubItem(StateElementName(i))) || wrote;
    return wrote;
}

// The graphs have to be added before this call and in the order they had when saved, because they
// are matched by index. A graph without a stored element is left as it is.
void YGraphEditor::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        for (size_t i = 0; i < graphs_.size(); ++i)
            if (YXMLItem* item = element.FindSubItem(StateElementName(i)))
                graphs_[i]->LoadState(*item);
    }
    // Brings the vertical window and the graphs' mappings in line with the zoomers once loading is
    // done.
    OnZoomChanged();
}

void YGraphEditor::CollectHelpInfo(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YControl::CollectHelpInfo(element);
    SetWidgetHelp(element, "Graph editor", "Graph editor will show and edit one or more graphs.");
    // The zoom help follows the options, so it describes only what this editor offers; the mouse
    // and key help needs both directions.
    if (options_.zoomX || options_.zoomY)
        AddWidgetHelpItem(element, "The zoomers below and on the right of the graph control zoom and position.");
    if (options_.zoomX && options_.zoomY)
    {
        AddWidgetHelpItem(element, "The <control>mouse wheel</control> zooms in and out. <control>Alt</control> with "
                                   "a right double click zooms in, with a left double click zooms out, and the keys "
                                   "<control>0</control> to <control>9</control> set the zoom level.");
        AddWidgetHelpItem(element, "Dragging a rectangle with the <control>left button</control> and "
                                   "<control>Alt</control> zooms into it.");
        AddWidgetHelpItem(element, "Dragging with the <control>left button</control>, <control>Alt</control> and "
                                   "<control>Ctrl</control> scrolls the view, which is not possible when zoomed out "
                                   "completely.");
    }
    YString text;
    for (YGraph* graph : graphs_)
    {
        if (!graph->IsVisible())
            continue;
        // Each graph writes into a temporary item, from which the editor picks the name, the
        // description and the list entries. A graph that gives no name adds nothing.
        YXMLItem help("help");
        graph->SaveHelpToXML(help);
        const YString name = help.GetAttributeWithDefault("controlname", YString());
        if (name.IsEmpty())
            continue;
        text.AppendText("<header1>");
        text.Append(name);
        text.AppendText("</header1>");
        text.Append(help.GetAttributeWithDefault("control", YString()));
        // Sub items with other names are skipped.
        for (const YXMLItem* item : help.SubItems())
            if (item->GetName() == YString("controlitem"))
            {
                text.AppendText("<li>");
                text.Append(item->GetText());
                text.AppendText("</li>");
            }
    }
    if (!text.IsEmpty())
    {
        // The graphs' text is appended to the info already in the element, so help set by the base
        // class or above is kept.
        YString info = element.GetAttributeWithDefault("info", YString());
        info.Append(text);
        element.SetAttribute("info", info);
    }
}

// Handlers run before the graphs here, so they can prepare things the graphs depend on;
// GenerateDoc uses the opposite order.
void YGraphEditor::PrepareGenerateDoc()
{
    YControl::PrepareGenerateDoc();
    YOnItemParams<YDocumentationContext*> params;
    // The editor travels as an integer in data, and a handler has to cast it back.
    params.data = reinterpret_cast<intptr_t>(this);
    prepareDocEvent_.CallHandlers(params);
    for (YGraph* graph : graphs_)
        graph->PrepareGenerateDoc(*this);
}

void YGraphEditor::GenerateDoc(YDocumentationContext& context)
{
    // The graphs write one level below the editor. The level is restored before the handlers run,
    // so they add their text at the caller's level.
    ++context.currentLevel;
    for (YGraph* graph : graphs_)
        graph->GenerateDoc(*this, context);
    --context.currentLevel;
    YOnItemParams<YDocumentationContext*> params;
    params.item = &context;
    params.data = reinterpret_cast<intptr_t>(this);
    generateDocEvent_.CallHandlers(params);
}
