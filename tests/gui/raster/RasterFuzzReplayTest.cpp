/*
 * Replays the stored shape_fuzzer inputs through FuzzShapes; finding none fails the test.
 */
#include <gtest/gtest.h>

#include "fuzz/gui/raster/ShapeFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(RasterFuzzReplay, Shapes)
{
    EXPECT_GT(ReplayFuzzInputs("shape_fuzzer", FuzzShapes), 0u);
}
