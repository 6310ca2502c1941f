#pragma once

#include <cstdint>

#include "framework/dsp/YAudioFilter.h"
#include "sdk/signal/SigBiquad.h"

// The taps and histories of a cascade's sections, in the order its registers
// read them: blocks of four sections with the middle two swapped, so that
// sections 4k and 4k+2 share one register and 4k+1 and 4k+3 the next.
struct SolvimbraSectionLanes
{
    static constexpr int32_t kCapacity = 100;

    alignas(16) double b0[kCapacity] = {};
    alignas(16) double b1[kCapacity] = {};
    alignas(16) double b2[kCapacity] = {};
    alignas(16) double f1[kCapacity] = {}; // feedback1: −a1/a0
    alignas(16) double f2[kCapacity] = {}; // feedback2: −a2/a0
    alignas(16) double x1[kCapacity] = {};
    alignas(16) double x2[kCapacity] = {};
    alignas(16) double y1[kCapacity] = {};
    alignas(16) double y2[kCapacity] = {};

    // Where section s keeps its values.
    static constexpr int32_t Slot(int32_t s) noexcept { return (s & ~3) | ((s & 1) << 1) | ((s >> 1) & 1); }
};

// Runs a chain of second-order sections over blocks in place, with the
// result, to the bit, of running each section over the whole block in turn
// (Filter<double>::Run, output offset included, a history that is not finite
// dropped at the end of each call). The cascade keeps the sections' taps and
// histories itself between calls, so a short block pays no loading.
//
// The sections run as a wavefront: section k works on sample n while section
// k+1 works on sample n−1, two sections to an SSE2 register, so their
// recursions overlap instead of waiting on each other. Every section does
// the same double operations in the same order as on its own.
//
// Threads: the owner calls everything under its lock, Run on the audio
// thread; nothing allocates.
class SolvimbraSectionCascade
{
public:
    static constexpr int32_t kMaxSections = SolvimbraSectionLanes::kCapacity;
    using History = sig::Biquad64f32f::History;

    SolvimbraSectionCascade() noexcept;

    // Every section starts from silence; the taps stay.
    void Restart() noexcept;

    // Takes the coefficients of sections 0..sectionCount−1 (at most
    // kMaxSections) whose change counter moved since they were last taken;
    // the sections keep their history. Taps that are not finite are
    // refused, and the section keeps its previous ones (silence before any).
    void LoadTaps(const YAudioFilters::Filter<double>* sections, int32_t sectionCount) noexcept;

    // Runs sections 0..sectionCount−1 (at most kMaxSections) with the taps
    // they hold over count samples in place. Sections beyond sectionCount
    // keep their history.
    void Run(int32_t sectionCount, float* samples, int32_t count) noexcept;

    History GetHistory(int32_t section) const noexcept;

private:
    SolvimbraSectionLanes lanes_;
    // The change counter of the coefficients each section holds; a value no
    // int32_t counter has before the first load.
    int64_t loadedCounters_[kMaxSections];
};
