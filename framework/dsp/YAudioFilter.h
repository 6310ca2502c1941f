#pragma once

#include <cstdint>
#include <memory>

#include "framework/dsp/YAntiDenormal.h"
#include "sdk/signal/SigBiquad.h"

namespace YAudioFilters
{
enum FilterType : int32_t
{
    Peak = 0,
    LowShelf = 1,
    HighShelf = 2,
    LowPass = 3,
    HighPass = 4,
    LowPass6 = 5,  // first order; not computed by the section
    HighPass6 = 6, // first order; its users compute it
    BandPass = 7,
    Notch = 8,
    AllPass = 9,
    AllPass6 = 10, // first order, like LowPass6 and HighPass6
};

// The running filters of one channel: up to three biquad states of
// different precisions, each with the change counter of the section it was
// loaded from (−1: none). Owns its states. Audio thread.
struct FilterState
{
    int32_t loadedCounter32f = -1;
    std::unique_ptr<sig::Biquad32f> state32f;
    int32_t loadedCounter64f = -1;
    std::unique_ptr<sig::Biquad64f> state64f;
    int32_t loadedCounter64f32f = -1;
    // Double-precision taps on float samples: the one the sections run.
    std::unique_ptr<sig::Biquad64f32f> state64f32f;
    int64_t reserved[4] = {};
};

template <class Real>
struct Filter;

// One second-order section by the Audio EQ Cookbook. The owner sets cos ω,
// α, the type, frequency, rate, Q and gain, then computes the coefficients;
// filter states pick them up on their next load. Owner's thread.
template <>
struct Filter<double>
{
    // Added to every stored coefficient so that the recursion never decays
    // into denormals: the shared offset, widened.
    static constexpr double kAntiDenormal = ::kAntiDenormal;

    double cosOmega = 0.0;
    double alpha = 0.0;
    int32_t changeCounter = 0;
    int32_t type = Peak;
    double gain = 0.0; // dB, kept for the owner
    double frequency = 0.0;
    double sampleRate = 0.0;
    double q = 0.0;
    // Normalised by a0, each plus kAntiDenormal; feedback1/2 are −a1/a0 and −a2/a0:
    // y = b0·x + b1·x1 + b2·x2 + feedback1·y1 + feedback2·y2.
    double b0 = 0.0;
    double b2 = 0.0;
    double feedback2 = 0.0;
    double b1 = 0.0;
    double feedback1 = 0.0;

    // Sets type, frequency, Q, gain field and rate, derives cos ω and α
    // (ω = 2π·frequency/rate, α = sin ω / 2Q), then computes the coefficients
    // with the amplitude factor A.
    void Setup(int32_t filterType, double frequencyHz, double quality, double gainDecibels, double rate,
               double amplitude);

    // Steps the change counter, then computes the coefficients of the type
    // with the amplitude factor A (used by Peak and the shelves). Throws
    // "Invalid filter type." (code 2) for the first-order and unknown types,
    // keeping the old coefficients.
    void ComputeCoefficients(double amplitude);

    // Makes the state's double-tap biquad run this section: creates it (zero
    // history) the first time, replaces its taps and keeps its history when
    // the section changed since, does nothing otherwise. Only the first load
    // allocates. Taps that are not finite are refused: the state keeps its
    // previous ones (silence for a new state).
    void LoadIPPState(FilterState& state) const;

    // Loads the section into the state and clears the double-tap state's
    // history, so that it starts from silence while keeping its storage:
    // processing after a restart allocates nothing.
    void RestartState(FilterState& state) const;

    // Runs count samples through the section with the state (loading it
    // first) and adds the anti-denormal offset 1e-15 to every result. Input
    // may equal output. Allocates only on a state's first load.
    void Run(FilterState& state, const float* input, float* output, int32_t count) const;
    // The same without the offset, for a caller that adds it in its own
    // next pass over the results.
    void RunWithoutOffset(FilterState& state, const float* input, float* output, int32_t count) const;

    // Frees the three states; the next load starts from silence. The loaded
    // counters stay.
    static void FreeStates(FilterState& state) noexcept;
};
} // namespace YAudioFilters
