// The OpenGL drawer against the software drawer on the golden scene's
// textured columns (masks, text and blits of every colour operation), over
// an opaque background. The table of largest differences is printed for
// every operation; the operations both drawers define alike are held to a
// tolerance:
// - Alphablend, Overlay and Add: masks, text, BitBlt and PatBlt within 4 per
//   channel (the GPU rounds the blend its own way);
// - Copy: text, BitBlt and PatBlt within 4 (a Copy mask replaces its whole
//   rectangle on the GPU, the software drawer only its covered pixels);
// - the stretches of those operations within 64: the software stretch maps
//   the first and last source pixels onto the first and last destination
//   pixels, the GPU maps pixel edges onto pixel edges and filters linearly,
//   so the two sample a gradient at different places.
// The other operations (Modulate, Invert, Subtract and the contrast,
// lightness and colour operations) are blended differently by design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/module/YFreeTypeLibrary.h"
#include "gui/drawing/YFont.h"
#include "tests/gui/opengl/OpenGLDrawerFixture.h"
#include "tests/gui/raster/GoldenScene.h"
#include "tests/gui/raster/RasterTestSupport.h"

namespace
{
using GoldenSceneOpenGL = OpenGLDrawerFixture;

struct Band
{
    const char* name;
    int32_t top;
    int32_t bottom;
    bool stretch = false;
};
constexpr Band kBands[] = {{"AlphaMask", 55, 66},
                           {"Text", 68, 79},
                           {"BitBlt", 82, 87},
                           {"PatBlt", 90, 99},
                           {"StretchBlt", 102, 115, true},
                           {"StretchBltH", 132, 141, true},
                           {"StretchBltV", 144, 153, true}};

// Per colour channel, where both drawers blend alike.
constexpr int32_t kTolerance = 4;

// The tolerance of an operation's band, or -1 where the drawers differ by design.
int32_t Tolerance(int32_t op, const Band& band)
{
    const bool blended = op == 1 || op == 4 || op == 7;
    const bool copy = op == 3;
    if (!blended && !copy)
        return -1;
    if (band.stretch)
        return 64;
    if (copy && std::string(band.name) == "AlphaMask")
        return -1;
    return kTolerance;
}
} // namespace

TEST_F(GoldenSceneOpenGL, TexturedColumnsMatchTheSoftwareDrawer)
{
    const YBitmap source = GoldenSourcePicture();
    YAlphaMask mask;
    MakeGoldenRingMask(mask);
    FixedTestFont font(4);
    YBitmap software;
    YBitmap opengl;
    PaintBoth(
        256, 256, YColor(90, 120, 200, 255),
        [&](YDrawer& drawer) { DrawGoldenTexturedColumns(drawer, font, mask, source); }, software, opengl);
    int32_t largestAlike = 0;
    for (int32_t k = 1; k <= 16; ++k)
    {
        std::printf("op %2d:", k);
        for (const Band& band : kBands)
        {
            const ChannelDifference d =
                LargestChannelDifference(software, opengl, YRect{(k - 1) * 16, band.top, k * 16 - 1, band.bottom});
            std::printf(" %s %3d", band.name, d.largest);
            const int32_t tolerance = Tolerance(k, band);
            if (tolerance >= 0)
            {
                EXPECT_LE(d.largest, tolerance)
                    << "operation " << k << ", " << band.name << " at " << d.where.x << "," << d.where.y;
            }
            if (tolerance == kTolerance)
                largestAlike = std::max(largestAlike, d.largest);
        }
        std::printf("\n");
    }
    std::printf("largest difference where the drawers paint alike: %d\n", largestAlike);
}

// Anti-aliased text of a real face, in the operations both drawers blend
// alike, with a justified second paragraph.
TEST_F(GoldenSceneOpenGL, FontTextMatchesTheSoftwareDrawer)
{
    ASSERT_TRUE(YFreeTypeLibrary::Start());
    {
        YFont font;
        YFontDescriptor descriptor;
        descriptor.SetPath(YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        font.LoadFromFile(descriptor);
        font.SetSize(-15, -15);
        YBitmap software;
        YBitmap opengl;
        PaintBoth(
            220, 90, YColor(30, 40, 60, 255),
            [&](YDrawer& drawer)
            {
                drawer.AlignedTextOut(font, YRect{4, 2, 215, 20}, YString("Widen the stereo image"),
                                      YAlignment::HCenter, YColor(250, 240, 200, 230), YColorOp::Alphablend);
                drawer.AlignedTextOut(font, YRect{4, 24, 150, 87},
                                      YString("Spectral bands and a comb, with saturation and inversion."),
                                      YAlignment::Justify, YColor(120, 255, 160, 255), YColorOp::Add);
            },
            software, opengl);
        const ChannelDifference d = LargestChannelDifference(software, opengl, YRect{0, 0, 219, 89});
        std::printf("largest difference of anti-aliased text: %d at %d,%d\n", d.largest, d.where.x, d.where.y);
        EXPECT_LE(d.largest, kTolerance);
        // The text is there: far from the plain background.
        YBitmap background(220, 90);
        background.Fill(YColor(30, 40, 60, 255));
        EXPECT_GT(LargestChannelDifference(background, opengl, YRect{0, 0, 219, 89}).largest, 150);
    }
    YFreeTypeLibrary::Stop();
}
