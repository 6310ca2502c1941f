#pragma once

#include "gui/lists/YMIDIControllerListBox.h"

class YAudioEffectPluginToAudioPluginAdapter;

// The adapter's MIDI controller table and MIDI note controller table as the
// MIDI settings window's lists show them. The switch is the controller
// record's "Enabled", which the audio thread reads while it maps MIDI: it is
// read and written through the record's atomic accessors, nothing else of
// the controller is touched. GUI thread.
class YMIDIControllerTableOfAdapter final : public YMIDIControllerTable
{
public:
    explicit YMIDIControllerTableOfAdapter(YAudioEffectPluginToAudioPluginAdapter& adapter) noexcept : adapter_(adapter)
    {
    }

    int32_t GetControllerCount() const override;
    uint8_t IsControllerEnabled(int32_t index) const override;
    void SetControllerEnabled(int32_t index, bool enabled) override;
    YString GetControllerParameterName(int32_t index) const override;

private:
    YAudioEffectPluginToAudioPluginAdapter& adapter_;
};

class YMIDINoteControllerTableOfAdapter final : public YMIDIControllerTable
{
public:
    explicit YMIDINoteControllerTableOfAdapter(YAudioEffectPluginToAudioPluginAdapter& adapter) noexcept
        : adapter_(adapter)
    {
    }

    int32_t GetControllerCount() const override;
    uint8_t IsControllerEnabled(int32_t index) const override;
    void SetControllerEnabled(int32_t index, bool enabled) override;
    YString GetControllerParameterName(int32_t index) const override;

private:
    YAudioEffectPluginToAudioPluginAdapter& adapter_;
};
