/*
 * Paints small pictures of the signal shape tables for buttons and menus. Both functions work
 * alike: they clear a new bitmap to transparent, fill one column per pixel from a table sample,
 * then draw the curve on top as a line. The colours come from the given control's style, and the
 * caller owns the returned bitmap.
 */
#include "gui/graphs/editors/YStepShapeIcon.h"

#include <algorithm>

#include "framework/dsp/YSignalShapes.h"
#include "gui/control/YControl.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/drawing/YBitmap.h"

namespace
{
constexpr int32_t kSize = 32;
constexpr int32_t kLast = kSize - 1;
// Distance between the samples used, so that kSize columns span the whole shape table.
constexpr int32_t kStride = YSignalShapeTables::kStepShapeLength / kSize;
constexpr int32_t kWaveWidth = 54;
constexpr int32_t kWaveHeight = 25;
constexpr int32_t kWaveMiddle = 12;
} // namespace

std::unique_ptr<YBitmap> PaintStepShapeIcon(YControl& control, int32_t type)
{
    auto bitmap = std::make_unique<YBitmap>(kSize, kSize);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control.GetStyle(), bitmap.get());
    const YColor color = drawer.GetStdColor(YStdColor::Shape);
    bitmap->Fill(ColorWithAlpha(color, 0));
    const float* shape = GetSignalShapeTables().stepShapes[type];
    const YColor area = NormalizeColorBrightness(color);
    YPointFArray outline;
    // The outline starts and ends in the bottom corners, which draws the vertical edges of a shape
    // that begins or ends above zero.
    outline.Add(YPointF{0.0, double(kLast)});
    for (int32_t j = 0; j < kSize; ++j)
    {
        const double s = shape[j * kStride];
        // A sample of 0.5 gives 31 - 15 = row 16, while the outline keeps the exact 15.5. Sample 1
        // reaches row 0, and sample 0 still fills the bottom row.
        const int32_t top = kLast - int32_t(kLast * s);
        // A negative sample can put the top below the bitmap; such a column gets no fill.
        if (top <= kLast)
            drawer.FillRectangle(YRect{j, top, j, kLast}, area, YColorOp::Overlay);
        outline.Add(YPointF{double(j), kLast - kLast * s});
    }
    outline.Add(YPointF{double(kLast), double(kLast)});
    drawer.PolyLineF(outline, YPen{ColorWithAlpha(color, 255), YColorOp::Overlay, 1}, YPoint{0, 0});
    return bitmap;
}

std::unique_ptr<YBitmap> PaintSignalShapeIcon(YControl& control, int32_t shape)
{
    auto bitmap = std::make_unique<YBitmap>(kWaveWidth, kWaveHeight);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control.GetStyle(), bitmap.get());
    const YColor color = drawer.GetStdColor(YStdColor::Shape);
    bitmap->Fill(ColorWithAlpha(color, 0));
    const float* wave = GetSignalShapeTables().waves[shape];
    const YColor area = NormalizeColorBrightness(color);
    YPointFArray points;
    for (int32_t x = 0; x < kWaveWidth; ++x)
    {
        // Multiplying before dividing spreads the columns over the whole wave: column 27 of 54
        // reads the sample at its half, and the last column stays inside the table.
        const double v = kWaveMiddle * double(wave[x * YSignalShapeTables::kWaveLength / kWaveWidth]);
        // Sample 1 ends at row 0, -1 at row 24, the last one, and 0.5 at row 6.
        const int32_t end = kWaveMiddle - int32_t(v);
        // The wave may lie on either side of the middle row, so the two ends are put in order
        // first.
        drawer.FillRectangle(YRect{x, std::min(end, kWaveMiddle), x, std::max(end, kWaveMiddle)}, area,
                             YColorOp::Overlay);
        points.Add(YPointF{double(x), kWaveMiddle - v});
    }
    drawer.PolyLineF(points, YPen{ColorWithAlpha(color, 255), YColorOp::Overlay, 1}, YPoint{0, 0});
    return bitmap;
}
