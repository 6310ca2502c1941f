/*
 * Passes every input libFuzzer supplies straight to FuzzListControls and returns 0.
 */
#include "fuzz/gui/lists/ListFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzListControls(data, size);
    return 0;
}
