/*
 * Allocates, copies, moves, turns and clips an image held in one byte block, either four-byte
 * pixels or a 256-colour table followed by index bytes. A new size first drops the old image and
 * its texture and is stored only once the storage exists, so a failed allocation leaves an empty
 * bitmap. Copies go through CopyFrom, while TakeOver hands the storage itself over. Drawing
 * rectangles are cut to the clip rectangle before pixels are touched.
 */
#include "gui/drawing/YBitmap.h"

#include <algorithm>
#include <cstring>

#include "gui/drawing/YAlphaMask.h"
#include "sdk/signal/SigImage.h"

namespace
{
constexpr int32_t kPixelBytes = int32_t(sizeof(YColor));
} // namespace

YBitmap::YBitmap(int32_t width, int32_t height)
{
    SetSize(width, height);
}

YBitmap::YBitmap(const YBitmap& source) : YBaseBitmap(), YPNGTarget()
{
    CopyFrom(source);
}

YBitmap& YBitmap::operator=(const YBitmap& source)
{
    // Assign frees before it copies, so without this test self-assignment would lose the image.
    if (this != &source)
        Assign(source);
    return *this;
}

YBitmap::~YBitmap()
{
    Free();
}

void YBitmap::Free() noexcept
{
    ForgetSize();
    storage_.reset();
    storageBytes_ = 0;
    palette_ = false;
}

void YBitmap::SetSize(int32_t width, int32_t height)
{
    // An unchanged size returns before Free, so the texture and a narrowed clip rectangle also
    // stay.
    if (width == GetWidth() && height == GetHeight() && !palette_)
        return;
    Free();
    if (width <= 0 || height <= 0)
        return;
    const size_t bytes = size_t(width) * size_t(height) * kPixelBytes;
    storage_.reset(new uint8_t[bytes]);
    storageBytes_ = bytes;
    std::memset(storage_.get(), 0xFF, bytes);
    StoreSize(width, height);
}

void YBitmap::Reshape(int32_t width, int32_t height)
{
    if (width == GetWidth() && height == GetHeight() && !palette_)
        return;
    // storageBytes_ is the capacity, not the bytes in use: storage allocated for 100 x 100 holds
    // 40000 bytes, so 50 x 50 (10000 bytes) reuses it and a later return to 100 x 100 still fits.
    if (palette_ || width <= 0 || height <= 0 || size_t(width) * size_t(height) * kPixelBytes > storageBytes_)
    {
        SetSize(width, height);
        return;
    }
    ForgetSize();
    StoreSize(width, height);
}

void YBitmap::SetPaletteSize(int32_t width, int32_t height, const YColor table[256])
{
    if (width == GetWidth() && height == GetHeight() && palette_)
        return;
    Free();
    if (width <= 0 || height <= 0)
        return;
    const size_t bytes = kPaletteBytes + size_t(width) * size_t(height);
    storage_.reset(new uint8_t[bytes]);
    storageBytes_ = bytes;
    // Free has already released the old storage, so the table must not point into this bitmap's
    // own palette.
    std::memcpy(storage_.get(), table, kPaletteBytes);
    palette_ = true;
    StoreSize(width, height);
}

void YBitmap::CopyFrom(const YBitmap& source)
{
    Free();
    if (source.IsEmpty())
        return;
    if (source.palette_)
    {
        SetPaletteSize(source.GetWidth(), source.GetHeight(), source.GetPalette());
        std::memcpy(GetIndices(), source.GetIndices(), size_t(GetWidth()) * size_t(GetHeight()));
        return;
    }
    SetSize(source.GetWidth(), source.GetHeight());
    // Copies by width and height, not storageBytes_, since a source shrunk by Reshape owns more
    // bytes than its image uses.
    sig::ImageCopy4(source.storage_.get(), GetWidth() * kPixelBytes, storage_.get(), GetWidth() * kPixelBytes,
                    GetWidth(), GetHeight());
}

void YBitmap::Assign(const YBitmap& source)
{
    Free();
    CopyFrom(source);
}

void YBitmap::TakeOver(YBitmap& source) noexcept
{
    if (&source == this)
        return;
    Free();
    storage_ = std::move(source.storage_);
    storageBytes_ = source.storageBytes_;
    palette_ = source.palette_;
    // The clip becomes the whole image; the source's narrowed clip, modified flag and pens are not
    // taken along.
    StoreSize(source.GetWidth(), source.GetHeight());
    TextureSlot() = std::move(source.TextureSlot());
    // The source still reports its old size though its storage is gone; Free restores the pairing
    // of null storage with 0 x 0.
    source.Free();
}

void YBitmap::ExtractAlpha(YAlphaMask& mask) const
{
    mask.SetSize(GetWidth(), GetHeight());
    uint8_t* coverage = mask.GetCoverage();
    const int64_t count = int64_t(GetWidth()) * GetHeight();
    if (palette_)
    {
        const YColor* table = GetPalette();
        const uint8_t* indices = GetIndices();
        for (int64_t i = 0; i < count; ++i)
            coverage[i] = table[indices[i]].a;
    }
    else
    {
        const YColor* pixels = GetPixels();
        for (int64_t i = 0; i < count; ++i)
            coverage[i] = pixels[i].a;
    }
}

