// The envelope graph's mouse and keyboard: drags of points, selections,
// curvature and smoothing handles and segments, box selection, double-click
// insertion and deletion, drawing and erasing strokes, the wheel, Ctrl+A and
// Delete, the cursor and the help. Each change edits the working copy and
// publishes it (see YEnvelopeCopy).
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/dsp/YEnvelope.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "gui/widgets/YWidgetHelp.h"

namespace
{
namespace Flags = YEnvelopePointFlags;

// One of these flags is enough to keep a point from being removed by a stroke or a double click.
constexpr uint8_t kProtected = Flags::FixedX | Flags::FixedY | Flags::Locked;
// A fine drag moves this part of the range per pixel.
constexpr double kFineStep = 1e-4;
// Dragging 100 pixels changes c by 0.5, so the full way from -1 to 1 takes 400 pixels. Shapes with
// a free handle don't use this factor.
constexpr double kCurvaturePerPixel = 0.005;
constexpr double kSmoothingPerNotch = 0.05;
constexpr int32_t kWheelNotch = 120;
constexpr int32_t kStrokeReach = 3;
constexpr uint32_t kKeyA = 65;

bool IsLocked(const YEnvelopePoint& p) noexcept
{
    return (p.Flags & Flags::Locked) != 0;
}
bool IsSelected(const YEnvelopePoint& p) noexcept
{
    return (p.Flags & Flags::Selected) != 0;
}
bool IsProtected(const YEnvelopePoint& p) noexcept
{
    return (p.Flags & kProtected) != 0;
}
// Unlike IsProtected, this tolerates one fixed axis: a point with only FixedX set can still be
// dragged up and down.
bool IsMovable(const YEnvelopePoint& p) noexcept
{
    const uint8_t fixed = Flags::FixedX | Flags::FixedY;
    return (p.Flags & fixed) != fixed && !IsLocked(p);
}

// Finds a record by its address, which stays the same while its index changes. That lets callers
// recover an index after ValidatePoints. The record is not read through the pointer, so a point
// that has gone just gives -1.
int32_t IndexOf(const YEnvelopePointList& points, const YEnvelopePoint* record) noexcept
{
    for (int32_t i = 0; i < points.Count(); ++i)
        if (&points[i] == record)
            return i;
    return -1;
}

int32_t SelectedCount(const YEnvelopePointList& points) noexcept
{
    int32_t count = 0;
    for (int32_t i = 0; i < points.Count(); ++i)
        count += IsSelected(points[i]) ? 1 : 0;
    return count;
}

// Selection is a flag inside the points, so a change of it lives in the working copy and has to be
// published like any other edit.
void SetSelection(YEnvelopePointList& points, bool selected) noexcept
{
    for (int32_t i = 0; i < points.Count(); ++i)
        points[i].Flags =
            selected ? uint8_t(points[i].Flags | Flags::Selected) : uint8_t(points[i].Flags & ~Flags::Selected);
}

// The offset reduced so that the value stays in the range.
double KeepInside(double value, double offset, double minimum, double maximum) noexcept
{
    // For 0.9 moved by 0.3 in a range of 0 ... 1 the offset shrinks to 0.1. Returning an offset
    // instead of a value lets a whole selection move by the same amount.
    return std::clamp(value + offset, minimum, maximum) - value;
}

// The fraction of the way from a to b, or nothing for an empty way.
bool FractionOfWay(double value, double a, double b, double& fraction) noexcept
{
    if (b == a)
        return false;
    // The result is not limited to 0 ... 1, since the mouse may be beyond either end; callers
    // clamp. It works in both directions, and the check for a finite result catches a way so short
    // that the division overflows.
    fraction = (value - a) / (b - a);
    return std::isfinite(fraction);
}

// The columns a stroke step sweeps from the previous column to the current one.
struct Columns
{
    int32_t first = 0;
    int32_t last = 0;
};
// The previous column is left out, so the point placed there by the last step survives. From
// column 10 to 14 the sweep is 11 ... 17, from 14 to 10 it is 7 ... 13. Without horizontal
// movement it covers 3 columns on both sides.
Columns SweptColumns(int32_t mx, int32_t lastX) noexcept
{
    if (lastX < mx)
        return {lastX + 1, mx + kStrokeReach};
    if (lastX > mx)
        return {mx - kStrokeReach, lastX - 1};
    return {mx - kStrokeReach, mx + kStrokeReach};
}
} // namespace

