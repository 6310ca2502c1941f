#include "framework/dsp/YSectionCascade.h"

#include "framework/dsp/YSectionCascadeAvx.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"

namespace
{
using Section = YAudioFilters::Filter<double>;
using Lanes = YSectionLanes;

// Added to every section's float output, as Filter<double>::Run does.
constexpr float kOutputOffset = ::kAntiDenormal;
// How many steps the second lane of a group runs behind the first: enough
// for the first lane's output to reach it through memory without a stall
// (a step takes longer than the trip), few enough that the steps at either
// end of a short block, where lanes idle, stay few.
constexpr int kLaneDelay = 4;

// One section over the block on its own, as Filter<double>::Run does it;
// the history is stored as it ended (a biquad's own finite one).
void RunSection(const Lanes& lanes, int32_t slot, float* samples, int32_t count) noexcept
{
    sig::Biquad64f32f section;
    const double taps[sig::Biquad64f32f::kTapCount] = {lanes.b0[slot],  lanes.b1[slot], lanes.b2[slot], 1.0,
                                                       -lanes.f1[slot], -lanes.f2[slot]};
    section.SetTaps(taps);
    section.SetHistory({lanes.x1[slot], lanes.x2[slot], lanes.y1[slot], lanes.y2[slot]});
    section.Filter(samples, samples, count);
    sig::AddConstantInPlace(kOutputOffset, samples, count);
    const sig::Biquad64f32f::History history = section.GetHistory();
    lanes.x1[slot] = history.x1;
    lanes.x2[slot] = history.x2;
    lanes.y1[slot] = history.y1;
    lanes.y2[slot] = history.y2;
}

// A group of 2·G sections that start in consecutive slots, run side by
// side. Section p of the group sits in register p mod G, lane p / G, and
// register j takes its input from register j−1 one step earlier. The first
// lane works on sample t−p at step t, the second lane D steps later still,
// on sample t−p−D: its first section reads what the first lane's last one
// stored in the block, so no chain of register dependencies runs from one
// lane into the other and round again.
//
// Several groups that follow each other in the slots run as one wavefront:
// a lane that is done with its section of one group takes over the same
// section of the next group at the next step, where the next group's first
// sections already work on the block's start (which the group before has
// finished by then, as long as the block is longer than kFill). The lanes
// thus never idle between groups.
//
// The steps at either end, where some sections have no sample yet or none
// left, and the steps where lanes hand over, are laid out at compile time:
// in the first ones a register whose second lane has not started runs its
// first lane alone (scalar operations leave the second lane as it was); in
// the last ones a register whose first lane is done runs both, and its first
// lane is set back to where it ended.
template <int G, int D>
class Wavefront
{
public:
    static constexpr int kSections = 2 * G;
    // How far the second lane of a register runs behind the first.
    static constexpr int kLag = G + D;
    // Steps until every section has a sample; as many follow the last
    // sample of the first section.
    static constexpr int kFill = 2 * G - 1 + D;

    [[gnu::always_inline]] Wavefront(const Lanes& lanes, int32_t first) noexcept : lanes_(lanes), first_(first)
    {
        for (int j = 0; j < G; ++j)
        {
            b0_[j] = Load(lanes.b0, j);
            b1_[j] = Load(lanes.b1, j);
            b2_[j] = Load(lanes.b2, j);
            f1_[j] = Load(lanes.f1, j);
            f2_[j] = Load(lanes.f2, j);
            x1_[j] = Load(lanes.x1, j);
            x2_[j] = Load(lanes.x2, j);
            y1_[j] = Load(lanes.y1, j);
            y2_[j] = Load(lanes.y2, j);
            out_[j] = _mm_setzero_pd();
        }
    }

    // The group at the first slot and groups − 1 after it; count ≥ kFill,
    // and count > kFill when there are several groups. The histories are
    // stored as they ended, finite or not.
    //
    // Everything down to the loop of full steps inlines into the caller, so
    // the registers' values stay locals from the fill through the hand-overs
    // to the drain instead of passing through the object around every loop:
    // that fixed cost is what a short block pays most for.
    [[gnu::always_inline]] void Run(float* samples, int32_t count, int32_t groups) noexcept
    {
        Fill(samples, std::make_integer_sequence<int, kFill>());
        Full(samples, count);
        for (int32_t g = 1; g < groups; ++g)
        {
            HandOver(samples, count, first_ + 4, std::make_integer_sequence<int, kFill>()); // four slots a group
            Full(samples, count);
        }
        Drain(samples + count, std::make_integer_sequence<int, kFill>());
        Store();
    }

private:
    struct Ended
    {
        __m128d x1, x2, y1, y2;
    };

