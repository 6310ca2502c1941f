/*
 * Passes each libFuzzer input to the signal-generator settings check.
 */
#include "fuzz/presets/SignalGeneratorPresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSignalGeneratorPreset(data, size);
    return 0;
}
