#pragma once

// Seeded random inputs for sweeps over the pixel loops, and a fingerprint of
// their results. Only std::mt19937's raw output is used (the standard fixes
// it), never a distribution, so the inputs are the same with every library.
#include <cstdint>
#include <random>

#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"

class RasterSweep
{
public:
    explicit RasterSweep(uint32_t seed) : random_(seed) {}

    uint32_t Next() { return uint32_t(random_()); }
    // A whole number from first to last, both included.
    int32_t Between(int32_t first, int32_t last) { return first + int32_t(Next() % uint32_t(last - first + 1)); }
    bool OneIn(uint32_t n) { return Next() % n == 0; }
    // An alpha or weight byte, often one of the ends.
    uint8_t Alpha()
    {
        switch (Next() % 4)
        {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return uint8_t(Next());
        }
    }
    // A position in eighths of a pixel, sometimes any float in the range.
    float Position(int32_t first, int32_t last)
    {
        if (OneIn(3))
            return float(first) + float(Next() % 1000000) / 1000000.0f * float(last - first);
        return float(Between(first * 8, last * 8)) / 8.0f;
    }

    // Braces keep the order of the draws (function arguments have none).
    YColor Pixel() { return YColor{uint8_t(Next()), uint8_t(Next()), uint8_t(Next()), Alpha()}; }
    YBitmap Picture(int32_t width, int32_t height)
    {
        YBitmap bitmap(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                bitmap.GetRow(y)[x] = Pixel();
        return bitmap;
    }
    // A picture of a random size within the bounds.
    YBitmap PictureWithin(int32_t minWidth, int32_t maxWidth, int32_t minHeight, int32_t maxHeight)
    {
        const int32_t width = Between(minWidth, maxWidth);
        const int32_t height = Between(minHeight, maxHeight);
        return Picture(width, height);
    }
    // Coverage with zeros and full coverage among random bytes.
    void Mask(YAlphaMask& mask, int32_t width, int32_t height)
    {
        mask.SetSize(width, height);
        for (int64_t i = 0; i < int64_t(width) * height; ++i)
            mask.GetCoverage()[i] = OneIn(3) ? 0 : Alpha();
    }
    void MaskWithin(YAlphaMask& mask, int32_t maxWidth, int32_t maxHeight)
    {
        const int32_t width = Between(1, maxWidth);
        const int32_t height = Between(1, maxHeight);
        Mask(mask, width, height);
    }
    YRect Rect(int32_t low, int32_t high)
    {
        const int32_t left = Between(low, high);
        const int32_t top = Between(low, high);
        return YRect{left, top, left + Between(-2, high - low), top + Between(-2, high - low)};
    }

private:
    std::mt19937 random_;
};

// FNV-1a over the pixel bytes, continued from an earlier hash.
inline uint64_t Fingerprint(const YBitmap& bitmap, uint64_t hash = 14695981039346656037ull)
{
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(bitmap.GetRow(y));
        for (int64_t i = 0; i < int64_t(bitmap.GetWidth()) * 4; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}
