#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YAlphaMask;
class YBitmap;
class YResourcePackage;

// Reading the images and masks a style package holds as named blocks. GUI
// thread only (package streams have a position).
namespace YStyleBlocks
{
// The pixels that the images and masks of one reading of a package may take
// together: each image within its own limits, a small package of many
// run-length images could still take gigabytes. Several times what the
// shipped packages use.
class PixelBudget
{
public:
    static constexpr int64_t kPixels = int64_t(1) << 20;

    void Reset() noexcept { used_ = 0; }
    // Counts the pixels; past the budget throws the style's error.
    void Charge(int64_t pixels);

private:
    int64_t used_ = 0;
};

// The block read as TGA, else as JPEG (whose error passes on); a missing
// block gives one transparent pixel. The pixels are charged to the budget.
void LoadBitmap(YResourcePackage& package, const YString& id, YBitmap& bitmap, PixelBudget& budget);
// The block read as an alpha mask; a missing block frees the mask, an
// unreadable one leaves it as far as it was read. The pixels are charged to
// the budget.
void LoadMask(YResourcePackage& package, const YString& id, YAlphaMask& mask, PixelBudget& budget);
} // namespace YStyleBlocks
