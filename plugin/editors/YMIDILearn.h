#pragma once

#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

// MIDI learn of the MIDI settings window: while a learn switch is on, what
// the plug-in hears is written into the selected controller entry (channel
// and source), the selected note controller entry (channel and note) or the
// preset switch (channel and source). The audio thread only records what it
// heard in the plug-in's notification queue; the deliveries reach this
// object on the main thread, which writes the entries under the plug-in's
// editor and processing locks, since blocks read them while mapping MIDI.
// Learning stays on until switched off, so each message overwrites the
// pair again. The switches are bytes so that caption buttons can show them.
// Main thread only.
class YMIDILearn final : public YEventTarget
{
public:
    explicit YMIDILearn(YAudioEffectPluginToAudioPluginAdapter& adapter);

    uint8_t& ControllerLearn() noexcept { return controllerLearn_; }
    uint8_t& NoteLearn() noexcept { return noteLearn_; }
    uint8_t& PresetSwitchLearn() noexcept { return presetSwitchLearn_; }
    // The entries learning writes (-1 or beyond the list: none).
    void SelectController(int32_t index) noexcept { controller_ = index; }
    void SelectNote(int32_t index) noexcept { note_ = index; }
    int32_t GetSelectedController() const noexcept { return controller_; }
    int32_t GetSelectedNote() const noexcept { return note_; }

    // After an entry (controller or note) took what was heard.
    YEvent<YOnNotifyParams>& GetEntryLearnedEvent() noexcept { return entryLearned_; }
    // After the preset switch took what was heard.
    YEvent<YOnNotifyParams>& GetPresetSwitchLearnedEvent() noexcept { return presetSwitchLearned_; }

    // What a delivery of a heard controller (aftertouch, bend, note
    // velocity) or note does; public for the window's tests.
    void OnControllerHeard(const YOnItemParams<YMIDIReceived>& params);
    void OnNoteHeard(const YOnItemParams<YMIDIReceived>& params);

private:
    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    uint8_t controllerLearn_ = 0;
    uint8_t noteLearn_ = 0;
    uint8_t presetSwitchLearn_ = 0;
    int32_t controller_ = -1;
    int32_t note_ = -1;
    YEvent<YOnNotifyParams> entryLearned_;
    YEvent<YOnNotifyParams> presetSwitchLearned_;
};
