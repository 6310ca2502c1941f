// The textured style's value controls: the bar layout and painting of
// trackers and progress bars, the dials of rotators and knobs, the tracker
// geometry the widgets map the mouse with, and the scroll bars' input.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/control/YControl.h"
#include "gui/styles/YStyledValueControls.h"
#include "gui/styles/YTexturedStyle.h"

namespace
{
// Rectangles here include their right and bottom edges, hence the + 1: left 0 and right 9 make a
// width of 10.
int32_t Width(const YRect& r) noexcept
{
    return r.right - r.left + 1;
}

int32_t Height(const YRect& r) noexcept
{
    return r.bottom - r.top + 1;
}

// The size of a state's first image; its width twice for a strip of square
// frames; nothing without an image.
YSize FirstImageSize(const YTexturedStyle::StateLook& state) noexcept
{
    if (state.images.empty())
        return YSize{};
    const YBitmap& bitmap = state.images.front()->bitmap;
    return YSize{bitmap.GetWidth(), state.position ? bitmap.GetWidth() : bitmap.GetHeight()};
}

// A position on the track: m pixels from the start; positions far outside
// 0 .. 1 (an over-full progress bar) are held where the arithmetic is exact.
int32_t TrackColumn(int32_t start, int32_t m, double position) noexcept
{
    // The clamp comes before the conversion because a double beyond the range of int32_t has no
    // defined conversion. The fraction is cut off: m = 199 at position 0.5 gives 99.5 and so start
    // + 99. A NaN would pass through the clamp, so callers test with HasPosition first.
    const double offset = std::clamp(double(m) * position, -1e7, 1e7);
    return start + int32_t(offset);
}

// (w, h) fitted into the box keeping the aspect ratio.
YSize FitInto(YSize size, YSize box) noexcept
{
    // A zero image side would lead to a division by zero below, so such sizes come back unchanged.
    if (box.width <= 0 || box.height <= 0 || size.width == 0 || size.height == 0)
        return size;
    // The side that exceeds its box most sets the scale for both: 40 x 20 in a 20 x 20 box has the
    // ratios 2 and 1, so the scale is 0.5 and the result 20 x 10. Images smaller than the box are
    // enlarged the same way.
    const double s = 1.0 / std::max(double(size.width) / double(box.width), double(size.height) / double(box.height));
    return YSize{int32_t(size.width * s), int32_t(size.height * s)};
}

// NaN compares unequal to everything, so the first test alone would let it through.
bool HasPosition(double position) noexcept
{
    return position != YStyledBar::kNoPosition && !std::isnan(position);
}
} // namespace

// ---- Bars ----------------------------------------------------------------------

YTexturedStyle::BarLayout YTexturedStyle::LayoutBar(const BarLook& look, const YControl& control) const
{
    // Painting and mouse mapping both take their geometry from here, which keeps the drawn pointer
    // and the clicked value on the same track. Space is taken from the control in a fixed order:
    // value button, border, half a pointer at both ends, then the value border.
    BarLayout layout;
    YRect r = MakeRect(0, 0, control.GetDisplayedSize());
    const auto* bar = dynamic_cast<const YStyledBar*>(&control);
    if (look.enableValueButton && bar && bar->HasValueButtonFlag())
    {
        const int32_t a = look.valueButton.Normal().params.width;
        // The button is left out when it would crowd the bar: at a width of 40 the control needs
        // at least 52 pixels. The button rectangle then keeps its default value, which PaintBar
        // tests with IsEmpty.
        if (double(Width(r)) >= double(a) * 1.3)
        {
            // With the right edge at 199 and a = 40 the button covers columns 159 to 199, and the
            // remaining bar ends at 158, so the two do not overlap.
            layout.valueButton = YRect{r.right - a, r.top, r.right, r.bottom};
            r.right = r.right - a - 1;
        }
    }
    r.left += look.borderSize;
    r.right -= look.borderSize;
    layout.track = r;
    layout.start = r.left;
    layout.end = r.right;
    if (look.enablePointer)
    {
        const YSize pointer = look.pointer.NaturalSize();
        layout.pointerWidth = pointer.width;
        layout.pointerHeight = pointer.height;
        const int32_t height = Height(r);
        if (look.resizePointerY && layout.pointerHeight < height && layout.pointerHeight > 0)
        {
            // The width has to be computed while pointerHeight still holds the natural height,
            // since the ratio divides by it. The test above keeps that divisor positive.
            if (look.resizePointerX)
                layout.pointerWidth = (layout.pointerWidth * height + height - 1) / layout.pointerHeight;
            layout.pointerHeight = height;
        }
        // Positions mark the pointer's centre, so half its width is kept free at both ends and the
        // pointer stays within the track at 0 and 1.
        layout.start += layout.pointerWidth / 2;
        layout.end -= layout.pointerWidth / 2;
    }
    layout.start += look.valueBorderSize;
    layout.end -= look.valueBorderSize;
    return layout;
}