// Presses choose what a gesture does, moves carry it out and releases end it. A false result means
// the graph did not use the message. lastMouse_ links the steps: each press or move stores the
// position the next step measures from.
bool YEnvelopeGraph::ProcessMessage(YGraphHost& editor, const YControlMessage& message)
{
    YControl& control = editor.GetHostControl();
    const YPoint mouse = control.GetLocalPoint(message);
    const uint8_t modifiers = message.modifiers;
    const bool ctrl = (modifiers & YModifier::Command) != 0;
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        return OnLeftDown(editor, mouse, modifiers);
    case YMessageKind::RightDown:
        // A plain right press is left alone because its menu opens on release. With Ctrl the press
        // is the first step of an erasing stroke, with equal columns for start and end.
        if (!ctrl)
            return false;
        {
            YWindowLockGuard lock(control, YERWLock::kWrite);
            EraseColumns(editor, mouse.x, mouse.x);
            lastMouse_ = mouse;
        }
        return true;
    case YMessageKind::MiddleDown:
        DrawAt(editor, mouse.x, mouse.y, mouse.x);
        lastMouse_ = mouse;
        return true;
    case YMessageKind::LeftUp:
        return OnLeftUp(editor, modifiers);
    case YMessageKind::RightUp:
        // With Ctrl or Shift the release only ends an erasing stroke.
        if (modifiers & (YModifier::Command | YModifier::Shift))
            return NotifyPending();
        // Owners learn of a waiting change before the menu opens and can act on the envelope.
        NotifyPending();
        ShowMenuAt(editor, mouse);
        return true;
    case YMessageKind::MiddleUp:
        return NotifyPending();
    case YMessageKind::LeftDoubleClick:
        return OnDoubleClick(editor, mouse);
    case YMessageKind::MouseMove:
        return OnMouseMove(editor, mouse, modifiers);
    case YMessageKind::Wheel:
        return OnWheel(editor, mouse, message.wheel);
    case YMessageKind::KeyUp:
        return OnKeyUp(editor, message.key, modifiers);
    default:
        return false;
    }
}

bool YEnvelopeGraph::NotifyPending()
{
    if (!HasGraphFlag(YEnvelopeGraphFlag::ChangePending))
        return false;
    // The mark is cleared before the handlers run, so a handler that leads back here does not
    // notify a second time.
    SetGraphFlag(YEnvelopeGraphFlag::ChangePending, false);
    NotifyChanged();
    return true;
}

bool YEnvelopeGraph::OnLeftDown(YGraphHost& editor, YPoint mouse, uint8_t modifiers)
{
    YControl& control = editor.GetHostControl();
    YWindowLockGuard lock(control, YERWLock::kWrite);
    // A press changes nothing yet: it only forgets an old pending change, so
    // owners (and a host listening through a parameter) hear of real edits only.
    SetGraphFlag(YEnvelopeGraphFlag::ChangePending, false);
    SetGraphFlag(YEnvelopeGraphFlag::Dragging, false);
    if (!RectContainsPoint(control.GetClientRect(), mouse))
        return false;
    YEnvelope& e = Refresh();
    // A drawing stroke leaves Dragging off. OnMouseMove recognizes it by the buttons and modifiers
    // that are held, not by a drag mode.
    if ((modifiers & YModifier::Command) || e.DrawingMode)
    {
        DrawAt(editor, mouse.x, mouse.y, mouse.x);
        lastMouse_ = mouse;
        return true;
    }
    SetGraphFlag(YEnvelopeGraphFlag::Dragging, true);
    lastMouse_ = mouse;
    YEnvelopePointList& points = e.points;
    const int32_t point = FindPoint(mouse.x, mouse.y);
    // Targets are tried from the smallest to the largest, and one that may not be edited does not
    // end the search. A press on a locked point can therefore still take hold of a curvature
    // handle or segment that lies under it.
    if (point >= 0 && IsMovable(points[point]))
    {
        // A single selected point is dragged like an unselected one, which lets it jump to the
        // snapped mouse position instead of moving by an offset.
        const bool selection = IsSelected(points[point]) && SelectedCount(points) > 1;
        dragMode_ = selection ? YEnvelopeDragMode::MoveSelection : YEnvelopeDragMode::MovePoint;
        currentPoint_ = point;
        return true;
    }
    const int32_t handle = FindCurvatureHandle(mouse.x, mouse.y);
    if (handle >= 0 && !IsLocked(points[handle]))
    {
        dragMode_ = YEnvelopeDragMode::Curvature;
        currentPoint_ = handle;
        return true;
    }
    bool leftSide = false;
    const int32_t smoothed = FindSmoothingHandle(mouse.x, mouse.y, leftSide);
    if (smoothed >= 0 && !IsLocked(points[smoothed]))
    {
        dragMode_ = leftSide ? YEnvelopeDragMode::SmoothLeft : YEnvelopeDragMode::SmoothRight;
        currentPoint_ = smoothed;
        return true;
    }
    const int32_t segment = FindSegment(mouse.x, mouse.y);
    // Both ends are checked because dragging a segment shifts both of its points.
    if (segment >= 0 && !IsLocked(points[segment]) && !IsLocked(points[segment + 1]))
    {
        dragMode_ = YEnvelopeDragMode::Segment;
        segmentStart_ = segment;
        segmentEnd_ = segment + 1;
        return true;
    }
    dragMode_ = YEnvelopeDragMode::BoxSelect;
    // The box is kept in envelope units, the same units as the points SelectBox compares it with.
    boxStart_ = boxEnd_ = YPointF{ValueX(mouse.x), ValueY(mouse.y)};
    if (!(modifiers & YModifier::Shift))
    {
        // Deselecting is published but not notified, as selection does not alter the curve. With
        // Shift the old selection stays and the box adds to it.
        SetSelection(points, false);
        Publish();
    }
    Invalidate(editor);
    return true;
}

