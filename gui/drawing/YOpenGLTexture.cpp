/*
 * Turns bitmaps and alpha masks into OpenGL textures and caches each texture on the image it came
 * from. Get chooses between the texture of the whole image and one for a sub-rectangle,
 * CreateDescriptor decides whether a cached texture is still valid, and the upload functions send
 * the pixels and record the resulting layout. Images are first tried at their own size; after one
 * refusal the process switches to power-of-two textures, padded or stretched. That switch and the
 * maximum texture size are process-wide variables without locking, so the calls belong on one
 * thread with an OpenGL context current.
 */
#include "gui/drawing/YOpenGLTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "framework/core/YException.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"

namespace
{
// Process-wide, shared by every window (GUI thread only).
bool anySizeTextures = true;
// Starts with no practical limit, so until a real limit is set, Get makes no separate textures for
// non-repeating rectangles.
int32_t maxTextureSize = INT32_MAX;

// OpenGL keeps errors until they are read, so one left by earlier drawing would look like a failed
// upload. The loop is bounded because glGetError can go on reporting an error when no context is
// current.
void DiscardOpenGLErrors() noexcept
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

// The bitmap's pixels in direct form; palette-form bitmaps are expanded
// into the scratch vector.
const YColor* DirectPixels(const YBitmap& bitmap, std::vector<YColor>& scratch)
{
    if (!bitmap.IsPaletteForm())
        return bitmap.GetPixels();
    scratch.resize(size_t(bitmap.GetWidth()) * size_t(bitmap.GetHeight()));
    size_t i = 0;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            scratch[i++] = bitmap.GetPixel(x, y);
    return scratch.data();
}

// Fills level 0 of whichever texture is bound, so the caller must bind first. The pixels are read
// as tightly packed r, g, b, a bytes. Alignment is set on each call so that a value left by other
// code cannot shift the rows.
void UploadRGBA(int32_t width, int32_t height, const void* pixels) noexcept
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
} // namespace

int32_t PowerOfTwoTextureSize(int32_t length) noexcept
{
    if (length < 3)
        return length;
    int32_t size = 1;
    // Doubling stops at 1073741824, the largest power of two an int32_t holds, so size cannot
    // overflow. Longer lengths also get that value.
    while (size < length && size <= INT32_MAX / 2)
        size *= 2;
    return size;
}

// A 100 x 60 bitmap gets a 128 x 64 texture. Padded, it fills 100/128 = 0.78125 of the width and
// 60/64 = 0.9375 of the height. With repeat the extents stay 1.0 because the image is stretched
// over the whole texture. Empty sizes skip the division and also keep 1.0.
YTextureLayout PowerOfTwoBitmapLayout(int32_t width, int32_t height, bool repeat) noexcept
{
    YTextureLayout layout;
    layout.textureWidth = PowerOfTwoTextureSize(width);
    layout.textureHeight = PowerOfTwoTextureSize(height);
    layout.stretched = repeat;
    if (!repeat && layout.textureWidth > 0 && layout.textureHeight > 0)
    {
        layout.uExtent = double(width) / layout.textureWidth;
        layout.vExtent = double(height) / layout.textureHeight;
    }
    return layout;
}

// A 3 x 10 mask gets a 4 x 16 texture with extents 0.75 and 0.625. The minimum of 4 also keeps the
// divisors above zero for an empty mask.
YTextureLayout AlphaMaskLayout(int32_t width, int32_t height) noexcept
{
    YTextureLayout layout;
    layout.textureWidth = std::max(4, PowerOfTwoTextureSize(width));
    layout.textureHeight = std::max(4, PowerOfTwoTextureSize(height));
    layout.uExtent = double(width) / layout.textureWidth;
    layout.vExtent = double(height) / layout.textureHeight;
    return layout;
}

// The texture must be at least as wide as the image, because each row is copied at full image
// width before padding. A row a b c in a texture 4 wide becomes a b c c, and with 3 image rows,
// row 3 is a copy of row 2. Linear filtering at the image's edge then blends with the edge's own
// colour instead of empty texels.
void PadTextureImage(const uint8_t* image, int32_t width, int32_t height, int32_t bytesPerItem, uint8_t* buffer,
                     int32_t textureWidth, int32_t textureHeight) noexcept
{
    if (width <= 0 || height <= 0)
        return;
    const size_t itemBytes = size_t(bytesPerItem);
    const size_t imageRow = size_t(width) * itemBytes;
    const size_t bufferRow = size_t(textureWidth) * itemBytes;
    for (int32_t y = 0; y < textureHeight; ++y)
    {
        const uint8_t* from = image + size_t(std::min(y, height - 1)) * imageRow;
        uint8_t* to = buffer + size_t(y) * bufferRow;
        std::memcpy(to, from, imageRow);
        const uint8_t* last = from + imageRow - itemBytes;
        for (int32_t x = width; x < textureWidth; ++x)
            std::memcpy(to + size_t(x) * itemBytes, last, itemBytes);
    }
}

