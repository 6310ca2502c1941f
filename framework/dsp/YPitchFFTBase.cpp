/*
 * Autocorrelate finds the signal's period in the time domain and turns it into a start bin, while
 * AnalyzeSpectrum fills the magnitudes and refined frequencies of the same frame. FindPeak then
 * climbs the magnitudes from that start bin, so both must have run before it, unless the caller
 * sets the start bin itself. The phases kept from frame to frame make the refinement depend on
 * frames arriving in order at a constant hop.
 */
#include "framework/dsp/YPitchFFTBase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigComplex.h"
#include "sdk/signal/SigVector.h"

namespace
{
using std::numbers::pi;

constexpr float kSilence = 1e-5f;

// Wraps a phase difference into −π..π.
double WrapPhase(double delta) noexcept
{
    // Removes whole turns: 1.5π gives trunc((1 + 1) / 2) = 1 turn, leaving −0.5π.
    if (delta > 0.0)
        return delta - 2.0 * pi * std::trunc((std::trunc(delta / pi) + 1.0) / 2.0);
    return delta + 2.0 * pi * std::trunc((std::trunc(-delta / pi) + 1.0) / 2.0);
}

// The first lag in first .. last − 1 whose value passes the test, else last.
template <class Test>
int32_t FirstLag(const float* r, int32_t first, int32_t last, Test test) noexcept
{
    for (int32_t lag = first; lag < last; ++lag)
        if (test(r[lag]))
            return lag;
    return last;
}
} // namespace

template <int32_t FrameSize>
void YPitchFFTBase<FrameSize>::PrepareAutocorrelation(int32_t frameSize)
{
    // At least twice the frame, so that the zero padding keeps the end of the frame from wrapping
    // onto its start: 4096 needs 8192, order 13.
    const int32_t size = int32_t(std::bit_ceil(uint32_t(std::max(2 * frameSize, 2))));
    if (size != autocorrelationSize_ || !autocorrelationFFT_)
    {
        autocorrelationOrder_ = std::countr_zero(uint32_t(size));
        autocorrelationFFT_ = sig::RealFFT::Create(autocorrelationOrder_, autocorrelationNormalises_);
        autocorrelationSize_ = size;
    }
    autocorrelation_.SetSize(size);
}

template <int32_t FrameSize>
void YPitchFFTBase<FrameSize>::Autocorrelate(const float* frame, int32_t frameSize)
{
    PrepareAutocorrelation(frameSize); // nothing to do after set-up
    const int32_t size = autocorrelationSize_;
    float* r = autocorrelation_.Items();
    sig::Copy(frame, r, frameSize);
    sig::Zero(r + frameSize, size - frameSize);
    autocorrelationFFT_->ForwardInPlace(r);
    sig::AddConstantInPlace(kAntiDenormal, r, size);
    // The first two packed values are the real DC and Nyquist terms, squared separately; the rest
    // are real and imaginary pairs that become power. The inverse transform of the power spectrum
    // is the autocorrelation.
    r[0] *= r[0];
    r[1] *= r[1];
    for (int32_t k = 2; k < size; k += 2)
    {
        r[k] = r[k] * r[k] + r[k + 1] * r[k + 1];
        r[k + 1] = 0.0f;
    }
    autocorrelationFFT_->InverseInPlace(r);
    if (std::fabs(autocorrelationGain_ - 1.0) >= kEpsilon)
        sig::MultiplyConstantInPlace(float(autocorrelationGain_), r, size);

    if (!(r[0] > kSilence))
    {
        startBin_ = -1;
        return;
    }
    // Skips the lobe around lag 0, whose high values would otherwise win as a false, very short
    // period.
    const int32_t firstNegative = FirstLag(r, 1, frameSize, [](float v) { return v < 0.0f; });
    const int32_t firstPositive = FirstLag(r, firstNegative, frameSize, [](float v) { return v > 0.0f; });
    const int32_t peak = sig::MaxIndex(r + firstPositive, frameSize - firstPositive);
    const int32_t lag = firstPositive + std::max(peak, 0);
    // The lag is the period in samples: 4096 / 100 gives bin 40. It is at least 1, since the
    // search starts there.
    startBin_ = frameSize / lag;
}

template <int32_t FrameSize>
void YPitchFFTBase<FrameSize>::AnalyzeSpectrum(const float* spectrum, int32_t frameSize)
{
    const int32_t bins = std::min(frameSize / 2, kMaxBins);
    sig::Phase(spectrum, phases_, bins);
    const int32_t end = std::min(maximumBin_, bins);
    for (int32_t i = std::max(minimumBin_, 0); i < end; ++i)
    {
        // What remains after the expected advance shows how far the partial lies from the bin's
        // centre: with overlap factor 2, a remainder of π/2 means half a bin higher.
        const double delta = WrapPhase(phases_[i] - previousPhases_[i] - i * expectedPhaseStep_);
        previousPhases_[i] = phases_[i];
        trueFrequencies_[i] = (i + overlapFactor_ * delta / (2.0 * pi)) * binWidth_;
    }
    sig::Magnitude(spectrum, magnitudes_, bins);
}

template <int32_t FrameSize>
int32_t YPitchFFTBase<FrameSize>::FindPeak(int32_t frameSize) const noexcept
{
    const int32_t bins = std::min(frameSize / 2, kMaxBins);
    const int32_t limit = std::min(maximumBin_, bins);
    // The climb reads one bin on either side, so it stays one short of the end.
    const int32_t climbLimit = std::min(limit, bins - 1);
    int32_t i = startBin_;
    while (minimumBin_ < i && i < climbLimit)
    {
        // Moves towards the larger neighbour only while it exceeds the current bin, so the climb
        // cannot circle: 1, 3, 5, 4 entered at the 3 stops at the 5.
        if (magnitudes_[i + 1] > magnitudes_[i - 1])
        {
            if (!(magnitudes_[i + 1] > magnitudes_[i]))
                break;
            ++i;
        }
        else
        {
            if (!(magnitudes_[i - 1] > magnitudes_[i]))
                break;
            --i;
        }
    }
    // A start outside the range ends at its nearest edge; the upper limit is applied last and
    // wins.
    i = std::max(i, minimumBin_);
    i = std::min(i, std::min(limit, bins - 1));
    return i;
}

// The member definitions are visible only here, so another frame size needs its own instantiation.
template class YPitchFFTBase<4096>;