    // The slot of lane 0 of register j; lane 1 sits right after it in a
    // group of four, two slots further in a group of two.
    int32_t Slot(int j) const noexcept { return first_ + 2 * j; }
    static constexpr int32_t LaneOffset(int j, int lane) noexcept { return 2 * j + (G == 2 ? lane : 2 * lane); }
    __m128d Load(const double* values, int j) const noexcept
    {
        if constexpr (G == 2)
            return _mm_load_pd(values + Slot(j));
        else
            return _mm_loadh_pd(_mm_load_sd(values + Slot(j)), values + Slot(j) + 2);
    }
    void Save(double* values, int j, __m128d v) const noexcept
    {
        if constexpr (G == 2)
            _mm_store_pd(values + Slot(j), v);
        else
        {
            _mm_store_sd(values + Slot(j), v);
            _mm_storeh_pd(values + Slot(j) + 2, v);
        }
    }

    // Register j, both lanes, on input x; its outputs as stored, offset
    // included, in the two low float lanes.
    [[gnu::always_inline]] __m128 StepBoth(int j, __m128d x) noexcept
    {
        __m128d partial = _mm_add_pd(_mm_mul_pd(b0_[j], x), _mm_mul_pd(b1_[j], x1_[j]));
        partial = _mm_add_pd(partial, _mm_mul_pd(b2_[j], x2_[j]));
        partial = _mm_add_pd(partial, _mm_mul_pd(f2_[j], y2_[j]));
        const __m128d y = _mm_add_pd(partial, _mm_mul_pd(f1_[j], y1_[j]));
        x2_[j] = x1_[j];
        x1_[j] = x;
        y2_[j] = y1_[j];
        y1_[j] = y;
        return Output(j, y);
    }

    // Register j, lane 0 alone: the same operations on the low lane, the
    // high lane's history left as it was.
    [[gnu::always_inline]] __m128 StepLow(int j, __m128d x) noexcept
    {
        __m128d partial = _mm_add_sd(_mm_mul_sd(b0_[j], x), _mm_mul_sd(b1_[j], x1_[j]));
        partial = _mm_add_sd(partial, _mm_mul_sd(b2_[j], x2_[j]));
        partial = _mm_add_sd(partial, _mm_mul_sd(f2_[j], y2_[j]));
        const __m128d y = _mm_add_sd(partial, _mm_mul_sd(f1_[j], y1_[j]));
        x2_[j] = _mm_move_sd(x2_[j], x1_[j]);
        x1_[j] = _mm_move_sd(x1_[j], x);
        y2_[j] = _mm_move_sd(y2_[j], y1_[j]);
        y1_[j] = _mm_move_sd(y1_[j], y);
        return Output(j, y);
    }

    // The float a section stores, offset included; the next register reads
    // it back widened.
    [[gnu::always_inline]] __m128 Output(int j, __m128d y) noexcept
    {
        const __m128 single = _mm_add_ps(_mm_cvtpd_ps(y), _mm_set1_ps(kOutputOffset));
        out_[j] = _mm_cvtps_pd(single);
        return single;
    }

    // The inputs of one step: register 0 reads the block, the others what
    // the register before them gave one step earlier.
    [[gnu::always_inline]] void Inputs(__m128d (&x)[G], __m128d first) const noexcept
    {
        x[0] = first;
        for (int j = 1; j < G; ++j)
            x[j] = out_[j - 1];
    }

