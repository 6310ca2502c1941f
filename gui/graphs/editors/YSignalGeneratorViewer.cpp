/*
 * Draws one period of a generator's wave table and lets the mouse change an attached number. Paint
 * samples the table once per pixel column under the generator's lock, keeps the points and draws
 * them as a filled graph with a line on top. Mouse messages end in ChangeTarget, which limits the
 * number and notifies; without a generator or a target they go to the base control.
 */
#include "gui/graphs/editors/YSignalGeneratorViewer.h"

#include <algorithm>
#include <cstdlib>

#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/LockGuard.h"
#include "gui/control/YControlEventParams.h"
#include "gui/drawing/YDrawer.h"

namespace
{
constexpr int32_t kMinimalHeight = 92;
constexpr int32_t kWheelNotch = 120;
constexpr double kWheelStep = 0.01;

// Scales the alpha by factor/256. The added 1 lets an opaque colour take exactly the factor: alpha
// 255 with factor 80 gives 256 * 80 >> 8 = 80. The factor must stay below 256 to fit the byte.
YColor WithAlphaFactor(YColor color, int32_t factor) noexcept
{
    color.a = uint8_t(((color.a + 1) * factor) >> 8);
    return color;
}
} // namespace

float InterpolatePeriodicTable(const float* table, int32_t size, double position) noexcept
{
    // The position must not be negative, or the index would be too. With size 4, position 3.25
    // gives 0.75 * table[3] + 0.25 * table[0].
    const int64_t k = int64_t(position);
    const float f = float(position - double(k));
    const int32_t j = int32_t(k % size);
    const int32_t next = j + 1 < size ? j + 1 : 0;
    return (1.0f - f) * table[j] + f * table[next];
}

YSignalGeneratorViewer::YSignalGeneratorViewer(YControl* parent, const YString& identifier, YSignalGenerator* generator)
    : YControl(parent, identifier), generator_(generator)
{
    EditFlags().tabStop = false;
    SetControlType(YControlType::NoBackground);
}

YSignalGeneratorViewer::~YSignalGeneratorViewer() = default;

void YSignalGeneratorViewer::GetMinimalSize(int32_t& width, int32_t& height)
{
    width = 1;
    height = GetStyle().ScaleY(kMinimalHeight);
}

YGrowFlag YSignalGeneratorViewer::GetLayoutFlags()
{
    return YGrowFlag::Both;
}

void YSignalGeneratorViewer::Paint(YDrawer& drawer)
{
    const YSize size = GetDisplayedSize();
    const int32_t l = 0;
    const int32_t t = 0;
    const int32_t r = size.width - 1;
    const int32_t b = size.height - 1;
    if (!generator_ || r < l || b < t)
        return;
    const YColor shape = GetStyleColor(YStdColor::Shape);
    const int32_t cy = (t + b) / 2;
    drawer.Line(YPoint{l + kInset, cy}, YPoint{r - kInset, cy},
                YPen{WithAlphaFactor(shape, 80), YColorOp::Alphablend, 1});

    // Leaves the inset on both sides: a width of 100 gives r = 99 and w = 90, so the points run
    // from x = 5 to 94.
    const int32_t w = r - l - 9;
    const int32_t hPixels = b - t - 9;
    if (w <= 0 || hPixels < 2)
        return;
    points_.SetCount(w);
    const double h = double(hPixels / 2);
    {
        // The lock covers just the table reads; the drawing below works on the copied points.
        LockGuardOptional lock(&generator_->GetLock());
        const float* table = generator_->GetTable();
        for (int32_t i = 0; i < w; ++i)
        {
            const double p = i * (1.0 / w) * YSignalGeneratorSettings::kTableSize;
            const float v = InterpolatePeriodicTable(table, YSignalGeneratorSettings::kTableSize, p);
            // At a height of 92, h is 41 and the values 1, 0 and −1 land on y = 4, 45 and 86, so
            // zero lies on the centre line.
            points_[i] = YPointF{double(l + kInset + i), (b - kInset) - (v * h + h)};
        }
    }
    drawer.PaintHorizontalGraph(points_, cy, WithAlphaFactor(shape, 100), YColorOp::Alphablend, YPoint{0, 0});
    drawer.PaintHorizontalPolyLine(points_, YPen{WithAlphaFactor(shape, 200), YColorOp::Alphablend, 3}, YPoint{0, 0});
}

// Takes the new value itself, and the caller must have checked that a target is set. The target is
// written before the notifications, so handlers read the new number.
void YSignalGeneratorViewer::ChangeTarget(double value)
{
    *phaseTarget_ = std::clamp(value, -1.0, 1.0);
    ExecuteOnChange();
    phaseEvent_.CallHandlers(MakeNotifyParams(this));
}

int32_t YSignalGeneratorViewer::ProcessMessage(const YControlMessage& message)
{
    if (!generator_)
        return YControl::ProcessMessage(message);
    const YPoint at = GetLocalPoint(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        if (!phaseTarget_)
            break;
        dragging_ = true;
        lastMouse_ = at;
        return 1;
    case YMessageKind::LeftUp:
        if (!phaseTarget_)
            break;
        dragging_ = false;
        return 1;
    case YMessageKind::LeftDoubleClick:
        if (!phaseTarget_)
            break;
        ChangeTarget(0.0);
        return 1;
    case YMessageKind::MouseMove:
    {
        if (!dragging_ || !phaseTarget_)
            break;
        const int32_t width = GetDisplayedSize().width;
        // A drag across the full width adds 1.0, half of the range; 10 pixels in a width of 200
        // add 0.05.
        ChangeTarget(*phaseTarget_ + double(at.x - lastMouse_.x) / width);
        // The pointer stays where the drag began, so the drag never runs out of screen.
        if (at.x != lastMouse_.x || at.y != lastMouse_.y)
            lastMouse_ = SetMousePosition(lastMouse_);
        return 1;
    }
    case YMessageKind::Wheel:
    {
        if (!phaseTarget_)
            break;
        const int32_t d = message.wheel;
        // Whole notches count when there is at least one, and a smaller turn counts as one in its
        // direction: 240 gives 2, 30 gives 1, −30 gives −1.
        const int32_t notches = std::abs(d) >= kWheelNotch ? d / kWheelNotch : (d > 0) - (d < 0);
        ChangeTarget(*phaseTarget_ + notches * kWheelStep);
        return 1;
    }
    default:
        break;
    }
    return YControl::ProcessMessage(message);
}

YStdCursor YSignalGeneratorViewer::GetCursorAt(YPoint point, YCursor*& cursor)
{
    // Tested first, since the target is normally still set during a drag.
    if (dragging_)
        return YStdCursor::Hollow;
    if (phaseTarget_)
        return YStdCursor::ArrowLR;
    return YControl::GetCursorAt(point, cursor);
}
