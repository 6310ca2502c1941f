#pragma once

#include "framework/dsp/YWaveformCanvas.h"
#include "gui/drawing/YBitmap.h"

// Lets the audio sample paint its waveform into a bitmap: the canvas the
// painter asks for, over the rasteriser's waveform spans and lines and the
// bitmap's softening. Borrows the bitmap; GUI thread.
class YBitmapWaveformCanvas final : public YWaveformCanvas
{
public:
    explicit YBitmapWaveformCanvas(YBitmap& bitmap) noexcept : bitmap_(bitmap) {}

    int32_t GetWidth() const noexcept override { return bitmap_.GetWidth(); }
    int32_t GetHeight() const noexcept override { return bitmap_.GetHeight(); }
    Rect GetClipRect() const noexcept override;
    void BlendVerticalSpan(int32_t column, int32_t row1, int32_t row2, const Colour& colour) override;
    void BlendHorizontalSpan(int32_t row, int32_t column1, int32_t column2, const Colour& colour) override;
    void SetPenPosition(int32_t x, int32_t y) override;
    void DrawLineTo(int32_t x, int32_t y, const Colour& colour) override;
    void Soften(double factor) override;

private:
    YBitmap& bitmap_;
};
