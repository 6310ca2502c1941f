#pragma once

#include <cstdint>

#include "plugin/core/YRelaxed.h"

// The host context an effect sees: the part of the plug-in layer's state that
// the effect may read. The plug-in layer points the effect at its own context
// and keeps the flag current from the main thread; the audio thread reads it
// while processing, so the flag is published with relaxed atomics.
struct YPluginHostContext
{
    uint8_t editorOpen = 1;

    bool IsEditorOpen() const noexcept { return LoadRelaxed(editorOpen) != 0; }
    void SetEditorOpen(bool open) noexcept { StoreRelaxed(editorOpen, uint8_t(open ? 1 : 0)); }
};
