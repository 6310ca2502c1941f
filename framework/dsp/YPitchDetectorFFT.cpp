/*
 * Each frame leads to at most one pitch update. OnFrame may pick a start bin from the raw samples,
 * and OnSpectrum, which relies on it, climbs to a spectral peak and passes that bin's refined
 * frequency to TakeCandidate. TakeCandidate waits for stability, then SetPitch limits the size of
 * the move. A frame rejected on the way leaves the pitch and the candidate as they were.
 */
#include "framework/dsp/YPitchDetectorFFT.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr double kAutocorrelationBelow = 2200.0;
constexpr double kDefaultMinimumFrequency = 50.0;
constexpr double kDefaultMaximumFrequency = 2000.0;
constexpr double kLowerBand = 0.8;  // a candidate is stable within −20 %
constexpr double kUpperBand = 1.25; // .. +25 % of the previous one

int32_t TruncatedBin(double value) noexcept
{
    // The negated test sends NaN to 0 too; the cap below matters because converting an
    // out-of-range double to an integer is undefined.
    if (!(value > 0.0))
        return 0;
    return int32_t(std::min(value, double(std::numeric_limits<int32_t>::max())));
}
} // namespace

YPitchDetectorFFT::YPitchDetectorFFT()
{
    SetFrameSize(kFrameSize);
    SetOverlap(0.5);
    YPitchDetectorFFT::Reset();
}

int32_t YPitchDetectorFFT::FramesPerSecondTimes(double seconds) const noexcept
{
    // Divides by the hop, the samples by which frames advance: at 48000 Hz with a hop of 2048, 0.1
    // s is 2.34 frames, rounded to 2.
    const double frames = sampleRate_ / double(GetFrameSize() - GetKeep()) * seconds;
    if (!(frames > 0.0))
        return 0;
    return int32_t(std::floor(std::min(frames + 0.5, double(std::numeric_limits<int32_t>::max()))));
}

void YPitchDetectorFFT::SetSampleRate(double rate)
{
    if (rate > 0.0 && std::isfinite(rate))
        sampleRate_ = rate;
    const int32_t size = GetFrameSize();
    pitch_ = 0.0;
    lastCandidate_ = 0.0;
    countdown_ = 0;
    stabilizationCount_ = FramesPerSecondTimes(averagingTime);
    // Must follow the stabilisation count, which scales the smoothing step.
    UpdateSpeed();
    overlapFactor_ = 1.0 / (1.0 - GetActualOverlap());
    startBin_ = -1;
    // At overlap 0.5 the factor is 2, so bin 1 advances by π per frame.
    expectedPhaseStep_ = 2.0 * std::numbers::pi / overlapFactor_;
    binWidth_ = sampleRate_ / size;
    // The range comes from the defaults, not from the public settings, so an owner with its own
    // limits calls UpdateFrequencyRange after this. At 48000 Hz and size 4096 the bins are 4 to
    // 170.
    minimumBin_ = TruncatedBin(size * kDefaultMinimumFrequency / sampleRate_);
    maximumBin_ = std::min(TruncatedBin(size * kDefaultMaximumFrequency / sampleRate_), size / 2 - 1);
    std::fill(std::begin(previousPhases_), std::end(previousPhases_), 0.0);
}

void YPitchDetectorFFT::Reset()
{
    if (GetFrameSize() > kFrameSize)
        SetFrameSize(kFrameSize);
    YAudioFFTReader::Reset();
    PrepareAutocorrelation(GetFrameSize());
    SetSampleRate(sampleRate_);
}

void YPitchDetectorFFT::UpdateFrequencyRange() noexcept
{
    const int32_t size = GetFrameSize();
    minimumBin_ = TruncatedBin(minimumFrequency * size / sampleRate_);
    maximumBin_ = std::min(TruncatedBin(size * maximumFrequency / sampleRate_), size / 2 - 1);
}

void YPitchDetectorFFT::UpdateStabilization() noexcept
{
    stabilizationCount_ = FramesPerSecondTimes(averagingTime);
}

void YPitchDetectorFFT::UpdateSpeed() noexcept
{
    if (!(speed + kEpsilon < 1.0))
    {
        smoothingOn_ = false;
        return;
    }
    const double speed4 = speed * speed * speed * speed;
    // Speed 0.5 allows 1.26 decades per second, about 0.054 per hop of 2048 at 48000 Hz. Stable
    // candidates are taken only every stabilizationCount_ frames, so the step grows by that count;
    // call this again after UpdateStabilization.
    smoothingStep_ = (20.0 * speed4 + 0.01) * double(GetFrameSize() - GetKeep()) / sampleRate_;
    if (stabilizationCount_ > 0)
        smoothingStep_ *= stabilizationCount_;
    smoothingOn_ = true;
}

void YPitchDetectorFFT::OnFrame(int32_t size, const float* frame)
{
    autocorrelationMode_ = maximumFrequency < kAutocorrelationBelow;
    if (autocorrelationMode_)
        Autocorrelate(frame, size);
}

void YPitchDetectorFFT::OnSpectrum(int32_t size, const float* spectrum)
{
    AnalyzeSpectrum(spectrum, size);
    const int32_t bins = std::min(size / 2, kMaxBins);
    if (gateThreshold > kEpsilon && double(size / 2) * gateThreshold > sig::Max(magnitudes_, bins))
        return;
    // Without the autocorrelation the climb starts at the loudest bin.
    if (!autocorrelationMode_)
        startBin_ = std::max(sig::MaxIndex(magnitudes_, bins), 0);
    if (startBin_ < 0) // silence
        return;
    const int32_t peak = FindPeak(size);
    if (peak <= 0)
        return;
    const double frequency = trueFrequencies_[peak];
    // Bins are coarse, so the refined frequency is checked against the limits again; NaN fails
    // too.
    if (!(frequency >= minimumFrequency && frequency <= maximumFrequency))
        return;
    TakeCandidate(frequency);
}

void YPitchDetectorFFT::TakeCandidate(double frequency) noexcept
{
    if (stabilizationCount_ == 0)
    {
        SetPitch(frequency);
        return;
    }
    // After 440 Hz, 352 to 550 Hz counts as stable. The last candidate starts at 0, so the first
    // one fails here and only arms the countdown. With a count of 3, the third stable frame after
    // that sets the pitch.
    if (frequency >= kLowerBand * lastCandidate_ && frequency <= kUpperBand * lastCandidate_)
    {
        const int32_t before = countdown_--;
        if (before > 1)
        {
            lastCandidate_ = frequency;
            return;
        }
        SetPitch(frequency);
        lastCandidate_ = frequency;
        countdown_ = stabilizationCount_;
        return;
    }
    lastCandidate_ = frequency;
    countdown_ = stabilizationCount_;
}

void YPitchDetectorFFT::SetPitch(double frequency) noexcept
{
    // The first pitch is taken unsmoothed, as log10(0) has no finite value. Limiting the logarithm
    // makes equal steps equal musical intervals.
    if (smoothingOn_ && pitch_ >= 1.0)
    {
        const double current = std::log10(pitch_);
        const double wanted = std::clamp(std::log10(frequency), current - smoothingStep_, current + smoothingStep_);
        frequency = std::pow(10.0, wanted);
    }
    pitch_ = frequency;
}
