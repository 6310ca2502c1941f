#pragma once

#include <cstdint>

// The modulator's enumerations; their XML names are in
// framework/core/YAdapterEnumNames.h, in value order.

// The source of a modulator's value.
enum class YLFOMode : int32_t
{
    Normal = 0,       // the LFO shape
    Envelope = 1,     // the audio level follower
    MIDIEnvelope = 2, // the ADSR, triggered by MIDI or by the audio level
    Random = 3,
    Pitch = 4,
};

enum class YLFOFollowerMode : int32_t
{
    Linear = 0,
    Squared = 1,
    Logarithmic = 2,
    Direct = 3,
};

// What triggers the ADSR envelope.
enum class YLFOEnvelopeMode : int32_t
{
    MIDI = 0,
    Audio = 1,
};

enum class YLFOEnvelopeAction : int32_t
{
    StartSingle = 0,
    Start = 1,
    StartForced = 2,
    StopSingle = 3,
    Stop = 4,
    Ignore = 5,
};

enum class YLFORandomMode : int32_t
{
    Smooth = 0,
    Steps = 1,
};
