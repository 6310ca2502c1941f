#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"

// The output side of a MIDI processor: notes become messages, and messages go
// wherever the subclass sends them (the plug-in core passes them to its host).
// Called on the audio thread.
class YMIDIOutBase
{
public:
    virtual ~YMIDIOutBase() = default;

    // Builds a note-on (0x90) or note-off (0x80) message for the channel with
    // the velocity (0..1) scaled to 0..127, and sends it.
    virtual void SendNote(int32_t offset, int32_t channel, int32_t note, double velocity, bool on);
    // Does nothing here.
    virtual void SendMessage(int32_t /*offset*/, const YMIDIMessage& /*message*/) {}
};
