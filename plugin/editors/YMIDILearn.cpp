/*
 * Writes heard MIDI into the selected entries while a learn switch is on. The constructor
 * subscribes to the adapter's two received events; each handler first decides whether there is
 * anything to write, writes inside a settings change, and raises the learned events after that
 * change has ended.
 */
#include "plugin/editors/YMIDILearn.h"

#include "plugin/core/YSettingsAccess.h"

YMIDILearn::YMIDILearn(YAudioEffectPluginToAudioPluginAdapter& adapter) : adapter_(adapter)
{
    adapter_.GetControllerReceivedEvent().AddHandler(this, &YMIDILearn::OnControllerHeard);
    adapter_.GetNoteReceivedEvent().AddHandler(this, &YMIDILearn::OnNoteHeard);
}

void YMIDILearn::OnControllerHeard(const YOnItemParams<YMIDIReceived>& params)
{
    const YMIDIReceived heard = params.item;
    // The index is checked against the list's present length on each message; the initial
    // selection of -1 fails here too.
    const bool entry = controllerLearn_ && controller_ >= 0 && controller_ < adapter_.GetControllerItemCount();
    const bool presetSwitch = presetSwitchLearn_ && adapter_.IsMIDIFeaturesEnabled();
    if (!entry && !presetSwitch)
        return;
    {
        YSettingsChange change(&adapter_);
        if (entry)
        {
            YMIDIControllerItem& item = adapter_.GetControllerItem(controller_);
            item.channel = heard.channel;
            item.controller = heard.source;
        }
        if (presetSwitch)
        {
            YAudioEffectPluginToAudioPluginAdapter::PresetController& trigger = adapter_.GetPresetController();
            trigger.channel = heard.channel;
            trigger.controller = heard.source;
        }
    }
    // The change's scope is closed by now, so the handlers run without its locks and can read the
    // new pair.
    if (entry)
        entryLearned_.CallHandlers(YOnNotifyParams{});
    if (presetSwitch)
        presetSwitchLearned_.CallHandlers(YOnNotifyParams{});
}

void YMIDILearn::OnNoteHeard(const YOnItemParams<YMIDIReceived>& params)
{
    if (!noteLearn_ || note_ < 0 || note_ >= adapter_.GetNoteControllerItemCount())
        return;
    {
        YSettingsChange change(&adapter_);
        YMIDINoteControllerItem& item = adapter_.GetNoteControllerItem(note_);
        item.channel = params.item.channel;
        item.note = params.item.source;
    }
    entryLearned_.CallHandlers(YOnNotifyParams{});
}