// The first differing coordinate decides, and values are compared rather than subtracted, so
// extreme coordinates cannot overflow. AddSubTexture and FindSubTexture both depend on this order;
// changing it for one breaks the other's search.
int32_t CompareTextureRects(const YOpenGLTexture& texture, const YRect& rect) noexcept
{
    const YRect& own = texture.GetRect();
    for (const auto& [a, b] : {std::pair{own.left, rect.left}, std::pair{own.top, rect.top},
                               std::pair{own.right, rect.right}, std::pair{own.bottom, rect.bottom}})
        if (a != b)
            return a < b ? -1 : 1;
    return 0;
}

bool YOpenGLTexture::GetAnySize() noexcept
{
    return anySizeTextures;
}

void YOpenGLTexture::SetAnySize(bool anySize) noexcept
{
    anySizeTextures = anySize;
}

int32_t YOpenGLTexture::GetMaxTextureSize() noexcept
{
    return maxTextureSize;
}

void YOpenGLTexture::SetMaxTextureSize(int32_t size) noexcept
{
    maxTextureSize = size;
}

YOpenGLTexture::YOpenGLTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    name_ = name;
}

YOpenGLTexture::~YOpenGLTexture()
{
    // The name stays 0 if glGenTextures could not supply one, and then there is nothing to delete.
    if (name_ != 0)
    {
        const GLuint name = name_;
        glDeleteTextures(1, &name);
    }
}

// Makes the texture stand for the whole image again but keeps its OpenGL name for the next upload.
// YRect bounds are inclusive, so 100 x 50 gives 0, 0, 99, 49. Sub-textures are dropped because
// they hold copies of the old pixels.
void YOpenGLTexture::ResetDescriptor(const YBaseBitmap& image) noexcept
{
    rect_ = YRect{0, 0, image.GetWidth() - 1, image.GetHeight() - 1};
    uploaded_ = false;
    subTextures_.Clear();
}

// A modified image has its descriptor reset, or a new one made, and the result is true. An
// unmodified image with a descriptor returns it with false. On any exception the texture is null
// and the result false, so callers must test the pointer as well as the result.
bool YOpenGLTexture::CreateDescriptor(const YBaseBitmap& image, YOpenGLTexture*& texture)
{
    texture = nullptr;
    try
    {
        if (image.IsEmpty())
            return false;
        // The texture caches the image's pixels; it is not part of the
        // image's value, so painting a constant image may attach it.
        YBaseBitmap& owner = const_cast<YBaseBitmap&>(image);
        if (owner.IsModified())
        {
            // The flag is cleared before the upload takes place. From here on, uploaded_ on the
            // descriptor records whether the pixels still have to be sent.
            owner.ClearModified();
            if (YOpenGLTexture* descriptor = owner.GetTexture())
            {
                descriptor->ResetDescriptor(owner);
                texture = descriptor;
                return true;
            }
        }
        else if (YOpenGLTexture* descriptor = owner.GetTexture())
        {
            texture = descriptor;
            return false;
        }
        owner.SetTexture(std::make_unique<YOpenGLTexture>());
        texture = owner.GetTexture();
        texture->ResetDescriptor(owner);
        return true;
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        ReportSystemException("YOpenGLTexture::CreateDescriptor");
    }
    texture = nullptr;
    return false;
}

YOpenGLTexture* YOpenGLTexture::GetCreateTexture(const YBitmap& bitmap, bool repeat)
{
    YOpenGLTexture* texture = nullptr;
    const bool must = CreateDescriptor(bitmap, texture);
    if (!texture)
        return nullptr;
    // An unmodified bitmap can have a descriptor that was never uploaded, since Get creates one
    // merely to own sub-textures. Checking uploaded_ catches that case.
    if (!must && texture->uploaded_)
        return texture;
    texture->sourceBitmap_ = &bitmap;
    YGuardedVoid("YOpenGLTexture::Get (create texture)", [&] { Upload(*texture, bitmap, repeat); });
    return texture;
}

