#pragma once

#include "gui/lists/YMIDIControllerListBox.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

// One of the adapter's controller tables as the MIDI settings window's lists
// show it: the MIDI controllers or the MIDI note controllers. The switch is
// the record's "Enabled", which the audio thread reads while it maps MIDI:
// it is read and written through the record's atomic accessors, and nothing
// else of the controller is touched. GUI thread.
template <class Item, int32_t (YAudioEffectPluginToAudioPluginAdapter::*Count)() const noexcept,
          Item& (YAudioEffectPluginToAudioPluginAdapter::*Get)(int32_t) const>
class YMIDIControllerTableOf final : public YMIDIControllerTable
{
public:
    explicit YMIDIControllerTableOf(YAudioEffectPluginToAudioPluginAdapter& adapter) noexcept : adapter_(adapter) {}

    int32_t GetControllerCount() const override { return (adapter_.*Count)(); }
    uint8_t IsControllerEnabled(int32_t index) const override { return (adapter_.*Get)(index).IsEnabled() ? 1 : 0; }
    void SetControllerEnabled(int32_t index, bool enabled) override
    {
        (adapter_.*Get)(index).enabled.SetBoolValue(enabled ? 1 : 0);
    }
    YString GetControllerParameterName(int32_t index) const override { return (adapter_.*Get)(index).targetName; }

private:
    YAudioEffectPluginToAudioPluginAdapter& adapter_;
};

using YMIDIControllerTableOfAdapter =
    YMIDIControllerTableOf<YMIDIControllerItem, &YAudioEffectPluginToAudioPluginAdapter::GetControllerItemCount,
                           &YAudioEffectPluginToAudioPluginAdapter::GetControllerItem>;
using YMIDINoteControllerTableOfAdapter =
    YMIDIControllerTableOf<YMIDINoteControllerItem, &YAudioEffectPluginToAudioPluginAdapter::GetNoteControllerItemCount,
                           &YAudioEffectPluginToAudioPluginAdapter::GetNoteControllerItem>;
