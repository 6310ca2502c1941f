/*
 * Feeds each libFuzzer input to FuzzLayouts, which builds a fresh control tree per run.
 */
#include "fuzz/gui/control/LayoutFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzLayouts(data, size);
    return 0;
}
