/*
 * Turns the list of areas into rectangles in two stages. First each area gets a display row, which
 * may be mirrored or shifted so that the enabled areas fill the height. Then two helpers map rows
 * and frequencies to pixels, following the editor's zoom for frequencies only, and each enabled
 * area is filled, outlined and labelled in list order, so later ones lie over earlier ones.
 */
#include "gui/equalizer/YEqualizerAreasGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YEqualizerAreas.h"
#include "framework/dsp/YEqualizerBase.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YContrastColors.h"

namespace
{
// Loaded edges and rows are taken unclamped; pixel positions stay this far
// out at most, so far-off areas still clip away and never overflow.
constexpr double kPixelLimit = 1 << 24;

// The clamp comes before the cast because converting a double outside the range of int32_t is
// undefined.
int32_t ToPixel(double v) noexcept
{
    return int32_t(std::clamp(v, -kPixelLimit, kPixelLimit));
}

// Maps the logarithm of a frequency to 0 at kMinX and 1 at kMaxX. Over 20 Hz to 20 kHz, three
// decades, 200 Hz lands at one third.
double NormalizedFrequency(double logHz) noexcept
{
    using Eq = YEqualizerBase;
    return (logHz - Eq::kMinX) / (Eq::kMaxX - Eq::kMinX);
}

uint32_t Channel(uint32_t rgba, int shift) noexcept
{
    return (rgba >> shift) & 0xFFu;
}
} // namespace

void YEqualizerAreasGraph::Paint(YGraphHost& editor, YDrawer& drawer)
{
    // Held until Paint returns, since the list and its areas are read right up to the last label.
    const auto lock = areas_.Lock();
    const auto& list = areas_.areas;
    if (list.empty())
        return;
    const YRect area = editor.GetGraphArea();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(area);
    if (clip.IsEmpty())
        return;

    YFont* font = drawer.FindStdFont(YStdFont::Small);
    if (!font)
        font = editor.GetHostControl().GetStyleFont();
    double pitch = drawer.ScaleY(areas_.RowHeight);
    // A NaN alpha paints nothing visible rather than an undefined amount.
    const double alpha = std::isnan(areas_.Alpha) ? 0.0 : std::clamp(areas_.Alpha, 0.0, 1.0);
    const uint32_t q = uint32_t(alpha * 255.0);

    // Rows in 64 bits: loaded rows and heights are unclamped.
    std::vector<int64_t> displayRows(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        displayRows[i] = list[i]->Row;
    if (areas_.InvertRows || areas_.MaximizeRows)
    {
        // The limits start crossed, so they stay crossed when no area is enabled. Disabled areas
        // do not count and leave no gap.
        int64_t m = std::numeric_limits<int64_t>::max();
        int64_t M = std::numeric_limits<int64_t>::min();
        for (const auto& a : list)
            if (a->state != 0)
            {
                m = std::min<int64_t>(m, a->Row);
                M = std::max<int64_t>(M, int64_t(a->Row) + a->Height);
            }
        if (m > M)
            return; // nothing enabled
        for (size_t i = 0; i < list.size(); ++i)
        {
            // Mirrors the area within the used rows. With rows 0 to 5 in use, an area at row 0
            // with height 2 moves to row 3 and ends at 5.
            if (areas_.InvertRows)
                displayRows[i] = m + M - list[i]->Height - list[i]->Row;
            if (areas_.MaximizeRows)
                displayRows[i] -= m;
        }
        // Rows without height keep their pitch: there is nothing to stretch.
        if (areas_.MaximizeRows && M > m)
            pitch = double(area.bottom - area.top) / double(M - m);
    }

    const double y0 = areas_.FromTop ? area.top : area.bottom;
    const double signedPitch = areas_.FromTop ? -pitch : pitch;
    // Rows grow upwards from the bottom edge, or downwards from the top with FromTop. At a pitch
    // of 20, row 2 is 40 pixels from its edge either way.
    const auto rowY = [&](int64_t k) { return ToPixel(y0 - RoundHalfUp(double(k) * signedPitch)); };
    const YGraphZoomWindow zoom = editor.GetZoomWindow();
    const double span = zoom.x1 - zoom.x0;
    // Written as a negation so that a NaN span returns as well; the division in columnX needs a
    // span above zero.
    if (!(span > 0.0))
        return; // an empty visible range shows no frequency
    const auto columnX = [&](double logHz)
    { return ToPixel(area.left + (NormalizedFrequency(logHz) - zoom.x0) * (area.right - area.left) / span); };

    for (size_t i = 0; i < list.size(); ++i)
    {
        const YEqualizerAreas::Area& a = *list[i];
        // NaN has to be skipped here, because the clamp in ToPixel would let it through to the
        // cast.
        if (a.state == 0 || std::isnan(a.Min) || std::isnan(a.Max))
            continue;
        const int32_t x1 = columnX(a.Min);
        const int32_t x2 = columnX(a.Max);
        const int32_t y1 = rowY(displayRows[i]);
        const int32_t y2 = rowY(displayRows[i] + a.Height);
        // Rows that grow upwards put the second y above the first, and loaded limits may be
        // reversed, so the corners are sorted.
        const YRect rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};

        // Red is in the top byte and alpha in the lowest: 0xFF800040 is red 255, green 128, blue
        // 0, alpha 64.
        const YColor color(uint8_t(Channel(a.Color, 24)), uint8_t(Channel(a.Color, 16)), uint8_t(Channel(a.Color, 8)),
                           uint8_t(Channel(a.Color, 0)));
        // Scales the area's own alpha by the common one. Adding 1 keeps full strength intact: 255
        // with q 255 gives 256 * 255 / 256 = 255.
        drawer.FillRectangle(rect, YColor(color.r, color.g, color.b, uint8_t(((color.a + 1u) * q) / 256u)),
                             YColorOp::Alphablend);
        YColor outline = ContrastColor(color, 180);
        // Outline and label use the common alpha alone, so an area with a transparent fill is
        // still marked.
        outline.a = uint8_t(q);
        drawer.Rectangle(rect, outline, YColorOp::Alphablend);
        if (font)
            drawer.DrawAlignedText(*font, YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, a.Name,
                                   YAlignment::HCenter | YAlignment::VCenter, outline, YColorOp::Alphablend);
    }
}
