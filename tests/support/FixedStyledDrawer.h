/*
 * Gives styled drawing code the same colours, fonts, icons and sizes on each run, so that measured
 * layouts and drawn images can be compared. Icons and bitmaps are computed in the constructor,
 * while fonts are borrowed from the caller, usually through DejaVuStdFonts. Lookups with an
 * unknown index fall back to a default, null or 0 instead of failing. The setters change the state
 * that later lookups read, so they belong before the measuring or drawing they should affect.
 */
#pragma once

// A styled drawer over fixed resources, for the tests, fuzz targets,
// benchmarks and golden images of contents and rich text: five standard
// colours, eight standard fonts given by the caller, drawn bullet icons and
// standard bitmaps, a table of standard sizes and a scale factor. Drawing
// goes to an inner drawer (null: measuring only). GUI thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/module/YFreeTypeLibrary.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/drawing/YFontDescriptor.h"

class FixedStyledDrawer final : public YStyledDrawer
{
public:
    static constexpr int kFontCount = 8;
    using Fonts = std::array<YFont*, kFontCount>;

    // The control's own font (index -1) is fonts[controlFont].
    FixedStyledDrawer(YDrawer* inner, const Fonts& fonts, int32_t controlFont = 0)
        : YStyledDrawer(inner, 0, 0), fonts_(fonts), controlFont_(controlFont)
    {
        // Sizes not set below stay 0 until SetStdSize changes them.
        sizes_.fill(0);
        sizes_[int(YStdSize::XSpaceInYContent)] = 4;
        sizes_[int(YStdSize::YSpaceInYContent)] = 3;
        sizes_[int(YStdSize::XBorderInYContent)] = 2;
        sizes_[int(YStdSize::YBorderInYContent)] = 1;
        sizes_[int(YStdSize::MaxStdIconSizeX)] = 16;
        sizes_[int(YStdSize::MaxStdIconSizeY)] = 16;
        // The three bullets have diameters 5, 7 and 9; being odd, each has a pixel at its exact
        // centre.
        for (int32_t i = 0; i < 3; ++i)
            MakeDisc(bullets_[size_t(i)], 5 + 2 * i);
        for (int32_t i = 0; i < 5; ++i)
            MakeBitmap(bitmaps_[size_t(i)], i);
    }

    static constexpr YColor kText{16, 16, 24, 255};
    static constexpr YColor kShape{64, 64, 96, 255};

    YColor GetStdColor(YStdColor color) override
    {
        // Only colours 0 and 1 can be replaced through SetStdColor; 2 to 4 are fixed, and other
        // values get colour 0.
        switch (int32_t(color))
        {
        case 0:
            return colors_[0];
        case 1:
            return colors_[1];
        case 2:
            return YColor(200, 30, 30, 255);
        case 3:
            return YColor(30, 150, 40, 255);
        case 4:
            return YColor(30, 60, 200, 255);
        default:
            return colors_[0];
        }
    }
    YFont& GetStdFont(YStdFont font) override
    {
        auto index = int32_t(font);
        // -1 stands for the control's font, and other values outside 0 to 7 use font 0.
        // controlFont_ itself is not checked, so it must be from 0 to 7.
        if (index < 0 || index >= kFontCount)
            index = index == -1 ? controlFont_ : 0;
        return *fonts_[size_t(index)];
    }
    // Only the bullets have icons.
    const YAlphaMask* GetStdIcon(YStdIcon index) override
    {
        // The position of the first bullet is looked up by name, and the two indices after it are
        // taken as the other bullets.
        const int32_t first = ParseStdIconName(YString("bullet1"));
        return index >= first && index < first + 3 ? &bullets_[size_t(index - first)] : nullptr;
    }
    const YBitmap* GetStdBitmap(YStdBitmap bitmap) override
    {
        const auto index = int32_t(bitmap);
        return index >= 0 && index < 5 ? &bitmaps_[size_t(index)] : nullptr;
    }
    int32_t GetStdSize(YStdSize size) override
    {
        const auto index = int32_t(size);
        return index >= 0 && index < int32_t(sizes_.size()) ? sizes_[size_t(index)] : 0;
    }
    int32_t ScaleX(int32_t size) override { return size * scale_; }
    int32_t ScaleY(int32_t size) override { return size * scale_; }
    // The brightest channel becomes 200.
    YColor AdaptColorBrightness(YColor color) override
    {
        const uint32_t m = color.Brightness();
        // Black has nothing to scale, and dividing by its brightness would divide by zero.
        if (m == 0)
            return color;
        // With a brightness of 100, the colour (100, 50, 0) becomes (200, 100, 0); alpha is kept
        // and fractions are dropped.
        return YColor(uint8_t(color.r * 200 / m), uint8_t(color.g * 200 / m), uint8_t(color.b * 200 / m), color.a);
    }

