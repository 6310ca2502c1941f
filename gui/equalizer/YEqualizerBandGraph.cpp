/*
 * Turns mouse input on the graph into edits of the equaliser's bands and paints the bands back
 * from the same data. A press picks a band and starts a point or width drag, moves apply it, and a
 * release ends it. Mouse edits are written straight into the borrowed equaliser and announced
 * through Changed. The drag flags, last_ and the equaliser's listenedBand carry a gesture from
 * press to release. Painting also feeds the hit tests, which use the radius stored when a point
 * was last drawn.
 */
#include "gui/equalizer/YEqualizerBandGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YDrawer.h"
#include "gui/equalizer/YEqualizerBandColors.h"
#include "gui/graphs/YGraphHost.h"

namespace
{
using Eq = YEqualizerBase;

constexpr double kFineDragFactor = 0.0005; // of the range per pixel, with Ctrl
constexpr double kWidthStep = 0.005;       // per pixel of a width drag
constexpr double kFineWidthStep = 0.0005;
constexpr double kWheelStep = 0.025; // per notch
constexpr double kFineWheelStep = 0.0005;
constexpr int32_t kWheelNotch = 120;
// Matches the longest handle PaintPoint draws: at width 1 it ends 10 + 40 = 50 pixels beyond the
// radius. Change the two together.
constexpr int32_t kHandleReach = 50; // beyond the point's radius
constexpr int32_t kLabelOffset = 20;

const char* const kHelpTexts[] = {
    "<control>Left mouse button</control> can be used to drag a <i>point</i> or <i>point width</i>. Hold "
    "<control>Ctrl</control> for more accuracy, <control>Shift</control> to keep the X coordinate or "
    "<control>Alt</control> to keep the Y coordinate.",
    "<control>Left mouse button double-click</control> enables or disables the point.",
    "<control>Mouse wheel</control> modifies a <i>point width</i>. Hold <control>Ctrl</control> for more accuracy.",
    "<control>Right mouse button</control> can be used to change filter type of a band.",
};

YColor StandardShapeColor(YGraphHost& editor, YDrawer& drawer)
{
    return editor.GetHostControl().GetStyleColor(drawer, YStdColor::Shape);
}

YFont* NumberFont(YGraphHost& editor, YDrawer& drawer)
{
    YFont* font = drawer.FindStdFont(YStdFont::Small);
    return font ? font : editor.GetHostControl().GetStyleFont();
}

// Leaves Enabled, X and Y alone; the caller sets those itself.
void ResetToDefaults(Eq::BandPoint& band)
{
    band.width = Eq::kDefaultWidth;
    band.type = YAudioFilters::Peak;
    band.Order = 0;
    band.harmonics = Eq::Harmonics();
    band.L = true;
    band.R = true;
}
} // namespace

YEqualizerBandGraph::YEqualizerBandGraph(YEqualizerBase& equalizer) : equalizer_(equalizer)
{
    // Hit tests may run before the first paint has stored the real radii.
    radius_.fill(kDefaultRadius);
}

YGraphRanges YEqualizerBandGraph::GetRanges() const
{
    return YGraphRanges{Eq::kMinX, Eq::kMaxX, Eq::kMinGain, Eq::kMaxGain};
}

bool YEqualizerBandGraph::HasWidthHandle(int32_t index) const noexcept
{
    return Band(index).Enabled && FilterTypeHasQ(Band(index).type);
}

// Tests a square of the stored radius around the point, so radius 5 accepts offsets from -5 to 5
// on both axes. The first enabled hit wins, which is also the one painted on top; a disabled hit
// is merely remembered, so it can't mask an enabled band further on.
int32_t YEqualizerBandGraph::HitTestPoint(YPoint point) const
{
    int32_t disabled = -1;
    for (int32_t i = 0; i < kPointCount; ++i)
    {
        const int32_t r = radius_[size_t(i)];
        const int32_t x = TruncatePixel(PixelX(Band(i).X));
        const int32_t y = TruncatePixel(PixelY(Band(i).Y));
        if (std::abs(point.x - x) > r || std::abs(point.y - y) > r)
            continue;
        if (Band(i).Enabled)
            return i;
        disabled = i;
    }
    return disabled;
}

