#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/dsp/YAudioFilter.h"
#include "sdk/signal/SigBiquad.h"

// Where a cascade keeps the taps and histories of its sections, in the order
// its registers read them: blocks of four sections with the middle two
// swapped, so that sections 4k and 4k+2 share one register and 4k+1 and 4k+3
// the next. Each row is 16-byte aligned and holds a multiple of four slots.
struct YSectionLanes
{
    double* b0;
    double* b1;
    double* b2;
    double* f1; // feedback1: −a1/a0
    double* f2; // feedback2: −a2/a0
    double* x1;
    double* x2;
    double* y1;
    double* y2;

    // Where section s keeps its values.
    static constexpr int32_t Slot(int32_t s) noexcept { return (s & ~3) | ((s & 1) << 1) | ((s >> 1) & 1); }
    // The slots that sections 0..count−1 occupy.
    static constexpr int32_t SlotCount(int32_t count) noexcept { return (count + 3) & ~3; }
};

// One more section after a cascade's own, whose taps (feedback as −a1/a0,
// −a2/a0) and history its owner keeps.
struct YSectionTail
{
    double b0, b1, b2, f1, f2;
    sig::Biquad64f32f::History history;
};

// The work of YSectionCascade on lanes that its owner keeps; a section count
// is at most the capacity of the lanes.
namespace YSectionCascadeWork
{
using History = sig::Biquad64f32f::History;

// The only length over which RunWithTail takes a tail: the pieces running
// modulation feeds an effect.
constexpr int32_t kTailLength = 32;

void ClearHistories(const YSectionLanes& lanes, int32_t slots) noexcept;
void LoadTaps(const YSectionLanes& lanes, int64_t* loadedCounters, const YAudioFilters::Filter<double>* sections,
              int32_t sectionCount) noexcept;
void Run(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count) noexcept;
bool RunWithTail(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count,
                 YSectionTail& tail) noexcept;
} // namespace YSectionCascadeWork

// Runs a chain of at most Capacity second-order sections over blocks in
// place, with the result, to the bit, of running each section over the whole
// block in turn (Filter<double>::Run, output offset included, a history that
// is not finite dropped at the end of each call). The cascade keeps the
// sections' taps and histories itself between calls, so a short block pays
// no loading.
//
// The sections run as a wavefront: section k works on sample n while section
// k+1 works on sample n−1, two sections to an SSE2 register (four to an AVX
// register where the processor has AVX and the block is not very short), so
// their recursions overlap instead of waiting on each other. Every section
// does the same double operations in the same order as on its own.
//
// Threads: the owner calls everything under its lock, Run on the audio
// thread; nothing allocates.
template <int32_t Capacity>
class YSectionCascade
{
public:
    static constexpr int32_t kMaxSections = Capacity;
    using History = YSectionCascadeWork::History;

    YSectionCascade() noexcept { ForgetTaps(); }

    // Every section starts from silence; the taps stay.
    void Restart() noexcept { YSectionCascadeWork::ClearHistories(Lanes(), kSlots); }

    // The next LoadTaps takes every section's coefficients again.
    void ForgetTaps() noexcept { std::fill_n(loadedCounters_, Capacity, std::numeric_limits<int64_t>::min()); }

    // Takes the coefficients of sections 0..sectionCount−1 (at most
    // kMaxSections) whose change counter moved since they were last taken;
    // the sections keep their history. Taps that are not finite are
    // refused, and the section keeps its previous ones (silence before any).
    void LoadTaps(const YAudioFilters::Filter<double>* sections, int32_t sectionCount) noexcept
    {
        YSectionCascadeWork::LoadTaps(Lanes(), loadedCounters_, sections, std::clamp(sectionCount, 0, Capacity));
    }

    // Runs sections 0..sectionCount−1 (at most kMaxSections) with the taps
    // they hold over count samples in place. Sections beyond sectionCount
    // keep their history.
    void Run(int32_t sectionCount, float* samples, int32_t count) noexcept
    {
        YSectionCascadeWork::Run(Lanes(), std::clamp(sectionCount, 0, Capacity), samples, count);
    }

    static constexpr int32_t kTailLength = YSectionCascadeWork::kTailLength;

    // Run followed by the tail over the result, to the bits of running the
    // tail after it as one more section (output offset included, its
    // history as it ended, finite or not), where the sections can take the
    // tail into their own pass: a block of kTailLength samples, a section
    // count that is a positive multiple of four, a processor with AVX. False, with nothing run, otherwise. The tail
    // then runs in the steps where the last round's lanes finish one after
    // another, instead of in a pass of its own after them.
    bool RunWithTail(int32_t sectionCount, float* samples, int32_t count, YSectionTail& tail) noexcept
    {
        return YSectionCascadeWork::RunWithTail(Lanes(), std::clamp(sectionCount, 0, Capacity), samples, count, tail);
    }

    History GetHistory(int32_t section) const noexcept
    {
        if (section < 0 || section >= Capacity)
            return {};
        const int32_t slot = YSectionLanes::Slot(section);
        return {values_.x1[slot], values_.x2[slot], values_.y1[slot], values_.y2[slot]};
    }

private:
    static constexpr int32_t kSlots = YSectionLanes::SlotCount(Capacity);

    YSectionLanes Lanes() noexcept
    {
        return {values_.b0, values_.b1, values_.b2, values_.f1, values_.f2,
                values_.x1, values_.x2, values_.y1, values_.y2};
    }

    struct Values
    {
        alignas(16) double b0[kSlots] = {};
        alignas(16) double b1[kSlots] = {};
        alignas(16) double b2[kSlots] = {};
        alignas(16) double f1[kSlots] = {};
        alignas(16) double f2[kSlots] = {};
        alignas(16) double x1[kSlots] = {};
        alignas(16) double x2[kSlots] = {};
        alignas(16) double y1[kSlots] = {};
        alignas(16) double y2[kSlots] = {};
    };

    Values values_;
    // The change counter of the coefficients each section holds; a value no
    // int32_t counter has before the first load.
    int64_t loadedCounters_[Capacity];
};