bool YEnvelopeGraph::OnLeftUp(YGraphHost& editor, uint8_t modifiers)
{
    YWindowLockGuard lock(editor.GetHostControl(), YERWLock::kWrite);
    bool handled = false;
    if (HasGraphFlag(YEnvelopeGraphFlag::Dragging))
    {
        SetGraphFlag(YEnvelopeGraphFlag::Dragging, false);
        if (dragMode_ == YEnvelopeDragMode::BoxSelect)
            SelectBox((modifiers & YModifier::Shift) != 0);
        Invalidate(editor);
        handled = true;
    }
    // The order matters: NotifyPending has to run in every case. With handled first, the short
    // circuit would skip it after each drag, and the change would never be announced.
    return NotifyPending() || handled;
}

void YEnvelopeGraph::SelectBox(bool add)
{
    YEnvelopePointList& points = Refresh().points;
    if (!add)
        SetSelection(points, false);
    // The box may be dragged in any direction, so its corners are sorted before the comparison.
    // Its edges belong to it.
    const double x0 = std::min(boxStart_.x, boxEnd_.x), x1 = std::max(boxStart_.x, boxEnd_.x);
    const double y0 = std::min(boxStart_.y, boxEnd_.y), y1 = std::max(boxStart_.y, boxEnd_.y);
    constexpr double kTolerance = 1e-20;
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        YEnvelopePoint& p = points[i];
        if (x0 <= p.x + kTolerance && p.x <= x1 + kTolerance && y0 <= p.y + kTolerance && p.y <= y1 + kTolerance)
            p.Flags |= Flags::Selected;
    }
    Publish();
}

// Tries three things in turn: delete the point under the mouse, reset the curvature or smoothing
// handle there, or insert a new point. Each one ends the handling, so at most one happens.
bool YEnvelopeGraph::OnDoubleClick(YGraphHost& editor, YPoint mouse)
{
    YControl& control = editor.GetHostControl();
    if (!RectContainsPoint(control.GetClientRect(), mouse))
        return false;
    YWindowLockGuard lock(control, YERWLock::kWrite);
    // This also answers false when the point is protected or the count is at its minimum. Such a
    // point then falls through to the smoothing test, which can reset its smoothing unless it is
    // locked.
    if (DeletePointAt(editor, mouse.x, mouse.y))
        return true;
    YEnvelopePointList& points = Refresh().points;
    const int32_t handle = FindCurvatureHandle(mouse.x, mouse.y);
    bool leftSide = false;
    // Smoothing is looked for only when no curvature handle was hit, so one double click never
    // resets both.
    const int32_t smoothed = handle >= 0 ? -1 : FindSmoothingHandle(mouse.x, mouse.y, leftSide);
    if ((handle >= 0 && !IsLocked(points[handle])) || (smoothed >= 0 && !IsLocked(points[smoothed])))
    {
        if (handle >= 0)
            points[handle].cx = points[handle].c = 0.0;
        else
            points[smoothed].SmoothX1 = points[smoothed].SmoothX2 = 0.0;
        Publish();
        Invalidate(editor);
        NotifyChanged();
        return true;
    }
    SetSelection(points, false);
    Publish();
    // The drag state is set before the insertion because InsertPointAt clears Dragging when it
    // cannot add a point. After a successful insertion the user can go on dragging the new point
    // until the button is released.
    dragMode_ = YEnvelopeDragMode::MovePoint;
    SetGraphFlag(YEnvelopeGraphFlag::Dragging, true);
    InsertPointAt(editor, mouse.x, mouse.y, 0);
    return true;
}