    // Widened in one conversion, exact as each double(float) is; an absent
    // sample is 0.
    static __m128d Pair(const float* low, const float* high) noexcept
    {
        return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(low), _mm_load_ss(high)));
    }
    static __m128d LowOnly(const float* low) noexcept { return _mm_cvtps_pd(_mm_load_ss(low)); }
    static __m128d HighOnly(const float* high) noexcept
    {
        return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_setzero_ps(), _mm_load_ss(high)));
    }
    // The second lane's float, for a store of its own.
    static __m128 SecondLane(__m128 single) noexcept { return _mm_shuffle_ps(single, single, 1); }

    // Fill step T: register J's first lane starts at step J, its second at
    // step J + kLag.
    template <int T, int J>
    [[gnu::always_inline]] void FillRegister(float* samples, const __m128d (&x)[G]) noexcept
    {
        if constexpr (T < J)
            return;
        else if constexpr (T < J + kLag)
        {
            const __m128 single = StepLow(J, x[J]);
            if constexpr (J == G - 1)
                _mm_store_ss(samples + T - J, single);
        }
        else
        {
            static_assert(J < G - 1, "the last register's second lane starts after the fill");
            StepBoth(J, x[J]);
        }
    }

    template <int T, int... J>
    [[gnu::always_inline]] void FillStep(float* samples, std::integer_sequence<int, J...>) noexcept
    {
        __m128d x[G];
        if constexpr (T >= kLag)
            Inputs(x, Pair(samples + T, samples + T - kLag));
        else
            Inputs(x, LowOnly(samples + T));
        (FillRegister<T, J>(samples, x), ...);
    }

    template <int... T>
    [[gnu::always_inline]] void Fill(float* samples, std::integer_sequence<int, T...>) noexcept
    {
        (FillStep<T>(samples, std::make_integer_sequence<int, G>()), ...);
    }

    // Steps kFill..count−1, in which every section has a sample.
    [[gnu::always_inline]] void Full(float* samples, int32_t count) noexcept
    {
        __m128d b0[G], b1[G], b2[G], f1[G], f2[G], x1[G], x2[G], y1[G], y2[G], out[G];
        for (int j = 0; j < G; ++j)
        {
            b0[j] = b0_[j];
            b1[j] = b1_[j];
            b2[j] = b2_[j];
            f1[j] = f1_[j];
            f2[j] = f2_[j];
            x1[j] = x1_[j];
            x2[j] = x2_[j];
            y1[j] = y1_[j];
            y2[j] = y2_[j];
            out[j] = out_[j];
        }
        const __m128 offset = _mm_set1_ps(kOutputOffset);
        for (int32_t t = kFill; t < count; ++t)
        {
            __m128d x[G];
            x[0] = Pair(samples + t, samples + t - kLag);
#pragma GCC unroll 8
            for (int j = 1; j < G; ++j)
                x[j] = out[j - 1];
#pragma GCC unroll 8
            for (int j = 0; j < G; ++j)
            {
                __m128d partial = _mm_add_pd(_mm_mul_pd(b0[j], x[j]), _mm_mul_pd(b1[j], x1[j]));
                partial = _mm_add_pd(partial, _mm_mul_pd(b2[j], x2[j]));
                partial = _mm_add_pd(partial, _mm_mul_pd(f2[j], y2[j]));
                const __m128d y = _mm_add_pd(partial, _mm_mul_pd(f1[j], y1[j]));
                x2[j] = x1[j];
                x1[j] = x[j];
                y2[j] = y1[j];
                y1[j] = y;
                const __m128 single = _mm_add_ps(_mm_cvtpd_ps(y), offset);
                out[j] = _mm_cvtps_pd(single);
                if (j == G - 1)
                {
                    _mm_store_ss(samples + t - (G - 1), single);
                    _mm_store_ss(samples + t - (G - 1) - kLag, SecondLane(single));
                }
            }
        }
        for (int j = 0; j < G; ++j)
        {
            x1_[j] = x1[j];
            x2_[j] = x2[j];
            y1_[j] = y1[j];
            y2_[j] = y2[j];
            out_[j] = out[j];
        }
    }

    // Drain step K, at sample end + K: register J's first lane is done
    // after step J − 1, its second after step J + kLag − 1. A register
    // with work left runs both lanes.
    template <int K, int J>
    [[gnu::always_inline]] void DrainRegister(float* end, const __m128d (&x)[G]) noexcept
    {
        if constexpr (K < J + kLag)
        {
            const __m128 single = StepBoth(J, x[J]);
            if constexpr (J == G - 1)
            {
                if constexpr (K < J)
                    _mm_store_ss(end + K - J, single);
                _mm_store_ss(end + K - J - kLag, SecondLane(single));
            }
        }
        if constexpr (K == J - 1)
            ended_[J] = {x1_[J], x2_[J], y1_[J], y2_[J]};
    }

    template <int K, int... J>
    [[gnu::always_inline]] void DrainStep(float* end, std::integer_sequence<int, J...>) noexcept
    {
        __m128d x[G];
        if constexpr (K < kLag)
            Inputs(x, HighOnly(end + K - kLag));
        else
            Inputs(x, _mm_setzero_pd());
        (DrainRegister<K, J>(end, x), ...);
    }

    template <int... K>
    [[gnu::always_inline]] void Drain(float* end, std::integer_sequence<int, K...>) noexcept
    {
        ended_[0] = {x1_[0], x2_[0], y1_[0], y2_[0]};
        (DrainStep<K>(end, std::make_integer_sequence<int, G>()), ...);
        // The first lanes ran on past their last sample: back to where they ended.
        for (int j = 0; j < G; ++j)
        {
            x1_[j] = _mm_move_sd(x1_[j], ended_[j].x1);
            x2_[j] = _mm_move_sd(x2_[j], ended_[j].x2);
            y1_[j] = _mm_move_sd(y1_[j], ended_[j].y1);
            y2_[j] = _mm_move_sd(y2_[j], ended_[j].y2);
        }
    }

    // Lane `lane` of register J leaves its section of the current group for
    // the same section of the group at slot `next`: its history goes back
    // into the lanes, the next section's taps and history come in.
    template <int J, int lane>
    [[gnu::always_inline]] void Switch(int32_t next) noexcept
    {
        const int32_t from = first_ + LaneOffset(J, lane);
        const int32_t to = next + LaneOffset(J, lane);
        SaveLane<lane>(lanes_.x1 + from, x1_[J]);
        SaveLane<lane>(lanes_.x2 + from, x2_[J]);
        SaveLane<lane>(lanes_.y1 + from, y1_[J]);
        SaveLane<lane>(lanes_.y2 + from, y2_[J]);
        b0_[J] = LoadLane<lane>(b0_[J], lanes_.b0 + to);
        b1_[J] = LoadLane<lane>(b1_[J], lanes_.b1 + to);
        b2_[J] = LoadLane<lane>(b2_[J], lanes_.b2 + to);
        f1_[J] = LoadLane<lane>(f1_[J], lanes_.f1 + to);
        f2_[J] = LoadLane<lane>(f2_[J], lanes_.f2 + to);
        x1_[J] = LoadLane<lane>(x1_[J], lanes_.x1 + to);
        x2_[J] = LoadLane<lane>(x2_[J], lanes_.x2 + to);
        y1_[J] = LoadLane<lane>(y1_[J], lanes_.y1 + to);
        y2_[J] = LoadLane<lane>(y2_[J], lanes_.y2 + to);
    }
    template <int lane>
    static void SaveLane(double* slot, __m128d v) noexcept
    {
        if constexpr (lane == 0)
            _mm_store_sd(slot, v);
        else
            _mm_storeh_pd(slot, v);
    }
    template <int lane>
    static __m128d LoadLane(__m128d v, const double* slot) noexcept
    {
        if constexpr (lane == 0)
            return _mm_loadl_pd(v, slot);
        else
            return _mm_loadh_pd(v, slot);
    }

    // Hand-over step K, at sample K of the next group and count + K of the
    // current one: a lane takes over at the step where its section of the
    // next group starts, K = J for lane 0 of register J, K = J + kLag for
    // lane 1.
    template <int K, int J>
    [[gnu::always_inline]] void SwitchDue(int32_t next) noexcept
    {
        if constexpr (K == J)
            Switch<J, 0>(next);
        if constexpr (K == J + kLag)
            Switch<J, 1>(next);
    }
    template <int K, int J>
    [[gnu::always_inline]] void HandOverRegister(float* samples, int32_t count, const __m128d (&x)[G]) noexcept
    {
        const __m128 single = StepBoth(J, x[J]);
        if constexpr (J == G - 1)
        {
            _mm_store_ss(K < J ? samples + count + K - J : samples + K - J, single);
            _mm_store_ss(samples + count + K - J - kLag, SecondLane(single));
        }
    }
    template <int K, int... J>
    [[gnu::always_inline]] void HandOverStep(float* samples, int32_t count, int32_t next,
                                             std::integer_sequence<int, J...>) noexcept
    {
        (SwitchDue<K, J>(next), ...);
        __m128d x[G];
        Inputs(x, Pair(samples + K, K < kLag ? samples + count + K - kLag : samples + K - kLag));
        (HandOverRegister<K, J>(samples, count, x), ...);
    }
    template <int... K>
    [[gnu::always_inline]] void HandOver(float* samples, int32_t count, int32_t next,
                                         std::integer_sequence<int, K...>) noexcept
    {
        (HandOverStep<K>(samples, count, next, std::make_integer_sequence<int, G>()), ...);
        // The last section of the next group starts with the next step.
        static_assert(G - 1 + kLag == kFill);
        Switch<G - 1, 1>(next);
        first_ = next;
    }

    // Back into the lanes.
    [[gnu::always_inline]] void Store() noexcept
    {
        for (int j = 0; j < G; ++j)
        {
            Save(lanes_.x1, j, x1_[j]);
            Save(lanes_.x2, j, x2_[j]);
            Save(lanes_.y1, j, y1_[j]);
            Save(lanes_.y2, j, y2_[j]);
        }
    }

    const Lanes& lanes_;
    int32_t first_;
    __m128d b0_[G], b1_[G], b2_[G], f1_[G], f2_[G], x1_[G], x2_[G], y1_[G], y2_[G], out_[G];
    Ended ended_[G];
};

