#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YColor.h"

class YAlphaMask;
class YBitmap;
class YCaptionButton;
class YControl;
class YCursor;
class YDrawer;
class YFont;
class YResourcePackage;
class YStream;
class YStringList;
class YWindowsCore;
class YXMLItem;
struct YControlMessage;

// What a style tells about itself (its GetDescription).
struct YStyleDescription
{
    int32_t reserved = 0;
    bool usable = false; // false until a style fills the record
    YString name;
    YString description;
    YString author;
};

// The draw state bits a control reports and a drawer carries while painting.
namespace YDrawState
{
constexpr uint8_t Enabled = 1;
constexpr uint8_t Focused = 2;
constexpr uint8_t Highlighted = 4; // the pointer is over the control
constexpr uint8_t Clicked = 8;
} // namespace YDrawState

// Where a tracker's coordinate lies (YStyle::TrackerValueFromPosition).
struct YTrackerPosition
{
    int32_t start = 0;
    double fraction = 0.0;
};

// What a style asks of a scroll bar when it hands the bar's mouse on to it:
// the bar's own drag routine and hit test, given the length of the arrow
// area at each end. GUI thread only.
class YScrollBarTracking
{
public:
    virtual void TrackMouse(int32_t arrowSize, const YControlMessage& message) = 0;
    virtual YStdCursor GetCursorForPoint(int32_t arrowSize, YPoint point) = 0;

protected:
    ~YScrollBarTracking() = default;
};

// Which border of a control a style measures: the outer one used for
// sizing, or the one around the caption area that also gives the collapsed
// size. A window root uses its window border for both.
enum class YBorderKind : int32_t
{
    Outer = 0,
    Caption = 1,
};

// The look-and-feel of the controls: their fonts, colours, standard icons,
// bitmaps and cursors, spacing metrics, borders and captions, default and
// collapsed sizes, scaling, and the painting of backgrounds and of the
// standard parts of lists, trees, tabs, menus and splitters. A control uses
// its window's style, else the window manager's current one, which owns it.
// The operations follow one fixed order; the geometry is abstract, the rest
// answers neutrally here (no resources, no fonts, no icons, nothing painted)
// so that a style without looks (the plain one, test styles) stays usable.
// GUI thread only; controls call it while holding their window's lock.
class YStyle : public YEventTarget
{
public:
    ~YStyle() override;

    // Fills the record and sets its usable flag; the base leaves it unusable.
    virtual void GetDescription(YStyleDescription& /*description*/) {}
    // The style's resource package (description and images): read from a
    // stream, handed over, or written out. The base holds none.
    virtual void LoadResources(YStream& stream);
    virtual void SetResources(std::unique_ptr<YResourcePackage> package);
    virtual void SaveResources(YStream& stream);
    // The folder of the style's files: the resource path when set, else the
    // global data folder's "YStyles".
    virtual YString GetResourcePath();
    // Appends the names of the styles that can be chosen.
    virtual void ListStyles(YStringList& /*list*/) {}
    // Takes the style settings element (the root of "StyleSettings.cfg").
    virtual void LoadSettings(YXMLItem& /*settings*/) {}
    virtual void SaveSettings(YXMLItem& /*settings*/) {}
    // (Re)builds the style for the window manager after its settings changed.
    virtual void Initialize(YWindowsCore& windowManager) { owner_ = &windowManager; }
    // What a configuration window tells when it closed: whether anything
    // was applied while it was open (also when it was then cancelled).
    using ConfigureCompletion = std::function<void(bool changed)>;
    // Shows the style's configuration window over the parent without a loop
    // of its own and returns what keeps it open; null when the style has
    // none. The completion runs once the window closed; destroying the
    // returned object closes the window and tells nobody.
    virtual std::unique_ptr<YEventTarget> Configure(YControl* /*parent*/, ConfigureCompletion /*onClosed*/)
    {
        return nullptr;
    }

