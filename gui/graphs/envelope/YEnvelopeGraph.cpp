// The envelope graph's model: the envelope and its working copy, change
// notification, ranges and axes, state, hit tests, handles and snapping.
#include "gui/graphs/envelope/YEnvelopeGraph.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "framework/core/YException.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "gui/control/YControl.h"
#include "gui/graphs/YGraphHost.h"

namespace
{
// Reaches are pixels to either side of the target: a point answers in a square of 11 by 11 pixels,
// a curvature handle in one of 9 by 9.
constexpr int32_t kPointReach = 5;
constexpr int32_t kHandleReach = 4;
constexpr int32_t kSmoothingBarReach = 9;
constexpr int32_t kSegmentReach = 2;
// Overridden units between these show integer labels 1 ... units.
constexpr int32_t kFewestUnits = 3;
constexpr int32_t kMostUnits = 100;
} // namespace

bool HasCurvatureHandle(YEnvelopePointType type) noexcept
{
    return type != YEnvelopePointType::SmoothSlopes && type != YEnvelopePointType::SmoothSecants;
}

// The mask has one bit per enum value, set for 3 and for 7 to 11. Type 3 shifts that bit down to
// position 0 and gives true; type 4 finds a 0 there. New types, or a new order of the enum, need a
// new mask, and values must stay below 32 for the shift to be defined.
bool HasFreeCurvatureHandle(YEnvelopePointType type) noexcept
{
    return ((0xF88u >> uint32_t(type)) & 1u) != 0;
}

YEnvelopeGraph::YEnvelopeGraph()
{
    axisX_.SetRange(0, 10, 1);
    axisY_.SetRange(0, 10, 1);
    SetGraphFlag(YEnvelopeGraphFlag::AreaFill, true);
    SetGraphFlag(YEnvelopeGraphFlag::ImmediateNotify, true);
    CreateOwnEnvelope();
}

YEnvelopeGraph::~YEnvelopeGraph()
{
    // The editor may still point at the lock and the axes lent to it.
    if (YGraphHost* editor = GetEditor())
    {
        // Only the graph's own lock is withdrawn; a lock the editor got from elsewhere stays in
        // place.
        if (editor->GetDataLock() == &ownLock_)
            editor->SetDataLock(nullptr);
        editor->ForgetRenderer(&axisX_);
        editor->ForgetRenderer(&axisY_);
    }
}

void YEnvelopeGraph::CreateOwnEnvelope()
{
    SetData(std::make_unique<YEnvelope>());
}

void YEnvelopeGraph::NotifyChanged()
{
    OnChange.CallHandlers(YOnNotifyParams{});
    secondNotify_.CallHandlers(YOnNotifyParams{});
}

void YEnvelopeGraph::SetChanged(bool on)
{
    if (HasGraphFlag(YEnvelopeGraphFlag::ImmediateNotify))
        NotifyChanged();
    else
        SetGraphFlag(YEnvelopeGraphFlag::ChangePending, on);
}

YGraphRanges YEnvelopeGraph::GetRanges() const
{
    // The ranges change on this thread only.
    const YEnvelope* envelope = GetEnvelope();
    if (!envelope)
        return YGraphRanges{};
    return YGraphRanges{envelope->MinX, envelope->MaxX, envelope->MinY, envelope->MaxY};
}

void YEnvelopeGraph::UpdateRanges(YGraphHost& editor)
{
    UpdateMapping(editor);
    AttachAxisRenderers(editor);
}

void YEnvelopeGraph::AttachAxisRenderers(YGraphHost& editor)
{
    const YEnvelope* envelope = GetEnvelope();
    if (!envelope)
        return;
    // An editor without a data lock borrows the graph's, which is why the destructor has to look
    // for it there. An existing lock is left alone and used below.
    if (!editor.GetDataLock())
        editor.SetDataLock(&ownLock_);
    // A host without a shared lock leaves the graph's own.
    YSynchronizer* lock = editor.GetDataLock();
    LockGuard guard(lock ? *lock : ownLock_);
    auto integerAxis = [](YAxisRendererIntegers& axis, int32_t units) -> YAxisRenderer*
    {
        // Returning null means no override for that axis. With 12 units the axis is labelled 1 to
        // 12; with 2 or 101 the editor gets no integer axis from here.
        if (units < kFewestUnits || units > kMostUnits)
            return nullptr;
        axis.SetRange(1, units, 1);
        return &axis;
    };
    editor.SetRendererOverrides(integerAxis(axisX_, envelope->OverrideUnitsX),
                                integerAxis(axisY_, envelope->OverrideUnitsY), nullptr);
}

