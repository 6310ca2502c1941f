#pragma once

#include <atomic>
#include <cstdint>

// The host context an effect sees: the part of the plug-in layer's state that
// the effect may read. The plug-in layer points the effect at its own context
// and keeps the flag current from the main thread; the audio thread reads it
// while processing.
class YPluginHostContext
{
public:
    bool IsEditorOpen() const noexcept { return editorOpen_.load(std::memory_order_relaxed); }
    void SetEditorOpen(bool open) noexcept { editorOpen_.store(open, std::memory_order_relaxed); }

private:
    std::atomic<bool> editorOpen_{true};
};
