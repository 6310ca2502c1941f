#pragma once

// STML markup from the input (after one byte of options: single-line
// paragraphs, the width to measure at, the size to paint at) is parsed,
// measured, laid out and painted by the software drawer with the DejaVu
// standard fonts, and so is a copy of it and a content showing it. Checks:
// markup fails only with the parser's errors or the list item's "Index out
// of range."; a document that parses measures and lays out to non-negative
// sizes within the room it gets; painting leaves the drawer's clip as it
// was; a copy paints the same pixels as its original.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/YException.h"
#include "fuzz/FuzzExpectations.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/stml/YSTML.h"
#include "gui/control/stml/YSTMLObjects.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/support/FixedStyledDrawer.h"

namespace STMLFuzzing
{
// Longer inputs are not markup a help text holds; they only cost time.
constexpr size_t kMaxInput = 1 << 16;
// The glyph caches are emptied after this many inputs, so that a long run
// over many characters keeps its memory bounded.
constexpr int kRunsPerGlyphCache = 256;

inline const char* const kMarkupErrors[] = {
    "Invalid file contents. Invalid closing element syntax.",
    "Invalid file contents. No element name found.",
    "Invalid file contents. Invalid special element sequence.",
    "Invalid file contents. Invalid character found where attribute expected.",
    "Invalid file contents. Special character found where attribute expected.",
    "Invalid file contents. Invalid element finishing sequence.",
    "Invalid file contents. No ending delimiter found.",
    "Index out of range.",
};

struct Images
{
    YBitmap picture{7, 5};
    YBitmap logo{12, 9};

    Images()
    {
        picture.Fill(YColor(40, 160, 90, 255));
        logo.Fill(YColor(200, 120, 30, 180));
    }
};

// Paints the document into a fresh bitmap and returns it.
inline YBitmap PaintDocument(YSTML& document, bool viaContent, int32_t width, int32_t height)
{
    YBitmap target(width, height);
    target.Fill(YColor(250, 250, 250, 255));
    YDrawerToYBitmap inner(&target);
    FixedStyledDrawer drawer(&inner, DejaVuStdFonts::Get().Pointers());
    drawer.SetTextShadowAlpha(120);
    const YRect clip = drawer.GetClipRect();
    if (viaContent)
    {
        YContent content;
        YContentData& data = YContentData::ForChange(content);
        data.SetSTML(std::make_unique<YSTML>(document));
        data.Paint(content, drawer, YRect{1, 1, width - 2, height - 2});
    }
    else
    {
        document.PaintInRect(drawer, YPoint{1, 1}, YPoint{width - 2, height - 2}, YStdFont::ControlFont, YColor());
        FuzzCheck(document.GetHeight() >= 0 && document.GetHeight() <= height - 2,
                  "a document lays out within the height it gets");
    }
    FuzzCheck(drawer.GetClipRect() == clip, "painting leaves the clip as it was");
    return target;
}

inline void FuzzSTML(const uint8_t* data, size_t size)
{
    static int runs = 0;
    if (++runs % kRunsPerGlyphCache == 0)
        for (YFont* font : DejaVuStdFonts::Get().Pointers())
            font->ClearGlyphCache();
    if (size == 0 || size > kMaxInput)
        return;
    const uint8_t options = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<YSTML> document;
    try
    {
        document = std::make_unique<YSTML>(YString::FromUTF8Text(bytes.c_str()), (options & 1) != 0);
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {kMarkupErrors[0], kMarkupErrors[1], kMarkupErrors[2], kMarkupErrors[3],
                                  kMarkupErrors[4], kMarkupErrors[5], kMarkupErrors[6], kMarkupErrors[7]});
        return;
    }
    static Images images;
    document->AddImage(0, &images.picture);
    document->AddImage(YSTMLImage::IdFromText(YString("logo")), &images.logo);

    FixedStyledDrawer measure(nullptr, DejaVuStdFonts::Get().Pointers());
    const int32_t width = 1 + (options >> 1) * 3;
    int32_t widest = -1;
    const int32_t height = document->GetHeightForWidth(measure, width, &widest, YStdFont::ControlFont);
    const int32_t natural = document->GetNaturalHeight(measure, YStdFont::ControlFont);
    const int32_t minimal = document->GetMinimalWidth(measure, YStdFont::ControlFont);
    const int32_t narrowest = document->GetWidthForHeight(measure, natural, YStdFont::ControlFont);
    FuzzCheck(height >= 0 && widest >= 0, "the height for a width is not negative");
    FuzzCheck(natural >= 0 && minimal >= 0 && narrowest >= 0, "the natural sizes are not negative");

    const int32_t paintWidth = 24 + (options & 0x3E) * 2;
    const int32_t paintHeight = 16 + (options >> 6) * 24;
    const YBitmap original = PaintDocument(*document, false, paintWidth, paintHeight);
    YSTML copy(*document);
    document.reset();
    const YBitmap copied = PaintDocument(copy, false, paintWidth, paintHeight);
    for (int32_t y = 0; y < paintHeight; ++y)
        for (int32_t x = 0; x < paintWidth; ++x)
            FuzzCheck(original.GetPixel(x, y) == copied.GetPixel(x, y), "a copy paints like its original");
    PaintDocument(copy, true, paintWidth, paintHeight);
}
} // namespace STMLFuzzing
