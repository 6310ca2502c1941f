// The source values of the audio-, envelope-, random- and pitch-driven
// modulator modes, one piece at a time (audio thread; nothing allocates).
#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/core/ParameterMath.h"
#include "plugin/modulation/YLFO.h"

namespace
{
// A NaN passes through unchanged, so a caller that may get one has to test for it, as
// FollowerSource does at its end.
double Clamp(double value, double low, double high) noexcept
{
    return std::min(std::max(value, low), high);
}

// Compares a value with the one last applied and, if they differ, remembers the new one. Calling
// it therefore has an effect: a second call with the same value returns false.
bool Moved(double& applied, double value) noexcept
{
    if (std::fabs(applied - value) < 1e-20)
        return false;
    applied = value;
    return true;
}

// The hash of the random source: 16 bits of a multiplied step, 0..1.
double Hash(uint64_t m) noexcept
{
    // The result depends on m alone, so the random source needs no stored sequence and the same
    // step gives the same value again. The product wraps, which is well defined for unsigned
    // integers. Dividing by 65535 makes both 0 and 1 reachable; m = 0 gives exactly 0.
    constexpr uint64_t kC = 0x7F902C850237D73DULL;
    const uint64_t x = m * kC;
    return double((x ^ (x >> 19) ^ (x >> 37)) % 65536ULL) / 65535.0;
}
} // namespace

// Takes a source value of 0 to 1. With project on, it is scaled by size, offset by shift and
// looked up in the shape: 0.5 with size 0.5 and shift 0.75 reads the shape at 1.0. Otherwise it is
// spread linearly over -1 to 1, so 0.75 gives 0.5.
double YLFO::Project(bool project, double value, const YPluginParameterInfo& shift,
                     const YPluginParameterInfo& size) const noexcept
{
    if (project)
        return ShapeLookup(value * size.GetFloatValue() + shift.GetFloatValue());
    return Clamp(2.0 * value - 1.0, -1.0, 1.0);
}

