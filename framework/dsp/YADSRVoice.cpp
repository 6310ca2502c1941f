/*
 * Plays single notes along the envelope: starting a voice places it and copies the stage times and
 * computer, releasing only schedules, and advancing returns levels and carries out the scheduled
 * release. A voice's position is in samples on the envelope's time axis and stands still during
 * the sustain. Tremolo increment, depth and switches are read from the ADSR at each step, so
 * changes to them reach sounding notes, unlike changes to the stages.
 */
#include <algorithm>
#include <cmath>

#include "framework/core/YRandomState.h"
#include "framework/dsp/YADSR.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YSignalGenerator.h"

namespace
{
// Positions at or below this mean a voice that never started.
constexpr double kNeverStarted = -1e20;
// Twenty halvings narrow the attack to about a millionth of its length: 48000 samples come down to
// less than 0.05.
constexpr int32_t kBisectionSteps = 20;
constexpr int32_t kTableSize = YSignalGeneratorSettings::kTableSize;

// Seeks on each call because positions can jump, as in the bisection below or at the start of a
// release.
double ValueAt(YEnvelopeComputer& computer, double position) noexcept
{
    computer.Seek(position);
    return computer.GetValue(position);
}
} // namespace

// Interpolates linearly between neighbouring table entries. The phase may grow past 1, since the
// mask drops whole cycles: 1.25 reads the same place as 0.25. That needs kTableSize to be a power
// of two, and a readable entry at index kTableSize for the last interval.
double YADSR::TremoloAt(double phase) const noexcept
{
    const YSignalGenerator* const shape = tremoloShape_.Get();
    if (!shape)
        return 0.0; // a shape never made reads silence
    const float* table = shape->GetTable();
    const double scaled = double(kTableSize) * phase;
    const double whole = std::trunc(scaled);
    const int32_t index = int32_t(int64_t(whole) & (kTableSize - 1));
    const float fraction = float(scaled - whole);
    return (1.0f - fraction) * table[index] + fraction * table[index + 1];
}

