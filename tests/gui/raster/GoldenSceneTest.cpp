// The software drawer's golden scene: one 256 x 256 picture that uses every
// colour operation and every primitive of the bitmap drawer, compared byte
// for byte with tests/data/golden/raster-scene.png. tools/regenerate_golden.sh
// rewrites the image (YGOLDEN_REGENERATE=1); a changed image is reviewed in
// the commit that changes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/raster/YDrawerToYBitmap.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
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
    if (const char* regenerate = std::getenv("YGOLDEN_REGENERATE"); regenerate && std::string(regenerate) == "1")
    {
        const char* folder = std::getenv("YTEST_DATA_DIR");
        scene.SaveToPNGFile(YString((std::string(folder ? folder : "tests/data") + "/" + kGolden).c_str()));
        GTEST_SKIP() << "golden image rewritten";
    }
    BytesStream stream(ReadTestData(kGolden));
    YBitmap golden;
    golden.LoadPNG(stream);
    ASSERT_EQ(golden.GetWidth(), 256);
    ASSERT_EQ(golden.GetHeight(), 256);
    int differing = 0;
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            if (scene.GetPixel(x, y) != golden.GetPixel(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs";
    EXPECT_EQ(differing, 0);
}
