#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIState.h"

// The plug-in's transport record from what a host tells about its transport
// before a block, the same for every format; each format fills an Input from
// its own record. Audio thread.
namespace YHostTransport
{
struct Input
{
    double samplePosition = -1.0; // on the host's timeline; -1 unknown
    bool tempoValid = false;
    double tempo = 120.0;
    bool positionValid = false;
    double position = 0.0; // quarter notes
    bool signatureValid = false;
    int32_t numerator = 4;
    int32_t denominator = 4;
    bool barStartValid = false;
    double barStart = 0.0; // quarter notes
    bool loopActive = false;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    bool playing = false;
};

// What the transport keeps from block to block.
struct Memory
{
    double lastSongPosition = 0.0;
    double runningQuarterNotes = 0.0; // the song position while the host gives none
};

// Fills the record for a block of frames at the host rate: tempo 120,
// signature 4/4 and the running position where the host says nothing; the
// bar start rounded to the signature's beat, or the start of the bar of
// whole quarter notes; the loop only when it is not empty; a jump of more
// than two quarter notes while playing. keepLastWhileStopped leaves the last
// position at where playing stopped. Sets the two transport-available flags.
void Fill(const Input& input, int32_t frames, double sampleRate, bool keepLastWhileStopped, Memory& memory,
          YMIDIState& record) noexcept;
} // namespace YHostTransport
