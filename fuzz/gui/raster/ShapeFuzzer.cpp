/*
 * Passes every input libFuzzer supplies straight to FuzzShapes and returns 0.
 */
#include "fuzz/gui/raster/ShapeFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzShapes(data, size);
    return 0;
}