YColor YBitmap::GetPixel(int32_t x, int32_t y) const noexcept
{
    const int64_t index = int64_t(y) * GetWidth() + x;
    return palette_ ? GetPalette()[GetIndices()[index]] : GetPixels()[index];
}

void YBitmap::FlipVertical() noexcept
{
    SetModified();
    if (IsEmpty())
        return;
    const size_t rowBytes = size_t(GetWidth()) * (palette_ ? 1 : kPixelBytes);
    uint8_t* rows = storage_.get() + (palette_ ? kPaletteBytes : 0);
    uint8_t buffer[1024];
    for (int32_t y = 0; y < GetHeight() / 2; ++y)
    {
        uint8_t* upper = rows + size_t(y) * rowBytes;
        uint8_t* lower = rows + size_t(GetHeight() - 1 - y) * rowBytes;
        // Swaps two rows through the fixed buffer, so nothing is allocated: 300 direct pixels are
        // 1200 bytes, moved as 1024 and then 176. The middle row of an odd height stays put.
        for (size_t done = 0; done < rowBytes; done += sizeof buffer)
        {
            const size_t piece = std::min(sizeof buffer, rowBytes - done);
            std::memcpy(buffer, upper + done, piece);
            std::memcpy(upper + done, lower + done, piece);
            std::memcpy(lower + done, buffer, piece);
        }
    }
}

void YBitmap::RotateClockwise(YBitmap& destination) const
{
    RotateInto(destination, true);
}

void YBitmap::RotateCounterClockwise(YBitmap& destination) const
{
    RotateInto(destination, false);
}

void YBitmap::RotateInto(YBitmap& destination, bool clockwise) const
{
    // Turning in place would overwrite pixels still to be read, so the result is built apart
    // first.
    if (&destination == this)
    {
        YBitmap turned;
        RotateInto(turned, clockwise);
        destination.TakeOver(turned);
        return;
    }
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    destination.SetSize(height, width);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // In an image 3 wide and 2 high, pixel (2, 1) goes to (0, 2) clockwise and to (1, 0)
            // counter-clockwise.
            YColor* row = destination.GetRow(clockwise ? x : width - 1 - x);
            row[clockwise ? height - 1 - y : y] = GetPixel(x, y);
        }
}

void YBitmap::FillRect(const YRect& rect, const YColor& color) noexcept
{
    YRect clipped = rect;
    if (palette_ || ClipRectToClip(clipped))
        return;
    const uint8_t value[4] = {color.r, color.g, color.b, color.a};
    sig::ImageSet4(value, reinterpret_cast<uint8_t*>(GetRow(clipped.top) + clipped.left), GetWidth() * kPixelBytes,
                   clipped.right - clipped.left + 1, clipped.bottom - clipped.top + 1);
    SetModified();
}

bool YBitmap::ClipRectToClip(YRect& rect) const noexcept
{
    const YRect& clip = GetClipRect();
    rect.left = std::max(rect.left, clip.left);
    rect.top = std::max(rect.top, clip.top);
    rect.right = std::min(rect.right, clip.right);
    rect.bottom = std::min(rect.bottom, clip.bottom);
    return rect.IsEmpty();
}

bool YBitmap::ClipBlitRects(YRect& rect, const YBaseBitmap& source, YPoint& sourcePoint) const noexcept
{
    if (rect.IsEmpty())
        return true;
    // In 64 bits: a rectangle or source point far outside must not overflow.
    const YRect& clip = GetClipRect();
    int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    int64_t sx = sourcePoint.x, sy = sourcePoint.y;
    // Moving the left edge in advances the source column by as much. With clip columns 0..99,
    // rectangle columns -5..20 and source column 2 of a source 10 wide, left becomes 0 and sx 7.
    // The last column read would then be 20 - 0 + 7 = 27, so right becomes 0 + 10 - 7 - 1 = 2, and
    // source columns 7..9 land on 0..2.
    if (left < clip.left)
    {
        sx += clip.left - left;
        left = clip.left;
    }
    if (top < clip.top)
    {
        sy += clip.top - top;
        top = clip.top;
    }
    // There are no pixels before source column 0, so the destination edge moves instead: an sx of
    // -3 skips three columns.
    if (sx < 0)
    {
        left -= sx;
        sx = 0;
    }
    if (sy < 0)
    {
        top -= sy;
        sy = 0;
    }
    right = std::min<int64_t>(right, clip.right);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    if (right - left + sx >= source.GetWidth())
        right = left + source.GetWidth() - sx - 1;
    if (bottom - top + sy >= source.GetHeight())
        bottom = top + source.GetHeight() - sy - 1;
    if (right < left || bottom < top)
    {
        rect = YRect{0, 0, -1, -1};
        return true;
    }
    rect = YRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    sourcePoint = YPoint{int32_t(sx), int32_t(sy)};
    return false;
}
