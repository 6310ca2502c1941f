#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YSampleArray.h"
#include "sdk/signal/SigRealFFT.h"

// Spectral analysis for pitch detection on frames of up to FrameSize
// samples: phase-vocoder frequencies per bin, magnitudes, a hill-climbing
// peak search and an autocorrelation that suggests where to start it.
// PrepareAutocorrelation allocates (set-up); the rest allocates nothing.
// One thread at a time.
template <int32_t FrameSize>
class YPitchFFTBase
{
public:
    static constexpr int32_t kMaxBins = FrameSize / 2;

protected:
    // Makes the autocorrelation's transform and buffer for frames of n samples.
    void PrepareAutocorrelation(int32_t frameSize);
    // Sets the start bin from the autocorrelation of the raw frame
    // (−1 for silence).
    void Autocorrelate(const float* frame, int32_t frameSize);
    // Phases, phase-vocoder frequencies (within the bin range) and magnitudes
    // of the packed spectrum.
    void AnalyzeSpectrum(const float* spectrum, int32_t frameSize);
    // Climbs from the start bin to the nearest magnitude peak within the bin
    // range; 0 or less when there is none.
    int32_t FindPeak(int32_t frameSize) const noexcept;

    double overlapFactor_ = 1.0; // 1 / (1 − actual overlap)
    int32_t minimumBin_ = 0;
    int32_t maximumBin_ = 0;
    float magnitudes_[kMaxBins] = {};
    float phases_[kMaxBins] = {};
    double trueFrequencies_[kMaxBins] = {};
    double previousPhases_[kMaxBins] = {};
    double expectedPhaseStep_ = 0.0; // phase advance of bin 1 between frames
    double binWidth_ = 0.0;          // Hz
    int32_t startBin_ = -1;

    int32_t autocorrelationSize_ = 0;
    bool autocorrelationNormalises_ = true;
    double autocorrelationGain_ = 1.0;
    int autocorrelationOrder_ = 0;
    std::unique_ptr<sig::RealFFT> autocorrelationFFT_;
    YSampleArray autocorrelation_;
};

extern template class YPitchFFTBase<4096>;
