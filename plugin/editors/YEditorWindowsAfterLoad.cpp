/*
 * Has each kept window of one adapter read its settings again, by going through the finders, whose
 * null result skips a window that is not there.
 */
#include "plugin/editors/YEditorWindowsAfterLoad.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YArpEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/editors/YMultiParameterEditor.h"
#include "plugin/editors/YMultiParameterEditorOpener.h"

void ShowLoadedSettingsInEditorWindows(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
        if (YLFOEditor* editor = FindLFOEditor(adapter, i))
            editor->Actualise();
    // The arpeggiator's window takes two calls, and Update runs after Actualise, when the new
    // settings have been read.
    if (YArpEditor* editor = FindArpEditor(adapter))
    {
        editor->Actualise();
        editor->Update();
    }
    for (int32_t i = 0; i < adapter.GetMultiParameterCount(); ++i)
        if (YMultiParameterEditor* window = FindMultiParameterEditor(adapter, i))
            window->Actualise();
}
