#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFFTReader.h"
#include "framework/dsp/YPitchFFTBase.h"

// Estimates the fundamental frequency of a monophonic signal from 4096-point
// spectra every 2048 samples: a phase vocoder, guided by the autocorrelation
// below 2200 Hz, limited to a frequency range, stabilised over frames and
// smoothed. Owners set the public settings, call the matching Update, feed
// samples with AddSamples and read GetPitch. SetSampleRate and Reset are
// set-up (they may allocate); feeding allocates nothing.
// One thread at a time (the thread that feeds samples).
class YPitchDetectorFFT : public YAudioFFTReader, public YPitchFFTBase<4096>
{
public:
    static constexpr int32_t kFrameSize = 4096;

    YPitchDetectorFFT();

    // Clears the detection (pitch, candidate, previous phases) and sets the
    // timing and the default 50-2000 Hz bin range for the rate. A rate that is
    // not a positive number keeps the previous one.
    void SetSampleRate(double rate);
    // The reader's reset (frame sizes above 4096 become 4096), then SetSampleRate.
    void Reset() override;

    void UpdateFrequencyRange() noexcept;
    void UpdateStabilization() noexcept;
    void UpdateSpeed() noexcept;

    double GetSampleRate() const noexcept { return sampleRate_; }
    // Hz; 0 before the first detection.
    double GetPitch() const noexcept { return pitch_; }

    // Above 1e-20: frames whose largest magnitude is below (N/2) × threshold are ignored.
    double gateThreshold = -1.0;
    double minimumFrequency = 50.0;
    // Below 2200 Hz the autocorrelation guides the search.
    double maximumFrequency = 2000.0;
    // Seconds a candidate must stay stable before it is taken.
    double averagingTime = 0.0;
    // 0..1; 1 follows at once, lower values limit how fast the pitch moves.
    double speed = 1.0;

protected:
    void OnFrame(int32_t size, const float* frame) override;
    void OnSpectrum(int32_t size, const float* spectrum) override;

private:
    void SetPitch(double frequency) noexcept;
    void TakeCandidate(double frequency) noexcept;
    int32_t FramesPerSecondTimes(double seconds) const noexcept;

    double sampleRate_ = 30000.0;
    double pitch_ = 0.0;
    double lastCandidate_ = 0.0;
    double smoothingStep_ = 0.0; // largest change of log10(pitch) per taken candidate
    bool smoothingOn_ = false;
    int32_t stabilizationCount_ = 0;
    int32_t countdown_ = 0;
    bool autocorrelationMode_ = false;
};
