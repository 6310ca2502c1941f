/*
 * Opens, finds and deletes the settings windows of multiparameters, making each one on demand. The
 * multiparameter owns its window through settingsWindow, while a list among the adapter's
 * companions notes the same window by index in its full type. Opening and finding both trust a
 * note only if it matches the owned pointer. shownSettingsWindow says which window counts as open,
 * and toggling relies on it.
 */
#include "plugin/editors/YMultiParameterEditorOpener.h"

#include <memory>
#include <vector>

#include "framework/core/YException.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YIndexedNotes.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YMultiParameterEditor.h"
#include "plugin/modulation/YMultiParameter.h"

namespace
{
// The settings windows made here, by multiparameter index, in their own
// type (the multiparameter keeps its window in a narrow one).
struct MadeMultiParameterEditors
{
    std::vector<YMultiParameterEditor*> windows;
};

YMultiParameter* MultiParameterAt(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    // With four multiparameters, 0 to 3 pass, while -1 and 4 give null.
    if (index < 0 || index >= adapter.GetMultiParameterCount())
        return nullptr;
    return MultiParameterOf(adapter, index);
}

// The window made here that the multiparameter still keeps.
YMultiParameterEditor* KeptMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter,
                                                YMultiParameter& multiParameter)
{
    const MadeMultiParameterEditors* made = adapter.GetCompanions().Find<MadeMultiParameterEditors>();
    YMultiParameterEditor* window = made ? EntryAt(made->windows, multiParameter.GetIndex()) : nullptr;
    // The list doesn't own its windows and isn't cleared when they are deleted, so a note may
    // outlast its window. Comparing addresses drops such a note before anything uses it.
    return window && window == multiParameter.settingsWindow.get() ? window : nullptr;
}
} // namespace

YMultiParameterEditor* FindMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    YMultiParameter* multiParameter = MultiParameterAt(adapter, index);
    return multiParameter ? KeptMultiParameterEditor(adapter, *multiParameter) : nullptr;
}

YMultiParameterEditor* OpenMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index,
                                                bool toggle)
{
    YMultiParameter* multiParameter = MultiParameterAt(adapter, index);
    if (!multiParameter)
        return nullptr;
    // Tested before the lock, so recording can be stopped even while the lock is on.
    if (multiParameter->IsLearning())
    {
        multiParameter->StopLearning();
        return nullptr;
    }
    if (IsMultiParameterLockOn())
        return nullptr;
    YMultiParameterEditor* window = KeptMultiParameterEditor(adapter, *multiParameter);
    // Only a window made here is ever shown.
    if (toggle && window && multiParameter->shownSettingsWindow == window)
    {
        // Hiding leaves the window in settingsWindow, so the next opening reuses it.
        window->HideWindow();
        multiParameter->shownSettingsWindow = nullptr;
        return nullptr;
    }
    if (!window)
    {
        auto made = std::make_unique<YMultiParameterEditor>(index, *multiParameter, adapter);
        // The full type is taken here, before ownership moves into the narrower pointer.
        window = made.get();
        multiParameter->settingsWindow = std::move(made);
        NoteAt(adapter.GetCompanions().Get<MadeMultiParameterEditors>().windows, *window, multiParameter->GetIndex());
    }
    multiParameter->shownSettingsWindow = window;
    return YGuarded("MultiParameterEditor", static_cast<YMultiParameterEditor*>(nullptr),
                    [&]
                    {
                        // What a load or a preset changed meanwhile shows.
                        window->Actualise();
                        window->SetOwnerWindow(MainEditorWindowOf(adapter));
                        window->ShowWindow();
                        window->ActivateWindow();
                        return window;
                    });
}

void DiscardMultiParameterEditors(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    for (int32_t i = 0; i < adapter.GetMultiParameterCount(); ++i)
        if (auto* multiParameter = MultiParameterOf(adapter, i))
        {
            // Cleared before the reset, so it never points at a deleted window.
            multiParameter->shownSettingsWindow = nullptr;
            multiParameter->settingsWindow.reset();
        }
}
