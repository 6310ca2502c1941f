// The time graph page of the meters panel: the editor, its axes and the
// marker of the static position, the copy of the histories at each paint,
// the time-scale detection and the settings window.
#include <algorithm>
#include <cmath>

#include "framework/core/YSynchronizer.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/LockGuard.h"
#include "gui/control/YStyle.h"
#include "gui/control/YWindow.h"
#include "gui/drawing/YDrawer.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterTimeGraph.h"
#include "gui/meters/YMeterTimeGraphMarker.h"
#include "gui/meters/YMeters.h"
#include "gui/meters/YMetersTimeGraphSettings.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YZoomer.h"

namespace
{
// The marker shows only while the graphs move slower than this per pixel.
constexpr double kLeastMarkedSecondsPerPixel = 0.001;
constexpr int32_t kMarkerWidth = 5;

// Holds the synchronizer when a single try got it; null means no locking.
class TimeGraphTryLock
{
public:
    explicit TimeGraphTryLock(YSynchronizer* synchronizer) noexcept
        : synchronizer_(synchronizer), held_(!synchronizer || synchronizer->Lock(0) == YSynchronizer::kAcquired)
    {
    }
    ~TimeGraphTryLock()
    {
        // Both tests matter: without a synchronizer held_ is true but there is nothing to unlock,
        // and after a failed try the lock belongs to another holder.
        if (synchronizer_ && held_)
            synchronizer_->Unlock();
    }
    TimeGraphTryLock(const TimeGraphTryLock&) = delete;
    TimeGraphTryLock& operator=(const TimeGraphTryLock&) = delete;
    bool IsHeld() const noexcept { return held_; }

private:
    YSynchronizer* synchronizer_;
    bool held_;
};
} // namespace

void YMeters::TimeGraphPosGraphType::Paint(YGraphHost& editor, YDrawer& drawer)
{
    YColor color = GetColor(editor, drawer);
    // Scales the opacity by about 120/256 and keeps both ends exact: alpha 255 gives (30600 + 120)
    // >> 8 = 120, and alpha 0 stays 0.
    color.a = uint8_t((uint32_t(color.a) * 120 + 120) >> 8);
    const YRect area = editor.GetGraphArea();
    const int32_t x = area.left + position_;
    const int32_t w = editor.GetHostControl().GetStyle().ScaleX(kMarkerWidth);
    // The same colour at alpha 0, so the strip to the left of the position fades in by opacity
    // alone and not through another colour.
    YColor clear = color;
    clear.a = 0;
    drawer.FillRectangleGradient(YRect{x - w, area.top, x, area.bottom}, clear, color, 1, YColorOp::Alphablend);
}

YGraphEditor* YMeters::GetTimeGraphEditor() const noexcept
{
    return panel_.GetTimeGraphEditor();
}

YGraphEditor& YMeters::CreateTimeGraphEditor(YControl& host)
{
    YGraphEditor& editor = host.Make<YGraphEditor>("TimeGraphEditor");
    editor.SetHelp(YTranslate("<name>Time graph view</name> shows the measurements in time."));
    YGraphEditorOptions options = editor.GetOptions();
    options.zoomX = false;
    options.labelsBottom = false;
    editor.SetOptions(options);
    editor.GetZoomerX().SetVisible(false);
    editor.SetControlType(YControlType::NoBackground);
    editor.SetDefaultSizeByStyle();
    editor.GetRightClickEvent().AddHandler(this, &YMeters::OnTimeGraphRightClick);
    editor.OnBeforePaint().AddHandler(this, &YMeters::OnBeforeTimeGraphPaint);
    return editor;
}

void YMeters::ApplyAxes()
{
    YGraphEditor* editor = GetTimeGraphEditor();
    if (!editor)
        return;
    axes_[0].AttachToGraphEditor(*editor, false);
    axes_[1].AttachToGraphEditor(*editor, true);
    editor->Update();
}

void YMeters::OnBeforeTimeGraphPaint(const YOnNotifyParams& /*params*/)
{
    if (YGraphEditor* editor = GetTimeGraphEditor())
    {
        const YRect area = editor->GetGraphArea();
        // Both edges count as pixels: left 10 and right 109 give a width of 100. An area with
        // right far below left gives 0 instead of a negative width.
        SetTimeGraphWidth(std::max(0, area.right - area.left + 1));
    }
}

void YMeters::OnTimeGraphRightClick(const YOnClickParams& /*params*/)
{
    OpenTimeGraphSettings();
}

