/*
 * Turns the keys held on channel 0 into a stepped note pattern. ProcessNote records velocities and
 * asks for a restart; Process then walks the steps that fall inside the block, reads one column of
 * the five matrices for each, and sends notes through PlayNote and SendEvent. Positions are in
 * beats, and nextStep_, stepIndex_ and the counters carry the pattern from block to block. The
 * Randomize methods rewrite the matrices that Process reads.
 */
#include "plugin/modulation/YArp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/YRandomState.h"
#include "framework/dsp/YMIDINoteEvent.h"

namespace
{
// floor, plus 1 when the fraction is 0.5 or more.
double RoundUpHalves(double x) noexcept
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    const double whole = std::floor(x);
    return x - whole >= 0.5 ? whole + 1.0 : whole;
}

uint32_t DrawHigh() noexcept
{
    return g_RandomState32.Next() >> 16;
}

// The first set row of a column, or rows when none is.
int32_t FirstRow(const uint8_t* matrix, int32_t rows, int32_t step) noexcept
{
    // The lowest row number wins if a column has several set. An empty column yields rows, one
    // past the last, and callers compute with that value as well.
    for (int32_t r = 0; r < rows; ++r)
        if (matrix[r * YArp::kSteps + step])
            return r;
    return rows;
}
} // namespace

YArp::YArp(YMIDIProcessor* processor) : processor_(processor)
{
    SetName("Arpeggiator");
    enabled.SetupBool("Enabled", "Enabled", "", false, 0);
    steps.SetupInt("Steps", "Steps", "", 1, kSteps, 8, "", nullptr);
    rate.SetupInt("Rate", "Rate", "", 0, 9, 4, "", nullptr);
    octaves.SetupInt("Octaves", "Octaves", "", 1, 5, 1, "", nullptr);
    noteLength.SetupFloat("NoteLength", "NoteLength", "", "", &ParameterTextPercent<YPluginParameterInfo>, 0.0, 1.0,
                          1.0);
    shuffle.SetupFloat("Shuffle", "Shuffle", "", "", &ParameterTextPercent<YPluginParameterInfo>, 0.0, 2.0, 0.0);
    sequenceLength.SetupInt("SequenceLength", "SequenceLength", "", 1, kSteps, kSteps, "", nullptr);
    SetDefaultMatrices(true, true, true, true, true);
    ResetRunningState();
}

double YArp::StepsPerBeat(int32_t rateIndex) noexcept
{
    // Even indexes double the rate and odd ones are one and a half times the index below: 4 gives
    // 4 steps per beat, 5 gives 6, 9 gives 24.
    rateIndex = std::clamp(rateIndex, 0, 9);
    const double power = std::ldexp(1.0, rateIndex / 2);
    return rateIndex % 2 ? power * 1.5 : power;
}

void YArp::SetDefaultMatrices(bool note, bool octave, bool velocity, bool length, bool probability) noexcept
{
    auto fillRow = [](uint8_t* matrix, size_t size, int32_t row)
    {
        std::fill(matrix, matrix + size, uint8_t(0));
        for (int32_t s = 0; s < kSteps; ++s)
            matrix[row * kSteps + s] = 1;
    };
    // Row 18 plays the held notes upwards. Row 2 of the octaves means no shift, and row 0 of the
    // other matrices means full velocity, full length and the highest chance.
    if (note)
        fillRow(noteMatrix.data(), noteMatrix.size(), 18);
    if (octave)
        fillRow(octaveMatrix.data(), octaveMatrix.size(), 2);
    if (velocity)
        fillRow(velocityMatrix.data(), velocityMatrix.size(), 0);
    if (length)
        fillRow(lengthMatrix.data(), lengthMatrix.size(), 0);
    if (probability)
        fillRow(probabilityMatrix.data(), probabilityMatrix.size(), 0);
}

void YArp::ResetRunningState()
{
    // Far enough from a song start at 0 that the first playing block there differs by more than a
    // beat and is resynchronised in Process.
    position_ = -10.0;
    nextStep_ = -10.0;
    velocities_.fill(1.0);
    restart_ = false;
    stepIndex_ = 0;
    counters_.fill(0);
}