bool YEnvelopeGraph::SaveState(YXMLItem& element)
{
    if (YEnvelope* envelope = GetEnvelope())
    {
        // A local copy is stored instead of the working copy, so saving leaves an edit in progress
        // untouched. The lock is handed to Take alone, and the writing itself works on the copy.
        YEnvelopeCopy copy;
        copy.Take(*envelope, lock_);
        copy.Get().Store(YStoreContext{true, &element});
    }
    return true;
}

void YEnvelopeGraph::LoadState(YXMLItem& element)
{
    YEnvelope* envelope = GetEnvelope();
    if (!envelope)
        return;
    // Refresh comes first so that the stored state is read over the current envelope's values.
    // Nothing reaches the real envelope until Publish.
    YEnvelope& copy = Refresh();
    copy.Store(YStoreContext{false, &element});
    Publish();
}

// ---- The working copy -------------------------------------------------------------

YEnvelope& YEnvelopeGraph::Refresh()
{
    // Without an envelope the working copy simply keeps what it had. Calling this discards edits
    // that were not published, so a handler refreshes once at its start and then edits the
    // returned reference.
    if (YEnvelope* envelope = GetEnvelope())
        work_.Take(*envelope, lock_);
    // Copy and computer are renewed together, because ValueAt and the hit tests built on it read
    // the computer while the others read the points. Running out of memory is passed on; other
    // framework exceptions must not stop a mere mouse move or repaint.
    try
    {
        BuildEnvelopeComputer(computer_, work_.Get());
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException&)
    {
        // An unknown segment type evaluates as an empty envelope.
    }
    return work_.Get();
}

void YEnvelopeGraph::Publish()
{
    if (YEnvelope* envelope = GetEnvelope())
        work_.Publish(*envelope, lock_);
    // The edits have changed the points since Refresh built the computer, so it is built again for
    // later ValueAt calls.
    BuildEnvelopeComputer(computer_, work_.Get());
}

double YEnvelopeGraph::ValueAt(double x)
{
    // Answers from the curve as of the last Refresh or Publish. Point edits made since then do not
    // show, which DragSegment relies on when it measures the old curve.
    computer_.Seek(x);
    return computer_.GetValue(x);
}

// ---- Hit tests and handles --------------------------------------------------------------

int32_t YEnvelopeGraph::HitTestPoint(int32_t mx, int32_t my)
{
    // The public hit tests refresh and then call the private searches. The searches never refresh
    // themselves, so message handlers can chain several of them on one copy and keep their
    // references and indices.
    Refresh();
    return FindPoint(mx, my);
}

int32_t YEnvelopeGraph::HitTestCurvatureHandle(int32_t mx, int32_t my)
{
    Refresh();
    return FindCurvatureHandle(mx, my);
}

int32_t YEnvelopeGraph::HitTestSmoothingHandle(int32_t mx, int32_t my, bool& leftSide)
{
    Refresh();
    return FindSmoothingHandle(mx, my, leftSide);
}

int32_t YEnvelopeGraph::HitTestSegment(int32_t mx, int32_t my)
{
    Refresh();
    return FindSegment(mx, my);
}

YPointF YEnvelopeGraph::GetCurvatureHandle(int32_t i)
{
    Refresh();
    return CurvatureHandleOf(i);
}

int32_t YEnvelopeGraph::FindPoint(int32_t mx, int32_t my) const
{
    const YEnvelopePointList& points = work_.Get().points;
    // Where points overlap, the lowest index wins.
    for (int32_t i = 0; i < points.Count(); ++i)
        if (std::abs(TruncatePixel(PixelX(points[i].x)) - mx) <= kPointReach &&
            std::abs(TruncatePixel(PixelY(points[i].y)) - my) <= kPointReach)
            return i;
    return -1;
}