// With start 10 and end 110, coordinate 60 gives 0.5. The fraction is not clamped, so a mouse
// outside the track yields values below 0 or above 1. When start and end coincide, the fraction
// keeps its default. The differences are taken in 64 bits so that extreme coordinates cannot
// overflow.
YTrackerPosition YTexturedStyle::TrackerValueFromPosition(YControl& control, int32_t coordinate)
{
    const BarLayout layout = LayoutBar(GetBarLook(false), control);
    YTrackerPosition position;
    position.start = layout.start;
    if (layout.end != layout.start)
        position.fraction = double(int64_t(coordinate) - layout.start) / double(int64_t(layout.end) - layout.start);
    return position;
}

YRect YTexturedStyle::TrackerValueButtonRect(YControl& control)
{
    return LayoutBar(GetBarLook(false), control).valueButton;
}

// Returns false after painting the control's content itself, which looks with pointers need
// because the pointers go on top. Without pointers it returns true and leaves the content
// unpainted. An empty track ends the painting early with the same result for either kind of look,
// but without a call to control.Paint.
bool YTexturedStyle::PaintBar(YControl& control, YDrawer& drawer, uint8_t state)
{
    const bool progressBar = control.GetControlType() == YControlType::ProgressBar;
    const BarLook& look = GetBarLook(progressBar);
    const BarLayout layout = LayoutBar(look, control);
    auto paint = [&](const LookSet& set, const YRect& rect, bool bordered)
    { PaintLook(SelectState(set, state), drawer, rect, SelectAlpha(set, state), bordered); };
    if (!layout.valueButton.IsEmpty())
        paint(look.valueButton, layout.valueButton, true);

    YStyledBar::Positions positions;
    if (auto* bar = dynamic_cast<YStyledBar*>(&control))
        positions = bar->GetBarPositions();
    YRect track = layout.track;
    const int32_t m = layout.end - layout.start - 1;
    // A missing start extends the selected part to the track's left edge, a missing end to its
    // right edge. With start 10 and end 110, m is 99 and position 1 falls on column 109.
    const int32_t from = HasPosition(positions.from) ? TrackColumn(layout.start, m, positions.from) : track.left;
    const int32_t to = HasPosition(positions.to) ? TrackColumn(layout.start, m, positions.to) : track.right;
    if (look.enablePointer && !look.resizePointerY)
    {
        // Beside a pointer that is not stretched, the track shrinks to the image's natural height
        // and is centred: rows 0 to 19 with h = 6 become rows 7 to 12.
        const int32_t h = look.image.NaturalSize().height;
        track.top = (track.top + track.bottom + 1 - h) / 2;
        track.bottom = track.top + h - 1;
    }
    if (track.IsEmpty())
        return !look.enablePointer;

    // The look is laid out over the whole track and only clipped to the columns, so a part shows
    // its section of the full picture instead of a squeezed copy.
    auto paintClipped = [&](const LookSet& set, int32_t left, int32_t right)
    {
        if (right < left)
            return;
        YDrawer::ClipRectGuard clip(drawer);
        clip.IntersectClipRect(YRect{left, track.top, right, track.bottom});
        if (!clip.IsEmpty())
            paint(set, track, true);
    };
    if (look.selectorOverlay)
        paint(look.image, track, true);
    else
    {
        // Without overlay the image is drawn only outside the selection, so it does not show
        // through a translucent selector. On a track from 5 to 104 with from = 5 and to = 54, the
        // left piece is empty and skipped, the right one is 55 to 104, and the selector gets 5 to
        // 54. The min and max hold far-out positions within the track.
        paintClipped(look.image, track.left, std::min(from - 1, track.right));
        paintClipped(look.image, std::max(to + 1, track.left), track.right);
    }
    paintClipped(look.selector, std::max(from, track.left), std::min(to, track.right));
    if (!look.enablePointer)
        return true;

    // The content lies under the pointers.
    control.Paint(drawer);
    const int32_t pw = layout.pointerWidth;
    const int32_t ph = layout.pointerHeight;
    const int32_t top = (track.top + track.bottom + 1 - ph) / 2;
    auto paintPointer = [&](int32_t x) {
        paint(look.pointer, YRect{x - pw / 2, top, x - pw / 2 + pw - 1, top + ph - 1}, true);
    };
    // The pointer at the start is painted last and covers the other where they meet.
    if (positions.pointerAtTo)
        paintPointer(to);
    if (positions.pointerAtFrom)
        paintPointer(from);
    return false;
}

