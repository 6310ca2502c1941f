/*
 * Shows and edits a colour held as three HSV bytes, two on a square and the third on a strip.
 * Neither bitmap is filled from the bytes it edits itself, so a drag on the square refills only
 * the strip and a drag on the strip only the square. SetColor and SetMode refill both. Paint just
 * copies the bitmaps and adds the marker and ticks, so a change to the bytes needs a refill as
 * well as a repaint.
 */
#include "gui/widgets/YColorEditorField.h"

#include <algorithm>

#include "gui/control/content/YStyledDrawer.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YPen.h"

YColorEditorField::YColorEditorField(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(YControlType::NoBackground);
    EditFlags().tabStop = false;
    square_.SetSize(kSquareSize, kSquareSize);
    strip_.SetSize(kStripWidth, kSquareSize);
    // The fills write straight into bitmap rows, so both sizes must be set first.
    UpdateStripBitmap();
    UpdateSquareBitmap();
}

YColor YColorEditorField::GetColor() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return OpaqueColorFromHSV(hsv_.h, hsv_.s, hsv_.v);
}

void YColorEditorField::SetColor(YColor color)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    hsv_ = ColorToHSVKeeping(color, hsv_);
    UpdateStripBitmap();
    UpdateSquareBitmap();
    Invalidate();
}

void YColorEditorField::SetMode(Mode mode)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    mode_ = mode;
    UpdateStripBitmap();
    UpdateSquareBitmap();
    Invalidate();
}

void YColorEditorField::UpdateStripBitmap()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YRect clip = IntersectRects(strip_.GetClipRect(), YRect{0, 0, kStripWidth - 1, kSquareSize - 1});
    for (int32_t r = clip.top; r <= clip.bottom; ++r)
    {
        // Row 0 stands for 255 and row 255 for 0, so high values are at the top. The hue strip is
        // drawn at full saturation and value and so ignores the current colour.
        const int32_t c = 255 - r;
        const YColor pixel = mode_ == HueStrip          ? OpaqueColorFromHSV(c, 255, 255)
                             : mode_ == SaturationStrip ? OpaqueColorFromHSV(hsv_.h, c, hsv_.v)
                                                        : OpaqueColorFromHSV(hsv_.h, hsv_.s, c);
        // Rectangle edges are inclusive, hence the extra 1 for the end pointer.
        std::fill(strip_.GetRow(r) + clip.left, strip_.GetRow(r) + clip.right + 1, pixel);
    }
    strip_.SetModified();
}

void YColorEditorField::UpdateSquareBitmap()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    for (int32_t r = 0; r < kSquareSize; ++r)
    {
        YColor* row = square_.GetRow(r);
        const int32_t c = 255 - r;
        for (int32_t x = 0; x < kSquareSize; ++x)
            row[x] = mode_ == HueStrip          ? OpaqueColorFromHSV(hsv_.h, x, c)
                     : mode_ == SaturationStrip ? OpaqueColorFromHSV(x, hsv_.s, c)
                                                : OpaqueColorFromHSV(x, c, hsv_.v);
    }
    square_.SetModified();
}

void YColorEditorField::GetMinimalSize(int32_t& width, int32_t& height)
{
    // That is 272 + 24 + 16 = 312; the last 16 pixels leave room for the right-hand tick, which
    // reaches x 304.
    width = kStripLeft + kStripWidth + 16;
    height = kSquareSize;
}

uint8_t& YColorEditorField::StripChannel() noexcept
{
    return mode_ == HueStrip ? hsv_.h : mode_ == SaturationStrip ? hsv_.s : hsv_.v;
}

// Inverts the square's fill so that the marker sits on the pixel of the current colour: in
// saturation mode, hue 40 and value 200 give column 40, row 55.
YPoint YColorEditorField::MarkerPoint() const noexcept
{
    switch (mode_)
    {
    case HueStrip:
        return YPoint{hsv_.s, 255 - hsv_.v};
    case SaturationStrip:
        return YPoint{hsv_.h, 255 - hsv_.v};
    default:
        return YPoint{hsv_.h, 255 - hsv_.s};
    }
}

void YColorEditorField::Paint(YDrawer& drawer)
{
    // The tick pen takes its colour from the styled drawer, so without one nothing is drawn.
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled)
        return;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YRect& client = GetClientRect();
    const int32_t x = client.left;
    const int32_t y = client.top;
    drawer.BitBlt(YRect{x, y, x + kSquareSize - 1, y + kSquareSize - 1}, square_, YPoint{0, 0}, 255, YColorOp::Copy);
    const YPoint marker = MarkerPoint();
    const YColor under = square_.GetPixel(marker.x, marker.y);
    const YColor markerColor = ColorLuminance(under) >= 128 ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
    drawer.Circle(YPoint{x + marker.x, y + marker.y}, 4, markerColor, YColorOp::Alphablend);

    drawer.BitBlt(YRect{x + kStripLeft, y, x + kStripLeft + kStripWidth - 1, y + kSquareSize - 1}, strip_, YPoint{0, 0},
                  255, YColorOp::Copy);
    const int32_t tickY = y + 255 - StripChannel();
    const YPen pen{styled->GetStdColor(YStdColor::Shape)};
    drawer.Line(YPoint{x + 264, tickY}, YPoint{x + 271, tickY}, pen);
    drawer.Line(YPoint{x + 296, tickY}, YPoint{x + 304, tickY}, pen);
}

void YColorEditorField::TrackMouse(const YControlMessage& message)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YPoint local = GetLocalPoint(message);
    const int32_t dx = local.x;
    const int32_t dy = local.y;
    // Positions above or below the field are held at the ends: a dy of -5 gives 255, 55 gives 200
    // and 300 gives 0.
    const uint8_t a = dy < 0 ? 255 : uint8_t(255 - std::min(dy, 255));
    if (dx > kStripPointerX)
    {
        StripChannel() = a;
        UpdateSquareBitmap();
    }
    else
    {
        // Columns 256 to 263 lie right of the square but still count as its last column, 255.
        const uint8_t b = uint8_t(std::clamp(dx, 0, 255));
        if (mode_ == HueStrip)
        {
            hsv_.s = b;
            hsv_.v = a;
        }
        else if (mode_ == SaturationStrip)
        {
            hsv_.h = b;
            hsv_.v = a;
        }
        else
        {
            hsv_.h = b;
            hsv_.s = a;
        }
        UpdateStripBitmap();
    }
    Invalidate();
    FireNotify();
}

int32_t YColorEditorField::ProcessMessage(const YControlMessage& message)
{
    if (message.kind != YMessageKind::LeftDown && message.kind != YMessageKind::MouseMove)
        return YControl::ProcessMessage(message);
    // Only a drag that began on the field changes it; other moves are swallowed.
    if (Flags().leftPressed)
        TrackMouse(message);
    // Presses and moves end here and are not passed to YControl, whether or not they changed the
    // colour.
    return 1;
}
