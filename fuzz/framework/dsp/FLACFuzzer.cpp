/*
 * Feeds each libFuzzer input to the FLAC decoder under its sample limit.
 */
#include "fuzz/framework/dsp/AudioFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFLAC(data, size);
    return 0;
}
