/*
 * Passes every input libFuzzer supplies straight to FuzzJPEG and returns 0.
 */
#include "fuzz/gui/drawing/ImageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzJPEG(data, size);
    return 0;
}