double YLFO::FollowerSource(float* const* inputs, int32_t n, int32_t channels)
{
    // The output is taken from followerValue before this piece is measured. The level found below
    // is stored at the end and reaches the output with the next call, one piece later.
    const double y = Project(follower.project, followerValue, follower.phaseShift, follower.intervalSize);
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;

    bool changed = Moved(appliedBandPass_[0], std::pow(10.0, follower.bandPassMin.GetFloatValue()));
    // Moved stands left of the || on purpose. The other way round, an earlier change would skip
    // the call and leave this entry outdated, causing a second filter setup and reset in the next
    // piece.
    changed = Moved(appliedBandPass_[1], std::pow(10.0, follower.bandPassMax.GetFloatValue())) || changed;
    changed = Moved(appliedBandPass_[2], follower.bandPassQ.GetFloatValue()) || changed;
    if (changed)
    {
        sideChainFilter.SideChainMinF = appliedBandPass_[0];
        sideChainFilter.SideChainMaxF = appliedBandPass_[1];
        sideChainFilter.SideChainResonance = appliedBandPass_[2];
        sideChainFilter.SideChainMaxQ = appliedBandPass_[2];
        sideChainFilter.SetupSideChainFilters(rate);
        for (auto& state : *filterStates_)
            sideChainFilter.ResetSideChainChannel(state);
    }

    const int32_t c = std::min(channels, kMaxChannels);
    if (c <= 0)
        return y;
    const bool filtering = sideChainFilter.IsFiltering();
    const bool direct = follower.mode == YLFOFollowerMode::Direct;
    const double threshold = follower.threshold.GetFloatValue();
    const float scale = float(1.0 / double(c));
    // The extremes start reversed, so the first sample replaces both. The negative of max is
    // needed because numeric_limits<float>::min is the smallest positive normal number.
    float lowest = std::numeric_limits<float>::max();
    float highest = -std::numeric_limits<float>::max();
    const float* samples[kMaxChannels] = {};

    // Each channel's share of work_ holds kWorkLength samples, so a longer piece is handled in
    // chunks. The detector state and the extremes carry over from chunk to chunk.
    for (int32_t done = 0; done < n; done += kWorkLength)
    {
        const int32_t length = std::min(kWorkLength, n - done);
        for (int32_t ch = 0; ch < c; ++ch)
        {
            samples[ch] = inputs[ch] + done;
            if (filtering)
            {
                float* buffer = work_.data() + size_t(ch) * kWorkLength;
                sideChainFilter.Process((*filterStates_)[size_t(ch)], samples[ch], buffer, length);
                samples[ch] = buffer;
            }
        }
        if (direct)
        {
            for (int32_t ch = 0; ch < c; ++ch)
                for (int32_t i = 0; i < length; ++i)
                {
                    lowest = std::min(lowest, samples[ch][i]);
                    highest = std::max(highest, samples[ch][i]);
                }
            continue;
        }
        // The sum of squares goes into the last work buffer, which filtering
        // never uses for more than its own channel.
        float* powers = work_.data() + size_t(kMaxChannels - 1) * kWorkLength;
        if (filtering && c == kMaxChannels)
            powers = work_.data() + size_t(c - 1) * kWorkLength; // in place over the last channel
        // When powers lies over the last channel's filtered samples, this still works because all
        // channels are read at i before powers[i] is written. Splitting the loop by channel would
        // break that.
        for (int32_t i = 0; i < length; ++i)
        {
            float sum = 0.0f;
            for (int32_t ch = 0; ch < c; ++ch)
                sum += samples[ch][i] * samples[ch][i];
            // Turns the power into a plain on or off before smoothing. The threshold is held
            // against the sum of squares, not an amplitude: with 0.025 and one channel, a sample
            // of 0.2 gives 0.04 and counts as 1, while 0.1 gives 0.01 and counts as 0.
            if (follower.maximize)
                sum = threshold > double(sum) ? 0.0f : 1.0f;
            powers[i] = sum * scale;
        }
        levelFollower.ProcessBlock(detector_, powers, length);
    }

    double x;
    // The midpoint between the lowest and highest sample of all channels: -0.2 and 0.6 give 0.2.
    // An empty piece has no extremes and counts as 0.
    if (direct)
        x = n < 1 ? 0.0 : (double(lowest) + double(highest)) * 0.5;
    else
        x = detector_.level;

    const double levelMin = follower.levelMin.GetFloatValue();
    // Keeps the upper level at least 1 dB above the lower, so the divisions below never meet a
    // zero or negative span. A minimum of -10 with a maximum of -20 is treated as -10 to -9.
    const double levelMax = std::max(follower.levelMax.GetFloatValue(), levelMin + 1.0);
    const double lo = std::pow(10.0, levelMin / 20.0);
    const double hi = std::pow(10.0, levelMax / 20.0);
    double value;
    // With levels of -50 and 0 dB and x = 0.5, Linear gives about 0.498, Squared its root, 0.706,
    // and Logarithmic (-6.02 + 50) / 50 = 0.88.
    switch (follower.mode)
    {
    case YLFOFollowerMode::Linear:
        value = (x - lo) / (hi - lo);
        break;
    case YLFOFollowerMode::Squared:
        // Clamped before the root, since x below lo would give a negative number and a NaN.
        value = std::sqrt(Clamp((x - lo) / (hi - lo), 0.0, 1.0));
        break;
    case YLFOFollowerMode::Logarithmic:
        // Clamping x to lo first keeps silence from reaching log10(0).
        value = (20.0 * std::log10(Clamp(x, lo, hi)) - levelMin) / (levelMax - levelMin);
        break;
    case YLFOFollowerMode::Direct:
    default:
        // Here x can be negative. An x of -lo maps to 0 and hi to 1; anything lower is cut to 0
        // below.
        value = (x + lo) / (hi + lo);
        break;
    }
    followerValue = std::isfinite(value) ? Clamp(value, 0.0, 1.0) : 0.0;
    return y;
}