YOpenGLTexture* YOpenGLTexture::GetCreateAlphaMaskTexture(const YAlphaMask& mask)
{
    YOpenGLTexture* texture = nullptr;
    const bool must = CreateDescriptor(mask, texture);
    // Masks upload only when the descriptor is new or reset. They have no sub-rectangle path that
    // would leave a descriptor waiting for its pixels.
    if (!must || !texture)
        return texture;
    texture->sourceMask_ = &mask;
    YGuardedVoid("YOpenGLTexture::Get (create texture alphamask)", [&] { UploadAlphaMask(*texture, mask); });
    return texture;
}

YOpenGLTexture* YOpenGLTexture::Get(const YBitmap& bitmap, YRect& rect, bool repeat)
{
    return YGuarded("YOpenGLTexture::Get", static_cast<YOpenGLTexture*>(nullptr),
                    [&]() -> YOpenGLTexture*
                    {
                        const int32_t width = bitmap.GetWidth();
                        const int32_t height = bitmap.GetHeight();
                        if (rect == YRect{0, 0, width - 1, height - 1})
                            return GetCreateTexture(bitmap, repeat);
                        // The whole bitmap fits in one texture, so the rectangle is left as it is
                        // and selects a part of that texture. Repeating needs a separate texture,
                        // since OpenGL wraps at the texture's edges and not at the rectangle's.
                        if (!repeat && width <= maxTextureSize && height <= maxTextureSize)
                            return GetCreateTexture(bitmap, false);
                        // A texture of its own holds a copy of the rectangle's pixels,
                        // which must lie inside the bitmap.
                        if (rect.IsEmpty() || rect.left < 0 || rect.top < 0 || rect.right >= width ||
                            rect.bottom >= height)
                            return nullptr;
                        YOpenGLTexture* descriptor = nullptr;
                        // The result is ignored on purpose: the descriptor is needed only as the
                        // owner of the sub-textures. Its uploaded_ flag stays false after a reset,
                        // so a later request for the whole image still uploads it.
                        CreateDescriptor(bitmap, descriptor);
                        if (!descriptor)
                            return nullptr;
                        YOpenGLTexture* texture = nullptr;
                        const int32_t found = FindSubTexture(*descriptor, rect);
                        if (found >= 0)
                            texture = descriptor->subTextures_[found];
                        else
                        {
                            auto made = std::make_unique<YOpenGLTexture>();
                            made->sourceBitmap_ = &bitmap;
                            // The rectangle is the sort key and must be set before AddSubTexture.
                            // That call takes ownership, and the raw pointer kept just before it
                            // remains valid because the object itself does not move.
                            made->rect_ = rect;
                            texture = made.get();
                            AddSubTexture(*descriptor, std::move(made));
                            // Bounds are inclusive, hence the + 1: left 10 and right 19 give 10
                            // pixels.
                            YBitmap part(rect.right - rect.left + 1, rect.bottom - rect.top + 1);
                            for (int32_t y = 0; y < part.GetHeight(); ++y)
                            {
                                YColor* row = part.GetRow(y);
                                if (bitmap.IsPaletteForm())
                                    for (int32_t x = 0; x < part.GetWidth(); ++x)
                                        row[x] = bitmap.GetPixel(rect.left + x, rect.top + y);
                                else
                                    std::memcpy(row, bitmap.GetRow(rect.top + y) + rect.left,
                                                size_t(part.GetWidth()) * sizeof(YColor));
                            }
                            Upload(*texture, part, repeat);
                        }
                        // Without repeat the caller's rectangle is moved into the new texture's
                        // coordinates. For 1000, 0, 1099, 99 the texture is 100 x 100 and the
                        // rectangle becomes 0, 0, 99, 99.
                        if (!repeat)
                            rect = YRect{0, 0, texture->width_ - 1, texture->height_ - 1};
                        return texture;
                    });
}