bool YEnvelopeGraph::OnMouseMove(YGraphHost& editor, YPoint mouse, uint8_t modifiers)
{
    YWindowLockGuard lock(editor.GetHostControl(), YERWLock::kWrite);
    const bool ctrl = (modifiers & YModifier::Command) != 0;
    if (HasGraphFlag(YEnvelopeGraphFlag::Dragging))
    {
        // Stretching the box only moves its free corner. Points are selected on release, and no
        // change is reported.
        if (dragMode_ == YEnvelopeDragMode::BoxSelect)
            boxEnd_ = YPointF{ValueX(mouse.x), ValueY(mouse.y)};
        else
        {
            switch (dragMode_)
            {
            case YEnvelopeDragMode::Curvature:
                DragCurvature(mouse);
                break;
            case YEnvelopeDragMode::Segment:
                DragSegment(editor, mouse, modifiers);
                break;
            case YEnvelopeDragMode::SmoothLeft:
            case YEnvelopeDragMode::SmoothRight:
                DragSmoothing(mouse);
                break;
            default:
                DragPoints(editor, mouse, modifiers);
                break;
            }
            // Without immediate notification this only marks the change, so a drag of many steps
            // reaches the owners once, from OnLeftUp.
            SetChanged(true);
        }
        Invalidate(editor);
    }
    else if ((modifiers & YModifier::MiddleButton) ||
             ((modifiers & YModifier::LeftButton) && (ctrl || Refresh().DrawingMode)))
        DrawAt(editor, mouse.x, mouse.y, lastMouse_.x);
    else if ((modifiers & YModifier::RightButton) && ctrl)
        EraseColumns(editor, mouse.x, lastMouse_.x);
    // Stored last, because the drags and strokes above still need the previous position to get
    // their pixel offset or swept columns.
    lastMouse_ = mouse;
    return true;
}

void YEnvelopeGraph::DragCurvature(YPoint mouse)
{
    YEnvelopePointList& points = Refresh().points;
    const int32_t i = currentPoint_;
    // The index comes from an earlier message, and the envelope may have changed since then, so it
    // is checked against the fresh copy. The last point has no segment to bend.
    if (i < 0 || i + 1 >= points.Count())
        return;
    YEnvelopePoint& p = points[i];
    const YEnvelopePoint& n = points[i + 1];
    double fraction = 0.0;
    if (HasFreeCurvatureHandle(p.Type))
    {
        // The handle follows the mouse.
        if (p.Type == YEnvelopePointType::Bezier && FractionOfWay(ValueX(mouse.x), p.x, n.x, fraction))
            p.cx = 2.0 * fraction - 1.0;
        // Reverses CurvatureHandleOf: on a segment from 0.2 to 0.6 a mouse at 0.5 is 0.75 of the
        // way, and c becomes 2 * 0.75 - 1 = 0.5. On a level segment there is no way to measure, so
        // c keeps its value.
        if (FractionOfWay(ValueY(mouse.y), p.y, n.y, fraction))
            p.c = 2.0 * fraction - 1.0;
    }
    else if (n.y > p.y)
        p.c += kCurvaturePerPixel * (mouse.y - lastMouse_.y);
    else
        p.c += kCurvaturePerPixel * (lastMouse_.y - mouse.y);
    // A mouse beyond the ends of the segment gives values outside -1 ... 1: a fraction of 1.5
    // would be 2. The handle stops at the end point instead.
    p.cx = std::clamp(p.cx, -1.0, 1.0);
    p.c = std::clamp(p.c, -1.0, 1.0);
    Publish();
}

void YEnvelopeGraph::DragSegment(YGraphHost& editor, YPoint mouse, uint8_t modifiers)
{
    YEnvelope& e = Refresh();
    if (segmentStart_ < 0 || segmentEnd_ >= e.points.Count())
        return;
    double dy = 0.0;
    if (modifiers & YModifier::Command)
        dy = (e.MaxY - e.MinY) * (lastMouse_.y - mouse.y) * kFineStep;
    else
    {
        const double y = PixelToSnappedY(editor, mouse.y, e.SnapToGridY);
        // The offset is the distance from the curve to the mouse at the mouse's column, so the
        // line is brought to the mouse whatever its slope. ValueAt has to be asked before the
        // points move. If the curve is at 0.4 and the mouse at 0.55, both ends rise by 0.15.
        dy = y - ValueAt(PixelToSnappedX(editor, mouse.x, e.SnapToGridX));
    }
    // Each end follows its own flags. When only one may move, the segment tilts instead of
    // shifting.
    for (int32_t i : {segmentStart_, segmentEnd_})
        if (!(e.points[i].Flags & (Flags::FixedY | Flags::Locked)))
            e.points[i].y += dy;
    e.ValidatePoints();
    Publish();
}

