#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/core/YTagSet.h"
#include "gui/drawing/YBitmap.h"

// A mouse cursor of the framework: an image with its hot spot, the least
// alpha that counts as part of the pointer, and tagged slots in which a
// window system keeps its native cursor. GUI thread only.
class YCursor : public YObject
{
public:
    static constexpr int kTagSlots = 8;

    YCursor() = default;
    YCursor(const YCursor&) = delete;
    YCursor& operator=(const YCursor&) = delete;

    YBitmap* GetImage() const noexcept { return image_.get(); }
    void SetImage(std::unique_ptr<YBitmap> image) noexcept { image_ = std::move(image); }
    // Releases the owned attachments (the native cursor among them).
    void Free() noexcept { tags_.Clear(); }
    // Releases the attachments and the image.
    void Clear() noexcept
    {
        tags_.Clear();
        image_.reset();
    }

    YTagSet<kTagSlots>& Tags() noexcept { return tags_; }

    int16_t hotSpotX = 0;
    int16_t hotSpotY = 0;
    uint8_t minAlpha = 0;

private:
    std::unique_ptr<YBitmap> image_;
    YTagSet<kTagSlots> tags_;
};
