/*
 * Passes every input libFuzzer supplies straight to FuzzWidgetState and returns 0.
 */
#include "fuzz/gui/lists/WidgetStateFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzWidgetState(data, size);
    return 0;
}
