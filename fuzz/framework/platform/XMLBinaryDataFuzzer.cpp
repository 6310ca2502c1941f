/*
 * Reads binary XML values from each libFuzzer input; under 6 bytes nothing runs.
 */
#include "fuzz/framework/platform/XMLBinaryDataFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzXMLBinaryData(data, size);
    return 0;
}
