#pragma once

#include <cstdint>

// Pulls a measured pitch (a note number, 60 = the reference C) towards the
// nearest allowed note, with a gradual onset after each note change and a
// smoothed correction. The pitch followers run it once per block on the audio
// thread; it allocates nothing. Owners set the speeds and the rate, then call
// UpdatePitchQuantizerSpeeds.
class YPitchQuantizer
{
public:
    YPitchQuantizer() noexcept { Init(); }

    // The defaults: speeds 0.5, rate 0, no note, every pitch class allowed.
    void Init() noexcept;
    // The allowed note nearest to x, stepping alternately away from nint(x)
    // (first towards x); −1 below note 0 or when no note is allowed.
    int32_t FindAllowedNote(double x) const noexcept;
    // One block of count samples with the measured pitch x; the result is in output.
    void Process(int32_t count, double x) noexcept;

    double speedA = 0.5; // 0..1: how fast the correction engages after a note change
    double speedB = 0.5; // 0..1: how fast the measured deviation is followed
    double rate = 0.0;   // samples per second
    int32_t currentNote = -1;
    double input = -1.0;
    double output = -1.0;
    double glide = 0.0; // 0..1: the share of the correction applied
    double glideIncrement = 1.0;
    double deviation = 0.0; // the smoothed distance of the pitch from the note
    double timeConstant = 0.0;
    bool noteMask[12] = {}; // allowed pitch classes, C (0) to B (11)
};

// glide increment := 1/((1 − A)⁴·rate + 1); time constant := (1 − B)⁴·rate.
void UpdatePitchQuantizerSpeeds(YPitchQuantizer& quantizer) noexcept;
