/*
 * Builds the context menu of an envelope graph and carries out its commands on the listed points.
 * Point edits go through ChangePoints, which alters a copy, publishes it with the graph's lock and
 * posts the notify events; drawing mode, snapping and grid units are written straight into the
 * envelope. Insert and clear end the menu with a result that ActOnResult handles, while the other
 * commands run with the menu open. The step sequencer and the unit popup belong to the menu and
 * call back into it, so they are closed before its members go.
 */
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"

#include <algorithm>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YRandomState.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YWindow.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/drawing/YBitmap.h"
#include "gui/graphs/YGraphHost.h"
#include "gui/graphs/editors/YEditorModeControlKind.h"
#include "gui/graphs/editors/YStepSequencerEditor.h"
#include "gui/graphs/envelope/YEnvelopeCopy.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSelector.h"

namespace
{
// Given to each point that the step sequencer creates, so its smoothing starts with locked sides
// and proportional size.
constexpr int32_t kStepSequenceFlags = YEnvelopePointFlags::SidesLocked | YEnvelopePointFlags::Proportional;
const char* const kHelp = "<name>Envelope graph menu</name> offers further editing features. It opens with the right "
                          "mouse button and covers only the selected points, or the clicked point, when there are "
                          "such.";

YString MenuText(const char* text)
{
    return YTranslate(text);
}

// The curvature that gives each type's icon its look.
double IconCurvature(YEnvelopePointType type) noexcept
{
    switch (type)
    {
    case YEnvelopePointType::Power:
    case YEnvelopePointType::Double:
        return 0.9;
    case YEnvelopePointType::Saw:
    case YEnvelopePointType::Triangles:
    case YEnvelopePointType::Sines:
        return 0.2;
    case YEnvelopePointType::Stairs:
    case YEnvelopePointType::Pulses:
        return 0.25;
    default:
        return 0.5;
    }
}

// The segment of one type over the unit square, as the icon shows it.
void PaintTypeIcon(YStyledDrawer& drawer, YEnvelopePointType type)
{
    // The curve covers pixels 3 to 45 in both directions, which is 43 columns for 42 steps.
    constexpr int32_t kFirst = 3;
    constexpr int32_t kSpan = 42;
    YEnvelope unit;
    // The type and curvature go on the first point, since a segment is shaped by the point it
    // starts from. They are set before the second point is added, after which this reference is no
    // longer used.
    YEnvelopePoint& start = unit.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
    start.Type = type;
    start.c = IconCurvature(type);
    start.cx = type == YEnvelopePointType::Bezier ? 1.0 : 0.0;
    unit.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    YEnvelopeComputer computer;
    BuildEnvelopeComputer(computer, unit);
    double values[kSpan + 1] = {};
    // The spacing of 1/42 makes the last of the 43 samples fall exactly on x = 1.
    computer.RenderBlock(values, kSpan + 1, 0.0, 1.0 / kSpan);
    const YPen pen{drawer.GetStdColor(YStdColor::Shape), YColorOp::Overlay, 1};
    // Pixel rows grow downwards, so value 0 is drawn at row 45 and value 1 at row 3. Clamping
    // keeps a curve that overshoots inside the icon.
    for (int32_t i = 0; i <= kSpan; ++i)
        drawer.LineToF(YPointF{double(kFirst + i), kFirst + kSpan - kSpan * std::clamp(values[i], 0.0, 1.0)}, pen);
    drawer.LineToF();
}
} // namespace