// ---- Dials -----------------------------------------------------------------------

int32_t YTexturedStyle::GetDialSize(const DialLook& look)
{
    return ScaleY(FirstImageSize(look.image.Normal()).height);
}

YRect YTexturedStyle::GetDialClientRect(const YControl& control)
{
    const DialLook& look = GetDialLook(control.GetControlType() == YControlType::Knob);
    const YSize size = control.GetDisplayedSize();
    const int32_t r = GetDialSize(look);
    // The margin above the dial when it is centred vertically. With height 60, r = 40 and d = 2,
    // the margin is 10 and the client rows are 12 to 47.
    const int32_t w = (size.height - r) / 2;
    const YSize border = GetBorderSize(control.GetControlType(), YBorderKind::Outer);
    const int32_t c = ScaleX(border.width);
    const int32_t d = ScaleY(border.height);
    return YRect{c + (look.enableValueButton ? r - 1 : 0), d + w, size.width - c - 1, r + w - d - 1};
}

YSize YTexturedStyle::ClientToControlSize(const YControl& control, YSize clientSize, YBorderKind borderKind)
{
    const YControlType type = control.GetControlType();
    if (type != YControlType::Rotator && type != YControlType::Knob)
        return YBaseStyle::ClientToControlSize(control, clientSize, borderKind);
    const DialLook& look = GetDialLook(type == YControlType::Knob);
    const YSize border = GetBorderSize(type, YBorderKind::Outer);
    const int32_t c = ScaleX(border.width);
    const int32_t d = ScaleY(border.height);
    const int32_t f = GetDialSize(look);
    // Beside a value button the dial's side adds to the width; otherwise the content lies over the
    // dial and the larger of the two counts. A client width of 80 with c = 3 and f = 40 gives 126
    // or 86. Dials use the outer border whatever borderKind says.
    const int32_t width = look.enableValueButton ? clientSize.width + 2 * c + f : std::max(f, clientSize.width + 2 * c);
    return YSize{width, std::max(f, clientSize.height + 2 * d)};
}

YRect YTexturedStyle::DialRect(YControl& control)
{
    const DialLook& look = GetDialLook(control.GetControlType() == YControlType::Knob);
    const YSize size = control.GetDisplayedSize();
    const int32_t side = GetDialSize(look);
    const int32_t top = (size.height - side) / 2;
    // Beside a value button the dial sits at the left, alone it is centred.
    const int32_t left = look.enableValueButton ? 0 : (size.width - side) / 2;
    return YRect{left, top, left + side - 1, top + side - 1};
}

