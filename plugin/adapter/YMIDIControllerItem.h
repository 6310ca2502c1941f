#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "plugin/core/YPluginParameterInfo.h"

class YAudioEffectPluginToAudioPluginAdapter;

// MIDI sources a controller mapping listens to: 0-127 the continuous
// controllers, then these.
namespace YMIDIControllerSource
{
constexpr int32_t ChannelAftertouch = 128;
constexpr int32_t PitchBend = 129;
constexpr int32_t AnyNote = 130; // the velocity of every note event
constexpr int32_t NoteOn = 131;  // the velocity of note-ons
} // namespace YMIDIControllerSource

// A mapping that moves one plug-in parameter with a MIDI controller. Its
// settings are parameter records like the effect's, so that the MIDI
// settings window and the settings store treat them alike. The adapter owns
// its items. Settings change on the main thread; the audio thread reads them
// while it maps MIDI.
class YMIDIControllerItem
{
public:
    YMIDIControllerItem();
    YMIDIControllerItem(const YMIDIControllerItem&) = delete;
    YMIDIControllerItem& operator=(const YMIDIControllerItem&) = delete;

    bool IsEnabled() const noexcept { return enabled.GetBoolValue() != 0; }
    // Whether a message of the source on channel c (1-16) reaches the mapping.
    bool Listens(int32_t c, int32_t source) const noexcept;
    // The target value for a bipolar control position (-1..1).
    double Map(double x) const noexcept;

    YPluginParameterInfo enabled;  // "Enabled", off
    YString targetName;            // "ParameterName"
    YPluginParameterInfo value;    // "Value" 0..1, default 0: the low end or centre of the target range
    YPluginParameterInfo maxValue; // "MaxValue" 0..1, default 1: the high end of an interval
    YPluginParameterInfo range;    // "Range" 0..1, default 1: the width of the movement
    YPluginParameterInfo invert;   // "Invert", off
    int32_t targetIndex = 0;       // the target's global parameter index, found from its name
    int32_t rangeMode = 4;         // "FullRange": a YRangeMode, "Interval" by default
    int32_t channel = 0;           // "Channel": 1-16, 0 for any
    int32_t controller = 1;        // "Controller": the source
    YAudioEffectPluginToAudioPluginAdapter* owner = nullptr; // not owned
};

// A mapping that moves one plug-in parameter with MIDI notes.
class YMIDINoteControllerItem
{
public:
    // The modes, in index order (kNoteControllerModeNames).
    enum Mode : int32_t
    {
        Linear = 0,
        Logarithmic = 1,
        OnOff = 2,
        OnOffAllOctaves = 3,
        Switch = 4,
        SwitchAllOctaves = 5,
    };

    YMIDINoteControllerItem();
    YMIDINoteControllerItem(const YMIDINoteControllerItem&) = delete;
    YMIDINoteControllerItem& operator=(const YMIDINoteControllerItem&) = delete;

    bool IsEnabled() const noexcept { return enabled.GetBoolValue() != 0; }
    bool ListensOn(int32_t c) const noexcept { return channel == 0 || channel == c; }
    double OffValue() const noexcept { return value.GetFloatValue(); }
    double OnValue() const noexcept { return maxValue.GetFloatValue(); }

    YPluginParameterInfo enabled;  // "Enabled", off
    YPluginParameterInfo value;    // "Value" 0..1, default 0: the target value at the low end
    YPluginParameterInfo maxValue; // "MaxValue" 0..1, default 1: the target value at the high end
    YString targetName;            // "ParameterName"
    YAudioEffectPluginToAudioPluginAdapter* owner = nullptr; // not owned
    int32_t targetIndex = 0;
    int32_t mode = Logarithmic;
    int32_t channel = 0; // "Channel": 1-16, 0 for any
    int32_t note = 48;   // "Note": the reference note
};