// The graph must have an envelope, because the initializer list dereferences it;
// OpenEnvelopeGraphMenu checks this beforehand. The menu keeps references to the host, the graph
// and the envelope, so these must outlive it.
YEnvelopeGraphMenu::YEnvelopeGraphMenu(YGraphHost& editor, YEnvelopeGraph& graph, YPoint mouse,
                                       std::vector<int32_t> points, bool insertAllowed)
    : YWindowMenu(&editor.GetHostControl(), "EnvelopeMenu"), editor_(editor), graph_(graph),
      envelope_(*graph.GetEnvelope()), points_(std::move(points)), mouse_(mouse)
{
    YGuardedVoid("YEnvelopeGraphMenu::YEnvelopeGraphMenu",
                 [&]
                 {
                     SetHelp(MenuText(kHelp));
                     YEnvelopeCopy copy;
                     // The points are counted and checked on a copy taken with the graph's lock,
                     // so the list cannot change during the loop.
                     copy.Take(envelope_, graph_.GetLock());
                     const YEnvelopePointList& list = copy.Get().points;
                     // Only indices the envelope has are listed.
                     std::erase_if(points_, [&](int32_t i) { return i < 0 || i >= list.Count(); });
                     for (const int32_t i : points_)
                         lockedCount_ += (list[i].Flags & YEnvelopePointFlags::Locked) != 0;
                     SetCaption(MakeCaption(int32_t(points_.size()), list.Count()), YCaptionType::Normal);
                     SetControlType(YControlType::Window);
                     CreateOkCancelButtonBar(buttons_, *this, false);
                     BuildSwitches();
                     BuildCommands(insertAllowed);
                     // The panels below read the first listed point, so without points they are
                     // left out.
                     if (points_.empty())
                         return;
                     // The icons come first because the curvature selector is handed pointers to
                     // their bitmaps.
                     BuildIcons();
                     BuildCurvature();
                     BuildSmoothing();
                 });
}

// Both popups hold callbacks that capture this menu, and the step sequencer also points at
// stepCount_. Closing them here ends that use while the members still exist.
YEnvelopeGraphMenu::~YEnvelopeGraphMenu()
{
    stepSequencer_.reset();
    unitsMenu_.reset();
}

YString YEnvelopeGraphMenu::MakeCaption(int32_t listed, int32_t total)
{
    // Tested before the single-point case, so 1 of 1 reads as all points. 1 of 5 gives "Point
    // properties", and 3 of 5 gives "Properties of 3 points".
    if (listed == total)
        return MenuText("Properties of all points");
    if (listed == 1)
        return MenuText("Point properties");
    return YFormat(MenuText("Properties of {0} points"), listed);
}

YCheckBox& YEnvelopeGraphMenu::AddCheck(YChild<YCheckBoxWithInfo>& box, YControl& parent, const char* identifier,
                                        const char* title, const char* info, bool on)
{
    // The box holds its own state by value and is not linked to the envelope, so a change takes
    // effect through the handler that the caller attaches.
    return box.Make(parent, identifier, MenuText(title), MenuText(info), YByteLink::Value(on ? 1 : 0));
}

YPanel& YEnvelopeGraphMenu::AddPanel(YChild<YPanel>& child, const char* identifier, const char* caption)
{
    YPanel& panel = child.Make(*this, identifier, true);
    panel.SetCaption(MenuText(caption), YCaptionType::Normal);
    MakeLayout<YLayoutTop>().Add(panel);
    return panel;
}

YButton& YEnvelopeGraphMenu::AddCommand(YControl& parent, const char* identifier, const char* title, const char* info,
                                        const char* icon)
{
    return parent.Make<YButtonWithInfo>(identifier, MenuText(title), MenuText(info), ParseStdIconName(icon));
}

void YEnvelopeGraphMenu::BuildSwitches()
{
    auto& first = MakeLayout<YLayoutTop>();
    AddCheck(drawingMode_, *this, "DrawingMode", "Drawing mode",
             "Drawing mode hides smoothing and curvatures and lets you draw the shape.", envelope_.DrawingMode);
    drawingMode_->GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnGlobalChange);
    first.Add(*drawingMode_);
    // A mixed selection, such as 2 locked points out of 3, starts unchecked; checking the box then
    // locks all three.
    AddCheck(locked_, *this, "Locked", "Locked", "Locked points cannot be moved or changed.",
             lockedCount_ == int32_t(points_.size()));
    locked_->GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnLockChange);
    first.Add(*locked_);

    auto& second = MakeLayout<YLayoutTop>();
    const char* const snapInfo = "In snap to grid mode most operations are moved to the nearest grid.";
    // One row per axis, in the order X, Y: the row's index is also the axis number that
    // ShowGridUnits and SetGridUnits expect.
    const struct
    {
        bool shown;
        const char* identifier;
        const char* title;
        bool on;
        const char* button;
        const char* icon;
        YChild<YCheckBoxWithInfo>* box;
    } snaps[] = {
        {editor_.HasGridX(), "SnaptogridX", "Snap to grid X", envelope_.SnapToGridX, "SnapX", "snaphorizontal",
         &snapX_},
        {editor_.HasGridY(), "SnaptogridY", "Snap to grid Y", envelope_.SnapToGridY, "SnapY", "snapvertical", &snapY_},
    };
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        const auto& snap = snaps[axis];
        // Without a grid on this axis its box is not created, which is why OnGlobalChange tests
        // snapX_ and snapY_ before reading them.
        if (!snap.shown)
            continue;
        YCheckBox& box = AddCheck(*snap.box, *this, snap.identifier, snap.title, snapInfo, snap.on);
        box.GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnGlobalChange);
        YContent icon;
        YContentData::ForChange(icon).SetStdIcon(ParseStdIconName(snap.icon));
        auto& units = box.Make<YButton>(snap.button, icon);
        // The axis is captured by value because the loop variable is gone by the time the button
        // is pressed.
        units.GetPressEvent().AddHandler(this, [this, axis](const YOnClickParams&) { ShowGridUnits(axis); });
        box.MakeLayout<YLayoutRight>().Add(units);
        second.Add(box);
    }
}

