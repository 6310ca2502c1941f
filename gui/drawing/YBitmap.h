#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YString.h"
#include "framework/platform/YPNGTarget.h"
#include "framework/platform/YStream.h"
#include "gui/drawing/YBaseBitmap.h"
#include "gui/drawing/YColor.h"

class YAlphaMask;

// The framework's image, in one of two forms:
// - direct: width x height pixels of four bytes R, G, B, A, rows top to
//   bottom without gaps (stride width * 4); what every drawing primitive
//   paints into;
// - palette: a table of 256 colours and one index byte a pixel (stride
//   width); only the image readers make it (grey and palette PNGs,
//   colour-mapped TGAs), and copies keep it.
// Storage is null exactly when the size is 0 x 0. The pens are the drawer's
// current points, kept here between its calls. GUI thread only.
class YBitmap : public YBaseBitmap, public YPNGTarget
{
public:
    // Images read from files are refused beyond these sizes.
    static constexpr int32_t kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(1) << 24; // 4096 x 4096
    static bool IsAcceptableImageSize(int64_t width, int64_t height) noexcept
    {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
    }

    YBitmap() = default;
    YBitmap(int32_t width, int32_t height);
    YBitmap(const YBitmap& source);
    YBitmap& operator=(const YBitmap& source);
    // Moving takes the pixels over (TakeOver), so that returning a bitmap or
    // growing a vector of them copies no pixels.
    YBitmap(YBitmap&& source) noexcept : YBaseBitmap(), YPNGTarget() { TakeOver(source); }
    YBitmap& operator=(YBitmap&& source) noexcept
    {
        TakeOver(source);
        return *this;
    }
    ~YBitmap() override;

    // Drops the pixels and the texture: 0 x 0, direct form, clip 0, 0, -1, -1.
    void Free() noexcept;
    // Nothing when the size is the current one in direct form (the pixels
    // stay). Otherwise frees, then, for a positive size, allocates direct
    // pixels of opaque white (every byte 0xFF).
    void SetSize(int32_t width, int32_t height);
    // For a scratch picture painted afresh at each use: takes the size in
    // direct form, keeping the storage when it holds that many pixels (the
    // pixels are then left as they were, not white) and dropping the texture.
    void Reshape(int32_t width, int32_t height);
    // Nothing when the size is the current one in palette form (the table
    // stays). Otherwise frees, then, for a positive size, allocates the palette
    // form with a copy of the table; the index bytes are the caller's to fill.
    void SetPaletteSize(int32_t width, int32_t height, const YColor table[256]);
    // Becomes a copy of the source's size, form and pixels (not its texture).
    virtual void CopyFrom(const YBitmap& source);
    void Assign(const YBitmap& source);
    // Takes the source's size, form, pixels and texture without copying; the
    // source is left empty.
    void TakeOver(YBitmap& source) noexcept;
    // Sizes the mask like the bitmap and fills it with the pixels' alpha.
    virtual void ExtractAlpha(YAlphaMask& mask) const;

    bool IsPaletteForm() const noexcept { return palette_; }
    // Direct form: the pixels; null for an empty or palette-form bitmap.
    YColor* GetPixels() noexcept { return palette_ ? nullptr : reinterpret_cast<YColor*>(storage_.get()); }
    const YColor* GetPixels() const noexcept
    {
        return palette_ ? nullptr : reinterpret_cast<const YColor*>(storage_.get());
    }
    YColor* GetRow(int32_t y) noexcept { return GetPixels() + int64_t(y) * GetWidth(); }
    const YColor* GetRow(int32_t y) const noexcept { return GetPixels() + int64_t(y) * GetWidth(); }
    // Palette form: the 256 colours and the index rows; null otherwise.
    YColor* GetPalette() noexcept { return palette_ ? reinterpret_cast<YColor*>(storage_.get()) : nullptr; }
    const YColor* GetPalette() const noexcept
    {
        return palette_ ? reinterpret_cast<const YColor*>(storage_.get()) : nullptr;
    }
    uint8_t* GetIndices() noexcept { return palette_ ? storage_.get() + kPaletteBytes : nullptr; }
    const uint8_t* GetIndices() const noexcept { return palette_ ? storage_.get() + kPaletteBytes : nullptr; }
    // The colour of a pixel inside the bitmap, in either form.
    YColor GetPixel(int32_t x, int32_t y) const noexcept;

