// The adapter's editor hooks: the standard editor, the sizes the state
// document keeps, the switch between the edit and the easy screen, and the
// processing side's links to editor controls.
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/YAdapterMeters.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YEasyScreenView.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
constexpr uint8_t kEasyScreenShown = 0;
constexpr uint8_t kEditScreenShown = 1;
} // namespace

void Adapter::CreateEditorContents()
{
    if (YPluginEditorControl* editor = GetEditor())
    {
        editor->BuildStandardContents();
        // A new editor shows nothing yet: the requested screen is laid out afresh.
        shownEditMode_ = 255;
        ActualiseEditMode();
    }
}

void Adapter::DestroyEditorContents()
{
    StoreEditorSize();
    DiscardEditorWindows();
    easyScreenView_ = nullptr;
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
    EditorPositionUpdated();
    LockGuard guard(GetEditorLock());
    GetStoredEditorSize(easyScreen) = size;
}

void Adapter::EditorPositionUpdated()
{
    if (metersEnabled_ && meters_ && meters_->HasPanel())
        meterPanelShown_ = meters_->IsPanelShown();
}

void Adapter::ActualiseEditMode()
{
    if (!activePresetsOn_ || !easyScreenView_)
        return;
    const uint8_t requested = editMode_ ? kEditScreenShown : kEasyScreenShown;
    const bool changed = shownEditMode_ != requested;
    if (changed)
    {
        // The screen being left keeps its size for the return.
        if (shownEditMode_ == kEasyScreenShown || shownEditMode_ == kEditScreenShown)
            if (const YPluginEditorControl* editor = GetEditor())
            {
                const YPluginEditorSize size = editor->GetSize();
                LockGuard guard(GetEditorLock());
                GetStoredEditorSize(shownEditMode_ == kEasyScreenShown) = size;
            }
        shownEditMode_ = requested;
    }
    easyScreenView_->ShowScreen(editMode_);
    if (metersEnabled_ && meters_)
        meters_->ShowInEditMode(editMode_);
    if (changed)
        ApplyEditorSize();
}

void Adapter::ApplyEditorSize()
{
    YPluginEditorControl* editor = GetEditor();
    if (!editor)
        return;
    const bool easyScreen = activePresetsAvailable_ && shownEditMode_ == kEasyScreenShown;
    YPluginEditorSize size;
    {
        LockGuard guard(GetEditorLock());
        size = GetStoredEditorSize(easyScreen);
    }
    if (size.width <= 0 || size.height <= 0)
        return;
    // The host's window follows when it agrees; without one the editor takes it.
    if (!ResizeEditor(size))
        editor->SetSize(size);
}

void Adapter::UpdateMultiParameterControls(int32_t index)
{
    if (index < 0 || index >= GetMultiParameterCount())
        return;
    if (easyScreenView_)
        easyScreenView_->UpdateMultiParameterControls(index);
}