void YEnvelopeGraphMenu::BuildCommands(bool insertAllowed)
{
    auto& third = MakeLayout<YLayoutTop>();
    if (insertAllowed)
    {
        YButton& insert = AddCommand(*this, "Insert", "Insert point", "Creates a point at mouse position.", "pencil");
        // The button has no press handler: it ends the menu with this result, and ActOnResult
        // inserts the point at the stored mouse position.
        insert.SetModalResult(kInsertResult);
        // The command is shown but disabled once the graph holds its maximum number of points.
        insert.SetEnabled(envelope_.points.Count() < graph_.GetMaxPoints());
        third.Add(insert);
    }
    YButton& steps =
        AddCommand(*this, "StepSequencer", "Step sequencer", "Generates the envelope from step sequencer.", "analyse");
    steps.GetPressEvent().AddHandler(this, &YEnvelopeGraphMenu::OnStepSequencer);
    third.Add(steps);
    if (points_.empty())
        return;

    auto& fourth = MakeLayout<YLayoutTop>();
    // The two outer points stay put when distributing, so at least one more is needed in between.
    if (points_.size() >= 3)
    {
        YButton& distribute =
            AddCommand(*this, "Distribute", "Distribute points", "Makes all points equally spaced.", "process");
        distribute.GetPressEvent().AddHandler(this, &YEnvelopeGraphMenu::OnDistribute);
        fourth.Add(distribute);
    }
    YButton& randomize = AddCommand(*this, "Randomize", "Randomize", "Modifies Y coordinates slightly.", "randomize");
    randomize.GetPressEvent().AddHandler(this, &YEnvelopeGraphMenu::OnRandomize);
    fourth.Add(randomize);
    YButton& clear = AddCommand(*this, "Clear", "Clear points", "Deletes all points.", "delete");
    // Like insertion, deletion waits for the menu's result. It is disabled when the envelope is
    // already down to the graph's minimum.
    clear.SetModalResult(kClearResult);
    clear.SetEnabled(envelope_.points.Count() > graph_.GetMinPoints());
    fourth.Add(clear);
}

void YEnvelopeGraphMenu::BuildIcons()
{
    for (int32_t type = 0; type < kTypeCount; ++type)
    {
        auto icon = std::make_unique<YBitmap>(kIconSize, kIconSize);
        // The bitmap is made fully transparent first, so that just the curve shows over the menu's
        // background.
        icon->Fill(YColor(0, 0, 0, 0));
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(*this, GetStyle(), icon.get());
        PaintTypeIcon(drawer, YEnvelopePointType(type));
        // The menu owns the bitmaps and stores them by type number, the same index BuildCurvature
        // uses.
        icons_[size_t(type)] = std::move(icon);
    }
}

void YEnvelopeGraphMenu::BuildCurvature()
{
    YPanel& panel = AddPanel(curvaturePanel_, "Curvature", "Curvature");
    curvature_.Make(panel, "Value", YValueBinding());
    // Items are added in type order, so an item's index equals the type's number and
    // OnCurvatureChange can cast the selection back.
    for (int32_t type = 0; type < kTypeCount; ++type)
    {
        YContent choice = YContent::FromText(kEnvelopePointTypeNames[type]);
        YContentData::ForChange(choice).SetBitmap(icons_[size_t(type)].get());
        curvature_->AddItem(choice);
    }
    // Shows the type of the first listed point, even if the others differ. The selection is made
    // before the handler is attached, so building the menu cannot give that type to the other
    // points.
    curvature_->SetSelected(YIntLink::Value(int32_t(envelope_.points[points_.front()].Type)), false);
    curvature_->GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnCurvatureChange);
    panel.MakeLayout<YLayoutTop>().Add(*curvature_);
    YButton& clear = AddCommand(panel, "Clear", "Clear curvature",
                                "Makes the curvature default value, thus straight line.", "reset");
    clear.GetPressEvent().AddHandler(this, &YEnvelopeGraphMenu::OnClearCurvature);
    panel.MakeLayout<YLayoutTop>().Add(clear);
}

