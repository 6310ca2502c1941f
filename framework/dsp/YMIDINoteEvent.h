#pragma once

#include <cstdint>

// What a note-on, note-off or pressure message becomes on its way through a
// MIDI processor tree. The processors fill in the three counting fields; the
// record lives on the sender's stack.
struct YMIDINoteEvent
{
    enum class Kind : uint8_t
    {
        NoteOff = 0,
        NoteOn = 1,
        Pressure = 2,
    };

    int32_t offset = 0;    // sample offset in the current block
    double position = 0.0; // song position in quarter notes
    int8_t channel = 0;    // channel index 0..16
    int8_t note = 0;       // 0..127; -1 for channel pressure
    Kind kind = Kind::NoteOff;
    double velocity = 0.0;    // velocity or pressure, 0..1
    int32_t noteCount = 0;    // how often the note is held on its channel afterwards
    int32_t channelCount = 0; // how many notes the channel holds afterwards
    bool pedal = false;       // the sustain pedal was down when the event was counted
};
