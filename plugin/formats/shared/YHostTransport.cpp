/*
 * Turns a host's transport input for one block into the plug-in's record, with fallbacks for a
 * missing or non-finite tempo, position or bar start. Tempo is settled before the position, whose
 * fallback advances by it, and position and signature before the bar start. The memory and the
 * record's previous playing flag carry over, so the same two objects must come back each block.
 */
#include "plugin/formats/shared/YHostTransport.h"

#include <cmath>

namespace YHostTransport
{
void Fill(const Input& input, int32_t frames, double sampleRate, bool keepLastWhileStopped, Memory& memory,
          YMIDIState& record) noexcept
{
    record.hostInfoA = true;
    record.hostInfoB = true;
    record.positionJumped = false;
    const bool wasPlaying = record.playing;
    record.timelineSample = input.samplePosition;
    record.tempo = input.tempoValid && std::isfinite(input.tempo) ? input.tempo : 120.0;

    if (input.positionValid && std::isfinite(input.position))
        record.position = input.position;
    else
    {
        // The block gets the position at its start; the advance serves the next one. 480 frames at
        // 48000 Hz and tempo 120 add 0.02.
        record.position = memory.runningQuarterNotes;
        if (sampleRate > 0.0)
            memory.runningQuarterNotes += double(frames) * record.tempo / (sampleRate * 60.0);
    }

    const bool signatureValid = input.signatureValid && input.numerator > 0 && input.denominator > 0;
    record.numerator = signatureValid ? input.numerator : 4;
    record.denominator = signatureValid ? input.denominator : 4;

    if (input.barStartValid && std::isfinite(input.barStart))
    {
        // With denominator 8, q is 2: a bar start of 3.6 becomes floor(7.7) / 2 = 3.5.
        const int32_t q = record.denominator >= 4 ? record.denominator / 4 : 1;
        record.barStart = std::floor(input.barStart * q + 0.5) / q;
    }
    else
    {
        // Whole quarter notes, within the range of a 64-bit count.
        const double s =
            std::isfinite(record.position) && std::fabs(record.position) < 9e15 ? std::trunc(record.position) : 0.0;
        // In 4/4, position 10.7 gives s = 10 and bar start 8.
        record.barStart = s - std::fmod(s, double(record.numerator));
    }

    if (input.loopActive && input.loopStart < input.loopEnd - 1e-20)
    {
        record.cycleStart = input.loopStart;
        record.cycleEnd = input.loopEnd;
    }
    else
    {
        record.cycleStart = -1.0;
        record.cycleEnd = -1.0;
    }

    record.playing = input.playing;
    if (input.playing)
        record.positionJumped = std::fabs(memory.lastSongPosition - record.position) > 2.0;
    if (input.playing || !keepLastWhileStopped)
        memory.lastSongPosition = record.position;
    record.transportChanged = record.playing != wasPlaying;
}
} // namespace YHostTransport
