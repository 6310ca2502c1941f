/*
 * Passes each libFuzzer input to the parameter-group preset check.
 */
#include "fuzz/plugin/presets/GroupPresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzGroupPreset(data, size);
    return 0;
}