// The boxes show the state of the first listed point, but changing one applies its new state to
// every listed point.
void YEnvelopeGraphMenu::BuildSmoothing()
{
    const YEnvelopePoint& first = envelope_.points[points_.front()];
    YPanel& panel = AddPanel(smoothingPanel_, "Smoothing", "Smoothing");
    auto& sides = panel.MakeLayout<YLayoutTop>();
    AddCheck(lockSides_, panel, "LockSides", "Lock sides", "If enabled smoothing factor will be equal on both sides.",
             (first.Flags & YEnvelopePointFlags::SidesLocked) != 0);
    lockSides_->GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnLockSidesChange);
    sides.Add(*lockSides_);
    AddCheck(proportional_, panel, "Proportional", "Proportional",
             "If enabled the smoothing area size will be defined by the smaller side.",
             (first.Flags & YEnvelopePointFlags::Proportional) != 0);
    proportional_->GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnProportionalChange);
    sides.Add(*proportional_);
    AddCheck(fasterSmoothing_, panel, "FasterSmoothness", "Faster smoothing",
             "Enables slightly faster algorithm, which can however often cause unnecessary curving.",
             first.SmoothingType == YEnvelopeSmoothingType::Cubic);
    fasterSmoothing_->GetChangeEvent().AddHandler(this, &YEnvelopeGraphMenu::OnSmoothnessCheckChange);
    panel.MakeLayout<YLayoutTop>().Add(*fasterSmoothing_);
    YButton& clear =
        AddCommand(panel, "Clear", "Clear smoothing", "Makes the smoothing length zero, thus disabled.", "reset");
    clear.GetPressEvent().AddHandler(this, &YEnvelopeGraphMenu::OnClearSmoothing);
    panel.MakeLayout<YLayoutTop>().Add(clear);
}

// The common path of the point commands: copy the envelope, drop stale indices, let the callable
// alter the copy, publish it, then notify. Callables can therefore index work.points with points_
// unchecked, but must cope with an empty list. Negative indices were already removed by the
// constructor. Publishing and notifying happen even if the callable changed nothing.
template <class Change>
void YEnvelopeGraphMenu::ChangePoints(Change&& change)
{
    YEnvelopeCopy copy;
    copy.Take(envelope_, graph_.GetLock());
    YEnvelope& work = copy.Get();
    // Another thread or an earlier command may have taken points away.
    std::erase_if(points_, [&](int32_t i) { return i >= work.points.Count(); });
    // The envelope itself is untouched until Publish, so a half-finished edit is not seen through
    // it.
    change(work);
    copy.Publish(envelope_, graph_.GetLock());
    FireNotify();
}

// The events are posted through the global event processor instead of having their handlers called
// directly here. The repaint is requested separately, because the host control is not reached
// through these events.
void YEnvelopeGraphMenu::FireNotify()
{
    YEventProcessor* processor = GetGlobalEventProcessor();
    graph_.GetNotifyEvent().Post(processor, YOnNotifyParams{});
    graph_.GetSecondNotifyEvent().Post(processor, YOnNotifyParams{});
    editor_.GetHostControl().Invalidate();
}

void YEnvelopeGraphMenu::ExecuteMenu(std::unique_ptr<YEnvelopeGraphMenu> menu)
{
    // Both references are taken before the pointer is moved into the dialog. The host keeps the
    // dialog and the dialog keeps the menu, so shown is still valid when the result arrives.
    YGraphHost& editor = menu->editor_;
    YEnvelopeGraphMenu& shown = *menu;
    editor.KeepPopup(std::make_unique<YNonBlockingDialog>(std::move(menu), &editor.GetHostControl(),
                                                          [&shown](YModalValue result) {
                                                              YGuardedVoid("YEnvelopeGraphMenu::ExecuteMenu",
                                                                           [&] { shown.ActOnResult(result); });
                                                          }));
}