void YArp::ProcessNote(YMIDINoteEvent& event)
{
    // A negative note would become a huge index into velocities_.
    if (event.note < 0)
        return;
    if (event.kind == YMIDINoteEvent::Kind::NoteOn)
    {
        velocities_[size_t(event.note)] = event.velocity;
        restart_ = true;
    }
}

void YArp::SendEvent(int32_t offset, double position, int32_t note, double velocity, bool on)
{
    if (!processor_)
        return;
    YMIDINoteEvent event;
    event.offset = offset;
    event.position = position;
    event.channel = 0;
    event.note = int8_t(note);
    event.kind = on ? YMIDINoteEvent::Kind::NoteOn : YMIDINoteEvent::Kind::NoteOff;
    event.velocity = velocity;
    // A generated note goes three ways: to the processor's children, to its own performing code
    // and out through SendNote.
    processor_->ForwardEventToChildren(event);
    processor_->ProcessNotePerformCore(event, true);
    processor_->SendNote(offset, 0, note, velocity, on);
}

void YArp::PlayNote(int32_t offset, double x, double xOff, int32_t duration, int32_t note, double velocity,
                    int32_t threshold)
{
    // Transposing can leave the MIDI range; such notes are dropped before a random number is drawn
    // for them.
    if (note < 0 || note > 127)
        return;
    // The draw is 0 to 4, so a threshold t lets about t + 1 in 5 notes through, and 4 or more lets
    // them all through. A column with no probability row has threshold 0 and plays about one time
    // in five.
    if (int32_t(DrawHigh() % 5u) > threshold)
        return;
    SendEvent(offset, x, note, velocity, true);
    // Sent together with the note-on, so its offset can lie beyond the current block. Process
    // therefore keeps no record of sounding notes.
    SendEvent(offset + duration, xOff, note, velocity, false);
}

