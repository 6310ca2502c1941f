/*
 * Passes each libFuzzer input on as a pasted equaliser band.
 */
#include "fuzz/framework/dsp/EqualizerBandFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEqualizerBand(data, size);
    return 0;
}