    // The setters don't check the index: a size needs one within sizes_, a colour 0 or 1.
    void SetStdSize(YStdSize index, int32_t pixels) { sizes_[size_t(index)] = pixels; }
    void SetStdColor(int32_t index, YColor color) { colors_[size_t(index)] = color; }
    void SetScale(int32_t scale) { scale_ = scale; }
    void SetControlFont(int32_t index) { controlFont_ = index; }

private:
    static void MakeDisc(YAlphaMask& mask, int32_t diameter)
    {
        mask.SetSize(diameter, diameter);
        // Works in half pixels to stay in whole numbers: pixel centres lie at 2x + 1, the disc's
        // centre at the diameter, and the doubled radius is the diameter. For diameter 5, pixel
        // (0, 0) gives 16 + 16 = 32, above 25, and stays empty; pixel (1, 0) gives 4 + 16 = 20 and
        // is filled.
        const int32_t r2 = diameter * diameter;
        for (int32_t y = 0; y < diameter; ++y)
            for (int32_t x = 0; x < diameter; ++x)
            {
                const int32_t dx = 2 * x + 1 - diameter;
                const int32_t dy = 2 * y + 1 - diameter;
                mask.GetCoverage()[y * diameter + x] = dx * dx + dy * dy <= r2 ? 255 : 0;
            }
    }
    // Red grows to the right and green downwards, up to 240, so a flipped or shifted image is
    // visible; blue, 0 to 160 in steps of 40, tells the five bitmaps apart.
    static void MakeBitmap(YBitmap& bitmap, int32_t index)
    {
        bitmap.SetSize(16, 16);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                bitmap.GetRow(y)[x] = YColor(uint8_t(x * 16), uint8_t(y * 16), uint8_t(40 * index), 255);
    }

    // Borrowed pointers: the fonts must outlive the drawer, and GetStdFont dereferences them
    // without a null check.
    Fonts fonts_;
    int32_t controlFont_;
    std::array<YColor, 2> colors_{kText, kShape};
    std::array<int32_t, 26> sizes_{};
    std::array<YAlphaMask, 3> bullets_;
    std::array<YBitmap, 5> bitmaps_;
    int32_t scale_ = 1;
};

// The eight standard fonts in DejaVu Sans (Debian's fonts-dejavu-core):
// normal, bold, italic, small, then four large sizes. Loaded once, on first
// use; the process keeps them.
class DejaVuStdFonts
{
public:
    static DejaVuStdFonts& Get()
    {
        // Allocated and never deleted, so no destructor runs at exit and pointers handed out stay
        // valid until the process ends.
        static DejaVuStdFonts* fonts = new DejaVuStdFonts;
        return *fonts;
    }

    // Points into the fonts_ of the single instance, so drawers made from these pointers share the
    // same YFont objects.
    FixedStyledDrawer::Fonts Pointers()
    {
        FixedStyledDrawer::Fonts pointers{};
        for (size_t i = 0; i < pointers.size(); ++i)
            pointers[i] = &fonts_[i];
        return pointers;
    }

private:
    DejaVuStdFonts()
    {
        // The library is started before the loop, as the fonts are loaded from files there.
        YFreeTypeLibrary::Start();
        const struct
        {
            const char* file;
            int32_t pixels;
        } faces[FixedStyledDrawer::kFontCount] = {
            {"DejaVuSans.ttf", 13},      {"DejaVuSans-Bold.ttf", 13}, {"DejaVuSans-Oblique.ttf", 13},
            {"DejaVuSans.ttf", 10},      {"DejaVuSans-Bold.ttf", 20}, {"DejaVuSans-Bold.ttf", 17},
            {"DejaVuSans-Bold.ttf", 15}, {"DejaVuSans.ttf", 15},
        };
        // The order of the table gives the font index: entry 0 is the normal font, which
        // GetStdFont also falls back to.
        for (size_t i = 0; i < fonts_.size(); ++i)
        {
            YFontDescriptor descriptor;
            descriptor.SetPath(
                YString::CopyText((std::string("/usr/share/fonts/truetype/dejavu/") + faces[i].file).c_str()));
            fonts_[i].LoadFromFile(descriptor);
            fonts_[i].SetSize(-faces[i].pixels, -faces[i].pixels);
        }
    }

    std::array<YFont, FixedStyledDrawer::kFontCount> fonts_;
};
