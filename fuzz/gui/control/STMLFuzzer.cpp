/*
 * Feeds each libFuzzer input to FuzzSTML, whose run counter and images persist between inputs.
 */
#include "fuzz/gui/control/STMLFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    STMLFuzzing::FuzzSTML(data, size);
    return 0;
}