void YArp::Process(int32_t n, const YMIDIState& transport)
{
    if (!IsOn() || n <= 0)
        return;
    const double s = StepsPerBeat(rate.GetEffectiveInt());
    // Zero, negative, infinite and NaN tempos fall back to 120, which keeps the division below
    // valid.
    const double tempo = transport.tempo > 0.0 && std::isfinite(transport.tempo) ? transport.tempo : 120.0;
    // Samples per beat: 48000 Hz at 120 gives 24000.
    const double b = sampleRate_ * 60.0 / tempo;
    const int32_t octaveCount = std::clamp(octaves.GetEffectiveInt(), 1, 5);
    const int32_t sequence = std::clamp(sequenceLength.GetEffectiveInt(), 1, kSteps);
    const double length = noteLength.GetEffectiveFloat();
    const double shuffleValue = shuffle.GetEffectiveFloat();
    const int32_t stepCount = std::clamp(steps.GetEffectiveInt(), 1, kSteps);

    double a = 0.0;
    // The delay of odd steps as a fraction of a step. Shuffle 1 gives 1/3, a triplet feel, and 2
    // gives 1/2; the two slopes meet at 1.
    if (std::fabs(shuffleValue) >= 1e-20)
        a = shuffleValue <= 1.0 ? shuffleValue / 3.0 : 1.0 / 3.0 + (shuffleValue - 1.0) / 6.0;

    double blockStart;
    if (transport.playing)
    {
        const double p = transport.position;
        blockStart = p;
        // position_ is where this block was expected to start. A gap of a beat or more is taken as
        // a jump, and the next step becomes the first at or after the new position: 4 steps per
        // beat at 1.1 gives ceil(4.4) = 5, so beat 1.25. Smaller gaps leave the pattern
        // undisturbed.
        if (std::fabs(position_ - p) >= 1.0)
        {
            position_ = p;
            nextStep_ = std::trunc(std::ceil(s * p)) / s;
        }
    }
    else
        blockStart = position_;
    // From here on position_ is the expected start of the next block. While the transport is
    // stopped this is the clock the arpeggiator runs on.
    position_ += double(n) / b;

    int32_t held[128];
    int32_t h = -1; // gathered at the first step that needs them
    bool passed = false;
    for (int32_t iteration = 0; iteration < kMaxStepsPerCall; ++iteration)
    {
        // With shuffle a restart waits for an even step, so that long and short steps stay paired.
        if (restart_ && (a == 0.0 || stepIndex_ % 2 == 0))
        {
            const double x = s * blockStart;
            double k = std::ceil(x);
            // A key pressed just after a step still catches it: at step position 4.05 the ceiling
            // is 5, 0.95 away, so step 4 is taken. It plays at the start of the block, because
            // offsets are not allowed below 0.
            if (k - x > 0.9)
                k -= 1.0;
            // Moves back to an even grid step, since the first step after a restart counts as
            // undelayed.
            if (a != 0.0)
                k = 2.0 * std::trunc(k / 2.0);
            nextStep_ = k / s;
            stepIndex_ = 0;
            counters_.fill(0);
            restart_ = false;
        }
        const double offsetSamples = std::max(0.0, std::trunc((nextStep_ - blockStart) * b));
        if (offsetSamples >= double(n))
            break;
        const int32_t offset = int32_t(offsetSamples);
        const double x = nextStep_;
        // The next step's position in steps. With 4 steps per beat and a = 1/3, an even step at
        // beat 1 leads to 4 + 1 + 1/3; from there the odd step removes the delay, rounds to 5 and
        // leads to 6, back on the grid.
        const double q = stepIndex_ % 2 ? RoundUpHalves(s * x - a) + 1.0 : RoundUpHalves(s * x) + 1.0 + a;

        if (h < 0)
        {
            // Collected in ascending order, so held[0] is the lowest key and held[h - 1] the
            // highest. The list then serves the remaining steps of this call.
            h = 0;
            for (int32_t note = 0; note < 128; ++note)
                if (GetNoteHeldCount(0, note) > 0)
                    held[h++] = note;
        }

        const int32_t c = stepIndex_ % stepCount;
        // Row 0 raises by two octaves, row 2 leaves the pitch alone and later rows lower it.
        const int32_t octaveShift = 2 - FirstRow(octaveMatrix.data(), kOctaveRows, c);
        const double velocityFactor = 1.0 - 0.25 * FirstRow(velocityMatrix.data(), kStepRows, c);
        const double lengthFactor = 1.0 - 0.25 * FirstRow(lengthMatrix.data(), kStepRows, c);
        const int32_t threshold = kStepRows - FirstRow(probabilityMatrix.data(), kStepRows, c);
        // The length is a share of the distance to the next step, so shuffled steps get notes in
        // proportion.
        const double xOff = x + (q / s - x) * lengthFactor * length;
        // Ends two samples early, so a full-length note is released before the next step starts. A
        // quarter beat of 6000 samples gives 5998; very short notes keep at least one sample.
        const int32_t duration = std::max(1, int32_t(std::trunc((xOff - x) * b)) - 2);

        if (h > 0)
        {
            const int32_t total = h * octaveCount;
            auto play = [&](int32_t heldIndex, int32_t transpose)
            {
                const int32_t base = held[heldIndex];
                const double velocity = ignoreVelocity ? velocityFactor : velocities_[size_t(base)] * velocityFactor;
                PlayNote(offset, x, xOff, duration, base + transpose + 12 * octaveShift, velocity, threshold);
            };
            // Positions run through the held keys and then repeat an octave higher. With 3 keys
            // and 2 octaves, position 4 is the second key plus 12; mirrored, position 0 is the
            // highest key plus 12.
            auto playPosition = [&](int32_t k) { play(k % h, 12 * (k / h)); };
            auto playMirrored = [&](int32_t k) { play((h - 1) - (k % h), 12 * ((octaveCount - 1) - k / h)); };
            for (int32_t row = 0; row < kNoteRows; ++row)
            {
                if (!noteMatrix[size_t(row * kSteps + c)])
                    continue;
                // Rows 0 to 12 transpose the lowest key by 12 down to 0 semitones. Rows 13 to 16
                // pick the second to fifth key, wrapping round when fewer are held.
                if (row <= 12)
                    play(0, 12 - row);
                else if (row <= 16)
                    play((row - 12) % h, 0);
                else if (row == 17)
                    playPosition(int32_t(DrawHigh() % uint32_t(total)));
                else if (row == 24)
                {
                    for (int32_t i = 0; i < h; ++i)
                        play(i, 0);
                }
                else
                {
                    // Rows 18 to 23 have separate counters, so mixing them in one pattern does not
                    // disturb their progress.
                    int32_t& counter = counters_[size_t(row - 18)];
                    int32_t k = counter;
                    switch (row)
                    {
                    case 18:
                    case 20:
                        // Tested before use, because releasing keys may have shrunk total since
                        // the counter was stored.
                        if (k >= std::min(sequence, total))
                            k = 0;
                        counter = k + 1;
                        row == 18 ? playPosition(k) : playMirrored(k);
                        break;
                    case 19:
                    case 21:
                        // Goes in twos, even positions first: with a total of 5 it plays 0, 2, 4,
                        // then 1, 3, then 0 again. The min keeps a total of 1 at position 0.
                        if (k >= std::min(sequence, total))
                            k = k % 2 ? 0 : std::min(total - 1, 1);
                        counter = k + 2;
                        row == 19 ? playPosition(k) : playMirrored(k);
                        break;
                    case 22:
                        // Up and down without repeating the ends: a total of 4 gives 0, 1, 2, 3,
                        // 2, 1. A total of 1 makes the limit 0, so k stays 0.
                        if (k >= std::min(2 * total - 2, sequence))
                            k = 0;
                        counter = k + 1;
                        playPosition(k < total ? k : (total - 2) - std::abs(total - k));
                        break;
                    default: // 23
                        // Up and down with both ends repeated: a total of 4 gives 0, 1, 2, 3, 3,
                        // 2, 1, 0.
                        if (k >= std::min(2 * total, sequence))
                            k = 0;
                        counter = k + 1;
                        playPosition(k < total ? k : (total - 1) - std::abs(total - k));
                        break;
                    }
                }
            }
        }
        // Advances even when no key is held, so the step timing carries on through silence.
        nextStep_ = q / s;
        stepIndex_ = (stepIndex_ + 1) % stepCount;
        passed = true;
    }
    // Counts once per call, however many steps passed.
    if (passed)
        ++stepNotifications_;
}

