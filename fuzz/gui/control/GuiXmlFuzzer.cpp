/*
 * Loads, lays out and paints each libFuzzer input using only the widgets' rows.
 */
#include "fuzz/gui/control/GuiXmlFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzGuiXml(data, size);
    return 0;
}