void YOpenGLTexture::Upload(YOpenGLTexture& texture, const YBitmap& bitmap, bool repeat)
{
    DiscardOpenGLErrors();
    // Set before anything can fail, so an upload that throws is not repeated at every paint; the
    // image has to be modified first.
    texture.uploaded_ = true;
    glBindTexture(GL_TEXTURE_2D, texture.name_);
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    texture.width_ = width;
    texture.height_ = height;
    texture.textureWidth_ = width;
    texture.textureHeight_ = height;
    texture.uExtent_ = 1.0;
    texture.vExtent_ = 1.0;
    std::vector<YColor> direct;
    const YColor* pixels = DirectPixels(bitmap, direct);
    if (anySizeTextures)
    {
        UploadRGBA(width, height, pixels);
        // glGetError clears the error it returns, so a refusal is detected here and any others are
        // discarded before the second attempt. On success CheckUploadError finds nothing pending
        // and sets the sampling.
        if (glGetError() == GL_NO_ERROR)
        {
            CheckUploadError();
            return;
        }
        DiscardOpenGLErrors();
    }
    // Refused at its own size (or never tried): power-of-two sizes from now on.
    anySizeTextures = false;
    const YTextureLayout layout = PowerOfTwoBitmapLayout(width, height, repeat);
    texture.textureWidth_ = layout.textureWidth;
    texture.textureHeight_ = layout.textureHeight;
    // Padding would show as a border between repeated tiles, so a repeating image is resampled to
    // fill the texture. Palette bitmaps are first copied into a direct-form bitmap to resample
    // from.
    if (repeat)
    {
        YBitmap source;
        if (bitmap.IsPaletteForm())
        {
            source.SetSize(width, height);
            std::memcpy(source.GetPixels(), pixels, size_t(width) * size_t(height) * sizeof(YColor));
        }
        YBitmap stretched;
        stretched.ResampleFrom(bitmap.IsPaletteForm() ? source : bitmap, layout.textureWidth, layout.textureHeight);
        UploadRGBA(layout.textureWidth, layout.textureHeight, stretched.GetPixels());
    }
    else
    {
        std::vector<YColor> buffer(size_t(layout.textureWidth) * size_t(layout.textureHeight));
        PadTextureImage(reinterpret_cast<const uint8_t*>(pixels), width, height, int32_t(sizeof(YColor)),
                        reinterpret_cast<uint8_t*>(buffer.data()), layout.textureWidth, layout.textureHeight);
        UploadRGBA(layout.textureWidth, layout.textureHeight, buffer.data());
        // Only the padded form needs extents below 1.0. width_ and height_ keep the image's size
        // in both forms, while textureWidth_ and textureHeight_ describe what was uploaded.
        texture.uExtent_ = layout.uExtent;
        texture.vExtent_ = layout.vExtent;
    }
    CheckUploadError();
}

// Sends one coverage byte per texel as an alpha-only texture. There is no attempt at the mask's
// own size, so the any-size flag plays no part here.
void YOpenGLTexture::UploadAlphaMask(YOpenGLTexture& texture, const YAlphaMask& mask)
{
    DiscardOpenGLErrors();
    texture.uploaded_ = true;
    glBindTexture(GL_TEXTURE_2D, texture.name_);
    const YTextureLayout layout = AlphaMaskLayout(mask.GetWidth(), mask.GetHeight());
    texture.width_ = mask.GetWidth();
    texture.height_ = mask.GetHeight();
    texture.textureWidth_ = layout.textureWidth;
    texture.textureHeight_ = layout.textureHeight;
    texture.uExtent_ = layout.uExtent;
    texture.vExtent_ = layout.vExtent;
    std::vector<uint8_t> buffer(size_t(layout.textureWidth) * size_t(layout.textureHeight));
    PadTextureImage(mask.GetCoverage(), mask.GetWidth(), mask.GetHeight(), 1, buffer.data(), layout.textureWidth,
                    layout.textureHeight);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, layout.textureWidth, layout.textureHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 buffer.data());
    CheckUploadError();
}

void YOpenGLTexture::CheckUploadError()
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        const GLubyte* text = gluErrorString(error);
        YString message = YString::CopyText("Error loading OpenGL texture: ");
        message.AppendText(text ? reinterpret_cast<const char*>(text) : "unknown error");
        YThrowUntranslated(message);
    }
    // Only level 0 is uploaded, while OpenGL's default minifying filter expects mipmaps. Without a
    // filter such as GL_LINEAR the texture would be incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Finds the first entry not less than the new rectangle and inserts before it. With left edges 0,
// 100, 200 and a new 150, the search tests 100, then 200, and inserts at index 2. The rectangle is
// copied out before the pointer is moved.
void YOpenGLTexture::AddSubTexture(YOpenGLTexture& descriptor, std::unique_ptr<YOpenGLTexture> texture)
{
    const YRect rect = texture->rect_;
    int32_t low = 0;
    int32_t high = descriptor.subTextures_.Count();
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (CompareTextureRects(*descriptor.subTextures_[middle], rect) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    descriptor.subTextures_.InsertAt(low, std::move(texture));
}

// Only an exact match counts; a larger texture that contains the rectangle is not found. An empty
// list starts with high at -1 and returns -1 at once.
int32_t YOpenGLTexture::FindSubTexture(const YOpenGLTexture& descriptor, const YRect& rect) noexcept
{
    int32_t low = 0;
    int32_t high = descriptor.subTextures_.Count() - 1;
    while (low <= high)
    {
        const int32_t middle = low + (high - low) / 2;
        const int32_t order = CompareTextureRects(*descriptor.subTextures_[middle], rect);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}