// Handles just the two results that its own buttons set; with any other result the menu ends
// without further changes.
void YEnvelopeGraphMenu::ActOnResult(YModalValue result)
{
    if (result == kInsertResult)
        graph_.InsertPointAt(editor_, mouse_.x, mouse_.y, 0);
    else if (result == kClearResult)
        ChangePoints(
            [this](YEnvelope& work)
            {
                // By index from the back, so the indices before stay valid.
                std::vector<int32_t> doomed;
                // Points with a fixed X or Y coordinate are kept, so clearing an envelope whose
                // ends are fixed leaves those ends in place.
                for (const int32_t i : points_)
                    if (!(work.points[i].Flags & (YEnvelopePointFlags::FixedX | YEnvelopePointFlags::FixedY)))
                        doomed.push_back(i);
                std::sort(doomed.begin(), doomed.end());
                // A repeated index would otherwise remove a second, unrelated point. Indices 4, 2,
                // 2 become 2, 4 and are then removed as 4, 2.
                doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
                for (auto i = doomed.rbegin(); i != doomed.rend(); ++i)
                    work.points.RemoveAt(*i);
            });
}

void YEnvelopeGraphMenu::SetLocked(bool on)
{
    SetPointFlag(YEnvelopePointFlags::Locked, on);
}

// Sets or clears the given bits on each listed point and leaves its other flags alone. The cast is
// needed because the bit operations are done in int.
void YEnvelopeGraphMenu::SetPointFlag(uint8_t flag, bool on)
{
    ChangePoints(
        [&](YEnvelope& work)
        {
            for (const int32_t i : points_)
                work.points[i].Flags = uint8_t(on ? work.points[i].Flags | flag : work.points[i].Flags & ~flag);
        });
}

void YEnvelopeGraphMenu::Distribute()
{
    if (points_.size() < 3)
        return;
    ChangePoints(
        [&](YEnvelope& work)
        {
            const size_t n = points_.size();
            // Checked again because ChangePoints may have dropped indices since the test above,
            // and fewer than three leave nothing to space.
            if (n < 3)
                return;
            const double first = work.points[points_.front()].x;
            const double last = work.points[points_.back()].x;
            // Only the inner points move: x values 0, 0.1, 0.2 and 0.9 become 0, 0.3, 0.6 and 0.9.
            // The spacing follows the order of points_, whose first and last entries set the ends.
            for (size_t i = 1; i + 1 < n; ++i)
                work.points[points_[i]].x = first + (last - first) * double(i) / double(n - 1);
        });
}

void YEnvelopeGraphMenu::Randomize()
{
    ChangePoints(
        [&](YEnvelope& work)
        {
            // A draw of 15 bits minus 16383 lies between -16383 and 16384, so this step limits the
            // shift to a tenth of the Y range. For a range of 0 to 1, the largest draw adds 0.1.
            const double step = 0.1 * (work.MaxY - work.MinY) / 16384.0;
            // The shared random state is read once, stepped locally for each point and stored back
            // after the loop, so the next use continues the sequence.
            uint32_t x = g_RandomState32.Get();
            for (const int32_t i : points_)
            {
                x = YRandomState32::Step(x);
                work.points[i].y += (int32_t(YRandomState32::Bits15(x)) - 16383) * step;
            }
            g_RandomState32.Set(x);
            // A shifted point may now lie outside the Y range, for example 0.95 + 0.1, so the
            // points are validated before the copy is published.
            work.ValidatePoints();
        });
}

void YEnvelopeGraphMenu::SetType(YEnvelopePointType type)
{
    // Rejects a number that is no listed type, such as a negative selection cast by
    // OnCurvatureChange, before any copy is made.
    if (int32_t(type) < 0 || int32_t(type) >= kTypeCount)
        return;
    ChangePoints(
        [&](YEnvelope& work)
        {
            for (const int32_t i : points_)
                work.points[i].Type = type;
        });
}

void YEnvelopeGraphMenu::ClearCurvature()
{
    ChangePoints(
        [&](YEnvelope& work)
        {
            // Both curvature parameters are reset; the segment's type is kept.
            for (const int32_t i : points_)
                work.points[i].cx = work.points[i].c = 0.0;
        });
}

void YEnvelopeGraphMenu::SetFasterSmoothing(bool on)
{
    ChangePoints(
        [&](YEnvelope& work)
        {
            // Switching the option off selects BezierWhereTangentsCross, whatever smoothing type a
            // point had before.
            for (const int32_t i : points_)
                work.points[i].SmoothingType =
                    on ? YEnvelopeSmoothingType::Cubic : YEnvelopeSmoothingType::BezierWhereTangentsCross;
        });
}

