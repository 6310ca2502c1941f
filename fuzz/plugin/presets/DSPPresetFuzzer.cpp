/*
 * Passes each libFuzzer input to the ADSR and signal-generator preset check.
 */
#include "fuzz/plugin/presets/DSPPresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzDSPPreset(data, size);
    return 0;
}
