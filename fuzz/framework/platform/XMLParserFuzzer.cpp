/*
 * Hands each libFuzzer input to the XML loading checks, which skip anything over 1 MiB.
 */
#include "fuzz/framework/platform/XMLParserFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzXMLParser(data, size);
    return 0;
}
