// The adapter's editor hooks: the standard editor, the sizes the state
// document keeps, and the processing side's links to editor controls.
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

void Adapter::CreateEditorContents()
{
    if (YPluginEditorControl* editor = GetEditor())
        editor->BuildStandardContents();
}

void Adapter::DestroyEditorContents()
{
    StoreEditorSize();
    DiscardEditorWindows();
    // Blocks read the panel link; they hold the processing lock.
    const YLockInterest interest(GetLockInterest());
    LockGuard processing(GetProcessingLock());
    SetParameterPanel(nullptr);
}

void Adapter::StoreEditorSize()
{
    const YPluginEditorControl* editor = GetEditor();
    if (!editor)
        return;
    const bool easyScreen = activePresetsAvailable_ && !IsEditMode();
    const YPluginEditorSize size = editor->GetSize();
    LockGuard guard(GetEditorLock());
    GetStoredEditorSize(easyScreen) = size;
}
