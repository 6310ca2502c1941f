/*
 * Passes every input libFuzzer supplies straight to FuzzGuiXmlWithLists and returns 0.
 */
#include "fuzz/gui/lists/GuiXmlListsFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzGuiXmlWithLists(data, size);
    return 0;
}
