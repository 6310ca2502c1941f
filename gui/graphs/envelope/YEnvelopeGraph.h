#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/YString.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/dsp/YSpecialParameterEditors.h"
#include "framework/platform/YLock.h"
#include "gui/drawing/YPen.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/YGraphWithRanges.h"
#include "gui/graphs/envelope/YEnvelopeCopy.h"
#include "gui/graphs/envelope/YEnvelopePresetBase.h"

class YGraphEditor;
struct YEnvelopePoint;

// What a drag of an envelope graph changes.
enum class YEnvelopeDragMode : int32_t
{
    BoxSelect = 0,
    MovePoint = 1,
    MoveSelection = 2,
    Curvature = 3,
    Segment = 4,
    SmoothLeft = 5,
    SmoothRight = 6,
};

// The envelope graph's own flags.
enum class YEnvelopeGraphFlag : uint32_t
{
    Dragging = 1u << 5,
    // The area under the curve is filled down to FillBase.
    AreaFill = 1u << 6,
    // A change waits for the button release to be notified.
    ChangePending = 1u << 8,
    // Every change notifies at once.
    ImmediateNotify = 1u << 11,
};
template <>
inline constexpr bool kIsFlagEnum<YEnvelopeGraphFlag> = true;

// Whether the segment a point starts shows a curvature handle, and whether
// that handle follows cx and c directly (free, Bezier and repeating shapes).
bool HasCurvatureHandle(YEnvelopePointType type) noexcept;
bool HasFreeCurvatureHandle(YEnvelopePointType type) noexcept;

class YEnvelopeGraph;
// Opens the envelope menu over the editor for the listed points (indices
// in point order of the caller's choice); insertAllowed offers inserting a
// point at the mouse. With a documentation context the menu is only built
// and documented. The graph's owner gives it (SetMenuOpener); the graph
// editors' library has the envelope menu.
using YEnvelopeMenuOpener = void (*)(YGraphHost& editor, YEnvelopeGraph& graph, YPoint mouse,
                                     std::vector<int32_t> points, bool insertAllowed,
                                     YDocumentationContext* documentation);

// Replaces the coordinates in the drag label of a point.
using YEnvelopePointLabel = YString (*)(const YEnvelopeGraph& graph, const YEnvelopePoint& point, int32_t index);

// The graph that shows and edits one envelope inside a graph editor: points,
// curvature and smoothing handles, box selection, drawing and erasing
// strokes, the keyboard, presets and the integer axes of overridden units.
// The envelope is kept (CreateOwnEnvelope) or borrowed (YGraph::SetData).
//
// Threads: GUI thread. Another thread may read the envelope (the audio
// thread of an ADSR or an effect) or change it (a host's parameter) under
// the lock set with SetLock; the graph then reads and edits a copy and
// publishes it back, holding the lock only for copies and a swap (see
// YEnvelopeCopy). Every change fires both notify events.
class YEnvelopeGraph : public YGraphWithRanges<YGraph>, public YEnvelopePresetBase, public YEnvelopeGraphLink
{
public:
    static constexpr int32_t kMaxSteps = 32;

    YEnvelopeGraph();
    ~YEnvelopeGraph() override;

    // ---- The envelope ---------------------------------------------------------
    // Replaces the envelope by a kept empty one: no points, ranges 0..1.
    void CreateOwnEnvelope();
    YEnvelope* GetEnvelope() const override { return GetData(); }
    YSynchronizer* GetLock() const override { return lock_; }
    void SetLock(YSynchronizer* lock) noexcept { lock_ = lock; }
    // Fires both notify events.
    void NotifyChanged() override;
    // With immediate notification: notifies; otherwise marks a change as
    // pending (or clears the mark).
    void SetChanged(bool on);
    // The first notify event is the one owners listen to; the second serves
    // the graph's own tools.
    YEditorChangeEvent& GetNotifyEvent() noexcept { return OnChange; }
    YEditorChangeEvent& GetSecondNotifyEvent() noexcept { return secondNotify_; }

    bool HasGraphFlag(YEnvelopeGraphFlag flag) const noexcept { return HasAnyFlag(graphFlags_, flag); }
    void SetGraphFlag(YEnvelopeGraphFlag flag, bool on) noexcept { graphFlags_ = WithFlag(graphFlags_, flag, on); }

    // Double clicks delete only above MinPoints; points are inserted only below MaxPoints.
    int32_t GetMinPoints() const noexcept { return minPoints_; }
    void SetMinPoints(int32_t count) noexcept { minPoints_ = count; }
    int32_t GetMaxPoints() const noexcept { return maxPoints_; }
    void SetMaxPoints(int32_t count) noexcept { maxPoints_ = count; }
    void SetPointLabel(YEnvelopePointLabel label) noexcept { pointLabel_ = label; }
    double GetFillBase() const noexcept { return fillBase_; }
    void SetFillBase(double base) noexcept { fillBase_ = base; }
    // The step-sequence generator's steps (-1 until first used).
    int32_t GetStepCount() const noexcept { return stepCount_; }
    void SetStepCount(int32_t count) noexcept { stepCount_ = count; }
    float* GetStepValues() noexcept { return stepValues_; }

    YEnvelopeDragMode GetDragMode() const noexcept { return dragMode_; }
    int32_t GetCurrentPoint() const noexcept { return currentPoint_; }