// The zone has a fixed reach whatever the band's current width, and it includes the point itself.
// Callers therefore try HitTestPoint first, or a press on a point would count as a width press.
int32_t YEqualizerBandGraph::HitTestWidth(YPoint point, bool rememberSide)
{
    for (int32_t i = 0; i < kPointCount; ++i)
    {
        if (!HasWidthHandle(i))
            continue;
        const int32_t r = radius_[size_t(i)];
        const int32_t x = TruncatePixel(PixelX(Band(i).X));
        const int32_t y = TruncatePixel(PixelY(Band(i).Y));
        if (std::abs(point.y - y) > r || std::abs(point.x - x) > r + kHandleReach)
            continue;
        // Stored for a press, which starts a drag. Hover and right-click tests pass false so that
        // they leave the drag's direction alone.
        if (rememberSide)
            widthMirrored_ = point.x < x;
        return i;
    }
    return -1;
}

void YEqualizerBandGraph::ClampPoints() noexcept
{
    for (int32_t i = 0; i < kPointCount; ++i)
        Band(i).Clamp();
}

// Measures squared distance in band units, log10 frequency and gain, not in pixels. Ties keep the
// lower index; -1 means that all bands are enabled.
int32_t YEqualizerBandGraph::NearestDisabled(double x, double y) const noexcept
{
    int32_t nearest = -1;
    double best = 0.0;
    for (int32_t i = 0; i < kPointCount; ++i)
    {
        if (Band(i).Enabled)
            continue;
        const double dx = Band(i).X - x;
        const double dy = Band(i).Y - y;
        const double d = dx * dx + dy * dy;
        if (nearest < 0 || d < best)
        {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

// ---- Painting ---------------------------------------------------------------

void YEqualizerBandGraph::Paint(YGraphHost& editor, YDrawer& drawer)
{
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(editor.GetGraphArea());
    if (clip.IsEmpty())
        return;
    const YColor graphColor = GetColor(editor, drawer);
    const YColor reference = StandardShapeColor(editor, drawer);
    // The first band ends on top.
    for (int32_t i = kPointCount - 1; i >= 0; --i)
        PaintPoint(editor, drawer, i, graphColor, reference);
    ShowDragLabel(editor);
}

void YEqualizerBandGraph::PaintPoint(YGraphHost& editor, YDrawer& drawer, int32_t index, YColor graphColor,
                                     YColor reference)
{
    const Eq::BandPoint& band = Band(index);
    const YBitmap* image = images_ ? &(*images_)[size_t(index)] : nullptr;
    // An image that failed to load is empty; treating it as absent falls back to the numbered disc
    // and the default radius.
    if (image && (image->GetWidth() <= 0 || image->GetHeight() <= 0))
        image = nullptr;
    const int32_t r = image ? image->GetWidth() / 2 : kDefaultRadius;
    // HitTestPoint and HitTestWidth read this, so the clickable area follows the image actually
    // drawn.
    radius_[size_t(index)] = r;

    const uint32_t a = graphColor.a;
    // A disabled band keeps about a fifth of the opacity: 255 * 51 / 256 = 50.
    const uint8_t pointAlpha = uint8_t(band.Enabled ? a : a * 51 / 256);
    YColor color = BandColorMatching(index, reference);
    // Discs and handles are a little more transparent than images. With an opaque palette colour,
    // 255 becomes 255 * 221 / 256 = 220, and a disabled band's 50 becomes 43.
    color.a = uint8_t((uint32_t(pointAlpha) * 221 / 256) * (uint32_t(color.a) + 1) / 256);
    const YRect area = editor.GetGraphArea();
    const int32_t px = RoundPixel(PixelX(band.X));
    const int32_t py = RoundPixel(PixelY(band.Y));

    if (HasWidthHandle(index))
    {
        // The handle's length shows the width: radius 5 and width 0.5 give 5 + 10 + 20 = 35 pixels
        // from the centre.
        const int32_t d = RoundHalfUpInt(r + 10 + 40.0 * band.width);
        for (const int32_t side : {-1, 1})
        {
            const int32_t from = px + side * r;
            const int32_t to = px + side * d;
            // The left handle runs backwards from the point, hence min and max: px 100, r 5 and d
            // 35 give 95 to 65, drawn as 65 to 95.
            drawer.FillRectangle(YRect{std::min(from, to), py - 1, std::max(from, to), py + 1}, color,
                                 YColorOp::Alphablend);
            drawer.FillRectangle(YRect{to - 1, py - 3, to + 1, py + 3}, color, YColorOp::Alphablend);
        }
    }

    if (image)
    {
        const int32_t left = px - image->GetWidth() / 2;
        const int32_t top = py - image->GetHeight() / 2;
        // The rectangle includes its right and bottom edges, so the far corner is the size less
        // one.
        drawer.BitBlt(YRect{left, top, left + image->GetWidth() - 1, top + image->GetHeight() - 1}, *image,
                      YPoint{0, 0}, pointAlpha, YColorOp::Alphablend);
    }
    else
    {
        drawer.FillCircle(YPoint{px, py}, kDefaultRadius, color, YColorOp::Alphablend);
        // Without a small font or a style font the disc is drawn with no number.
        if (YFont* font = NumberFont(editor, drawer))
            drawer.DrawAlignedText(
                *font, YRect{px - kDefaultRadius, py - kDefaultRadius, px + kDefaultRadius, py + kDefaultRadius},
                YStringFormatter(YString("{0}")).ArgInteger(index + 1).GetText(),
                YAlignment::HCenter | YAlignment::VCenter, YColor(255, 255, 255, pointAlpha), YColorOp::Alphablend);
    }

    // Faint guides from the point to the left and bottom edges; a graph alpha of 255 gives 256 *
    // 30 / 256 = 30.
    const YPen guide{YColor(graphColor.r, graphColor.g, graphColor.b, uint8_t((a + 1) * 30 / 256)),
                     YColorOp::Alphablend, 1};
    drawer.Line(YPoint{area.left, py}, YPoint{px, py}, guide);
    drawer.Line(YPoint{px, py}, YPoint{px, area.bottom}, guide);
}

void YEqualizerBandGraph::ShowDragLabel(YGraphHost& editor)
{
    // With no drag in progress the index is -1 and the hint is left untouched.
    const int32_t index = pointDrag_ ? draggedPoint_ : widthDrag_ ? widthPoint_ : -1;
    if (index < 0)
        return;
    const Eq::BandPoint& band = Band(index);
    YString text;
    if (pointDrag_)
    {
        text = editor.XLabelText(band.X);
        text.AppendNewLine();
        text.Append(editor.YLabelText(band.Y));
    }
    else
        text = YStringFormatter(YString("Q\n{0;.2}")).ArgDouble(Eq::QFromWidth(band.width)).GetText();
    editor.SetHint(text, YColor(0, 0, 0, 0));
    editor.SetHintPosition(
        YPoint{RoundPixel(PixelX(band.X)) + kLabelOffset, RoundPixel(PixelY(band.Y)) + kLabelOffset});
}

// ---- Mouse ------------------------------------------------------------------------

bool YEqualizerBandGraph::ProcessMessage(YGraphHost& editor, const YControlMessage& message)
{
    const YPoint point = editor.GetHostControl().GetLocalPoint(message);
    const bool inside = RectContainsPoint(editor.GetGraphArea(), point);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        // Presses, double-clicks and the wheel need the pointer inside the graph area. LeftUp and
        // MouseMove don't, so a drag goes on outside the area and can end there.
        return inside && OnLeftDown(point);
    case YMessageKind::RightDown:
        if (!inside)
            return false;
        // Remembered so that the release can check that it is still on the band that was pressed.
        rightClickPoint_ = HitTestPoint(point);
        if (rightClickPoint_ < 0)
            rightClickPoint_ = HitTestWidth(point, false);
        return rightClickPoint_ >= 0;
    case YMessageKind::LeftUp:
        return OnLeftUp(editor);
    case YMessageKind::RightUp:
        return inside && OnRightUp(editor, point);
    case YMessageKind::LeftDoubleClick:
        return inside && OnDoubleClick(editor, point);
    case YMessageKind::MouseMove:
        return OnMove(editor, point, message.modifiers);
    case YMessageKind::Wheel:
        return inside && OnWheel(editor, point, message);
    default:
        return false;
    }
}

bool YEqualizerBandGraph::OnLeftDown(YPoint point)
{
    pointDrag_ = widthDrag_ = false;
    if (const int32_t index = HitTestPoint(point); index >= 0)
    {
        draggedPoint_ = index;
        last_ = point;
        // Marks the band as listened to before Changed runs, so the handler already sees it when
        // it redesigns the filters. A width press announces nothing yet; its first move does.
        equalizer_.listen.listenedBand = index;
        pointDrag_ = true;
        Changed(index);
        return true;
    }
    if (const int32_t index = HitTestWidth(point, true); index >= 0)
    {
        widthPoint_ = index;
        last_ = point;
        equalizer_.listen.listenedBand = index;
        widthDrag_ = true;
        return true;
    }
    return false;
}

bool YEqualizerBandGraph::OnLeftUp(YGraphHost& editor)
{
    if (pointDrag_ || widthDrag_)
        editor.GetHostControl().Invalidate();
    pointDrag_ = widthDrag_ = false;
    const int32_t index = equalizer_.listen.listenedBand;
    // No band was being held, so the release is left unhandled for the other graphs.
    if (index < 0)
        return false;
    // Cleared before Changed, so that the filters the handler builds no longer single out this
    // band.
    equalizer_.listen.listenedBand = -1;
    Changed(index);
    return true;
}

// Acts when press and release agree on the band: on its point the menu event is posted, on its
// handle zone the width is reset. A release elsewhere in the area does nothing but still counts as
// handled, because the press was.
bool YEqualizerBandGraph::OnRightUp(YGraphHost& editor, YPoint point)
{
    const int32_t index = rightClickPoint_;
    rightClickPoint_ = -1;
    if (index < 0)
        return false;
    if (HitTestPoint(point) == index)
        pointMenu_.Post(GetGlobalEventProcessor(), YOnItemParams<int32_t>{nullptr, index, 0});
    else if (HitTestWidth(point, false) == index)
        ResetWidth(editor, index);
    return true;
}

void YEqualizerBandGraph::ResetWidth(YGraphHost& editor, int32_t index)
{
    Band(index).width = Eq::kDefaultWidth;
    Changed(index);
    editor.GetHostControl().Invalidate();
}

// Tries three things in order: toggle the band under the pointer, reset the width of the one whose
// handle is there, or move a disabled band to the empty spot and enable it. With all bands
// enabled, the last case returns false.
bool YEqualizerBandGraph::OnDoubleClick(YGraphHost& editor, YPoint point)
{
    pointDrag_ = widthDrag_ = false;
    if (const int32_t index = HitTestPoint(point); index >= 0)
    {
        Band(index).Enabled = !Band(index).Enabled;
        Changed(index);
        editor.GetHostControl().Invalidate();
        return true;
    }
    if (const int32_t index = HitTestWidth(point, false); index >= 0)
    {
        ResetWidth(editor, index);
        return true;
    }
    const double x = ValueX(point.x);
    const double y = ValueY(point.y);
    const int32_t index = NearestDisabled(x, y);
    if (index < 0)
        return false;
    Eq::BandPoint& band = Band(index);
    // The disabled band may still hold an old type, width or channel choice, so it is reset before
    // it appears as a new one.
    ResetToDefaults(band);
    band.Enabled = true;
    band.X = x;
    band.Y = y;
    band.Clamp();
    draggedPoint_ = index;
    last_ = point;
    // The button is still down, so the new band follows the mouse like one just pressed, until
    // OnLeftUp ends the drag.
    pointDrag_ = true;
    equalizer_.listen.listenedBand = index;
    Changed(index);
    editor.GetHostControl().Invalidate();
    return true;
}

// A point drag normally puts the band under the pointer. With Ctrl it moves relative to its
// present position instead, so it may lag behind the pointer.
bool YEqualizerBandGraph::OnMove(YGraphHost& editor, YPoint point, uint8_t modifiers)
{
    const bool ctrl = (modifiers & YModifier::Command) != 0;
    if (pointDrag_ && draggedPoint_ >= 0)
    {
        Eq::BandPoint& band = Band(draggedPoint_);
        const YGraphRanges ranges = GetRanges();
        double x = ValueX(point.x);
        double y = ValueY(point.y);
        if (ctrl)
        {
            // Ten pixels to the right add 10 * 0.0005, or 0.5 %, of the range. The Y difference
            // below is reversed because pixel rows grow downwards while gain grows upwards.
            x = band.X + (ranges.maxX - ranges.minX) * (point.x - last_.x) * kFineDragFactor;
            y = band.Y + (ranges.maxY - ranges.minY) * (last_.y - point.y) * kFineDragFactor;
        }
        if ((modifiers & YModifier::Shift) == 0)
            band.X = x;
        if ((modifiers & YModifier::Option) == 0)
            band.Y = y;
        // The handler sees the position unclamped; the release announces it clamped.
        Changed(draggedPoint_);
        ClampPoints();
        editor.GetHostControl().Invalidate();
        // Updated on plain moves too, so pressing Ctrl in mid-drag starts from here and doesn't
        // jump.
        last_ = point;
        return true;
    }
    if (widthDrag_ && widthPoint_ >= 0)
    {
        Eq::BandPoint& band = Band(widthPoint_);
        // Moving outwards widens on either side: 10 pixels left on the left handle gives -1 * -10
        // * 0.005 = +0.05.
        const double side = widthMirrored_ ? -1.0 : 1.0;
        band.width =
            std::clamp(band.width + side * (point.x - last_.x) * (ctrl ? kFineWidthStep : kWidthStep), 0.0, 1.0);
        Changed(widthPoint_);
        ClampPoints();
        editor.GetHostControl().Invalidate();
        // The pointer stays where the drag began, so the drag never runs out of screen.
        if (point.x != last_.x || point.y != last_.y)
            editor.GetHostControl().SetMousePosition(last_);
        return true;
    }
    return false;
}

bool YEqualizerBandGraph::OnWheel(YGraphHost& editor, YPoint point, const YControlMessage& message)
{
    const int32_t index = HitTestPoint(point);
    if (index < 0 || !FilterTypeHasQ(Band(index).type))
        return false;
    const int32_t delta = message.wheel;
    // Whole notches count in full and smaller deltas as a single step: 240 gives 2, 180 gives 1,
    // -30 gives -1 and 0 gives 0.
    const int32_t steps = std::abs(delta) >= kWheelNotch ? delta / kWheelNotch : (delta > 0) - (delta < 0);
    const bool ctrl = (message.modifiers & YModifier::Command) != 0;
    Eq::BandPoint& band = Band(index);
    band.width = std::clamp(band.width + steps * (ctrl ? kFineWheelStep : kWheelStep), 0.0, 1.0);
    Changed(index);
    ClampPoints();
    editor.GetHostControl().Invalidate();
    return true;
}

// A running drag decides first, since the pointer may have left the point or handle it began on.
std::optional<YStdCursor> YEqualizerBandGraph::GetCursorAt(YGraphHost& /*editor*/, YPoint point)
{
    if (pointDrag_)
        return YStdCursor::Move;
    if (widthDrag_)
        return YStdCursor::Hollow;
    if (HitTestPoint(point) >= 0)
        return YStdCursor::Move;
    if (HitTestWidth(point, false) >= 0)
        return YStdCursor::ArrowLR;
    return std::nullopt;
}

// ---- Help and state ---------------------------------------------------------------

void YEqualizerBandGraph::SaveHelpToXML(YXMLItem& item)
{
    for (const char* text : kHelpTexts)
        item.AddSubItem("controlitem")->SetText(YTranslate(text));
}

// Stores disabled bands as well, because loading matches elements to bands by position and a gap
// would shift the rest.
bool YEqualizerBandGraph::SaveState(YXMLItem& element)
{
    for (int32_t i = 0; i < kPointCount; ++i)
        Band(i).Store(YStoreContext{true, element.AddSubItem("point")});
    return true;
}

void YEqualizerBandGraph::LoadState(YXMLItem& element)
{
    // The equaliser addresses exactly six bands: elements fill them in order.
    int32_t next = 0;
    // Elements of other names are skipped and surplus points ignored; bands without an element
    // keep their values. No change event is raised here, so the filters aren't redesigned through
    // it.
    for (YXMLItem* point : element.SubItems())
        if (next < kPointCount && point->GetName() == YString("point"))
            Band(next++).Store(YStoreContext{false, point});
    ClampPoints();
}
