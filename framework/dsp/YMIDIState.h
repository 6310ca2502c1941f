#pragma once

#include <cstdint>

// The host's transport state for the current block: plain data. The format
// adapters fill it before every block and the plug-in core sets the sample
// rate when processing is set up; both happen on the audio thread, or on the
// main thread while no block runs.
class YMIDIState
{
public:
    double tempo = 120.0;         // quarter notes per minute
    double position = 0.0;        // song position at the block start, quarter notes
    double barStart = 0.0;        // a bar start near the position, quarter notes
    double timelineSample = -1.0; // host timeline position in samples; -1 when unknown
    int32_t numerator = 4;        // time signature
    int32_t denominator = 4;
    bool playing = false;          // transport running
    bool positionJumped = false;   // the host adapter saw the position jump
    bool transportChanged = false; // the host reported a transport change
    bool hostInfoA = false;        // the two host-info flags; adapters set both every block
    bool hostInfoB = true;
    double sampleRate = 44100.0; // internal processing rate
    double cycleStart = -1.0;    // loop range in quarter notes; -1 without a loop
    double cycleEnd = -1.0;
};
