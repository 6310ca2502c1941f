#pragma once

// A plug-in instance and its editor as a VST 3 host makes and opens them, on
// the headless window system: shared by the editor's memory benchmarks.
#include <cstdint>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"

namespace headless_editor_bench
{
constexpr uintptr_t kHostWindow = 0x4c00001; // the headless system only keeps it

inline void DeliverPosts()
{
    if (YEventProcessor* processor = GetGlobalEventProcessor())
        processor->ProcessEvents();
}

// A fresh instance, created and initialised as a host does before it asks
// for the editor; null on failure.
inline YAudioPluginVST3Adapter* CreateInstance()
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    if (adapter && adapter->initialize(nullptr) != Steinberg::kResultOk)
    {
        adapter->release();
        return nullptr;
    }
    return adapter;
}

inline void ReleaseInstance(YAudioPluginVST3Adapter* adapter)
{
    adapter->terminate();
    adapter->release();
    DeliverPosts();
}

// What a host's editor view does when it opens the editor; null on failure.
inline YAudioPluginEditor* OpenEditor(YAudioPlugin& plugin)
{
    if (!plugin.CreateEditor())
        return nullptr;
    plugin.OpenEditorWindow();
    auto* editor = dynamic_cast<YAudioPluginEditor*>(plugin.GetEditor());
    if (!editor || !editor->SetParentWindowHandle(kHostWindow))
        return nullptr;
    plugin.SetEditorActive(true);
    dynamic_cast<YWindowSystemHeadless&>(*YControl::GetWindowSystem()).PumpMessagesFor(editor->GetRoot(), 0);
    return editor;
}

inline void CloseEditor(YAudioPlugin& plugin)
{
    plugin.SetEditorActive(false);
    plugin.DestroyEditor();
    DeliverPosts();
}
} // namespace headless_editor_bench
