/*
 * Passes every input libFuzzer supplies straight to FuzzStyledGuiXml and returns 0.
 */
#include "fuzz/gui/styles/StyledGuiXmlFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStyledGuiXml(data, size);
    return 0;
}