int32_t YEnvelopeGraph::FindCurvatureHandle(int32_t mx, int32_t my)
{
    const YEnvelopePointList& points = work_.Get().points;
    // The last point starts no segment and therefore has no handle.
    for (int32_t i = 0; i + 1 < points.Count(); ++i)
    {
        if (!HasCurvatureHandle(points[i].Type))
            continue;
        const YPointF handle = CurvatureHandleOf(i);
        if (std::abs(TruncatePixel(PixelX(handle.x)) - mx) <= kHandleReach &&
            std::abs(TruncatePixel(PixelY(handle.y)) - my) <= kHandleReach)
            return i;
    }
    return -1;
}

int32_t YEnvelopeGraph::FindSmoothingHandle(int32_t mx, int32_t my, bool& leftSide) const
{
    const YEnvelope& envelope = work_.Get();
    const YEnvelopePointList& points = envelope.points;
    if (points.Count() < 2)
        return -1;
    for (int32_t i = 0; i < points.Count(); ++i)
    {
        const int32_t px = TruncatePixel(PixelX(points[i].x));
        if (std::abs(TruncatePixel(PixelY(points[i].y)) - my) > kPointReach)
            continue;
        const YEnvelope::Span bar = envelope.GetPointSmoothing(i);
        // Near the point itself the smoothing handle answers up to 8 pixels to each side, so it
        // can be grabbed even while the smoothing is zero and its bar has no width. Further out
        // the mouse has to be over the bar.
        if (std::abs(px - mx) < kSmoothingBarReach ||
            (mx >= TruncatePixel(PixelX(bar.left)) && mx <= TruncatePixel(PixelX(bar.right))))
        {
            // A mouse exactly on the point's column counts as the right side. The output is left
            // untouched when nothing is hit.
            leftSide = mx < px;
            return i;
        }
    }
    return -1;
}

int32_t YEnvelopeGraph::FindSegment(int32_t mx, int32_t my)
{
    const YEnvelopePointList& points = work_.Get().points;
    const double x = ValueX(mx);
    // The curve is tested first, at the mouse's column and vertically only. On a steep segment
    // this leaves a narrow target.
    if (std::abs(TruncatePixel(PixelY(ValueAt(x))) - my) > kSegmentReach)
        return -1;
    int32_t last = -1;
    for (int32_t i = 0; i < points.Count() && points[i].x <= x; ++i)
        last = i;
    // The search above relies on points in ascending x and ends at the last one at or before the
    // mouse. A mouse before the first point or at or beyond the last has no segment, so callers
    // may use the result plus one as an index.
    return last >= 0 && last < points.Count() - 1 ? last : -1;
}

YPointF YEnvelopeGraph::CurvatureHandleOf(int32_t i)
{
    const YEnvelopePointList& points = work_.Get().points;
    const YEnvelopePoint& p = points[i];
    const YEnvelopePoint& n = points[i + 1];
    // Maps cx and c from -1 ... 1 onto the way between both points: -1 is this point, 0 the
    // middle, 1 the next. With x from 0.2 to 0.6 and cx = 0.5 the handle is at (1.5 * 0.6 + 0.5 *
    // 0.2) / 2 = 0.5. DragCurvature does the reverse.
    if (HasFreeCurvatureHandle(p.Type))
        return YPointF{((p.cx + 1.0) * n.x + (1.0 - p.cx) * p.x) / 2.0, ((p.c + 1.0) * n.y + (1.0 - p.c) * p.y) / 2.0};
    // Points this close share one column: the handle sits between them.
    if (std::fabs(p.x - n.x) < 1e-5)
        return YPointF{p.x, (p.y + n.y) / 2.0};
    const double x = (p.x + n.x) / 2.0;
    // Other shapes carry the handle on the curve itself, halfway along x.
    return YPointF{x, ValueAt(x)};
}

// ---- Snapping ----------------------------------------------------------------------------

