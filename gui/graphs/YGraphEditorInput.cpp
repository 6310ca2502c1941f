// The graph editor's mouse and keyboard: zoom and pan gestures, routing to
// the graphs, the wheel and the arrow keys, and the cursor.
#include <algorithm>

#include "gui/control/YWindowSystem.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YZoomer.h"

namespace
{
// Narrower than this a zoom rectangle zooms nothing.
constexpr double kSmallestZoomRect = 1e-20;

// Key down and key up both ask this, so the press and the release of an arrow key stay paired.
bool IsArrowKey(uint32_t key) noexcept
{
    return key == YKeyCode::Left || key == YKeyCode::Right || key == YKeyCode::Up || key == YKeyCode::Down;
}
} // namespace

// A message passes up to three stages: the zoom and pan gestures, the editable graphs, then the
// editor's own wheel and arrow keys. The first stage to take it ends the search, so a graph that
// takes the wheel keeps the editor from zooming.
int32_t YGraphEditor::ProcessMessage(const YControlMessage& message)
{
    const YPoint point = GetLocalPoint(message);
    if (options_.zoomX && options_.zoomY)
    {
        bool passOn = true;
        const int32_t handled = ProcessGesture(message, point, passOn);
        if (!passOn)
            return handled;
    }
    const int32_t handled = RouteToGraphs(message);
    if (handled)
    {
        // The base class also gets the non-key messages a graph took, but the graph's answer is
        // the one returned.
        if (!message.IsKeyMessage())
            YControl::ProcessMessage(message);
        return handled;
    }
    return ProcessUnhandled(message, point);
}

// passOn is cleared up front and set again at the end: a return inside the switch keeps the
// message, a break hands it on to the graphs, even after a double click has zoomed.
int32_t YGraphEditor::ProcessGesture(const YControlMessage& message, YPoint point, bool& passOn)
{
    // The drag state and the zoom change together.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const bool alt = (message.modifiers & YModifier::Option) != 0;
    const bool ctrl = (message.modifiers & YModifier::Command) != 0;
    const bool inside = RectContainsPoint(graphArea_, point);
    passOn = false;
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        if (!alt || !inside)
            break;
        // The corners are fractions of the full ranges, not pixels, so the zoomers can take them
        // as they are.
        dragStart_ = dragEnd_ = FractionAt(point);
        drag_ = ctrl ? Drag::Pan : Drag::ZoomRect;
        Invalidate();
        return 1;
    case YMessageKind::LeftUp:
    {
        Invalidate();
        const bool zoomRect = drag_ == Drag::ZoomRect;
        drag_ = Drag::None;
        if (!zoomRect)
            break;
        if (dragStart_.x > dragEnd_.x)
            std::swap(dragStart_.x, dragEnd_.x);
        if (dragStart_.y > dragEnd_.y)
            std::swap(dragStart_.y, dragEnd_.y);
        // A click without movement has a width of 0 and ends here, taken but with the zoom
        // unchanged.
        if (dragEnd_.x - dragStart_.x < kSmallestZoomRect || dragEnd_.y - dragStart_.y < kSmallestZoomRect)
            return 1;
        zoomerX_->SetPageSize(false, dragEnd_.x - dragStart_.x);
        zoomerX_->SetPosition(false, dragStart_.x);
        zoomerY_->SetPageSize(false, dragEnd_.y - dragStart_.y);
        // The Y zoomer counts from the top while fractions grow upwards: a rectangle from 0.2 to
        // 0.5 gives a page of 0.3 at position 1 - 0.5 = 0.5.
        zoomerY_->SetPosition(false, 1.0 - dragEnd_.y);
        OnZoomChanged();
        return 1;
    }
    case YMessageKind::LeftDoubleClick:
        if (alt && inside)
            ZoomOutAt(point);
        break;
    case YMessageKind::RightDoubleClick:
        if (alt && inside)
            ZoomInAt(point);
        break;
    case YMessageKind::MouseMove:
        if (options_.showCoordinates || options_.crosshair)
            Invalidate();
        if (drag_ == Drag::Pan)
        {
            const YPointF now = FractionAt(point);
            // The window moves against the mouse so that the content follows it: start 0.40, now
            // 0.45 and position 0.20 give 0.15.
            zoomerX_->SetPosition(false, zoomerX_->GetPosition() + dragStart_.x - now.x);
            zoomerY_->SetPosition(false, zoomerY_->GetPosition() + now.y - dragStart_.y);
            OnZoomChanged();
            // The start is read again through the moved window; reusing now, measured in the old
            // window, would undo this shift at the next move.
            dragStart_ = FractionAt(point);
            return 1;
        }
        if (drag_ == Drag::ZoomRect)
        {
            dragEnd_ = FractionAt(point);
            Invalidate();
            return 1;
        }
        break;
    default:
        break;
    }
    passOn = true;
    return 0;
}

// The first graph in list order to take the message wins. PaintGraphs walks the list backwards, so
// within one layer the graph asked first is the one drawn last.
int32_t YGraphEditor::RouteToGraphs(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (graphArea_.IsEmpty())
        return 0;
    for (YGraph* graph : graphs_)
        if (graph->IsEditable() && graph->ProcessMessage(*this, message))
            return 1;
    return 0;
}

int32_t YGraphEditor::ProcessUnhandled(const YControlMessage& message, YPoint point)
{
    switch (message.kind)
    {
    case YMessageKind::Wheel:
        // One step per message, whatever the amount.
        if (message.wheel > 0)
            ZoomInAt(point);
        else if (message.wheel < 0)
            ZoomOutAt(point);
        return 1;
    case YMessageKind::KeyDown:
        if (!IsArrowKey(message.key))
            break;
        {
            YZoomer* zoomer = message.key == YKeyCode::Left || message.key == YKeyCode::Right ? zoomerX_ : zoomerY_;
            // Without a scroll bar the key stays unhandled and does not reach the base class
            // either.
            YScrollBar* bar = zoomer ? zoomer->GetScrollBar() : nullptr;
            if (!bar)
                return 0;
            if (message.key == YKeyCode::Left || message.key == YKeyCode::Up)
                bar->StepBack(true);
            else
                bar->StepForward(true);
            return 1;
        }
    case YMessageKind::KeyUp:
        if (IsArrowKey(message.key))
            return 1;
        break;
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

// A running drag decides first, so its cursor holds even over an editable graph; the graphs, the
// held modifiers and the base class follow in that order.
YStdCursor YGraphEditor::GetCursorAt(YPoint point, YCursor*& cursor)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kRead);
        if (drag_ == Drag::Pan)
            return YStdCursor::Move;
        if (drag_ == Drag::ZoomRect)
            return YStdCursor::Cross;
        for (YGraph* graph : graphs_)
            if (graph->IsEditable())
                if (const std::optional<YStdCursor> own = graph->GetCursorAt(*this, point))
                    return *own;
        YWindowSystem* system = GetWindowSystem();
        if (system && IsWindowVisible() && (options_.zoomX || options_.zoomY))
        {
            const uint8_t keys = system->GetModifierKeys();
            if (keys & YModifier::Option)
                return (keys & YModifier::Command) ? YStdCursor::Move : YStdCursor::Cross;
        }
    }
    return YControl::GetCursorAt(point, cursor);
}
