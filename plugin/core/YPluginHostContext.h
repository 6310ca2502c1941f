#pragma once

#include <cstdint>

// The host context an effect sees: the part of the plug-in layer's state that
// the effect may read. The plug-in layer points the effect at its own context
// and keeps the flag current. Written on the main thread.
struct YPluginHostContext
{
    uint8_t editorOpen = 1;
};