double YEnvelopeGraph::SnapValue(YGraphHost& editor, double value, bool snap, bool horizontal) const
{
    if (!snap)
        return value;
    const YGraphRanges& r = GetMappedRanges();
    const double low = horizontal ? r.minX : r.minY;
    const double span = horizontal ? r.maxX - r.minX : r.maxY - r.minY;
    // The editor's grid works on fractions of the range. For a range of -1 ... 1, the value 0.23
    // is the fraction 0.615; if the editor snaps that to 0.6, the result is -1 + 0.6 * 2 = 0.2.
    const double fraction = (value - low) * (horizontal ? mapping_.invRangeX : mapping_.invRangeY);
    return low + (horizontal ? editor.SnapX(fraction) : editor.SnapY(fraction)) * span;
}

double YEnvelopeGraph::PixelToSnappedX(YGraphHost& editor, double px, bool snap)
{
    return SnapValue(editor, ValueX(px), snap, true);
}

double YEnvelopeGraph::PixelToSnappedY(YGraphHost& editor, double py, bool snap)
{
    return SnapValue(editor, ValueY(py), snap, false);
}

double YEnvelopeGraph::SnapPixelX(YGraphHost& editor, double px)
{
    return PixelX(PixelToSnappedX(editor, px, true));
}

void YEnvelopeGraph::ShowMenuAt(YGraphHost& editor, YPoint mouse)
{
    const YEnvelopeMenuOpener opener = menuOpener_;
    if (!opener)
        return;
    std::vector<int32_t> list;
    bool insertAllowed = true;
    const YEnvelope& e = Refresh();
    // The order of the tests is that of OnLeftDown, so a right click picks the same kind of object
    // as a left press. In drawing mode nothing is picked and the menu gets the points of
    // CollectMenuPoints.
    if (!e.DrawingMode)
    {
        bool leftSide = false;
        if (const int32_t point = FindPoint(mouse.x, mouse.y); point >= 0)
        {
            insertAllowed = false;
            const bool selected = (e.points[point].Flags & YEnvelopePointFlags::Selected) != 0;
            int32_t selectedCount = 0;
            for (int32_t i = 0; i < e.points.Count(); ++i)
                selectedCount += (e.points[i].Flags & YEnvelopePointFlags::Selected) != 0;
            if (selected && selectedCount > 1)
                CollectMenuPoints(list);
            else
                list.push_back(point);
        }
        else if (const int32_t handle = FindCurvatureHandle(mouse.x, mouse.y); handle >= 0)
            list.push_back(handle);
        else if (const int32_t smoothed = FindSmoothingHandle(mouse.x, mouse.y, leftSide); smoothed >= 0)
            list.push_back(smoothed);
        else if (const int32_t segment = FindSegment(mouse.x, mouse.y); segment >= 0)
            list.insert(list.end(), {segment, segment + 1});
    }
    if (list.empty())
        CollectMenuPoints(list);
    opener(editor, *this, mouse, std::move(list), insertAllowed, nullptr);
}

void YEnvelopeGraph::GenerateDoc(YGraphHost& editor, YDocumentationContext& context)
{
    const YEnvelopeMenuOpener opener = menuOpener_;
    if (!opener)
        return;
    std::vector<int32_t> list;
    CollectMenuPoints(list);
    opener(editor, *this, YPoint{0, 0}, std::move(list), true, &context);
}

void YEnvelopeGraph::CollectMenuPoints(std::vector<int32_t>& list)
{
    const YEnvelopePointList& points = Refresh().points;
    // Entries the caller already had in the list must not count as selected points. With points 1
    // and 3 selected this appends 1 and 3; with none selected, every index.
    const size_t first = list.size();
    for (int32_t i = 0; i < points.Count(); ++i)
        if (points[i].Flags & YEnvelopePointFlags::Selected)
            list.push_back(i);
    if (list.size() == first)
        for (int32_t i = 0; i < points.Count(); ++i)
            list.push_back(i);
}

void YEnvelopeGraph::Invalidate(YGraphHost& editor)
{
    editor.GetHostControl().Invalidate();
}
