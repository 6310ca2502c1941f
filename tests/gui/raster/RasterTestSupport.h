#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YFont.h"

inline void PrintTo(const YColor& c, std::ostream* os)
{
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Colours the raster tests draw with: kCounter, drawn with AddAndOverflow,
// adds one to the red byte of each pixel it touches (see TouchCounts).
const YColor kBlack{0, 0, 0, 255};
const YColor kClear{0, 0, 0, 0};
const YColor kCounter{1, 0, 0, 0};
const YColor kRed{255, 0, 0, 255};

// A bitmap of one colour everywhere.
inline YBitmap FilledBitmap(int32_t width, int32_t height, YColor color)
{
    YBitmap bitmap(width, height);
    bitmap.Fill(color);
    return bitmap;
}

// How often each pixel was touched, for a bitmap that started black and was
// drawn with AddAndOverflow in (1, 0, 0): the red byte of every pixel.
inline std::vector<std::vector<int>> TouchCounts(const YBitmap& bitmap)
{
    std::vector<std::vector<int>> counts(size_t(bitmap.GetHeight()), std::vector<int>(size_t(bitmap.GetWidth())));
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            counts[size_t(y)][size_t(x)] = bitmap.GetPixel(x, y).r;
    return counts;
}

inline bool AllPixelsAre(const YBitmap& bitmap, YColor color)
{
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            if (bitmap.GetPixel(x, y) != color)
                return false;
    return true;
}

inline int TotalTouches(const YBitmap& bitmap)
{
    int total = 0;
    for (const auto& row : TouchCounts(bitmap))
        for (int c : row)
            total += c;
    return total;
}

// A font without a face: every printable character and the blanks advance
// by the same width; a printable character's mask is (advance - 1) x 5
// pixels of full coverage with a run list, one column right of the pen and
// two rows below the line's top. Ascent 8, line height 10.
class FixedTestFont : public YFont
{
public:
    static constexpr int32_t kAscent = 8;
    static constexpr int32_t kLineHeight = 10;

    explicit FixedTestFont(int32_t advance = 4) : advance_(advance) { SetLineMetrics(kAscent, 2, kLineHeight); }

    const YGlyph& GetGlyph(YChar& code) override
    {
        YGlyph& glyph = glyphs_[code];
        if (glyph.valid)
            return glyph;
        glyph.valid = true;
        if (code < 32 && code != 9)
            return glyph;
        glyph.advanceX = advance_;
        if (code > 32)
        {
            glyph.left = 1;
            glyph.top = 2;
            glyph.mask = std::make_unique<YAlphaMask>();
            glyph.mask->SetSize(advance_ - 1, 5);
            glyph.mask->Fill(255);
            glyph.mask->BuildRunList();
        }
        return glyph;
    }

private:
    int32_t advance_;
    std::map<YChar, YGlyph> glyphs_;
};
