#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIMessage.h"

// A MIDI message or a parameter change that a host delivered with a sample
// offset inside the coming block, kept until the block reaches that offset.
// A block may hold a thousand of them in its list: the message and the
// parameter index share their bytes, and the record is packed to four bytes
// (20 bytes, not 24).
#pragma pack(push, 4)
struct YPendingEvent
{
    enum class Kind : uint8_t
    {
        Parameter = 0,
        MIDI = 1,
    };

    YPendingEvent() noexcept : parameterIndex(0) {}

    int32_t offset = 0; // samples from the start of the current block (or piece)
    union
    {
        YMIDIMessage message;   // MIDI: the bytes as the host passed them
        int32_t parameterIndex; // parameter: the global parameter index
    };
    double value = 0.0; // parameter: the normalised value; MIDI: 0
    Kind kind = Kind::Parameter;
};
#pragma pack(pop)
static_assert(sizeof(YPendingEvent) == 20);
