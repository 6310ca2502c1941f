// The software drawer's golden scene: one 256 x 256 picture that uses every
// colour operation and every primitive of the bitmap drawer, compared byte
// for byte with tests/data/golden/raster-scene.png. tools/regenerate_golden.sh
// rewrites the image (YGOLDEN_REGENERATE=1); a changed image is reviewed in
// the commit that changes it.
#include <gtest/gtest.h>

#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/raster/GoldenScene.h"
#include "tests/gui/raster/RasterTestSupport.h"

namespace
{
const char* const kGolden = "golden/raster-scene.png";

void DrawScene(YBitmap& bitmap)
{
    YDrawerToYBitmap drawer(&bitmap);
    DrawGoldenScene(drawer);
}
} // namespace

TEST(RasterGoldenScene, MatchesTheCommittedImage)
{
    YBitmap scene(256, 256);
    DrawScene(scene);
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, kGolden);
}
