// The golden scene drawn by the OpenGL drawer, compared with the software
// drawer's rendering of it on the lines, shapes and bands that both draw
// alike: in the columns of the colour operations whose blending matches the
// pixel rules (Alphablend, Overlay over opaque pixels, Add; Copy only for
// hard-edged fills, since the GPU writes anti-aliased edges in Copy at full
// colour), on areas that no textured drawing shows through. Left out: the
// other operations (drawn as Alphablend or by another rule on the GPU), the
// interval graph (the GPU pairs the two lines' points, the bitmap drawer
// fills the outline of both) and thin polygons, which lose the pixels on
// their outline on the GPU (it fills pixels whose centres lie inside, the
// bitmap drawer also those on the outline).
#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "gui/opengl/YDrawerOpenGL.h"
#include "tests/gui/opengl/OpenGLDrawerFixture.h"
#include "tests/gui/raster/GoldenScene.h"

namespace
{
struct Area
{
    const char* what;
    YRect rect;
    int tolerance;
};

// How far the OpenGL pixel lies outside the range of R, G and B that the
// software image has in the 3 x 3 pixels around it: 0 inside the range.
// Inside a shape or on a background the range is one colour, so this is the
// plain difference there; on an anti-aliased edge the two renderers may
// place a coverage step up to one pixel apart, which the range allows.
int OutsideNeighbourRange(const YBitmap& gpu, const YBitmap& software, int32_t x, int32_t y)
{
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int32_t v = std::max(0, y - 1); v <= std::min(software.GetHeight() - 1, y + 1); ++v)
        for (int32_t u = std::max(0, x - 1); u <= std::min(software.GetWidth() - 1, x + 1); ++u)
        {
            const YColor c = software.GetPixel(u, v);
            const int channels[3] = {c.r, c.g, c.b};
            for (int i = 0; i < 3; ++i)
            {
                lo[i] = std::min(lo[i], channels[i]);
                hi[i] = std::max(hi[i], channels[i]);
            }
        }
    const YColor g = gpu.GetPixel(x, y);
    const int channels[3] = {g.r, g.g, g.b};
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        outside = std::max({outside, lo[i] - channels[i], channels[i] - hi[i]});
    return outside;
}

struct Difference
{
    int direct = 0;  // the largest plain difference of R, G or B
    int outside = 0; // the largest distance outside the neighbours' range
    YPoint at;       // where the latter is
};

Difference Compare(const YBitmap& gpu, const YBitmap& software, const YRect& r)
{
    Difference d;
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x)
        {
            const YColor p = gpu.GetPixel(x, y), q = software.GetPixel(x, y);
            d.direct = std::max({d.direct, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            const int outside = OutsideNeighbourRange(gpu, software, x, y);
            if (outside > d.outside)
            {
                d.outside = outside;
                d.at = YPoint{x, y};
            }
        }
    return d;
}
} // namespace

// Per channel, beyond the software image's 3 x 3 neighbourhood range: the
// GPU's arithmetic and smoothed lines against the rasteriser's coverage.
constexpr int kAlike = 16;
// Circles: the OpenGL disc is solid to r - 0.5 and fades out to r + 0.5, the
// bitmap drawer's is solid to r and fades out to r + 1.
constexpr int kRounder = 40;

using OpenGLGoldenScene = OpenGLDrawerFixture;

TEST_F(OpenGLGoldenScene, ShapesMatchTheSoftwareDrawerWithinTheirTolerances)
{
    YBitmap software, gpu;
    PaintBoth(
        256, 256, YColor(0, 0, 0, 255), [](YDrawer& drawer) { DrawGoldenScene(drawer); }, software, gpu);
    ASSERT_EQ(gpu.GetWidth(), 256);
    ASSERT_EQ(gpu.GetHeight(), 256);

    std::vector<Area> areas{
        {"horizontal gradient", YRect{0, 0, 255, 1}, kAlike},
        {"mirrored vertical gradient", YRect{255, 128, 255, 255}, kAlike},
        {"style shapes", YRect{8, 228, 162, 252}, kAlike},
        {"poly-line", YRect{223, 238, 247, 254}, kAlike},
        // Copy writes anti-aliased edges at full colour on the GPU: only its
        // hard-edged fills are alike.
        {"filled rectangle (Copy)", YRect{32, 1, 47, 16}, kAlike},
    };
    for (const int32_t k : {1, 4, 7})
    {
        const int32_t x = (k - 1) * 16;
        areas.push_back({"filled rectangle", YRect{x, 1, x + 15, 16}, kAlike});
        areas.push_back({"rectangle outline", YRect{x + 1, 17, x + 14, 30}, kAlike});
        areas.push_back({"segment", YRect{x, 43, x + 15, 53}, kAlike});
        areas.push_back({"strip", YRect{x, 155, x + 15, 167}, kAlike});
        areas.push_back({"floating strip", YRect{x, 167, x + 15, 179}, kAlike});
        areas.push_back({"filled circle", YRect{x, 117, x + 8, 125}, kRounder});
        areas.push_back({"circle", YRect{x + 7, 117, x + 15, 125}, kRounder});
        areas.push_back({"round rectangle", YRect{x, 179, x + 15, 190}, kAlike});
        areas.push_back({"filled round rectangle", YRect{x + 1, 190, x + 14, 199}, kAlike});
        areas.push_back({"triangle", YRect{x, 199, x + 15, 212}, kAlike});
        areas.push_back({"star polygon", YRect{x, 213, x + 15, 227}, kAlike});
    }
    int largestDirect = 0, largestOutside = 0;
    for (const Area& area : areas)
    {
        const Difference d = Compare(gpu, software, area.rect);
        largestDirect = std::max(largestDirect, d.direct);
        largestOutside = std::max(largestOutside, d.outside);
        EXPECT_LE(d.outside, area.tolerance) << area.what << " at " << d.at.x << "," << d.at.y;
    }
    RecordProperty("largest_direct_difference", largestDirect);
    RecordProperty("largest_difference_beyond_neighbours", largestOutside);
    std::cout << "largest channel difference: " << largestDirect << " direct, " << largestOutside
              << " beyond the software image's 3 x 3 range\n";
}
