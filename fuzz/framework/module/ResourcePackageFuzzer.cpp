/*
 * Runs the package load and save checks on each libFuzzer input up to 1 MiB.
 */
#include "fuzz/framework/module/ResourcePackageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzResourcePackage(data, size);
    return 0;
}
