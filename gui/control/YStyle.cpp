/*
 * Supplies the default behaviour that styles inherit: resource hooks that do nothing, a resource
 * folder, tracker and dial geometry, and scroll bar calls passed on to the bar itself.
 */
#include "gui/control/YStyle.h"

#include "framework/core/YPathName.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YSystemFolders.h"
#include "gui/control/YControl.h"

YStyle::~YStyle() = default;

void YStyle::LoadResources(YStream&) {}

void YStyle::SetResources(std::unique_ptr<YResourcePackage>) {}

void YStyle::SaveResources(YStream&) {}

YString YStyle::GetResourcePath()
{
    if (!resourcePath_.IsEmpty())
        return resourcePath_;
    return YFile::AppendRelativePath(YFile::GetGlobalDataFolder(), "YStyles");
}

YTrackerPosition YStyle::TrackerValueFromPosition(YControl& control, int32_t coordinate)
{
    const YRect rect = control.GetContentRect();
    YTrackerPosition position;
    position.start = rect.left;
    // In a content rectangle from 10 to 110, coordinate 60 gives 0.5. Coordinates outside give
    // values below 0 or above 1, and a rectangle without width keeps the default fraction. The
    // 64-bit differences can't overflow.
    if (rect.right > rect.left)
        position.fraction = double(int64_t(coordinate) - rect.left) / double(int64_t(rect.right) - rect.left);
    return position;
}

YRect YStyle::DialRect(YControl& control)
{
    const int32_t side = control.GetDisplayedSize().height;
    return YRect{0, 0, side - 1, side - 1};
}

void YStyle::TrackScrollBar(YControl& scrollBar, const YControlMessage& message)
{
    // A control that doesn't implement YScrollBarTracking is left alone.
    if (auto* bar = dynamic_cast<YScrollBarTracking*>(&scrollBar))
        bar->TrackMouse(0, message);
}

YStdCursor YStyle::ScrollBarHitTest(YControl& scrollBar, YPoint point)
{
    if (auto* bar = dynamic_cast<YScrollBarTracking*>(&scrollBar))
        return bar->GetCursorForPoint(0, point);
    return YStdCursor::Arrow;
}
