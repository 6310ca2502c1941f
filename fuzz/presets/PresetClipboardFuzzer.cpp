/*
 * Passes each libFuzzer input to the clipboard paste check.
 */
#include "fuzz/presets/PresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPresetClipboard(data, size);
    return 0;
}
