#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/drawing/YBitmap.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/support/TestData.h"

// Compares a scene byte for byte with its golden PNG under $YTEST_DATA_DIR,
// reporting the first differing pixels. With YGOLDEN_REGENERATE=1 the scene
// is written as the new golden image instead and the test is skipped (the
// tools/regenerate_*golden.sh scripts run it so); review the image in the
// commit that changes it.
#define EXPECT_MATCHES_GOLDEN_IMAGE(scene, relative)                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (const char* regenerate = std::getenv("YGOLDEN_REGENERATE"); regenerate && std::string(regenerate) == "1")  \
        {                                                                                                              \
            (scene).SaveToPNGFile(YString((TestDataFolder() + "/" + (relative)).c_str()));                             \
            GTEST_SKIP() << "golden image rewritten";                                                                  \
        }                                                                                                              \
        ExpectSameAsGoldenImage(scene, relative);                                                                      \
    } while (false)

inline void ExpectSameAsGoldenImage(const YBitmap& scene, const std::string& relative)
{
    BytesStream stream(ReadTestData(relative));
    YBitmap golden;
    golden.LoadPNG(stream);
    ASSERT_EQ(golden.GetWidth(), scene.GetWidth());
    ASSERT_EQ(golden.GetHeight(), scene.GetHeight());
    int differing = 0;
    for (int32_t y = 0; y < scene.GetHeight(); ++y)
        for (int32_t x = 0; x < scene.GetWidth(); ++x)
            if (scene.GetPixel(x, y) != golden.GetPixel(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs";
    EXPECT_EQ(differing, 0);
}
