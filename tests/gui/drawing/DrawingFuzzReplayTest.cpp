#include <gtest/gtest.h>

#include "fuzz/gui/drawing/FontCacheFuzzing.h"
#include "fuzz/gui/drawing/ImageFuzzing.h"
#include "tests/support/FuzzReplay.h"

TEST(DrawingFuzzReplay, ImageReadersAndMasks)
{
    EXPECT_GT(ReplayFuzzInputs("png_fuzzer", FuzzPNG), 0u);
    EXPECT_GT(ReplayFuzzInputs("jpeg_fuzzer", FuzzJPEG), 0u);
    EXPECT_GT(ReplayFuzzInputs("tga_fuzzer", FuzzTGA), 0u);
    EXPECT_GT(ReplayFuzzInputs("alpha_mask_fuzzer", FuzzAlphaMask), 0u);
}

TEST(DrawingFuzzReplay, FontCache)
{
    EXPECT_GT(ReplayFuzzInputs("font_cache_fuzzer", FuzzFontCache), 0u);
}
