/*
 * Draws a segmented bar over the scale low_ to high_ and lays its enabled ranges over a faint
 * full-length background. Paint first has the ranges take their current values and then lets them
 * draw, which they do by splitting themselves at their thresholds and calling back into DrawRange
 * once per colour. DrawRange turns values into whole segments, so the ranges never deal with
 * pixels. The optional value button is a child whose click is passed on through the notify event;
 * its text is left to the owner.
 */
#include "gui/meters/YBarMeter.h"

#include <algorithm>
#include <cmath>

#include "framework/values/YContent.h"
#include "gui/control/YStyle.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/drawing/YDrawer.h"
#include "gui/widgets/YButton.h"

namespace
{
// Values at or beyond this many pixels apart are not drawn.
constexpr int32_t kMostPixels = 9999;

// The nearest whole number, halves up.
int32_t Near(double value) noexcept
{
    // Flooring first keeps halves going up below zero too: -2.5 floors to -3, the remainder is
    // 0.5, and the result is -2.
    const double whole = std::floor(value);
    return int32_t(whole) + (value - whole >= 0.5 ? 1 : 0);
}
} // namespace

// The horizontal flag only places the value button. The direction of the bar itself is decided at
// each paint from the client rectangle, so a resized control can change direction. Without
// valueDisplay the constructor stops early and GetValueDisplay stays null.
YBarMeter::YBarMeter(YControl* parent, const YString& identifier, bool valueDisplay, bool horizontal,
                     YStdFont valueFont, int32_t valueTextWidth, int32_t valueTextHeight)
    : YControl(parent, identifier)
{
    EditFlags().tabStop = false;
    SetControlType(YControlType::NoBackground);
    if (!valueDisplay)
        return;
    YButton& button = Make<YButton>("text", YContent());
    button.SetControlType(YControlType::NoBackground);
    button.SetDefaultSizeByStyle();
    button.SetFont(valueFont);
    button.SetLayoutRatio(YPoint{0, 0});
    // Taken after the style defaults and the font are set. Only the size along the bar is replaced
    // below; the other one keeps this minimum.
    const YSize minimal = button.GetMinimalClientSize();
    if (horizontal)
    {
        button.SetMinimalClientSize(YSize{valueTextWidth, minimal.height});
        MakeLayout<YLayoutRight>().Add(button);
    }
    else
    {
        button.SetMinimalClientSize(YSize{minimal.width, valueTextHeight});
        MakeLayout<YLayoutBottom>().Add(button);
    }
    button.GetPressEvent().AddHandler(this, &YBarMeter::OnValueDisplayClick);
    valueDisplay_ = &button;
}

void YBarMeter::OnValueDisplayClick(const YOnClickParams& params)
{
    notifyEvent_.CallHandlers(YOnNotifyParams{params.processor, 0});
}

void YBarMeter::GetMinimalSize(int32_t& width, int32_t& height)
{
    width = 10;
    height = 10;
}

// Scales the channels by one factor, which keeps the hue: (200, 100, 50) has the largest channel
// 200, the target 168, and becomes (168, 84, 42). No channel exceeds the largest, so none exceeds
// the target and the results fit a byte. Alpha is kept.
YColor YBarMeter::Shade(YColor color) noexcept
{
    const int32_t largest = std::max({color.r, color.g, color.b});
    const int32_t target = largest >= 128 ? largest - 32 : std::min(largest + 32, 255);
    // Black has no ratio to scale and would divide by zero, so it becomes the grey (32, 32, 32).
    if (largest == 0)
        return YColor(uint8_t(target), uint8_t(target), uint8_t(target), color.a);
    auto scale = [&](uint8_t channel) { return uint8_t(int32_t(channel) * target / largest); };
    return YColor(scale(color.r), scale(color.g), scale(color.b), color.a);
}

YColor YBarMeter::StdColor(YDrawer& drawer, YStdColor index)
{
    return GetStyleColor(drawer, index);
}

void YBarMeter::Paint(YDrawer& drawer)
{
    YColor background = StdColor(drawer, YStdColor::Shape);
    // About an eighth of the style's alpha: 255 gives 8192 >> 8 = 32, and 0 stays 0.
    background.a = uint8_t((background.a * 32 + 32) >> 8);
    DrawRange(drawer, background, low_, high_);
    for (Range* range : ranges_)
        if (range->IsEnabled())
            range->Update();
    for (Range* range : ranges_)
        if (range->IsEnabled())
            range->Paint(*this, drawer);
}

