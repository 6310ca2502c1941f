#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"

// A MIDI message or a parameter change that a host delivered with a sample
// offset inside the coming block, kept until the block reaches that offset.
struct YPendingEvent
{
    enum class Kind : uint8_t
    {
        Parameter = 0,
        MIDI = 1,
    };

    Kind kind = Kind::Parameter;
    int32_t offset = 0;         // samples from the start of the current block (or piece)
    YMIDIMessage message;       // MIDI: the bytes as the host passed them
    int32_t parameterIndex = 0; // parameter: the global parameter index
    double value = 0.0;         // parameter: the normalised value; MIDI: 0
};