    // ---- YGraph ------------------------------------------------------------------
    YGraphRanges GetRanges() const override;
    void Paint(YGraphHost& editor, YDrawer& drawer) override;
    bool ProcessMessage(YGraphHost& editor, const YControlMessage& message) override;
    std::optional<YStdCursor> GetCursorAt(YGraphHost& editor, YPoint point) override;
    void SaveHelpToXML(YXMLItem& item) override;
    // The mapping, then the integer axes of overridden units.
    void UpdateRanges(YGraphHost& editor) override;
    // Gives the editor the integer axes of the overridden units (or none).
    void AttachAxisRenderers(YGraphHost& editor);
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

    // ---- Hit tests in the editor's pixels (-1: none) --------------------------------
    int32_t HitTestPoint(int32_t mx, int32_t my);
    int32_t HitTestCurvatureHandle(int32_t mx, int32_t my);
    int32_t HitTestSmoothingHandle(int32_t mx, int32_t my, bool& leftSide);
    int32_t HitTestSegment(int32_t mx, int32_t my);
    // The curvature handle of the segment from point i, in envelope units.
    YPointF GetCurvatureHandle(int32_t i);

    // ---- Snapping -------------------------------------------------------------------
    double PixelToSnappedX(YGraphHost& editor, double px, bool snap);
    double PixelToSnappedY(YGraphHost& editor, double py, bool snap);
    double SnapPixelX(YGraphHost& editor, double px);

    // ---- Editing steps ---------------------------------------------------------------
    // direction: 0 for a double click, else the previous minus the current column of a stroke.
    void InsertPointAt(YGraphHost& editor, int32_t mx, int32_t my, int32_t direction);
    bool DeletePointAt(YGraphHost& editor, int32_t mx, int32_t my);
    void DrawAt(YGraphHost& editor, int32_t mx, int32_t my, int32_t lastX);
    void EraseColumns(YGraphHost& editor, int32_t mx, int32_t lastX);
    // The selected points' indices, or every point's when none is selected.
    void CollectMenuPoints(std::vector<int32_t>& list);
    // The menu of a right click at the mouse: the points under it (a
    // selected point brings the whole selection, a handle or segment its
    // points), else those of CollectMenuPoints. Nothing without an opener.
    void ShowMenuAt(YGraphHost& editor, YPoint mouse);
    // The menu's picture for the documentation: built for the points of
    // CollectMenuPoints, with inserting allowed, and not run.
    void GenerateDoc(YGraphHost& editor, YDocumentationContext& context) override;
    // The menu this graph opens (null: none, the first state).
    void SetMenuOpener(YEnvelopeMenuOpener opener) noexcept { menuOpener_ = opener; }

private:
    class Painter;
    struct Smoothing;

    // Brings the working copy and its computer up to date with the envelope.
    YEnvelope& Refresh();
    // Publishes the working copy to the envelope.
    void Publish();
    double ValueAt(double x);

    // Hit tests and geometry on the working copy.
    int32_t FindPoint(int32_t mx, int32_t my) const;
    int32_t FindCurvatureHandle(int32_t mx, int32_t my);
    int32_t FindSmoothingHandle(int32_t mx, int32_t my, bool& leftSide) const;
    int32_t FindSegment(int32_t mx, int32_t my);
    YPointF CurvatureHandleOf(int32_t i);
    // The value, snapped to the editor's grid of its axis when asked.
    double SnapValue(YGraphHost& editor, double value, bool snap, bool horizontal) const;
    void Invalidate(YGraphHost& editor);

    // The message handlers; each answers whether it handled the message.
    bool OnLeftDown(YGraphHost& editor, YPoint mouse, uint8_t modifiers);
    bool OnLeftUp(YGraphHost& editor, uint8_t modifiers);
    bool OnDoubleClick(YGraphHost& editor, YPoint mouse);
    bool OnMouseMove(YGraphHost& editor, YPoint mouse, uint8_t modifiers);
    bool OnWheel(YGraphHost& editor, YPoint mouse, int32_t wheel);
    bool OnKeyUp(YGraphHost& editor, uint32_t key, uint8_t modifiers);
    bool NotifyPending();
    void DragCurvature(YPoint mouse);
    void DragSegment(YGraphHost& editor, YPoint mouse, uint8_t modifiers);
    void DragSmoothing(YPoint mouse);
    void DragPoints(YGraphHost& editor, YPoint mouse, uint8_t modifiers);
    void SelectBox(bool add);
    void StraightenStroke(int32_t index, int32_t direction, YPointF mouse);

    YEnvelopeGraphFlag graphFlags_ = YEnvelopeGraphFlag();
    YEnvelopeDragMode dragMode_ = YEnvelopeDragMode::BoxSelect;
    int32_t currentPoint_ = -1;
    // The dragged segment's end points, by index.
    int32_t segmentStart_ = -1;
    int32_t segmentEnd_ = -1;
    YPoint lastMouse_{};
    YPointF boxStart_{};
    YPointF boxEnd_{};
    int32_t minPoints_ = 0;
    int32_t maxPoints_ = 2147483647;
    YEnvelopePointLabel pointLabel_ = nullptr;
    YSynchronizer* lock_ = nullptr;
    YEnvelopeCopy work_;
    YEnvelopeComputer computer_;
    double fillBase_ = 0.0;
    int32_t stepCount_ = -1;
    float stepValues_[kMaxSteps] = {};
    YLock ownLock_;
    YAxisRendererIntegers axisX_;
    YAxisRendererIntegers axisY_;
    YPointFArray fillPoints_;
    YEditorChangeEvent secondNotify_;
    YEnvelopeMenuOpener menuOpener_ = nullptr;
};