double YLFO::EnvelopeSource(float* const* inputs, int32_t n, int32_t channels, const YMIDIState& transport)
{
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    if (envelope.trigger == YLFOEnvelopeMode::Audio)
    {
        // Turns the averaging time into a one-pole coefficient: 0.01 s at 44100 Hz is 441 samples,
        // so gateK is about 0.9977. A time of zero gives gateK = 0, which avoids the division and
        // lets the level follow each sample's power.
        const double length = envelope.rmsLength.GetFloatValue() * rate;
        gateK = std::fabs(length) < 1e-20 ? 0.0 : std::exp(-1.0 / length);
        gateOneMinusK = 1.0 - gateK;
        const int32_t c = std::min(channels, kMaxChannels);
        const double on = envelope.thresholdOn.GetFloatValue();
        const double off = envelope.thresholdOff.GetFloatValue();
        const double kFloor = double(1e-15f);
        const int32_t gateBefore = triggerState;
        int32_t gate = triggerState;
        double level = gateLevel;
        for (int32_t i = 0; i < n; ++i)
        {
            double sum = 0.0;
            for (int32_t ch = 0; ch < c; ++ch)
            {
                const float sample = inputs[ch][i];
                sum += double(sample * sample);
            }
            // The small constant keeps the level from decaying into subnormal numbers during
            // silence. The level is a power summed over the channels, and both thresholds are
            // compared with it as such.
            level = level * gateK + sum * gateOneMinusK + kFloor;
            // Two thresholds give hysteresis: with on at 0.04 and off at 0.01, a level of 0.02
            // leaves the gate as it is.
            if (gate == 0 && level > on)
                gate = 1;
            else if (gate != 0 && level < off)
                gate = 0;
        }
        gateLevel = level;
        triggerState = gate;
        // Compares the gate's state at both ends of the piece, so at most one action is started
        // per call. It comes before AdvanceVoice so that the voice already moves on under the new
        // action.
        if (gate != gateBefore)
            ActOnEnvelope(gate ? envelope.actionOn : envelope.actionOff, 0);
    }
    adsr.SetTempo(transport.tempo);
    const double e = Clamp(adsr.AdvanceVoice(voice, n), 0.0, 1.0);
    envelopeValue = e;
    return Project(envelope.project, e, envelope.phaseShift, envelope.intervalSize);
}

double YLFO::RandomSource(int32_t n, const YMIDIState& transport)
{
    // Builds u, a position on an endless line of random values: its whole part picks the values
    // and its fraction lies between two of them. Each unit of speed doubles the rate.
    const double speed = random.speed.GetEffectiveFloat();
    double u;
    if (random.syncToLFO)
        u = phase * std::exp2(speed + 1.0);
    else if (transport.position >= 0.0)
        u = transport.position * std::exp2(speed);
    else
    {
        // The free-running clock is read before it advances, so the piece uses its starting time.
        // It gains 2 units per second, 22050 samples at 44100 Hz being 1, and leaves speed out of
        // the stored count.
        u = std::max(0.0, randomClock) * std::exp2(speed);
        const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
        randomClock += double(n) / (0.5 * rate);
    }
    // The negated comparison also catches NaN. Converting a NaN, a negative or an infinite u to an
    // unsigned integer below would be undefined.
    if (!(u >= 0.0) || !std::isfinite(u))
        u = 0.0;
    constexpr double kWrap = 4503599627370496.0; // 2^52: k stays exact and in range
    if (u >= kWrap)
        u = std::fmod(u, kWrap);
    const uint64_t k = uint64_t(u);
    const double t = u - double(k);
    const double h0 = Hash(k), h1 = Hash(k + 1), h2 = Hash(k + 2), h3 = Hash(k + 3);
    const double smoothness = random.smoothness.GetFloatValue();
    double r;
    if (random.mode == YLFORandomMode::Smooth)
    {
        // A cubic through h1 at t = 0 and h2 at t = 1, with slopes taken from the neighbours h0
        // and h3. It joins without a jump when k moves on, as h2 then becomes h1.
        const double c1 = (h2 - h0) * 0.5;
        const double c2 = h0 - 2.5 * h1 + 2.0 * h2 - 0.5 * h3;
        const double c3 = (3.0 * (h1 - h2) - h0 + h3) * 0.5;
        const double cr = h1 + t * (c1 + t * (c2 + t * c3));
        // Smoothness blends from straight lines at 0 to the full cubic at 1. The cubic can
        // overshoot, so values below 0 are cut here.
        r = std::max(0.0, smoothness * cr + (1.0 - smoothness) * ((1.0 - t) * h1 + t * h2));
    }
    else
    {
        r = h0;
        if (std::fabs(smoothness - 1.0) >= 1e-20)
        {
            // Smoothness sets how many levels the held value may take. At 0.05 there are 5 steps
            // and d = 4, so 0.6 becomes 2 / 4 = 0.5. Very small settings give d = 1, leaving only
            // 0 and 1, and a smoothness of 1 skips the rounding.
            const double steps = RoundHalfUp(smoothness * 100.0);
            const double d = steps < 2.0 ? 1.0 : steps - 1.0;
            r = RoundHalfUp(r * d) / d;
        }
    }
    if (random.project)
        return ShapeLookup(r * random.intervalSize.GetFloatValue() + random.phaseShift.GetFloatValue());
    // Only the upper end needs a limit, because r is never negative in either mode.
    return std::min(2.0 * r - 1.0, 1.0);
}

