/*
 * Plays each libFuzzer input as MIDI messages into the processor tree.
 */
#include "fuzz/framework/dsp/MIDIEventFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMIDIEvents(data, size);
    return 0;
}