// Per lane: v − v is 0 for every finite value and NaN otherwise, so the sum
// of the four is 0 exactly when the whole history is finite.
__m128d FiniteHistories(const Lanes& lanes, int32_t slot) noexcept
{
    const __m128d x1 = _mm_load_pd(lanes.x1 + slot), x2 = _mm_load_pd(lanes.x2 + slot);
    const __m128d y1 = _mm_load_pd(lanes.y1 + slot), y2 = _mm_load_pd(lanes.y2 + slot);
    const __m128d sum = _mm_add_pd(_mm_add_pd(_mm_sub_pd(x1, x1), _mm_sub_pd(x2, x2)),
                                   _mm_add_pd(_mm_sub_pd(y1, y1), _mm_sub_pd(y2, y2)));
    return _mm_cmpeq_pd(sum, _mm_setzero_pd());
}

// Whether every history in the slots may be finite. The last output tells
// for the whole history: it sums the finite taps times the last input and
// the three other values, and a term that is not finite leaves it infinite
// or NaN (a section that did not run keeps a history found finite before).
// An output that is not finite makes the sum infinite or NaN; a sum of
// finite outputs that overflows only sends the caller to the exact check.
//
// The outputs are read eight bytes at a time, as the AVX rounds store them
// just before: a wider read of values just stored one by one would wait
// until they have left for memory.
bool MayAllBeFinite(const Lanes& lanes, int32_t first, int32_t slots) noexcept
{
    const auto pair = [&](int32_t slot) noexcept
    { return _mm_loadh_pd(_mm_load_sd(lanes.y1 + slot), lanes.y1 + slot + 1); };
    __m128d even = _mm_setzero_pd(), odd = _mm_setzero_pd();
    int32_t slot = first;
    for (; slot + 4 <= first + slots; slot += 4)
    {
        even = _mm_add_pd(even, pair(slot));
        odd = _mm_add_pd(odd, pair(slot + 2));
    }
    if (slot < first + slots)
        even = _mm_add_pd(even, pair(slot));
    const __m128d sum = _mm_add_pd(even, odd);
    return _mm_movemask_pd(_mm_cmpeq_pd(_mm_sub_pd(sum, sum), _mm_setzero_pd())) == 3;
}

