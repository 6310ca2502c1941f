/*
 * Feeds each libFuzzer input to FuzzFontCache, which skips inputs over 1 MiB.
 */
#include "fuzz/gui/drawing/FontCacheFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFontCache(data, size);
    return 0;
}
