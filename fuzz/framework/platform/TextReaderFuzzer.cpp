/*
 * Decodes each libFuzzer input, even an empty one, with every listed codec.
 */
#include "fuzz/framework/platform/TextReaderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzTextReaders(data, size);
    return 0;
}