// Runs before a paint of the editor. The static position and the history lengths are set under a
// single lock try, so painting does not wait for the processing lock; the graph settings are
// updated even when the try fails.
void YMeters::SetTimeGraphWidth(int32_t width)
{
    SetHostShown(true);
    timeGraphWidth_.store(width, std::memory_order_relaxed);
    const int32_t detected = GetDetectedLength();
    // A detected length above 0 replaces the width in pixels as the length asked of the histories.
    const int32_t length = detected > 0 ? detected : width;
    const bool enabled = IsEnabled();
    {
        TimeGraphTryLock lock(synchronizer_);
        // -1 stands for no position. It is reset before the lengths are set and read back after
        // the histories are taken, so the marker stays hidden if it is still -1 by then.
        if (lock.IsHeld())
            SetStaticPosition(-1);
        for (const auto& timeGraph : timeGraphs_)
        {
            timeGraph->UpdateGraphSettings();
            // A hidden graph gets a length just when hidden graphs are processed too; a graph
            // whose view is not visible is skipped either way.
            if (lock.IsHeld() && enabled && (GetProcessHiddenGraphs() || timeGraph->IsShown()) &&
                timeGraph->IsViewVisible())
                timeGraph->SetHistoryLength(length);
        }
        if (!lock.IsHeld())
        {
            // This paint shows the last copies: the next update repaints.
            MarkNewData();
            return;
        }
    }
    // Reached after a successful try only, and outside the scope above, so the lock is already
    // released here.
    for (const auto& timeGraph : timeGraphs_)
        timeGraph->TakeHistory();
    const int32_t position = GetStaticPosition();
    const bool marked =
        enabled && IsTimeGraphStatic() && position >= 0 && GetSecondsPerPixel() >= kLeastMarkedSecondsPerPixel;
    positionMarker_->SetVisible(marked);
    if (marked)
        positionMarker_->SetPosition(position);
}

void YMeters::SetSourceStaticPositions()
{
    const int32_t position = IsTimeGraphStatic() ? GetStaticPosition() : -1;
    for (const auto& source : sources_)
        source->SetStaticPosition(position);
}

// --- Time-scale detection -------------------------------------------------------------

void YMeters::SetDetectSecondsPerPixel(bool on)
{
    // The detector is built before the flag is raised. The rate goes by reference, because Create
    // reads it again under the lock. Switching off keeps the built detector for the next time.
    if (on && detectionAvailable_)
        timeScaleDetector_.Create(synchronizer_, sampleRate_);
    detectSecondsPerPixel_.store(on, std::memory_order_relaxed);
}

void YMeters::ProcessDetection(const float* samples, int32_t count) noexcept
{
    const int32_t width = GetTimeGraphWidth();
    // Without a painted width or a usable rate there is nothing to fit a period to; the negated
    // comparison also rejects a NaN rate. Stop drops the detected length.
    if (!GetDetectSecondsPerPixel() || !hostShown_.load(std::memory_order_relaxed) || width <= 0 || !samples ||
        count <= 0 || !(sampleRate_ > 0.0))
    {
        timeScaleDetector_.Stop();
        return;
    }
    // Most calls just collect samples and give no scale, and then the previous one stays in force.
    if (const std::optional<YMetersTimeScaleDetector::Scale> scale =
            timeScaleDetector_.Process(samples, count, width, sampleRate_))
    {
        samplesPerPixel_.store(scale->samplesPerPixel, std::memory_order_relaxed);
        secondsPerPixel_.store(scale->secondsPerPixel, std::memory_order_relaxed);
    }
}

// --- Settings window ------------------------------------------------------------

void YMeters::OpenTimeGraphSettings()
{
    YControl* container = GetMetersContainer();
    if (!container)
        return;
    // The old window is destroyed before the new one is built; assigning alone would build the
    // second while the first still exists.
    settingsWindow_.reset();
    settingsWindow_ = std::make_unique<YMetersTimeGraphSettings>(container, *this);
    settingsWindow_->ShowWindow();
}

void YMeters::OnTimeGraphSettingsDoc(const YOnItemParams<YDocumentationContext*>& params)
{
    YControl* container = GetMetersContainer();
    if (!container)
        return;
    // A temporary window, not shown here, that exists to have its controls documented and is
    // destroyed on return.
    YMetersTimeGraphSettings settings(container, *this);
    settings.GenerateDoc(*params.item, YString(), -1);
}
