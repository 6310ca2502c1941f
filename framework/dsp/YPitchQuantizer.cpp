/*
 * Process picks the allowed note for the measured pitch, smooths the distance to it and subtracts
 * a growing share of that distance. A note change restarts both the share and the smoothing;
 * without an allowed note the pitch passes through unchanged.
 */
#include "framework/dsp/YPitchQuantizer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/dsp/YDspMath.h"

namespace
{
int32_t PitchClassOf(int64_t note) noexcept
{
    // The remainder of a negative note is negative in C++, so 12 is added: −1 becomes 11.
    return int32_t(((note % 12) + 12) % 12);
}
} // namespace

void YPitchQuantizer::Init() noexcept
{
    speedA = 0.5;
    speedB = 0.5;
    rate = 0.0;
    currentNote = -1;
    input = -1.0;
    output = -1.0;
    glide = 0.0;
    deviation = 0.0;
    std::fill(std::begin(noteMask), std::end(noteMask), true);
    UpdatePitchQuantizerSpeeds(*this);
}

void UpdatePitchQuantizerSpeeds(YPitchQuantizer& quantizer) noexcept
{
    const double a = 1.0 - quantizer.speedA;
    const double b = 1.0 - quantizer.speedB;
    // Speed 0.5 at 48000 Hz gives 1/3001 per sample, so full correction takes 3001 samples.
    quantizer.glideIncrement = 1.0 / (a * a * a * a * quantizer.rate + 1.0);
    quantizer.timeConstant = b * b * b * b * quantizer.rate;
}

int32_t YPitchQuantizer::FindAllowedNote(double x) const noexcept
{
    // Far beyond any note (or not a number) there is nothing to quantise to.
    if (!(x < 1e9))
        return -1;
    const double nearest = RoundHalfUp(x);
    if (nearest < 0.0)
        return -1;
    const int64_t n = int64_t(nearest);
    if (noteMask[PitchClassOf(n)])
        return int32_t(n);
    int64_t direction = x > nearest ? 1 : -1;
    int64_t note = n;
    for (int64_t i = 1; i <= 11; ++i)
    {
        // Growing steps of alternating sign visit both sides in turn: from x = 60.3 they try 61,
        // 59, 62, 58. Eleven steps cover the other pitch classes.
        note += i * direction;
        if (noteMask[PitchClassOf(note)])
            return int32_t(note);
        direction = -direction;
    }
    return -1;
}

void YPitchQuantizer::Process(int32_t count, double x) noexcept
{
    input = x;
    const int32_t note = FindAllowedNote(x);
    if (note < 0)
    {
        output = x;
        currentNote = -1;
        return;
    }
    if (note != currentNote)
    {
        glide = 0.0;
        deviation = 0.0;
    }
    currentNote = note;
    double e = 1.0; // an empty block lets no time pass
    // A negligible time constant follows the pitch at once and avoids dividing by zero.
    if (count > 0)
        e = std::fabs(timeConstant / count) < kEpsilon ? 0.0 : std::exp(-count / timeConstant);
    deviation = e * deviation + (1.0 - e) * (x - note);
    // Uses the share before it advances, so the first block after a note change is uncorrected.
    output = x - glide * deviation;
    glide = std::min(1.0, glide + count * glideIncrement);
}
