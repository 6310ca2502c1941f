/*
 * Lets the user hear a region of the spectrum while the left button is held on the graph. The
 * press, each move and the release change the equaliser's listen settings and update its filters,
 * and regionListen both marks the gesture as running and tells Paint to show the frequency and
 * note as a hint.
 */
#include "gui/equalizer/YEqualizerAutoListenGraph.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/core/YValueText.h"
#include "framework/dsp/YEqualizerBase.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/graphs/YGraphHost.h"

void YEqualizerAutoListenGraph::ListenAt(YGraphHost& editor, YPoint point)
{
    const YRect area = editor.GetGraphArea();
    const YGraphZoomWindow zoom = editor.GetZoomWindow();
    // At least 1, so a collapsed graph area causes no division by zero.
    const double wide = std::max(1, area.right - area.left);
    const double high = std::max(1, area.bottom - area.top);
    // Only the upper end is limited here; positions left of the range are caught below and give 20
    // Hz.
    const double a = std::min(1.0, zoom.x0 + (zoom.x1 - zoom.x0) * (point.x - area.left) / wide);
    const double c = std::clamp(zoom.y0 + (zoom.y1 - zoom.y0) * (area.bottom - point.y) / high, 0.0, 1.0);
    auto& listen = equalizer_.listen;
    listen.regionListen = true;
    // The range covers three decades, so a at one third gives 200 Hz and a at 1 gives 20 kHz.
    listen.regionFrequency = a < 0.0 ? 20.0 : std::pow(10.0, YEqualizerBase::kMinX + 3.0 * a);
    listen.regionWidth = c;
    equalizer_.UpdateFilters();
    editor.GetHostControl().Invalidate();
}

void YEqualizerAutoListenGraph::Paint(YGraphHost& editor, YDrawer& /*drawer*/)
{
    if (!equalizer_.listen.regionListen)
        return;
    const double f = equalizer_.listen.regionFrequency;
    YString text = FormatFrequency(f);
    text.AppendNewLine();
    text.Append(FormatNoteFromFrequency(f));
    editor.SetHint(text, YColor(0, 0, 0, 0));
    editor.SetHintPosition(YPoint{INT_MAX, INT_MAX});
}

bool YEqualizerAutoListenGraph::ProcessMessage(YGraphHost& editor, const YControlMessage& message)
{
    const YPoint point = editor.GetHostControl().GetLocalPoint(message);
    auto& listen = equalizer_.listen;
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        // Starts only inside the graph, and only with auto listen on or Shift held; otherwise the
        // press is reported as not handled.
        if (!RectContainsPoint(editor.GetGraphArea(), point) ||
            !(listen.AutoListenEnabled || (message.modifiers & YModifier::Shift) != 0))
            return false;
        ListenAt(editor, point);
        return true;
    case YMessageKind::MouseMove:
        // A running gesture is followed outside the graph area too, as ListenAt limits the values
        // itself.
        if (!listen.regionListen)
            return false;
        ListenAt(editor, point);
        return true;
    case YMessageKind::LeftUp:
        if (!listen.regionListen)
            return false;
        // Cleared before the update so that the filters are designed without the region; the
        // redraw then finds nothing to hint at.
        listen.regionListen = false;
        equalizer_.UpdateFilters();
        editor.GetHostControl().Invalidate();
        return true;
    default:
        return false;
    }
}
