// The rich-text golden image: one help-like document (headers, bold and
// italic runs, tag sets, a table with an image, list items, an indicator, a
// highlight, a line and a small centred paragraph) painted by the software
// drawer with the DejaVu standard fonts, compared byte for byte with
// tests/data/golden/stml-document.png. tools/regenerate_stml_golden.sh
// rewrites the image (YGOLDEN_REGENERATE=1); a changed image is reviewed in
// the commit that changes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/control/stml/YSTML.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/support/FixedStyledDrawer.h"
#include "tests/support/TestData.h"

namespace
{
const char* const kGolden = "golden/stml-document.png";
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 300;

const char* const kDocument =
    "<tagset name=\"name\"><b><cred></tagset><tagset name=\"control\"><cgreen></tagset>"
    "<header1>Stereo width</header1>"
    "<justify>The <name>Width</name> control spreads the <b>side</b> signal, and <i>saturation</i> colours "
    "both generators. Set it with the <control>Width</control> knob or type a value.</justify>"
    "<tr padding=2 cellspaces=4 border=1><td width=30% fillalpha=40 valign=center><center>"
    "<img number=0 align=center valign=center></center></td>"
    "<td valign=center><left><b>Spectral</b> bands&#10;<i>Comb</i> delays</td></tr>"
    "<header2>Levels</header2>"
    "<li>Input <indicator width=120 height=10 min=0 max=1 middle=0 value=0.7 color=3080FFFF></li>"
    "<li size=1><ci>Highlighted</ci> item</li>"
    "<hline>"
    "<center><s>small centred text</s></center>";

YBitmap GoldenPicture()
{
    YBitmap picture(24, 24);
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 24; ++x)
            picture.GetRow(y)[x] = YColor(uint8_t(40 + x * 8), uint8_t(200 - y * 6), uint8_t(120 + (x ^ y) * 4), 255);
    return picture;
}

YBitmap PaintGoldenDocument()
{
    YBitmap target(kWidth, kHeight);
    target.Fill(YColor(255, 255, 255, 255));
    YDrawerToYBitmap inner(&target);
    FixedStyledDrawer drawer(&inner, DejaVuStdFonts::Get().Pointers());
    const YBitmap picture = GoldenPicture();
    YSTML document{YString(kDocument)};
    document.AddImage(0, &picture);
    document.PaintInRect(drawer, YPoint{4, 4}, YPoint{kWidth - 5, kHeight - 5}, YStdFont::ControlFont, YColor());
    return target;
}
} // namespace

TEST(STMLGoldenDocument, MatchesTheCommittedImage)
{
    const YBitmap painted = PaintGoldenDocument();
    if (const char* regenerate = std::getenv("YGOLDEN_REGENERATE"); regenerate && std::string(regenerate) == "1")
    {
        painted.SaveToPNGFile(YString::CopyText((TestDataFolder() + "/" + kGolden).c_str()));
        GTEST_SKIP() << "golden image rewritten";
    }
    BytesStream stream(ReadTestData(kGolden));
    YBitmap golden;
    golden.LoadPNG(stream);
    ASSERT_EQ(golden.GetWidth(), kWidth);
    ASSERT_EQ(golden.GetHeight(), kHeight);
    int differing = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            if (painted.GetPixel(x, y) != golden.GetPixel(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs";
    EXPECT_EQ(differing, 0);
}