double YLFO::PitchSource(float* const* inputs, int32_t n)
{
    YPitchDetectorFFT& detector = *pitchDetector_; // a running modulator has its buffers
    const double threshold = pitch.threshold.GetFloatValue();
    detector.gateThreshold = threshold * threshold;
    const double minimum = std::pow(10.0, pitch.minFrequencyRec.GetEffectiveFloat());
    const double maximum = std::pow(10.0, pitch.maxFrequencyRec.GetEffectiveFloat());
    if (detector.minimumFrequency != minimum)
        detector.minimumFrequency = minimum;
    if (detector.maximumFrequency != maximum)
        detector.maximumFrequency = maximum;
    detector.UpdateFrequencyRange();

    const double accuracy = 1.0 - pitch.accuracy.GetEffectiveFloat();
    // Higher accuracy means more overlapping frames: 1 gives 0.995, 0.8 gives 0.9832 and 0 gives
    // 0.7.
    const double overlap = 0.995 - 0.295 * accuracy * accuracy;
    if (overlap != appliedOverlap_)
    {
        // Only a change of the accuracy gets here; the detector sets its
        // frames up again.
        appliedOverlap_ = overlap;
        detector.SetOverlap(overlap);
        detector.Reset();
    }
    detector.averagingTime = pitch.stabilization.GetEffectiveFloat();
    detector.speed = pitch.speed.GetEffectiveFloat();
    detector.UpdateStabilization();
    detector.UpdateSpeed();
    // Only the first channel is analysed. Without input the detector gets no new samples, but its
    // pitch is still read below.
    if (inputs && inputs[0])
        detector.AddSamples(inputs[0], n);

    double f = detector.GetPitch();
    // With no usable pitch, NaN included, the last output is held instead of jumping.
    if (!(f >= 20.0))
        return lastPitchValue;
    if (pitch.autoTuneEnable)
    {
        const double speed = pitch.autoTuneSpeed.GetEffectiveFloat();
        const double depth = pitch.autoTuneDepth.GetEffectiveFloat();
        if (speed != appliedAutoTune_[0] || depth != appliedAutoTune_[1])
        {
            appliedAutoTune_[0] = speed;
            appliedAutoTune_[1] = depth;
            quantizer.speedA = speed;
            quantizer.speedB = depth;
            UpdatePitchQuantizerSpeeds(quantizer);
        }
        // The quantizer works in note numbers, where the reference frequency is 60 and double that
        // is 72. The next line reverses the same formula.
        quantizer.Process(n, 12.0 * std::log2(f / kNoteReferenceFrequency) + 60.0);
        f = kNoteReferenceFrequency * std::exp2((quantizer.output - 60.0) / 12.0);
    }
    double lo = pitch.minFrequency.GetEffectiveFloat();
    double hi = pitch.maxFrequency.GetEffectiveFloat();
    // An empty or reversed range falls back to 20 to 20000 Hz, which also keeps the division below
    // from meeting zero.
    if (hi <= lo + 1e-20)
    {
        lo = 1.3010299956639813;
        hi = 4.301029995663981;
    }
    const double shifted = f * std::exp2(double(pitch.shiftOctaves.GetEffectiveInt()) +
                                         double(pitch.shiftSemitones.GetEffectiveInt()) / 12.0 +
                                         pitch.shiftCents.GetEffectiveFloat() / 1200.0);
    // The position is taken on a logarithmic scale: 200 Hz in a range of 20 to 20000 Hz gives z =
    // 1/3 and an output of about -0.33.
    const double z = std::min(1.0, (std::log10(shifted) - lo) / (hi - lo));
    const double y = z < 0.0 ? -1.0 : 2.0 * z - 1.0;
    lastPitchValue = y;
    return y;
}
