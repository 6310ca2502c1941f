#pragma once

#include <cstdint>

// One short MIDI message as hosts deliver and receive it: the status byte, two
// data bytes and a fourth byte that travels along unchanged (1 in messages
// the plug-in generates).
struct YMIDIMessage
{
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint8_t extra = 0;
};
