/*
 * Passes every input libFuzzer supplies straight to FuzzEditControl and returns 0.
 */
#include "fuzz/gui/widgets/EditFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEditControl(data, size);
    return 0;
}
