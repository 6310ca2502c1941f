#include "plugin/editors/YMultiParameterEditorOpener.h"

#include <memory>

#include "framework/core/YException.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YMultiParameterEditor.h"
#include "plugin/modulation/YMultiParameter.h"

namespace
{
YMultiParameter* MultiParameterAt(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    if (index < 0 || index >= adapter.GetMultiParameterCount())
        return nullptr;
    return MultiParameterOf(adapter, index);
}
} // namespace

YMultiParameterEditor* OpenMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index,
                                                bool toggle)
{
    YMultiParameter* multiParameter = MultiParameterAt(adapter, index);
    if (!multiParameter)
        return nullptr;
    if (multiParameter->IsLearning())
    {
        multiParameter->StopLearning();
        return nullptr;
    }
    if (IsMultiParameterLockOn())
        return nullptr;
    auto* shown = dynamic_cast<YMultiParameterEditor*>(multiParameter->shownSettingsWindow);
    if (toggle && shown)
    {
        shown->HideWindow();
        multiParameter->shownSettingsWindow = nullptr;
        return nullptr;
    }
    auto* window = dynamic_cast<YMultiParameterEditor*>(multiParameter->settingsWindow.get());
    if (!window)
    {
        auto made = std::make_unique<YMultiParameterEditor>(index, *multiParameter, adapter);
        window = made.get();
        multiParameter->settingsWindow = std::move(made);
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
            multiParameter->shownSettingsWindow = nullptr;
            multiParameter->settingsWindow.reset();
        }
}
