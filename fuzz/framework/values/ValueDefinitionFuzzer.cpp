/*
 * Runs each libFuzzer input through the value checks, which skip inputs over 64 KiB.
 */
#include "fuzz/framework/values/ValueDefinitionFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzValueDefinitions(data, size);
    return 0;
}