void YEnvelopeGraphMenu::ClearSmoothing()
{
    ChangePoints(
        [&](YEnvelope& work)
        {
            // Zeroes the lengths on both sides and leaves the smoothing type and flags as they
            // are, so they apply again once a length is set.
            for (const int32_t i : points_)
                work.points[i].SmoothX1 = work.points[i].SmoothX2 = 0.0;
        });
}

void YEnvelopeGraphMenu::ShowGridUnits(int32_t axis)
{
    const int32_t current = axis == 0 ? envelope_.OverrideUnitsX : envelope_.OverrideUnitsY;
    const YStdIcon on = ParseStdIconName("checkboxon");
    const YStdIcon off = ParseStdIconName("checkboxoff");
    std::vector<YPopupMenuRow> rows;
    // Row ids double as unit counts, with 0 for no override. A stored count below the smallest
    // choice therefore ticks this row.
    rows.push_back(YPopupMenuRow{MenuText("Disable"), current < kFewestUnits ? on : off, 0});
    for (int32_t units = kFewestUnits; units <= kMostUnits; ++units)
        rows.push_back(YPopupMenuRow{YString::FromInteger(units), current == units ? on : off, units});
    unitsMenu_ = ShowPopupMenu(*this, rows,
                               [this, axis](int32_t id)
                               {
                                   // A negative id stands for no choice and leaves the units
                                   // unchanged, while 0 is a real choice that disables the
                                   // override.
                                   if (id >= 0)
                                       SetGridUnits(axis, id);
                               });
}

// Writes the override straight into the envelope, not through ChangePoints, so no notify event is
// posted. The axis renderers are attached again so that the grid follows the new units.
void YEnvelopeGraphMenu::SetGridUnits(int32_t axis, int32_t id)
{
    const int32_t units = id < kFewestUnits ? 0 : id;
    (axis == 0 ? envelope_.OverrideUnitsX : envelope_.OverrideUnitsY) = units;
    graph_.AttachAxisRenderers(editor_);
    editor_.GetHostControl().Invalidate();
}

void YEnvelopeGraphMenu::RunStepSequencer()
{
    // A negative count means that no sequence has been set up yet. The whole value array is
    // filled, not just the first 8 entries, so steps added later also start at the base.
    if (graph_.GetStepCount() < 0)
    {
        graph_.SetStepCount(8);
        std::fill_n(graph_.GetStepValues(), YEnvelopeGraph::kMaxSteps, float(graph_.GetFillBase()));
    }
    // An earlier sequencer dialog is destroyed before stepCount_ is overwritten, since it edits
    // that very member.
    stepSequencer_.reset();
    // The count is edited in this member and stored back by TakeStepSequence, whereas the step
    // values are edited directly in the graph's array.
    stepCount_ = graph_.GetStepCount();
    auto steps =
        std::make_unique<YStepSequencerEditor>("EnvelopeStepSequencerEditor", MenuText("Step sequencer"), &stepCount_,
                                               graph_.GetStepValues(), EditorModeControlKind(), nullptr);
    // The bars take the envelope's Y range and the graph's fill base, so a step's value can be
    // used as a point's y unchanged.
    steps->GetGraph().SetRange(envelope_.MinY, envelope_.MaxY);
    steps->GetGraph().SetBase(graph_.GetFillBase());
    stepSequencer_ = std::make_unique<YNonBlockingDialog>(
        std::move(steps), this,
        [this](YModalValue result)
        { YGuardedVoid("YEnvelopeGraphMenu::RunStepSequencer", [&] { TakeStepSequence(result); }); });
}

YNonBlockingDialog* YEnvelopeGraphMenu::GetStepSequencer() const noexcept
{
    // A dialog that was already answered may still be held here, so it is reported as null unless
    // it is waiting.
    return stepSequencer_ && stepSequencer_->IsWaiting() ? stepSequencer_.get() : nullptr;
}

void YEnvelopeGraphMenu::TakeStepSequence(YModalValue result)
{
    // The count is kept even if the user cancels, matching the values that were edited in place.
    // Just the envelope depends on OK.
    graph_.SetStepCount(stepCount_);
    if (result != YModalValue::Ok)
        return;
    ApplyStepSequence();
    // The menu closes as well, since its points and boxes describe the envelope that was just
    // replaced.
    CloseWindow(YModalValue::Ok);
}