// Finds where in the attack the envelope has the given level, so a restarted note can climb on
// from there. It searches the ADSR's computer, not the voice's, because the voice is about to take
// over that envelope.
double YADSR::AttackPositionOf(double level) noexcept
{
    // A straight attack is solved directly: from 0 to 480 samples, level 0.25 gives 120.
    if (!CustomShape && std::fabs(AttackShape) < kEpsilon)
        return level * (attackEnd_ - delayEnd_) + delayEnd_;
    double low = delayEnd_;
    double high = attackEnd_;
    for (int32_t step = 0; step < kBisectionSteps; ++step)
    {
        const double middle = (low + high) / 2.0;
        if (ValueAt(computer_, middle) < level)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2.0;
}

int32_t YADSR::StartVoice(Voice& voice, int32_t offset)
{
    // An offset of 64 starts at -64, and AdvanceVoice returns silence until the position reaches
    // 0.
    const double start = -double(offset);
    double position = start;
    // These tests compare the position with the voice's old stage times, so they must run before
    // the new ones are copied in. A delay of a sample or more makes the note start afresh.
    if (delayEnd_ >= 1.0 || voice.finished)
        position = start;
    else if (voice.releaseEnd <= voice.position || voice.position <= kNeverStarted)
        voice.finished = true;
    else if (voice.position < voice.holdEnd)
        position = std::max(voice.position, start); // the attack goes on
    else if (voice.position < voice.releaseEnd)
        position = AttackPositionOf(std::clamp(voice.level, 0.0, 1.0)); // from the level it has

    voice.delayEnd = delayEnd_;
    voice.attackEnd = attackEnd_;
    voice.holdEnd = holdEnd_;
    voice.decayEnd = decayEnd_;
    voice.sustainPoint = sustainPoint_;
    voice.releaseEnd = releaseEnd_;
    voice.fadeStep = fadeStep_;
    voice.releaseStep = releaseStep_;
    // The number belongs to one ADSR's computer, so skipping the copy is right only while the
    // voice stays with the same ADSR.
    if (voice.computerGeneration != computerGeneration_)
    {
        voice.computer.CopyFrom(computer_);
        voice.computerGeneration = computerGeneration_;
    }

    voice.inRelease = false;
    voice.releasePending = false;
    voice.finished = false;
    voice.releaseStart = 1e50;
    voice.releaseScale = 1.0;
    voice.position = position;
    if (TremoloRandomPhase)
        voice.tremoloPhase = g_RandomState32.NextFraction();
    else
        voice.tremoloPhase = voice.decayEnd < 1e-5 ? 0.5 : 0.0;
    // A step above 0.5 would finish the fade within two samples, so the tremolo starts at full
    // strength instead.
    const int32_t noFade = voice.fadeStep > 0.5 ? 1 : 0;
    voice.tremoloFade = noFade;
    return noFade;
}

void YADSR::ReleaseVoice(Voice& voice, bool immediate, double time) noexcept
{
    if (voice.inRelease || voice.releasePending || voice.finished)
        return;
    if (voice.position >= voice.releaseEnd || voice.position <= kNeverStarted)
    {
        voice.finished = true;
        return;
    }
    voice.releasePending = true;
    // A release that waits gets the rest of the decay added: time 32 at position 1000 with the
    // decay ending at 4800 gives 3832.
    voice.releaseStart = immediate && ImmediateRelease ? time : time + std::max(0.0, voice.decayEnd - voice.position);
}

double YADSR::AdvanceVoice(Voice& voice, int32_t count) noexcept
{
    const double n = count;
    if (voice.position < 0.0)
    {
        voice.position += n;
        voice.level = 0.0;
        return 0.0;
    }
    // Read before the position moves, so the result belongs to the start of the step.
    double b = ValueAt(voice.computer, voice.position);
    if (voice.inRelease)
    {
        // The position runs on without a limit and finished is not set here; the release is over
        // once the position reaches releaseEnd.
        voice.position += n;
        if (!tremoloActive_ || !TremoloInReleaseStage)
            return voice.level = b * voice.releaseScale;
        const double shape = TremoloAt(voice.tremoloPhase);
        const double fade = voice.tremoloFade;
        voice.tremoloPhase += tremoloIncrement_ * n;
        voice.tremoloFade = std::max(0.0, fade - n * voice.releaseStep);
        return voice.level = std::max(0.0, b * voice.releaseScale - shape * tremoloDepth_ * fade);
    }

    bool tremolo = tremoloActive_;
    if (voice.position < voice.decayEnd)
    {
        // Stopping at the sustain point keeps a large step from running into the release part.
        // From decayEnd on, the position no longer moves and the level holds.
        voice.position = std::min(voice.position + n, voice.sustainPoint);
        tremolo = tremoloActive_ && TremoloInDecayStage && voice.position >= voice.holdEnd;
    }
    double taken = 0.0;
    if (tremolo)
    {
        taken = TremoloAt(voice.tremoloPhase) * tremoloDepth_ * voice.tremoloFade;
        voice.tremoloPhase += tremoloIncrement_ * n;
        voice.tremoloFade = std::min(1.0, voice.tremoloFade + n * voice.fadeStep);
        b -= taken;
    }
    if (voice.releasePending)
    {
        voice.releaseStart -= n;
        // With time 100 and steps of 64 the count goes to 36, then to -28, where the release
        // begins.
        if (voice.releaseStart < 0.0)
        {
            voice.inRelease = true;
            voice.position = voice.sustainPoint;
            const double start = ValueAt(voice.computer, voice.sustainPoint);
            // If the tremolo goes on in the release it will be subtracted again there, so the part
            // just taken is added back before joining.
            const double from = tremoloActive_ && TremoloInReleaseStage ? b + taken : b;
            // Leaving at 0.2 where the release curve starts at 0.5 gives a scale of 0.4, so there
            // is no jump. A start near zero would make the quotient explode, hence 1.
            voice.releaseScale = start > 1e-5 ? from / start : 1.0;
        }
    }
    return voice.level = tremolo && b <= 0.0 ? 0.0 : b;
}