// A history that is not finite starts again from silence, section by
// section, as sig::Biquad::SetHistory drops it; slots in pairs.
void DropNonFiniteHistories(const Lanes& lanes, int32_t first, int32_t slots) noexcept
{
    if (MayAllBeFinite(lanes, first, slots))
        return;
    for (int32_t slot = first; slot < first + slots; slot += 2)
    {
        const __m128d finite = FiniteHistories(lanes, slot);
        for (double* values : {lanes.x1, lanes.x2, lanes.y1, lanes.y2})
            _mm_store_pd(values + slot, _mm_and_pd(_mm_load_pd(values + slot), finite));
    }
}

// The groups of 2·G sections from slot first on over the block (groups of
// two stand alone): as one wavefront when the block is long enough for the
// groups to follow each other, a wavefront per group when it is long enough
// for every section of a group to meet every other, else section after
// section. Every group takes four slots, a group of two the first and third.
template <int G>
void RunGroups(const Lanes& lanes, int32_t first, int32_t groups, float* samples, int32_t count) noexcept
{
    using Group = Wavefront<G, kLaneDelay>;
    static_assert(G == 2 || G == 1);
    if (groups <= 0)
        return;
    if (count > Group::kFill || (count == Group::kFill && groups == 1))
        Group(lanes, first).Run(samples, count, groups);
    else if (count == Group::kFill)
        for (int32_t g = 0; g < groups; ++g)
            Group(lanes, first + 4 * g).Run(samples, count, 1);
    else
        for (int32_t p = 0; p < groups * Group::kSections; ++p)
            RunSection(lanes, Lanes::Slot(first + p), samples, count);
}
} // namespace

