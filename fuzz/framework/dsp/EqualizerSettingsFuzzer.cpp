/*
 * Lets libFuzzer drive the equaliser's settings loading, filtering and writing.
 */
#include "fuzz/framework/dsp/EqualizerSettingsFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEqualizerSettings(data, size);
    return 0;
}
