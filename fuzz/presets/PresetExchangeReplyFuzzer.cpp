/*
 * Passes each libFuzzer input to the exchange reply check.
 */
#include "fuzz/presets/PresetExchangeFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPresetExchangeReply(data, size);
    return 0;
}
