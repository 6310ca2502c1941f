/*
 * Compares both line readers on each libFuzzer input, then tries hexadecimal decoding.
 */
#include "fuzz/framework/platform/StreamLinesFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStreamLines(data, size);
    return 0;
}
