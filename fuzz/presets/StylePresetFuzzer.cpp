/*
 * Passes each libFuzzer input to the style preset check.
 */
#include "fuzz/presets/StylePresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStylePresets(data, size);
    return 0;
}
