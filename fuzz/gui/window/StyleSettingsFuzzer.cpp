/*
 * Sets up a private home once, before inputs are written there as settings files.
 */
#include "fuzz/gui/window/StyleSettingsFuzzing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StyleSettingsFuzzing::UsePrivateHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStyleSettings(data, size);
    return 0;
}