void YEnvelopeGraph::DragSmoothing(YPoint mouse)
{
    YEnvelope& e = Refresh();
    const int32_t i = currentPoint_;
    if (i < 0 || i >= e.points.Count())
        return;
    YEnvelopePoint& p = e.points[i];
    const YEnvelope::Span zone = e.GetSmoothingZone(i);
    const bool left = dragMode_ == YEnvelopeDragMode::SmoothLeft;
    double fraction = 0.0;
    // Both sides measure outward from the point. With the point at 0.5, the left edge of its zone
    // at 0.3 and the mouse at 0.4, the fraction is -0.1 / -0.2 = 0.5. A zone without width leaves
    // the smoothing as it is.
    if (!FractionOfWay(ValueX(mouse.x), p.x, left ? zone.left : zone.right, fraction))
        return;
    double& side = left ? p.SmoothX1 : p.SmoothX2;
    // Pulling across the point to its other side gives a negative fraction, which becomes zero
    // smoothing. The side chosen at the press is kept for the whole drag.
    side = std::clamp(fraction, 0.0, 1.0);
    if (p.Flags & Flags::SidesLocked)
        p.SmoothX1 = p.SmoothX2 = side;
    Publish();
}

void YEnvelopeGraph::DragPoints(YGraphHost& editor, YPoint mouse, uint8_t modifiers)
{
    YEnvelope& e = Refresh();
    YEnvelopePointList& points = e.points;
    const int32_t current = currentPoint_;
    if (current < 0 || current >= points.Count() || !IsMovable(points[current]))
        return;
    // The record is held by pointer because ValidatePoints may leave it at another index.
    YEnvelopePoint* const dragged = &points[current];
    const bool selection = dragMode_ == YEnvelopeDragMode::MoveSelection;
    auto moveAll = [&](double YEnvelopePoint::*field, uint8_t fixed, double offset)
    {
        for (int32_t i = 0; i < points.Count(); ++i)
        {
            YEnvelopePoint& p = points[i];
            const bool moved = selection ? IsSelected(p) : &p == dragged;
            // Every point's own flags are checked, so a fixed or locked member of a selection
            // stays behind while the others move.
            if (moved && !(p.Flags & (fixed | Flags::Locked)))
                p.*field += offset;
        }
    };
    const bool fine = (modifiers & YModifier::Shift) != 0;
    // One axis: a fine step from the last mouse position, or the snapped mouse position.
    auto moveAxis = [&](double YEnvelopePoint::*field, uint8_t fixed, double fineStep, double snapped, double minimum,
                        double maximum)
    {
        // The dragged point leads the selection: if it is fixed on this axis, none of the selected
        // points move along it.
        if (dragged->Flags & fixed)
            return;
        double& value = dragged->*field;
        // A fine step is relative to the last mouse position and ignores the grid. In a range of 0
        // ... 1, 10 pixels move the value by 10 * 1e-4 = 0.001.
        const double target = fine ? value + (maximum - minimum) * fineStep * kFineStep : snapped;
        // A single point takes the snapped position directly. A selection moves by the offset of
        // the dragged point, which keeps the distances between its points. The offset is worked
        // out before moveAll runs, since value refers to the dragged point itself.
        if (!fine && !selection)
            value = target;
        else
            moveAll(field, fixed, KeepInside(value, target - value, minimum, maximum));
    };
    moveAxis(&YEnvelopePoint::x, Flags::FixedX, mouse.x - lastMouse_.x, PixelToSnappedX(editor, mouse.x, e.SnapToGridX),
             e.MinX, e.MaxX);
    // Pixel rows grow downwards and values upwards, so the difference is the reverse of the one
    // for x.
    moveAxis(&YEnvelopePoint::y, Flags::FixedY, lastMouse_.y - mouse.y, PixelToSnappedY(editor, mouse.y, e.SnapToGridY),
             e.MinY, e.MaxY);
    e.ValidatePoints();
    // Looks up the dragged point again so that the next step continues with the same one, for
    // instance after it has passed a neighbour.
    currentPoint_ = IndexOf(points, dragged);
    Publish();
}

