/*
 * Passes each libFuzzer input to the random word check.
 */
#include "fuzz/presets/PresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPresetWordList(data, size);
    return 0;
}
