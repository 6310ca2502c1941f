/*
 * Hands each input to the URI list check, which needs no setup.
 */
#include "fuzz/gui/window/UriListFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzUriList(data, size);
    return 0;
}