bool YEnvelopeGraph::OnWheel(YGraphHost& editor, YPoint mouse, int32_t wheel)
{
    YEnvelope& e = Refresh();
    if (e.DrawingMode)
        return false;
    bool leftSide = false;
    const int32_t point = FindSmoothingHandle(mouse.x, mouse.y, leftSide);
    if (point < 0)
        return false;
    // A turn of 240 is two notches and -120 is one back. Smaller turns, as fine-grained wheels
    // send them, count as a whole notch in their direction, because the division would make them
    // 0.
    const int32_t notches = std::abs(wheel) >= kWheelNotch ? wheel / kWheelNotch : (wheel > 0) - (wheel < 0);
    const double delta = kSmoothingPerNotch * notches;
    // Over a selected point the wheel changes the whole selection, otherwise only the point under
    // the mouse.
    const bool selection = IsSelected(e.points[point]);
    for (int32_t i = 0; i < e.points.Count(); ++i)
    {
        YEnvelopePoint& p = e.points[i];
        if (selection ? !IsSelected(p) : i != point)
            continue;
        p.SmoothX1 = std::clamp(p.SmoothX1 + delta, 0.0, 1.0);
        // With locked sides the right side takes the new left value, so sides that differed before
        // become equal on the first notch.
        p.SmoothX2 = (p.Flags & Flags::SidesLocked) ? p.SmoothX1 : std::clamp(p.SmoothX2 + delta, 0.0, 1.0);
    }
    Publish();
    // A wheel turn has no button release to wait for, so it is announced at once whatever the
    // notification flag says.
    NotifyChanged();
    Invalidate(editor);
    return true;
}

bool YEnvelopeGraph::OnKeyUp(YGraphHost& editor, uint32_t key, uint8_t modifiers)
{
    if (key == kKeyA && (modifiers & YModifier::Command))
    {
        // Selecting is published for other readers of the envelope but fires no change event.
        SetSelection(Refresh().points, true);
        Publish();
        Invalidate(editor);
        return true;
    }
    // The count also refreshes the working copy, which is the one edited below. With nothing
    // selected the key is reported as not handled.
    if (key != YKeyCode::Delete || SelectedCount(Refresh().points) == 0)
        return false;
    work_.Get().DeleteSelectedPoints();
    Publish();
    NotifyChanged();
    Invalidate(editor);
    return true;
}

// ---- Editing steps -------------------------------------------------------------------

void YEnvelopeGraph::InsertPointAt(YGraphHost& editor, int32_t mx, int32_t my, int32_t direction)
{
    YEnvelope& e = Refresh();
    YEnvelopePointList& points = e.points;
    if (points.Count() >= maxPoints_)
    {
        // Ends the drag that OnDoubleClick has already started. Otherwise the following moves
        // would drag whatever currentPoint_ still names.
        SetGraphFlag(YEnvelopeGraphFlag::Dragging, false);
        return;
    }
    const double x = PixelToSnappedX(editor, mx, e.SnapToGridX);
    // Finds the place after every point at or before x. With points at 0, 0.5 and 1, a new one at
    // 0.5 gets index 2, behind its equal. This needs the list in ascending x.
    int32_t at = 0;
    while (at < points.Count() && points[at].x <= x)
        ++at;
    std::unique_ptr<YEnvelopePoint> point = points.NewRecord();
    point->x = x;
    point->y = PixelToSnappedY(editor, my, e.SnapToGridY);
    point->Type = YEnvelopePointType::FourthOrder;
    point->Flags = Flags::NewPoint;
    if (!points.IsEmpty())
    {
        // The new point continues the shape of the point before it, or of the first one when it
        // goes to the front.
        const YEnvelopePoint& neighbour = points[at > 0 ? at - 1 : 0];
        point->Type = neighbour.Type;
        point->SmoothingType = neighbour.SmoothingType;
        // Only these two flags are inherited. A neighbour that is fixed, locked or selected must
        // not pass that on to the new point.
        point->Flags = uint8_t(neighbour.Flags & (Flags::SidesLocked | Flags::Proportional));
    }
    // The address is taken before ownership moves into the list, because it is the only way to
    // recognize the point after ValidatePoints.
    const YEnvelopePoint* inserted = point.get();
    points.InsertAt(at, std::move(point));
    e.ValidatePoints();
    currentPoint_ = IndexOf(points, inserted);
    if (currentPoint_ < 0)
        SetGraphFlag(YEnvelopeGraphFlag::Dragging, false);
    else
        StraightenStroke(currentPoint_, direction, YPointF{double(mx), double(my)});
    Publish();
    Invalidate(editor);
    SetChanged(true);
}

