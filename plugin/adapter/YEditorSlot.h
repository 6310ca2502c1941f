#pragma once

#include <atomic>

// An editor slot is set and cleared on the main thread while blocks read it
// on the audio thread (to decide whether a change queues an editor refresh).
template <class Editor>
Editor* LoadEditorSlot(Editor* const* slot) noexcept
{
    return slot ? std::atomic_ref<Editor*>(const_cast<Editor*&>(*slot)).load(std::memory_order_acquire) : nullptr;
}
template <class Editor, class Shown>
void StoreEditorSlot(Editor*& slot, Shown* editor) noexcept
{
    std::atomic_ref<Editor*>(slot).store(editor, std::memory_order_release);
}