bool YTexturedStyle::PaintDial(YControl& control, YDrawer& drawer, uint8_t state)
{
    // Not const, because the dial position is written into the look below.
    DialLook& look = dials_[control.GetControlType() == YControlType::Knob ? 1 : 0];
    const YSize size = control.GetDisplayedSize();
    double v = 0.0;
    if (auto* dial = dynamic_cast<YStyledDial*>(&control))
        v = dial->GetDialPosition();
    if (std::isnan(v))
        v = 0.0;
    auto paint = [&](const LookSet& set, const YRect& rect)
    { PaintLook(SelectState(set, state), drawer, rect, SelectAlpha(set, state), true); };

    const YSize image = FirstImageSize(look.image.Normal());
    const YRect square = DialRect(control);
    const int32_t o = square.bottom - square.top + 1;
    const int32_t t = square.top;
    const int32_t x0 = square.left;
    const int32_t x1 = square.right;
    const int32_t cy = (t + t + o - 1) / 2;
    const int32_t cx = (x0 + x1) / 2;
    const double pi = std::numbers::pi;
    // The dial runs clockwise and leaves a gap of twice baseAngle at the bottom. With baseAngle pi
    // / 4, v = 0 points to the lower left, 0.5 straight up and 1 to the lower right.
    const double theta = (2.0 * pi - 2.0 * look.baseAngle) * v + look.baseAngle - pi / 2.0;

    if (look.enableValueButton)
    {
        const int32_t c = ScaleY(FirstImageSize(look.valueButton.Normal()).height);
        const int32_t top = cy - c / 2 + look.valueButtonOffsetY;
        paint(look.valueButton, YRect{x1 + look.valueButtonOffsetX, top, size.width - 1, top + c - 1});
    }
    const YSize fitted = FitInto(image, YSize{o, o});
    // Controls of one kind share this look, so the position has to be set anew before the image is
    // painted.
    look.position = v;
    paint(look.image, YRect{x0, cy - fitted.height / 2, x1, cy - fitted.height / 2 + fitted.height - 1});
    if (look.enablePointer)
    {
        // The pointer grows with the dial's box.
        const YSize natural = FirstImageSize(look.selector.Normal());
        // Both sides use the vertical scale, as the dial's side does, so the pointer keeps its
        // proportions.
        const YSize pointer{ScaleY(natural.width), ScaleY(natural.height)};
        const int32_t px = cx + int32_t(double(int32_t(-std::cos(theta) * (fitted.width / 2))) * look.selectorRatio);
        const int32_t py = cy + int32_t(double(int32_t(-std::sin(theta) * (fitted.height / 2))) * look.selectorRatio);
        const int32_t left = px - pointer.width / 2;
        const int32_t top = py - pointer.height / 2;
        paint(look.selector, YRect{left, top, left + pointer.width - 1, top + pointer.height - 1});
    }
    return true;
}

// ---- Scroll bars ------------------------------------------------------------------

void YTexturedStyle::TrackScrollBar(YControl& scrollBar, const YControlMessage& message)
{
    // The style supplies only the arrow size; the tracking itself is the scroll bar's. Controls
    // without that interface are ignored.
    if (auto* bar = dynamic_cast<YScrollBarTracking*>(&scrollBar))
        bar->TrackMouse(GetScrollBarLook(scrollBar.GetControlType() == YControlType::VScrollBar).arrowSize, message);
}

YStdCursor YTexturedStyle::ScrollBarHitTest(YControl& scrollBar, YPoint point)
{
    if (auto* bar = dynamic_cast<YScrollBarTracking*>(&scrollBar))
        return bar->GetCursorForPoint(
            GetScrollBarLook(scrollBar.GetControlType() == YControlType::VScrollBar).arrowSize, point);
    return YStdCursor::Arrow;
}
