#include "gui/graphs/editors/YStepShapeIcon.h"

#include "framework/dsp/YSignalShapes.h"
#include "gui/control/YControl.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/drawing/YBitmap.h"

namespace
{
constexpr int32_t kSize = 32;
constexpr int32_t kLast = kSize - 1;
constexpr int32_t kStride = YSignalShapeTables::kStepShapeLength / kSize;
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
    outline.Add(YPointF{0.0, double(kLast)});
    for (int32_t j = 0; j < kSize; ++j)
    {
        const double s = shape[j * kStride];
        const int32_t top = kLast - int32_t(kLast * s);
        if (top <= kLast)
            drawer.FillRectangle(YRect{j, top, j, kLast}, area, YColorOp::Overlay);
        outline.Add(YPointF{double(j), kLast - kLast * s});
    }
    outline.Add(YPointF{double(kLast), double(kLast)});
    drawer.PolyLineF(outline, YPen{ColorWithAlpha(color, 255), YColorOp::Overlay, 1}, YPoint{0, 0});
    return bitmap;
}
