// The OpenGL drawer against the software drawer on the golden scene's
// textured columns (masks, text and blits of every colour operation), over
// an opaque background. The table of largest differences is printed for
// every operation; the operations both drawers define alike are held to a
// tolerance:
// - Alphablend, Overlay and Add: masks, text, BitBlt and PatBlt within 3 per
//   channel (GPU rounding of the blend);
// - Copy: text, BitBlt and PatBlt within 3 (a Copy mask replaces its whole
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
    return 3;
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
            if (tolerance == 3)
                largestAlike = std::max(largestAlike, d.largest);
        }
        std::printf("\n");
    }
    std::printf("largest difference where the drawers paint alike: %d\n", largestAlike);
}