// Thins out a stroke: when the two points before the new one and the mouse lie on a line, the
// middle point is dropped. A negative direction is a stroke to the right, whose earlier points
// have lower indices; a positive one is a stroke to the left. A double click passes 0 and removes
// nothing. It edits the working copy, so it has to run before the caller publishes.
void YEnvelopeGraph::StraightenStroke(int32_t index, int32_t direction, YPointF mouse)
{
    YEnvelopePointList& points = work_.Get().points;
    int32_t near = -1, far = -1;
    if (direction < 0 && index >= 2)
        near = index - 1, far = index - 2;
    else if (direction > 0 && index < points.Count() - 2)
        near = index + 1, far = index + 2;
    if (near < 0 || IsProtected(points[near]))
        return;
    const YPointF a{PixelX(points[far].x), PixelY(points[far].y)};
    const YPointF b{PixelX(points[near].x), PixelY(points[near].y)};
    // Without this the slope below would divide by zero.
    if (mouse.x == a.x)
        return;
    // The point in between goes when the straight line passes through it.
    const double onLine = a.y + (mouse.y - a.y) * (b.x - a.x) / (mouse.x - a.x);
    // The comparison is in pixels, so what counts is whether the eye could see a difference. From
    // (10, 100) to a mouse at (20, 90) the line passes column 14 at 100 - 10 * 4 / 10 = 96; a
    // middle point at (14, 96) is removed.
    if (std::fabs(onLine - b.y) < 0.5)
    {
        points.RemoveAt(near);
        // Removing a point to the left shifts the new one down by an index.
        if (near < currentPoint_)
            --currentPoint_;
    }
}

bool YEnvelopeGraph::DeletePointAt(YGraphHost& editor, int32_t mx, int32_t my)
{
    YEnvelope& e = Refresh();
    if (e.points.Count() <= minPoints_)
        return false;
    // currentPoint_ is overwritten even when nothing gets deleted, so a caller cannot rely on its
    // earlier value.
    currentPoint_ = FindPoint(mx, my);
    if (currentPoint_ < 0 || IsProtected(e.points[currentPoint_]))
        return false;
    e.points.RemoveAt(currentPoint_);
    e.ValidatePoints();
    Publish();
    SetChanged(true);
    Invalidate(editor);
    return true;
}

void YEnvelopeGraph::DrawAt(YGraphHost& editor, int32_t mx, int32_t my, int32_t lastX)
{
    YEnvelope& e = Refresh();
    Columns columns = SweptColumns(mx, lastX);
    if (e.SnapToGridX)
    {
        // With snapping the sweep is stretched to the grid positions, plus one pixel for rounding,
        // so that points already on the grid are met and reused.
        columns.first = RoundPixel(SnapPixelX(editor, columns.first)) - 1;
        columns.last = RoundPixel(SnapPixelX(editor, columns.last)) + 1;
    }
    const int32_t low = RoundPixel(PixelX(e.MinX));
    const int32_t high = RoundPixel(PixelX(e.MaxX));
    // A stroke outside the graph is pulled to the nearest edge column of the envelope. The inner
    // max keeps the bounds in order, which std::clamp requires.
    columns.first = std::clamp(columns.first, low, std::max(low, high));
    columns.last = std::clamp(columns.last, low, std::max(low, high));
    bool stayed = false;
    for (int32_t i = 0; i < e.points.Count();)
    {
        YEnvelopePoint& p = e.points[i];
        const int32_t column = TruncatePixel(PixelX(p.x));
        if (column < columns.first || column > columns.last)
        {
            ++i;
            continue;
        }
        // Without a grid the stroke clears its columns, and one new point replaces what was there.
        // With a grid the points stay and only take the new value. After a removal the index is
        // not raised, as the next point has moved into its place.
        if (!IsProtected(p) && !e.SnapToGridX)
        {
            e.points.RemoveAt(i);
            continue;
        }
        // Even a point that keeps its value blocks the insertion below, so no second point appears
        // in its columns.
        stayed = true;
        // A locked point keeps its value too.
        if (!(p.Flags & (Flags::FixedY | Flags::Locked)))
            p.y = PixelToSnappedY(editor, my, e.SnapToGridY);
        ++i;
    }
    e.ValidatePoints();
    e.RemoveDuplicatePoints();
    // This has to come before InsertPointAt, which refreshes from the envelope and would lose the
    // removals made here.
    Publish();
    SetChanged(true);
    Invalidate(editor);
    if (!stayed && work_.Get().points.Count() < maxPoints_)
        InsertPointAt(editor, mx, my, lastX - mx);
}

