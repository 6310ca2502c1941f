#include "fuzz/framework/platform/ZLibStreamFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzZLibStream(data, size);
    return 0;
}
