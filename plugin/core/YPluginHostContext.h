#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/YEvent.h"

// The host context an effect sees: the part of the plug-in layer's state that
// the effect may read. The plug-in layer points the effect at its own context
// and keeps its flags current; the audio thread reads them while processing.
// The effect tells the plug-in layer through NotifyChanged that what it
// makes of the context changed.
class YPluginHostContext
{
public:
    using ChangeEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;

    // Whether the editor is shown; any thread.
    bool IsEditorOpen() const noexcept { return editorOpen_.load(std::memory_order_relaxed); }
    void SetEditorOpen(bool open) noexcept { editorOpen_.store(open, std::memory_order_relaxed); }
    // Whether the channel mode hands the effect a mid and a side signal in
    // place of left and right; any thread.
    bool IsMidSide() const noexcept { return midSide_.load(std::memory_order_relaxed); }
    void SetMidSide(bool on) noexcept { midSide_.store(on, std::memory_order_relaxed); }

    // Main thread: the plug-in layer's handlers (GetChangeEvent) run at once.
    void NotifyChanged() { changeEvent_.CallHandlers(YOnNotifyParams{}); }
    ChangeEvent& GetChangeEvent() noexcept { return changeEvent_; }

private:
    std::atomic<bool> editorOpen_{true};
    std::atomic<bool> midSide_{false};
    ChangeEvent changeEvent_;
};
