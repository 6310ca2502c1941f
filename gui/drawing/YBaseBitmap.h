#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/core/YTagSet.h"
#include "gui/drawing/YOpenGLTexture.h"
#include "gui/drawing/YRect.h"

// What bitmaps and alpha masks share: the size, the clip rectangle that every
// rasteriser loop clips to, the modified flag that tells the OpenGL drawer to
// upload again, the OpenGL texture of the image, and a small tag table. GUI
// thread only.
class YBaseBitmap : public YObject
{
public:
    static constexpr int kTagSlots = 8;

    YBaseBitmap(const YBaseBitmap&) = delete;
    YBaseBitmap& operator=(const YBaseBitmap&) = delete;

    int32_t GetWidth() const noexcept { return width_; }
    int32_t GetHeight() const noexcept { return height_; }
    bool IsEmpty() const noexcept { return width_ <= 0 || height_ <= 0; }

    // Inclusive; the whole image after every sizing, 0, 0, -1, -1 when empty.
    const YRect& GetClipRect() const noexcept { return clip_; }
    // The software drawer narrows it; callers keep it inside the image.
    void SetClipRect(const YRect& clip) noexcept { clip_ = clip; }
    void ResetClipRect() noexcept { clip_ = YRect{0, 0, width_ - 1, height_ - 1}; }

    bool IsModified() const noexcept { return modified_; }
    void SetModified() noexcept { modified_ = true; }
    void ClearModified() noexcept { modified_ = false; }

    YOpenGLTexture* GetTexture() const noexcept { return texture_.get(); }
    void SetTexture(std::unique_ptr<YOpenGLTexture> texture) noexcept { texture_ = std::move(texture); }
    void DeleteTexture() noexcept { texture_.reset(); }

    YTagSet<kTagSlots>& Tags() noexcept { return tags_; }

protected:
    YBaseBitmap() = default;
    ~YBaseBitmap() override = default;

    // Size 0 x 0, clip 0, 0, -1, -1, no texture.
    void ForgetSize() noexcept;
    void StoreSize(int32_t width, int32_t height) noexcept;
    std::unique_ptr<YOpenGLTexture>& TextureSlot() noexcept { return texture_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    YRect clip_{0, 0, -1, -1};
    bool modified_ = false;
    std::unique_ptr<YOpenGLTexture> texture_;
    YTagSet<kTagSlots> tags_;
};
