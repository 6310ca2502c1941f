#pragma once

// What the rich-text tests share: a dump of a document's item tree, fonts
// with fixed advances (exact positions), and a styled drawer over a bitmap.
#include <array>
#include <memory>
#include <string>

#include "gui/control/stml/YSTML.h"
#include "gui/control/stml/YSTMLObjects.h"
#include "gui/control/stml/YSTMLParagraph.h"
#include "gui/control/stml/YSTMLTable.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/gui/raster/RasterTestSupport.h"
#include "tests/support/FixedStyledDrawer.h"

// Items as text: a paragraph "P<alignment>{run|run}" ("S" after the
// alignment when single-line), a run 'text' with @f font, @c colour, @a alpha
// and @h highlight where they differ from the base style, an object run
// [object]; rows "TR(cell|cell)" with cells "TD(items)"; block objects
// IMG, LINE, RECT and IND; items separated by blanks.
inline std::string DumpSTMLItem(const YSTMLItem& item);

inline std::string DumpSTMLItems(const YSTMLContainer& container)
{
    std::string dump;
    for (const YSTMLItem* item : container.Items())
        dump += (dump.empty() ? "" : " ") + DumpSTMLItem(*item);
    return dump;
}

inline std::string DumpSTMLItem(const YSTMLItem& item)
{
    if (const auto* paragraph = dynamic_cast<const YSTMLParagraph*>(&item))
    {
        std::string dump = "P" + std::to_string(paragraph->GetFlags() & 3);
        if (paragraph->GetFlags() & YSTMLParagraph::kSingleLine)
            dump += "S";
        dump += "{";
        bool first = true;
        for (const YSTMLRun* run : paragraph->Runs())
        {
            dump += first ? "" : "|";
            first = false;
            if (run->object)
                dump += "[" + DumpSTMLItem(*run->object) + "]";
            else
                dump += "'" + run->text.ToStdString() + "'";
            if (run->font != -1)
                dump += "@f" + std::to_string(run->font);
            if (run->color != -1)
                dump += "@c" + std::to_string(run->color);
            if (run->alpha != 255)
                dump += "@a" + std::to_string(run->alpha);
            if (run->highlight)
                dump += "@h";
        }
        return dump + "}";
    }
    if (const auto* row = dynamic_cast<const YSTMLTableRow*>(&item))
    {
        std::string dump = "TR(";
        bool first = true;
        for (const YSTMLTableCell* cell : row->Cells())
        {
            dump += (first ? "TD(" : "|TD(") + DumpSTMLItems(*cell) + ")";
            first = false;
        }
        return dump + ")";
    }
    if (dynamic_cast<const YSTMLImage*>(&item))
        return "IMG";
    if (dynamic_cast<const YSTMLLine*>(&item))
        return "LINE";
    if (dynamic_cast<const YSTMLIndicator*>(&item))
        return "IND";
    if (dynamic_cast<const YSTMLRectangle*>(&item))
        return "RECT";
    if (const auto* container = dynamic_cast<const YSTMLContainer*>(&item))
        return "C(" + DumpSTMLItems(*container) + ")";
    return "?";
}

inline std::string DumpSTML(const char* markup, bool singleLine = false)
{
    YSTML document{YString(markup), singleLine};
    return DumpSTMLItems(document);
}

// Eight fonts with fixed advances (ascent 8, line height 10): normal 4,
// bold 5, italic 4, small 3, large1 to large4 6; and a drawer over a bitmap
// that uses them.
struct FixedFontDrawer
{
    explicit FixedFontDrawer(int32_t width = 200, int32_t height = 100) : bitmap(width, height), inner(&bitmap)
    {
        bitmap.Fill(YColor(255, 255, 255, 255));
    }

    FixedStyledDrawer::Fonts Fonts()
    {
        FixedStyledDrawer::Fonts pointers{};
        for (size_t i = 0; i < fonts.size(); ++i)
            pointers[i] = fonts[i].get();
        return pointers;
    }

    std::array<std::unique_ptr<FixedTestFont>, 8> fonts{
        std::make_unique<FixedTestFont>(4), std::make_unique<FixedTestFont>(5), std::make_unique<FixedTestFont>(4),
        std::make_unique<FixedTestFont>(3), std::make_unique<FixedTestFont>(6), std::make_unique<FixedTestFont>(6),
        std::make_unique<FixedTestFont>(6), std::make_unique<FixedTestFont>(6)};
    YBitmap bitmap;
    YDrawerToYBitmap inner;
    FixedStyledDrawer drawer{&inner, Fonts()};

    YSTMLPaintContext Context(YSTML* document = nullptr)
    {
        return YSTMLPaintContext{document, &drawer, YStdFont::Normal, drawer.GetStdColor(YStdColor::Text)};
    }
};

inline void PrintTo(const YRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const YPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const YSize& s, std::ostream* os)
{
    *os << s.width << " x " << s.height;
}