    // Whole-image operations; each sets the modified flag.
    void FlipVertical() noexcept;
    // The destination becomes height x width in direct form; pixel (x, y) goes
    // to (height - 1 - y, x) clockwise and to (y, width - 1 - x) counter-clockwise.
    void RotateClockwise(YBitmap& destination) const;
    void RotateCounterClockwise(YBitmap& destination) const;
    // The recolourings change a palette-form bitmap's table only.
    void InvertColors() noexcept;
    void SetAlpha(uint8_t alpha) noexcept;
    void Fill(const YColor& color) noexcept;
    // Gives every pixel the colour's hue, blended by the colour's alpha; the
    // flags take the colour's saturation and brightness as well.
    void Colorize(const YColor& color, bool withSaturation, bool withBrightness) noexcept;
    // Saturation s becomes offset + trunc(s * factor), limited to 0..255.
    void AdjustSaturation(int32_t offset, float factor) noexcept;
    void InvertBrightness() noexcept;
    // Softens each inner pixel towards the mean of its four neighbours by the
    // strength 0..1, in place, row by row. Direct form only.
    void Blur(float strength) noexcept;
    // Becomes the source stretched to width x height (a copy at its own size).
    void ResampleFrom(const YBitmap& source, int32_t width, int32_t height);
    void Resize(int32_t width, int32_t height);

    // Writes the colour into the part of the rectangle inside the clip
    // rectangle, without blending. Direct form only.
    void FillRect(const YRect& rect, const YColor& color) noexcept;
    // Intersects the rectangle with the clip rectangle; true when nothing is left.
    bool ClipRectToClip(YRect& rect) const noexcept;
    // Cuts a blit of the source at the source point into the rectangle to
    // the clip rectangle and to the source; true when nothing is left.
    bool ClipBlitRects(YRect& rect, const YBaseBitmap& source, YPoint& sourcePoint) const noexcept;
    // Copies the source from the source point into the rectangle, clipped
    // like a blit: each pixel keeps the source's red, green and blue and
    // takes the alpha ((source alpha + 1) * colour alpha) >> 8. Direct form
    // only (either form of source).
    void CopyWithAlpha(YRect rect, const YBitmap& source, YPoint sourcePoint, YColor color) noexcept;

    // Image files. The PNG and TGA readers free the bitmap first, so a failed
    // read leaves it empty or partly filled; the JPEG reader sizes it only
    // after the header, so a JPEG that fails earlier leaves the image in place.
    // Failures throw YException.
    void LoadPNG(YStream& stream) override;
    // RGBA, or palette for a palette-form bitmap; an empty bitmap throws
    // "Empty image cannot be saved to PNG.".
    void SavePNG(YStream& stream) const;
    // Replaces the file only with a complete image.
    void SaveToPNGFile(const YString& path) const;
    void LoadJPEG(YStream& stream);
    void LoadTGA(YStream& stream);

    // The drawer's pens.
    YPoint& Pen() noexcept { return pen_; }
    YVector2DT<double>& PenF() noexcept { return penF_; }

private:
    static constexpr size_t kPaletteBytes = 256 * sizeof(YColor);

    void RotateInto(YBitmap& destination, bool clockwise) const;
    // Applies the operation to every pixel, or to the table in palette form.
    template <class Operation>
    void Recolor(Operation operation) noexcept;

    std::unique_ptr<uint8_t[]> storage_;
    size_t storageBytes_ = 0;
    bool palette_ = false;
    YPoint pen_;
    YVector2DT<double> penF_;
};

// Reads the bitmap bilinearly at (x, y), 0 <= x <= width - 1 and
// 0 <= y <= height - 1 (positions outside are taken at the nearest edge);
// each byte blends the four pixels around the point by weights of 0..255, so
// even a pixel's own position comes back a little darker (255 gives 253).
// An empty or palette-form bitmap gives 0, 0, 0, 0.
void SampleBitmapBilinear(YColor& out, const YBitmap& bitmap, float x, float y) noexcept;