void YArp::RandomizeArpPattern()
{
    RandomizeArpNoteMatrix();
    RandomizeArpOctaveMatrix();
    RandomizeArpStepMatrix(velocityMatrix.data());
    RandomizeArpStepMatrix(lengthMatrix.data());
    // One random bit decides: half the time the probabilities vary, otherwise the steps return to
    // the default row.
    if (g_RandomState32.Next() & 0x10000u)
        RandomizeArpStepMatrix(probabilityMatrix.data());
    else
        SetDefaultMatrices(false, false, false, false, true);
}

void YArp::RandomizeArpNoteMatrix()
{
    noteMatrix.fill(0);
    const int32_t perStep = monophonic ? 1 : int32_t(DrawHigh() & 3u) + 1;
    const bool wide = (g_RandomState32.Next() & 0x10000u) != 0;
    // Draws from rows 12 to 23, or from the counting patterns 18 to 23 alone. Two draws may hit
    // the same cell, so a step can end up with fewer notes than perStep.
    const int32_t first = wide ? 12 : 18;
    const uint32_t count = wide ? 12u : 6u;
    for (int32_t s = 0; s < kSteps; ++s)
        for (int32_t i = 0; i < perStep; ++i)
            Note(first + int32_t(DrawHigh() % count), s) = 1;
}

void YArp::RandomizeArpOctaveMatrix()
{
    octaveMatrix.fill(0);
    for (int32_t s = 0; s < kSteps; ++s)
    {
        const double a = double(DrawHigh() % 9u);
        // The cubic favours the middle: draws 2 to 6 round to row 2, no shift, while 0, 1, 7 and 8
        // give rows 4, 3, 1 and 0.
        const double v = -0.0291311221215 * a * a * a + 0.349580668818 * a * a - 1.45887476974 * a + 4.09486225942;
        const int32_t row = std::clamp(int32_t(RoundUpHalves(v)), 0, kOctaveRows - 1);
        octaveMatrix[size_t(row * kSteps + s)] = 1;
    }
}

void YArp::RandomizeArpStepMatrix(uint8_t* matrix)
{
    std::fill(matrix, matrix + kStepRows * kSteps, uint8_t(0));
    for (int32_t s = 0; s < kSteps; ++s)
    {
        int32_t row = 0;
        // Two thirds of the steps stay on row 0, and a quarter of the rest land there too, so
        // about three in four have full value.
        if (DrawHigh() % 3u == 0)
            row = int32_t(DrawHigh() & 3u);
        matrix[row * kSteps + s] = 1;
    }
}