void YSectionCascadeWork::ClearHistories(const YSectionLanes& lanes, int32_t slots) noexcept
{
    for (int32_t slot = 0; slot < slots; ++slot)
        lanes.x1[slot] = lanes.x2[slot] = lanes.y1[slot] = lanes.y2[slot] = 0.0;
}

void YSectionCascadeWork::LoadTaps(const YSectionLanes& lanes, int64_t* loadedCounters, const Section* sections,
                                   int32_t sectionCount) noexcept
{
    for (int32_t s = 0; s < sectionCount; ++s)
    {
        const Section& section = sections[s];
        if (loadedCounters[s] == section.changeCounter)
            continue;
        loadedCounters[s] = section.changeCounter;
        if (!std::isfinite(section.b0) || !std::isfinite(section.b1) || !std::isfinite(section.b2) ||
            !std::isfinite(section.feedback1) || !std::isfinite(section.feedback2))
            continue;
        const int32_t slot = Lanes::Slot(s);
        lanes.b0[slot] = section.b0;
        lanes.b1[slot] = section.b1;
        lanes.b2[slot] = section.b2;
        lanes.f1[slot] = section.feedback1;
        lanes.f2[slot] = section.feedback2;
    }
}

namespace
{
// Asked once: a short block pays for every call.
bool HasAvx() noexcept
{
    static const bool avx = YSectionCascadeAvx::Available();
    return avx;
}
} // namespace

bool YSectionCascadeWork::RunWithTail(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count,
                                      YSectionTail& tail) noexcept
{
    if (sectionCount <= 0 || sectionCount % 4 != 0 || !HasAvx() ||
        !YSectionCascadeAvx::RunWithTail(lanes, sectionCount, samples, count, tail))
        return false;
    DropNonFiniteHistories(lanes, 0, Lanes::SlotCount(sectionCount));
    return true;
}

void YSectionCascadeWork::Run(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count) noexcept
{
    if (count <= 0 || sectionCount <= 0)
        return;
    const bool avx = HasAvx();
    int32_t first = 0;
    if (count >= YSectionCascadeAvx::kShortestBlock && avx)
        first = YSectionCascadeAvx::Run(lanes, sectionCount, samples, count);
    // Two registers of two sections each keep every value of a group in
    // registers; more would spill to the stack.
    const int32_t fours = (sectionCount - first) / 4;
    if (fours > 0)
        RunGroups<2>(lanes, first, fours, samples, count);
    first += 4 * fours;
    if (first + 2 <= sectionCount)
    {
        RunGroups<1>(lanes, first, 1, samples, count);
        first += 2;
    }
    if (first < sectionCount)
        RunSection(lanes, Lanes::Slot(first), samples, count);
    DropNonFiniteHistories(lanes, 0, Lanes::SlotCount(sectionCount));
}
