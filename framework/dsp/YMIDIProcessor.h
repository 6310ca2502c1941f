#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"
#include "framework/dsp/YMIDIOutBase.h"
#include "framework/dsp/YMIDIProcessorBase.h"
#include "framework/dsp/YMIDIState.h"

// The root of a MIDI processor tree: decodes the short messages a host
// delivers into the receiver's typed operations, time-stamped from the
// transport state it carries, and has an output side for generated MIDI.
// Audio thread; nothing allocates.
class YMIDIProcessor : public YMIDIProcessorBase, public YMIDIOutBase, public YMIDIState
{
public:
    YMIDIProcessor();

    // Decodes one message at a sample offset of the current block. Data bytes
    // are read as 7-bit values. True when the message was taken (a program
    // change and system messages are not).
    bool ProcessMIDIEvent(int32_t offset, const YMIDIMessage& message);

    // A data byte of 0 gives 0, any other v gives (v - 1) / 127.
    static double VelocityFromByte(uint8_t byte) noexcept;

private:
    // The song position of a sample offset, in quarter notes.
    double PositionOfOffset(int32_t offset) const noexcept;
    bool DecodeMessage(int32_t offset, const YMIDIMessage& message);
};
