/*
 * Runs each libFuzzer input as a WAVE file made a custom sample.
 */
#include "fuzz/framework/dsp/CustomSampleFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCustomSample(data, size);
    return 0;
}
