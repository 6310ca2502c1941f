/*
 * Deciphers and re-enciphers each libFuzzer input of 4 bytes to 64 KiB.
 */
#include "fuzz/framework/platform/BlowfishStreamFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBlowfishStream(data, size);
    return 0;
}