void YEnvelopeGraph::EraseColumns(YGraphHost& editor, int32_t mx, int32_t lastX)
{
    YEnvelope& e = Refresh();
    const Columns columns = SweptColumns(mx, lastX);
    bool erased = false;
    // Going backwards keeps the indices still to be visited valid after a removal.
    for (int32_t i = e.points.Count() - 1; i >= 0; --i)
    {
        const int32_t column = TruncatePixel(PixelX(e.points[i].x));
        if (column >= columns.first && column <= columns.last && !IsProtected(e.points[i]))
        {
            e.points.RemoveAt(i);
            erased = true;
        }
    }
    e.ValidatePoints();
    Publish();
    // A stroke over empty or protected columns reports no change.
    if (erased)
        SetChanged(true);
    Invalidate(editor);
}

// ---- Cursor and help -------------------------------------------------------------------

std::optional<YStdCursor> YEnvelopeGraph::GetCursorAt(YGraphHost& editor, YPoint point)
{
    if (HasGraphFlag(YEnvelopeGraphFlag::Dragging))
    {
        static constexpr YStdCursor kDragCursors[] = {YStdCursor::Arrow,  YStdCursor::Move,    YStdCursor::Move,
                                                      YStdCursor::Link,   YStdCursor::ArrowUD, YStdCursor::ArrowLR,
                                                      YStdCursor::ArrowLR};
        // The table is indexed by the drag mode, so its order has to follow YEnvelopeDragMode: the
        // box is 0, the two smoothing sides are 5 and 6. A new mode needs an entry here. During a
        // drag the cursor stays the same wherever the mouse goes.
        return kDragCursors[int32_t(dragMode_)];
    }
    const uint8_t keys = editor.GetHostControl().GetModifierKeys();
    if (keys & YModifier::Option)
        return std::nullopt;
    const YEnvelope& e = Refresh();
    if (e.DrawingMode)
        return YStdCursor::Pen;
    const YEnvelopePointList& points = e.points;
    // Same order and same lock checks as in OnLeftDown, so that the cursor shows what a plain
    // press would take hold of. A change to one has to be made in the other.
    const int32_t hit = FindPoint(point.x, point.y);
    if (hit >= 0 && IsMovable(points[hit]))
        return YStdCursor::Move;
    const int32_t handle = FindCurvatureHandle(point.x, point.y);
    if (handle >= 0 && !IsLocked(points[handle]))
        return YStdCursor::Link;
    bool leftSide = false;
    const int32_t smoothed = FindSmoothingHandle(point.x, point.y, leftSide);
    if (smoothed >= 0 && !IsLocked(points[smoothed]))
        return YStdCursor::ArrowLR;
    const int32_t segment = FindSegment(point.x, point.y);
    if (segment >= 0 && !IsLocked(points[segment]) && !IsLocked(points[segment + 1]))
        return YStdCursor::ArrowUD;
    return (keys & YModifier::Command) ? YStdCursor::Pen : YStdCursor::Arrow;
}

void YEnvelopeGraph::SaveHelpToXML(YXMLItem& item)
{
    // The texts below describe editing, so a graph that cannot be edited writes no help.
    if (!HasFlag(YGraphFlag::Editable))
        return;
    SetWidgetHelp(item, "Envelope graph",
                  "Envelope graph provides an extremely advanced way to edit any kind of shape you can imagine. "
                  "It supports an unlimited number of points and several curve types, each with its curvature "
                  "(the dot in the middle of a segment) and smoothing (the horizontal pull rod at a point). "
                  "The drawing mode is switched on in the main context menu.");
    AddWidgetHelpItem(item,
                      "<control>Left mouse button</control> can be used to select points. Dragging moves a point or "
                      "the selection, a curvature circle, a line or a smoothing controller. Hold "
                      "<control>Shift</control> to drag more accurately. With <control>Ctrl</control> it creates a "
                      "point and removes any points above or below.");
    AddWidgetHelpItem(item, "<control>Left mouse button double click</control> can be used to create a new point. On "
                            "a point it removes the point; on a curvature or a smoothing controller it zeroes the "
                            "curvature or the smoothing size.");
    AddWidgetHelpItem(item, "<control>Right mouse button</control> shows a context menu relevant to object under the "
                            "cursor or the entire selection. With <control>Ctrl</control> it creates or removes "
                            "points above or below.");
    AddWidgetHelpItem(item, "<control>Middle mouse button</control> drag creates a new point and removes any points "
                            "above or below. It is equal to holding Ctrl and dragging using left mouse button.");
    AddWidgetHelpItem(item, "<control>Mouse wheel</control> over a point modifies its smoothing controller. If no "
                            "point is selected, the entire selection is modified.");
    AddWidgetHelpItem(item, "<control>Ctrl+A</control> selects all points. <control>Delete</control> deletes all "
                            "selected points.");
}
