/*
 * Passes each libFuzzer input to the preset store check.
 */
#include "fuzz/presets/PresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPresetStore(data, size);
    return 0;
}
