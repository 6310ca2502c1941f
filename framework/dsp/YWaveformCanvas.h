#pragma once

#include <cstdint>

// What the waveform painter needs of a 32-bit bitmap (4 bytes per pixel, the
// colour components in the bitmap's byte order, alpha last). The 2-D drawing
// library's bitmap provides it; tests use a small fake. One thread at a time.
class YWaveformCanvas
{
public:
    // A colour in the bitmap's pixel format with the alpha in the top byte,
    // and the opacity that drawn pixels take.
    struct Colour
    {
        uint32_t colour = 0;
        uint8_t opacity = 255;
    };

    // Inclusive pixel bounds.
    struct Rect
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = -1;
        int32_t bottom = -1;
    };

    virtual int32_t GetWidth() const noexcept = 0;
    virtual int32_t GetHeight() const noexcept = 0;
    virtual Rect GetClipRect() const noexcept = 0;

    // Blends the pixels of a column from row1 to row2 (inclusive, row1 ≤ row2,
    // inside the clip rectangle) with the colour: each colour byte p with the
    // colour's component k becomes (p·(255 − α) + α·(((p + 1)·k) >> 8)) >> 8,
    // α = (colour alpha·255 + 255) >> 8; the alpha byte becomes
    // (opacity·255 + 255) >> 8.
    virtual void BlendVerticalSpan(int32_t column, int32_t row1, int32_t row2, const Colour& colour) = 0;
    // The same along a row, from column1 to column2.
    virtual void BlendHorizontalSpan(int32_t row, int32_t column1, int32_t column2, const Colour& colour) = 0;

    // The pen of line drawing.
    virtual void SetPenPosition(int32_t x, int32_t y) = 0;
    // An anti-aliased line from the pen to the point, clipped; the pen moves
    // there. Nothing when the point equals the pen position.
    virtual void DrawLineTo(int32_t x, int32_t y, const Colour& colour) = 0;

    // Mixes every interior pixel with the mean of its four neighbours by the
    // factor 0..1.
    virtual void Soften(double factor) = 0;

protected:
    ~YWaveformCanvas() = default;
};
