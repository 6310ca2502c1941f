/*
 * Feeds each input to the window state check, which builds its own window manager.
 */
#include "fuzz/gui/window/WindowStateFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzWindowState(data, size);
    return 0;
}