    // The standard resources for a control (or none) in a draw state; null
    // when the style has none. The objects belong to the style and live
    // until its next Initialize.
    virtual YAlphaMask* GetStdIcon(YStdIcon /*icon*/, const YControl* /*control*/, uint8_t /*drawState*/)
    {
        return nullptr;
    }
    virtual YBitmap* GetStdBitmap(YStdBitmap /*bitmap*/, const YControl* /*control*/, uint8_t /*drawState*/)
    {
        return nullptr;
    }
    // With a control, the font shows capitals only when the control allows it.
    virtual YFont* GetStdFont(YStdFont /*font*/, const YControl* /*control*/, uint8_t /*drawState*/) { return nullptr; }
    // The style's cursor object for a standard cursor shown over a control in
    // a draw state; null lets the window system show its own standard cursor.
    virtual YCursor* GetStdCursor(YStdCursor /*cursor*/, const YControl* /*control*/, uint8_t /*drawState*/)
    {
        return nullptr;
    }
    // A standard colour for a control (or none) in a draw state.
    virtual YColor GetStdColor(YStdColor /*color*/, YControl* /*control*/, uint8_t /*drawState*/)
    {
        return YColor(0, 0, 0, 255);
    }
    virtual YColor AdaptColorBrightness(YColor color, const YControl* /*control*/, uint8_t /*drawState*/)
    {
        return color;
    }
    // A spacing or size metric in pixels.
    virtual int32_t GetMetric(YStdSize metric) = 0;
    virtual uint8_t GetTextShadowAlpha(const YControl& /*control*/) { return 255; }