void YBarMeter::DrawRange(YDrawer& drawer, YColor color, double a, double b)
{
    const int32_t pitch = segmentPitch_;
    // Written as a negation so that a NaN end is refused along with reversed ends. The ranges rely
    // on this: they pass reversed ends for a part they do not reach. Equal ends pass and light one
    // segment, as a hold mark needs.
    if (!(a <= b) || pitch < 1)
        return;
    double x1 = (a - low_) / (high_ - low_);
    double x2 = (b - low_) / (high_ - low_);
    // A scale with low equal to high divides by zero, and the result is caught here as not finite.
    // Ranges wholly above the scale, or ending at or below its low end, draw nothing.
    if (!std::isfinite(x1) || !std::isfinite(x2) || x1 - 1e-20 > 1.0 || x2 <= 1e-20)
        return;
    x1 = std::clamp(x1, 0.0, 1.0);
    x2 = std::clamp(x2, 0.0, 1.0);
    const YRect rect = GetClientRect();
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    const YColor shade = Shade(color);
    constexpr YColorOp op = YColorOp::Alphablend;
    if (height < width)
    {
        // With a width of 100 and a pitch of 3, n is 33. A range from 0 to 0.5 then runs from
        // segment 0 to Near(16.5) = 17, which is x = 0 to 51 in steps of 3. Each segment fills
        // pitch - 1 pixels and leaves one as a gap.
        const int32_t n = (width - 1) / pitch;
        const int32_t s = Near(x1 * n) * pitch + rect.left;
        const int32_t e = Near(x2 * n) * pitch + rect.left;
        if (e - s > kMostPixels)
            return;
        for (int32_t x = s; x <= e; x += pitch)
        {
            if (pitch == 2)
                drawer.FillRectangle(YRect{x, std::min(rect.top, rect.bottom), x, std::max(rect.top, rect.bottom)},
                                     color, op);
            else
                drawer.FillRectangleGradient(YRect{x, rect.top, x + pitch - 2, rect.bottom}, color, shade, 1, op);
        }
        return;
    }
    const int32_t n = (height - 1) / pitch;
    // Pixel rows grow downwards, so the lower value a gives the larger row s, and the loop runs
    // from the top segment e down to s.
    const int32_t s = rect.bottom - Near(x1 * n) * pitch;
    const int32_t e = rect.bottom - Near(x2 * n) * pitch;
    if (s - e > kMostPixels)
        return;
    for (int32_t y = e; y <= s; y += pitch)
    {
        if (pitch == 4)
        {
            // Bevelled segments of three rows.
            drawer.FillRectangle(YRect{rect.left, y - 2, rect.right, y - 2}, shade, op);
            drawer.FillRectangle(YRect{rect.left, y - 1, rect.right, y - 1}, color, op);
            drawer.FillRectangle(YRect{rect.left, y, rect.right, y}, shade, op);
        }
        else if (pitch == 2)
            drawer.FillRectangle(YRect{std::min(rect.left, rect.right), y, std::max(rect.left, rect.right), y}, color,
                                 op);
        else
            drawer.FillRectangleGradient(YRect{rect.left, y + 2 - pitch, rect.right, y}, color, shade, 2, op);
    }
}

// --- Ranges ---------------------------------------------------------------------------

YColor YBarMeter::RangeBase::Pick(YBarMeter& meter, YDrawer& drawer, YColor own, YStdColor index)
{
    return own.a != 0 ? own : meter.StdColor(drawer, index);
}

void YBarMeter::Range2Colors::Paint(YBarMeter& meter, YDrawer& drawer)
{
    // With ends 0 and 0.8 and the threshold 0.5, this draws 0 to 0.5 and the next call 0.5 to 0.8.
    // A hold mark at 0.8 arrives here as 0.8 to 0.5, which DrawRange drops.
    meter.DrawRange(drawer, Pick(meter, drawer, color[0], colorIndex[0]), from_, std::min(threshold, to_));
    if (to_ > threshold)
        meter.DrawRange(drawer, Pick(meter, drawer, color[1], colorIndex[1]), std::max(from_, threshold), to_);
}

void YBarMeter::Range3Colors::Paint(YBarMeter& meter, YDrawer& drawer)
{
    // Needs threshold1 <= threshold2; otherwise the third part starts below the end of the first
    // and overdraws it.
    meter.DrawRange(drawer, Pick(meter, drawer, color[0], colorIndex[0]), from_, std::min(threshold1, to_));
    if (to_ > threshold1)
        meter.DrawRange(drawer, Pick(meter, drawer, color[1], colorIndex[1]), std::max(from_, threshold1),
                        std::min(to_, threshold2));
    if (to_ > threshold2)
        meter.DrawRange(drawer, Pick(meter, drawer, color[2], colorIndex[2]), std::max(from_, threshold2), to_);
}
