#pragma once

#include <cstdint>

#include "framework/core/YEventTarget.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/content/YGuiEnumerations.h"

class YControl;
class YCursor;
class YDrawer;
class YWindowsCore;
class YXMLItem;
struct YControlMessage;

// The look-and-feel of the controls, as the control core sees it: the
// geometry that sizes and places controls (borders, captions, default and
// collapsed sizes, spacing metrics, scaling) and the per-control data it keeps.
// A control uses its window's style, else the window manager's current one.
// The message hook, the caption test, the standard cursors and the painting
// of a control's element have defaults that paint and handle nothing; fonts,
// colours and the other painting operations join this interface with the
// styles themselves. GUI thread only.
class YStyle : public YEventTarget
{
public:
    // Takes the style settings element (the root of "StyleSettings.cfg").
    virtual void LoadSettings(YXMLItem& /*settings*/) {}
    virtual void SaveSettings(YXMLItem& /*settings*/) {}
    // (Re)builds the style for the window manager after its settings changed.
    virtual void Initialize(YWindowsCore& /*windowManager*/) {}

    // A spacing or size metric in pixels.
    virtual int32_t GetMetric(YStdSize metric) = 0;

    // The size plus (minus) twice the outer border along one axis (y when vertical).
    virtual int32_t AddBorder(const YControl& control, bool vertical, int32_t size) = 0;
    virtual int32_t RemoveBorder(const YControl& control, bool vertical, int32_t size) = 0;
    // The control rectangle (outer border) and the client rectangle (caption
    // border) in control coordinates, from the displayed size.
    virtual void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) = 0;
    // The client size a control of that type has by default: its type's size
    // less the borders, each extent at least 0.
    virtual YSize GetDefaultClientSize(const YControl& control) = 0;
    virtual YSize GetDefaultSize(const YControl& control) = 0;
    virtual YSize GetDefaultLayoutBorder(const YControl& /*control*/) { return YSize{}; }
    // The outer size of the control while collapsed.
    virtual YSize GetCollapsedSize(const YControl& control) = 0;
    // The outer size for a client size (border kind 0: the sizing border).
    virtual YSize ClientToControlSize(const YControl& control, YSize clientSize, int32_t borderKind) = 0;

    // A design size scaled to the style's resize factors.
    virtual int32_t ScaleX(int32_t size) { return size; }
    virtual int32_t ScaleY(int32_t size) { return size; }

    // Called for every control at the start of each layout pass.
    virtual void PrepareControl(YControl& control) = 0;
    // Drop what the style keeps for the control.
    virtual void ReleaseControl(YControl& control) = 0;
    // Moves the content rectangle of a pressed look; the default leaves it.
    virtual void OffsetPressedContent(const YControl& /*control*/, YRect& /*contentRect*/) {}

    // Sees every message a control routes before anything else does; a
    // non-zero answer means the style handled it and routing stops.
    virtual int32_t PreProcessMessage(YControl& /*control*/, const YControlMessage& /*message*/) { return 0; }
    // Whether a point (control coordinates) lies in the control's caption.
    virtual bool IsPointInCaption(const YControl& /*control*/, YPoint /*point*/) { return false; }
    // The style's cursor object for a standard cursor shown over a control in
    // a draw state; null lets the window system show its own standard cursor.
    virtual YCursor* GetStdCursor(YStdCursor /*cursor*/, const YControl* /*control*/, uint8_t /*drawState*/)
    {
        return nullptr;
    }
    // Called just before a control paints (the textured style sets the
    // control's light-background bit here).
    virtual void PrepareControlPaint(YControl& /*control*/) {}
    // Paints the control's element (its background look); true when the
    // control is to paint its content as well.
    virtual bool PaintControl(YControl& /*control*/, YDrawer& /*drawer*/) { return true; }
};