    // The caption replaces the top border of a captioned control's rectangle.
    virtual void ApplyCaptionHeight(const YControl& /*control*/, YRect& /*rect*/) {}
    // The size plus (minus) twice the outer border along one axis (y when vertical).
    virtual int32_t AddBorder(const YControl& control, bool vertical, int32_t size) = 0;
    virtual int32_t RemoveBorder(const YControl& control, bool vertical, int32_t size) = 0;
    // The control rectangle (outer border) and the client rectangle (caption
    // border) in control coordinates, from the displayed size.
    virtual void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) = 0;
    // Whether a point in control coordinates lies on the caption.
    virtual bool IsPointInCaption(const YControl& /*control*/, YPoint /*point*/) { return false; }
    // The client size a control of that type has by default: its type's size
    // less the borders, each extent at least 0.
    virtual YSize GetDefaultClientSize(const YControl& control) = 0;
    virtual YSize GetDefaultSize(const YControl& control) = 0;
    virtual YSize GetDefaultLayoutBorder(const YControl& /*control*/) { return YSize{}; }
    // The outer size of the control while collapsed.
    virtual YSize GetCollapsedSize(const YControl& control) = 0;
    // Lets the next layout give a window its minimal height (a collapsable
    // control of it collapsed).
    virtual void ResetWindowHeight(YControl& /*window*/) {}
    // The control that shows one of a control's own caption buttons, or null.
    virtual YControl* GetCaptionButtonControl(YControl& /*control*/, YCaptionButton& /*button*/) { return nullptr; }

    // A design size scaled to the style's resize factors.
    virtual int32_t ScaleX(int32_t size) { return size; }
    virtual int32_t ScaleY(int32_t size) { return size; }
    // The outer size for a client size.
    virtual YSize ClientToControlSize(const YControl& control, YSize clientSize, YBorderKind borderKind) = 0;

    // Called for every control at the start of each layout pass.
    virtual void PrepareControl(YControl& control) = 0;
    // Sees every message a control routes before anything else does; a
    // non-zero answer means the style handled it and routing stops.
    virtual int32_t PreProcessMessage(YControl& /*control*/, const YControlMessage& /*message*/) { return 0; }
    // Called just before a control paints: sets the control's text-inversion
    // flag from its look in the control's draw state.
    virtual void PrepareControlPaint(YControl& /*control*/) {}
    // Paints the control's background in the drawer's paint state; false
    // when the control should not paint its content.
    virtual bool PaintControl(YControl& /*control*/, YDrawer& /*drawer*/) { return true; }
    // Drop what the style keeps for the control.
    virtual void ReleaseControl(YControl& control) = 0;
    // The shape of a top-level window; an empty mask gives it none.
    virtual void GetWindowShape(YControl& /*window*/, YAlphaMask& /*shape*/) {}
    // Moves the content rectangle of a pressed look; the default leaves it.
    virtual void OffsetPressedContent(const YControl& /*control*/, YRect& /*contentRect*/) {}

    // Trackers: where a coordinate across the control lies in the range of
    // the pointer's centre (start of the range, 0 at its start and 1 at its
    // end, not limited), and the rectangle of its value button (empty, right
    // -1, when it shows none). The defaults span the content rectangle and
    // show no value button.
    virtual YTrackerPosition TrackerValueFromPosition(YControl& control, int32_t coordinate);
    virtual YRect TrackerValueButtonRect(YControl& /*control*/) { return kEmptyRect; }
    // Knobs and rotators: the square their dial is painted in, where a press
    // turns the dial. The default is a square of the control's height at its
    // left.
    virtual YRect DialRect(YControl& control);
    // Scroll bars: the style passes the bar's mouse messages and cursor
    // queries on to the bar's own routines (YScrollBarTracking) with the size
    // of its arrow areas; the defaults pass 0.
    virtual void TrackScrollBar(YControl& scrollBar, const YControlMessage& message);
    virtual YStdCursor ScrollBarHitTest(YControl& scrollBar, YPoint point);

    // The standard parts of lists, trees, tabs, menus and splitters, painted
    // in the drawer's paint state. The item painters answer whether the
    // item's text is drawn inverted.
    virtual void PaintCheckMark(YControl& /*control*/, YDrawer& /*drawer*/, YCheckBoxState /*checkState*/,
                                const YRect& /*rect*/)
    {
    }
    // A list row or tree item with its flags (enabled, selected, ...).
    virtual bool PaintListItem(YControl& /*control*/, YDrawer& /*drawer*/, const YRect& /*rect*/,
                               YListItemFlag /*itemFlags*/, bool /*hot*/)
    {
        return false;
    }
    virtual void PaintTreeExpander(YControl& /*tree*/, YDrawer& /*drawer*/, const YRect& /*markRect*/, int32_t /*x*/,
                                   int32_t /*y*/, bool /*open*/)
    {
    }
    virtual void PaintTreeLine(YControl& /*tree*/, YDrawer& /*drawer*/, YPoint /*from*/, YPoint /*to*/) {}
    virtual bool PaintTabButton(YControl& /*control*/, YDrawer& /*drawer*/, const YRect& /*rect*/, bool /*selected*/)
    {
        return false;
    }
    virtual bool PaintMenuBarItem(YControl& /*control*/, YDrawer& /*drawer*/, const YRect& /*rect*/, bool /*selected*/,
                                  bool /*enabled*/)
    {
        return false;
    }
    virtual void PaintSplitter(YControl& /*control*/, YDrawer& /*drawer*/, const YRect& /*rect*/, YOrientation /*bar*/,
                               bool /*dragging*/)
    {
    }

    // The window manager that initialised the style (not owned), or null.
    YWindowsCore* GetOwner() const noexcept { return owner_; }
    // The folder of the style's files; empty means the default folders.
    const YString& GetResourcePathSetting() const noexcept { return resourcePath_; }
    void SetResourcePathSetting(const YString& path) { resourcePath_ = path; }

protected:
    void SetOwner(YWindowsCore* owner) noexcept { owner_ = owner; }

private:
    YWindowsCore* owner_ = nullptr;
    YString resourcePath_;
};
