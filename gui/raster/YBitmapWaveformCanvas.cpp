/*
 * Turns waveform drawing calls into span, line and blur calls on the borrowed bitmap. The clip
 * rectangle and the pen live in that bitmap, so the canvas keeps no drawing state of its own.
 * DrawLineTo takes only an end point, so SetPenPosition has to come first.
 */
#include "gui/raster/YBitmapWaveformCanvas.h"

#include "gui/raster/YWaveLines.h"

namespace
{
YWaveColor ToWaveColor(const YWaveformCanvas::Colour& colour) noexcept
{
    return YWaveColor{YColor::FromPacked(colour.colour), colour.opacity};
}
} // namespace

YWaveformCanvas::Rect YBitmapWaveformCanvas::GetClipRect() const noexcept
{
    const YRect& clip = bitmap_.GetClipRect();
    return Rect{clip.left, clip.top, clip.right, clip.bottom};
}

void YBitmapWaveformCanvas::BlendVerticalSpan(int32_t column, int32_t row1, int32_t row2, const Colour& colour)
{
    WaveSpan(bitmap_, column, row1, row2, ToWaveColor(colour));
}

void YBitmapWaveformCanvas::BlendHorizontalSpan(int32_t row, int32_t column1, int32_t column2, const Colour& colour)
{
    const YWaveColor wave = ToWaveColor(colour);
    // Both ends are included: columns 5 to 7 make three one-pixel spans, and column1 above column2
    // makes none.
    for (int32_t column = column1; column <= column2; ++column)
        WaveSpan(bitmap_, column, row, row, wave);
}

void YBitmapWaveformCanvas::SetPenPosition(int32_t x, int32_t y)
{
    bitmap_.Pen() = YPoint{x, y};
}

void YBitmapWaveformCanvas::DrawLineTo(int32_t x, int32_t y, const Colour& colour)
{
    WaveLineTo(bitmap_, YPoint{x, y}, ToWaveColor(colour));
}

void YBitmapWaveformCanvas::Soften(double factor)
{
    bitmap_.Blur(float(factor));
}
