#include "fuzz/framework/platform/ZLibStreamFuzzing.h"
#include "fuzz/framework/platform/ZLibStreamMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzZLibStream(data, size);
    return 0;
}

// Keeps most inputs valid zlib streams, so that the inflate paths are reached.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return ZLibStructuredMutation(seed).Mutate(data, size, maxSize);
}
