/*
 * Passes each libFuzzer input unchanged to the arpeggiator preset check.
 */
#include "fuzz/plugin/presets/ArpPresetFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzArpPreset(data, size);
    return 0;
}
