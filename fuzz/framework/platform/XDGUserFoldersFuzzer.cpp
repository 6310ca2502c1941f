/*
 * Looks up user folders per libFuzzer input, changing process-wide environment variables
 * meanwhile.
 */
#include "fuzz/framework/platform/XDGUserFoldersFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzXDGUserFolders(data, size);
    return 0;
}
