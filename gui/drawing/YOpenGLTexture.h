#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/core/YObject.h"
#include "gui/drawing/YRect.h"

class YBaseBitmap;
class YBitmap;
class YAlphaMask;

// How an image is laid out in its OpenGL texture: the texture image's size
// and the fraction of it that the image fills (1.0 when the texture holds the
// image at its own size or stretched to the texture's size).
struct YTextureLayout
{
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    double uExtent = 1.0;
    double vExtent = 1.0;
    // The image is stretched to the texture size instead of padded.
    bool stretched = false;

    friend bool operator==(const YTextureLayout&, const YTextureLayout&) = default;
};

// A length rounded up to a power of two as textures want it: lengths below 3
// stay, 3 gives 4, 64 stays, 65 gives 128.
int32_t PowerOfTwoTextureSize(int32_t length) noexcept;
// The layout of a bitmap upload at power-of-two sizes: stretched with
// repeat, padded (rows and columns beyond the image repeat its last ones)
// without.
YTextureLayout PowerOfTwoBitmapLayout(int32_t width, int32_t height, bool repeat) noexcept;
// Masks are always padded, to at least 4 x 4.
YTextureLayout AlphaMaskLayout(int32_t width, int32_t height) noexcept;
// Copies width x height items of the image (stride width) into a buffer of
// textureWidth x textureHeight items: rows beyond the image repeat its last
// row and items beyond a row's end repeat the row's last item.
void PadTextureImage(const uint8_t* image, int32_t width, int32_t height, int32_t bytesPerItem, uint8_t* buffer,
                     int32_t textureWidth, int32_t textureHeight) noexcept;

// The OpenGL texture of a bitmap or an alpha mask, kept on the image so that
// it is uploaded once and painted from until the image's pixels change (the
// image's modified flag). The one a bitmap owns is its descriptor: it stands
// for the whole image and owns the textures made for sub-rectangles of it
// (for images beyond the maximum texture size, and for patterns, which need
// a texture holding exactly their pixels), sorted by rectangle.
//
// GUI thread only, with the drawer's OpenGL context current. The any-size
// flag and the maximum texture size are shared by every window of the process.
class YOpenGLTexture : public YObject
{
public:
    // Generates the OpenGL texture name.
    YOpenGLTexture();
    // Deletes the OpenGL texture name and the sub-textures.
    ~YOpenGLTexture() override;
    YOpenGLTexture(const YOpenGLTexture&) = delete;
    YOpenGLTexture& operator=(const YOpenGLTexture&) = delete;

    // Finds, makes or resets the image's descriptor; true when it must be
    // uploaded. An empty image has none.
    static bool CreateDescriptor(const YBaseBitmap& image, YOpenGLTexture*& texture);
    // The descriptor of the bitmap, uploaded when needed; null for an empty bitmap.
    static YOpenGLTexture* GetCreateTexture(const YBitmap& bitmap, bool repeat);
    static YOpenGLTexture* GetCreateAlphaMaskTexture(const YAlphaMask& mask);
    // The texture to paint the rectangle of the bitmap with. With repeat the
    // texture holds exactly the rectangle; without repeat the rectangle may be
    // rewritten into the returned texture's own coordinates.
    static YOpenGLTexture* Get(const YBitmap& bitmap, YRect& rect, bool repeat);
    // Uploads the pixels; an error of OpenGL throws "Error loading OpenGL texture: ...".
    static void Upload(YOpenGLTexture& texture, const YBitmap& bitmap, bool repeat);
    static void UploadAlphaMask(YOpenGLTexture& texture, const YAlphaMask& mask);
    // Throws the pending OpenGL error, or sets the bound texture's sampling
    // (linear, repeating) and unbinds it.
    static void CheckUploadError();
    static void AddSubTexture(YOpenGLTexture& descriptor, std::unique_ptr<YOpenGLTexture> texture);
    static int32_t FindSubTexture(const YOpenGLTexture& descriptor, const YRect& rect) noexcept;

    // Process-wide upload settings, set by the drawer's set-up.
    static bool GetAnySize() noexcept;
    static void SetAnySize(bool anySize) noexcept;
    static int32_t GetMaxTextureSize() noexcept;
    static void SetMaxTextureSize(int32_t size) noexcept;

    uint32_t GetName() const noexcept { return name_; }
    bool IsUploaded() const noexcept { return uploaded_; }
    int32_t GetWidth() const noexcept { return width_; }
    int32_t GetHeight() const noexcept { return height_; }
    int32_t GetTextureWidth() const noexcept { return textureWidth_; }
    int32_t GetTextureHeight() const noexcept { return textureHeight_; }
    double GetUExtent() const noexcept { return uExtent_; }
    double GetVExtent() const noexcept { return vExtent_; }
    const YRect& GetRect() const noexcept { return rect_; }
    const YBitmap* GetSourceBitmap() const noexcept { return sourceBitmap_; }
    const YAlphaMask* GetSourceMask() const noexcept { return sourceMask_; }
    int32_t GetSubTextureCount() const noexcept { return subTextures_.Count(); }
    const YOpenGLTexture* GetSubTexture(int32_t index) const noexcept { return subTextures_[index]; }

private:
    void ResetDescriptor(const YBaseBitmap& image) noexcept;

    const YBitmap* sourceBitmap_ = nullptr;
    const YAlphaMask* sourceMask_ = nullptr;
    uint32_t name_ = 0;
    bool uploaded_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t textureWidth_ = 0;
    int32_t textureHeight_ = 0;
    double uExtent_ = 1.0;
    double vExtent_ = 1.0;
    YRect rect_{0, 0, -1, -1};
    YList<YOpenGLTexture> subTextures_;
};

// Orders sub-textures: by x1, then y1, then x2, then y2 of the texture's
// rectangle against the rectangle, each as the difference; 0 when equal.
int32_t CompareTextureRects(const YOpenGLTexture& texture, const YRect& rect) noexcept;
