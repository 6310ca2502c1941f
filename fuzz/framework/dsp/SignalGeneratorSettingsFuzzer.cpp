/*
 * Loads each libFuzzer input as envelope and signal generator settings.
 */
#include "fuzz/framework/dsp/SignalGeneratorSettingsFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSignalGeneratorSettings(data, size);
    return 0;
}