void YEnvelopeGraphMenu::ApplyStepSequence()
{
    // The limit keeps the loop within the graph's step array.
    const int32_t n = std::clamp(graph_.GetStepCount(), 0, YEnvelopeGraph::kMaxSteps);
    const float* values = graph_.GetStepValues();
    ChangePoints(
        [&](YEnvelope& work)
        {
            // The sequence replaces the whole envelope, not just the listed points.
            work.points.Clear();
            for (int32_t i = 0; i < n; ++i)
            {
                // Each point sits at the start of its step: 4 steps over X from 0 to 1 give 0,
                // 0.25, 0.5 and 0.75, with no point at the end. With n = 0 the loop does not run,
                // so nothing is divided by zero.
                YEnvelopePoint& point =
                    work.AddPoint(work.MinX + double(i) / n * (work.MaxX - work.MinX), values[i], kStepSequenceFlags);
                point.Type = YEnvelopePointType::Stairs;
            }
        });
}

void YEnvelopeGraphMenu::OnGlobalChange(const YOnNotifyParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnGlobalChange",
                 [this]
                 {
                     // Any of the three boxes triggers this handler, so it copies all existing
                     // states instead of finding out which one changed. These are settings of the
                     // editor view, so a repaint suffices and no notify event is posted.
                     envelope_.DrawingMode = drawingMode_->GetState() != 0;
                     if (snapX_)
                         envelope_.SnapToGridX = snapX_->GetState() != 0;
                     if (snapY_)
                         envelope_.SnapToGridY = snapY_->GetState() != 0;
                     editor_.GetHostControl().Invalidate();
                 });
}

void YEnvelopeGraphMenu::OnLockChange(const YOnNotifyParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnLockChange", [this] { SetLocked(locked_->GetState() != 0); });
}

void YEnvelopeGraphMenu::OnStepSequencer(const YOnClickParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnStepSequencer", [this] { RunStepSequencer(); });
}

void YEnvelopeGraphMenu::OnDistribute(const YOnClickParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnDistribute", [this] { Distribute(); });
}

void YEnvelopeGraphMenu::OnRandomize(const YOnClickParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnRandomize", [this] { Randomize(); });
}

void YEnvelopeGraphMenu::OnCurvatureChange(const YOnNotifyParams&)
{
    // The cast is not checked here; SetType refuses numbers outside the type list.
    YGuardedVoid("YEnvelopeGraphMenu::OnCurvatureChange",
                 [this] { SetType(YEnvelopePointType(curvature_->GetSelected())); });
}

void YEnvelopeGraphMenu::OnClearCurvature(const YOnClickParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnClearCurvature", [this] { ClearCurvature(); });
}

void YEnvelopeGraphMenu::OnLockSidesChange(const YOnNotifyParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnLockSidesChange",
                 [this] { SetPointFlag(YEnvelopePointFlags::SidesLocked, lockSides_->GetState() != 0); });
}

void YEnvelopeGraphMenu::OnProportionalChange(const YOnNotifyParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnProportionalChange",
                 [this] { SetPointFlag(YEnvelopePointFlags::Proportional, proportional_->GetState() != 0); });
}

void YEnvelopeGraphMenu::OnSmoothnessCheckChange(const YOnNotifyParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnSmoothnessCheckChange",
                 [this] { SetFasterSmoothing(fasterSmoothing_->GetState() != 0); });
}

void YEnvelopeGraphMenu::OnClearSmoothing(const YOnClickParams&)
{
    YGuardedVoid("YEnvelopeGraphMenu::OnClearSmoothing", [this] { ClearSmoothing(); });
}

// Does nothing for a graph without an envelope. With a documentation context the menu is built
// just to be described and is destroyed on return, without being shown; otherwise ownership passes
// to the host through ExecuteMenu.
void OpenEnvelopeGraphMenu(YGraphHost& host, YEnvelopeGraph& graph, YPoint mouse, std::vector<int32_t> points,
                           bool insertAllowed, YDocumentationContext* documentation)
{
    if (!graph.GetEnvelope())
        return;
    auto menu = std::make_unique<YEnvelopeGraphMenu>(host, graph, mouse, std::move(points), insertAllowed);
    if (documentation)
        GenerateWindowDoc(*menu, *documentation, YString(), 1);
    else
        YEnvelopeGraphMenu::ExecuteMenu(std::move(menu));
}
