#include "framework/dsp/YSectionCascadeAvx.h"

#include "framework/core/YProcessorFeatures.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include <algorithm>

#include "framework/dsp/YAntiDenormal.h"

// Four sections run side by side in the four double lanes of one register,
// section s of the four in lane Slot(s), where the lanes keep it: lane by
// lane the register loads and stores straight from the rows. Section s + 1
// runs a few steps (the lag) behind section s and reads what section s gave
// that many steps earlier from a small ring of the register's outputs, so no
// chain of register dependencies runs from one lane into the next and round
// again.
//
// The sections of a cascade pass through in rounds of four: a lane that is
// done with its section of one round takes over the same section of the next
// at the next step, where the next round's first section reads the block's
// start, which the round before has finished by then (the block is at least
// kShortestBlock long). The lanes thus never idle between rounds, and a
// block pays the steps at either end once, whatever the number of sections:
// what makes short blocks cheap. At either end a lane without a sample runs
// on (its history is taken back from the rows when it starts and written to
// them when it ends), and only the last section of a round writes the block.
//
// Each lane does its section's double operations in their order, the float
// rounding and offset of its output included, so the bits are those of the
// section on its own. Only this file is compiled for AVX (without FMA), and
// only called where the processor has it; it calls nothing inline from
// other files, so no AVX instance of shared code can replace the baseline one.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif

namespace
{
constexpr int kLanes = 4;
// How many steps a section runs behind the one before it: enough for the
// value to arrive through the ring without a stall, few enough that the
// steps at either end stay few.
constexpr int kLag = 7;
// Steps from the first section's first sample to the last section's.
constexpr int Fill(int lag) noexcept
{
    return (kLanes - 1) * lag;
}
static_assert(YSectionCascadeAvx::kShortestBlock == Fill(kLag) + kLag);

// The register's outputs of the last steps, four lanes a step.
constexpr int kRingLength = 16;
static_assert(kLag < kRingLength);
// The piece length running modulation feeds an effect: laid out in full
// when compiled, since such pieces pay for every step that is not.
constexpr int32_t kModulationPiece = YSectionCascadeWork::kTailLength;
// Such a piece runs its sections a step further apart: at kLag a value
// arrives through the ring a little after it is due, which slows every
// step, and the piece's steps are few enough that this costs more than the
// three more steps at either end.
constexpr int kPieceLag = kLag + 1;
static_assert(kModulationPiece % kRingLength == 0 && kModulationPiece >= Fill(kPieceLag) + kPieceLag);
static_assert(kPieceLag < kRingLength);
struct Ring
{
    alignas(16) float lanes[kRingLength][4];
};

// The lane of the section of a round that comes l-th in the chain.
constexpr int LaneOf(int l) noexcept
{
    return YSectionLanes::Slot(l);
}

// y = b0·x + b1·x1 + b2·x2 + f2·y2 + f1·y1 in the order of a section alone.
struct Register
{
    __m256d b0, b1, b2, f1, f2, x1, x2, y1, y2;
};

[[gnu::always_inline]] inline __m256d Row(const double* row, int32_t slot) noexcept
{
    return _mm256_loadu_pd(row + slot);
}

template <int lane>
[[gnu::always_inline]] inline __m256d TakeLane(__m256d v, const double* row, int32_t slot) noexcept
{
    return _mm256_blend_pd(v, _mm256_loadu_pd(row + slot), 1 << lane);
}

template <int lane>
[[gnu::always_inline]] inline __m256d TakeValue(__m256d v, const double& value) noexcept
{
    return _mm256_blend_pd(v, _mm256_broadcast_sd(&value), 1 << lane);
}

template <int lane>
[[gnu::always_inline]] inline void StoreLane(double* row, int32_t slot, __m256d v) noexcept
{
    const __m128d half = lane < 2 ? _mm256_castpd256_pd128(v) : _mm256_extractf128_pd(v, 1);
    if constexpr (lane % 2 == 0)
        _mm_store_sd(row + slot + lane, half);
    else
        _mm_storeh_pd(row + slot + lane, half);
}

template <int Lag>
class Rounds
{
public:
    // Steps from the first section's first sample to the last section's.
    static constexpr int kFill = Fill(Lag);

    // The four sections of round k sit in the slots from 4·k on.
    explicit Rounds(const YSectionLanes& lanes) noexcept
        : lanes_(lanes), r_{Row(lanes.b0, 0), Row(lanes.b1, 0), Row(lanes.b2, 0), Row(lanes.f1, 0), Row(lanes.f2, 0),
                            Row(lanes.x1, 0), Row(lanes.x2, 0), Row(lanes.y1, 0), Row(lanes.y2, 0)}
    {
    }

    // `rounds` rounds over count ≥ kShortestBlock samples; the histories are
    // stored as they ended, finite or not. With RingAligned, count is a
    // multiple of the ring's length, so that every round starts at the
    // ring's first place and the steps around the hand-overs, laid out when
    // compiled, find theirs without arithmetic. A Fixed count other than 0
    // is count, known when compiled.
    template <bool RingAligned, int32_t Fixed>
    [[gnu::always_inline]] void Run(float* samples, int32_t count, int32_t rounds) noexcept
    {
        if constexpr (Fixed > 0)
            count = Fixed;
        Ring ring;
        int32_t t = 0;
        Start<RingAligned, Fixed>(ring, samples, count, rounds, t);
        for (int32_t round = 1; round <= rounds; ++round)
            Pass<RingAligned, Fixed, false>(ring, samples, count, rounds, round, t);
    }

    // Run, then the tail as one more section: lane 0, done with its section
    // of the last round, takes the tail at the next step and reads each
    // sample after the last section wrote it, as a round's first section
    // does, while the other lanes finish; then it alone runs on to the
    // block's end. Each sample it gives replaces the one it read.
    template <int32_t Fixed>
    [[gnu::always_inline]] void RunWithTail(float* samples, int32_t rounds, YSectionTail& tail) noexcept
    {
        static_assert(LaneOf(0) == 0 && Fixed > kFill);
        constexpr int32_t count = Fixed;
        Ring ring;
        int32_t t = 0;
        Start<true, Fixed>(ring, samples, count, rounds, t);
        for (int32_t round = 1; round < rounds; ++round)
            Pass<true, Fixed, false>(ring, samples, count, rounds, round, t);
        tail_ = &tail;
        Pass<true, Fixed, true>(ring, samples, count, rounds, rounds, t);
        const int32_t tailStart = rounds * count;
        Steps<false, Fixed - kFill, true>(ring, samples, tailStart, 0, t, tailStart + count);
        StoreLane<0>(&tail.history.x1, 0, r_.x1);
        StoreLane<0>(&tail.history.x2, 0, r_.x2);
        StoreLane<0>(&tail.history.y1, 0, r_.y1);
        StoreLane<0>(&tail.history.y2, 0, r_.y2);
    }

private:
    // The first round apart, where every step is known when compiled: the
    // ring's places and the block's samples need no arithmetic.
    template <bool RingAligned, int32_t Fixed>
    [[gnu::always_inline]] void Start(Ring& ring, float* samples, int32_t count, int32_t rounds, int32_t& t) noexcept
    {
        // Only the entries read before they are written need a value: the
        // lanes that have not started read them.
        for (int i = kRingLength - Lag; i < kRingLength; ++i)
            _mm_store_ps(ring.lanes[i], _mm_setzero_ps());
        Reach<0, RingAligned, Fixed, false>(ring, samples, count, rounds, 0, t);
        Reach<1, RingAligned, Fixed, false>(ring, samples, count, rounds, 0, t);
        Reach<2, RingAligned, Fixed, false>(ring, samples, count, rounds, 0, t);
        Reach<3, RingAligned, Fixed, false>(ring, samples, count, rounds, 0, t);
    }

    // The four hand-overs that start the given round (end the last one);
    // WithTail on the last, where lane 0 takes the tail.
    template <bool RingAligned, int32_t Fixed, bool WithTail>
    [[gnu::always_inline]] void Pass(Ring& ring, float* samples, int32_t count, int32_t rounds, int32_t round,
                                     int32_t& t) noexcept
    {
        Reach<0, RingAligned, Fixed, WithTail>(ring, samples, count, rounds, round, t);
        Reach<1, RingAligned, Fixed, WithTail>(ring, samples, count, rounds, round, t);
        Reach<2, RingAligned, Fixed, WithTail>(ring, samples, count, rounds, round, t);
        Reach<3, RingAligned, Fixed, WithTail>(ring, samples, count, rounds, round, t);
    }

    // Runs the steps up to the one where the l-th section of the chain
    // starts the given round (or ends, after the last), then hands over.
    // WithTail: the last round ends, and lane 0 runs the tail after it.
    template <int l, bool RingAligned, int32_t Fixed, bool WithTail>
    [[gnu::always_inline]] void Reach(Ring& ring, float* samples, int32_t count, int32_t rounds, int32_t round,
                                      int32_t& t) noexcept
    {
        // round · count, written so that the compiler sees the multiple.
        const int32_t roundStart = RingAligned ? kRingLength * (round * (count / kRingLength)) : round * count;
        const int32_t due = roundStart + l * Lag;
        // Up to here the first section works on round `round` − 1 (from
        // l = 1 on on this one), the last on round `round` − 1.
        const int32_t firstRound = l == 0 ? round - 1 : round;
        const int32_t inputStart = std::max(firstRound, 0) * count;
        const int32_t lastRound = round - 1;
        // From the second section on the steps since the last hand-over are
        // Lag, a length the compiler lays out step by step; for the first,
        // count − kFill after the first round.
        constexpr int32_t kSteps = l == 0 ? (Fixed > 0 ? Fixed - kFill : 0) : Lag;
        if (lastRound >= 0)
            Steps<true, kSteps, (WithTail && l > 0)>(ring, samples, inputStart, lastRound * count + kFill, t, due);
        else if (l > 0) // the first section starts at the first step
            Steps<false, kSteps>(ring, samples, inputStart, 0, t, due);
        t = due;
        constexpr int lane = LaneOf(l);
        const int32_t slot = 4 * round;
        if (round > 0) // the section of the round before goes back
        {
            StoreLane<lane>(lanes_.x1, slot - 4, r_.x1);
            StoreLane<lane>(lanes_.x2, slot - 4, r_.x2);
            StoreLane<lane>(lanes_.y1, slot - 4, r_.y1);
            StoreLane<lane>(lanes_.y2, slot - 4, r_.y2);
        }
        if (round == 0 && l > 0) // back to where it was before running idle
        {
            r_.x1 = TakeLane<lane>(r_.x1, lanes_.x1, slot);
            r_.x2 = TakeLane<lane>(r_.x2, lanes_.x2, slot);
            r_.y1 = TakeLane<lane>(r_.y1, lanes_.y1, slot);
            r_.y2 = TakeLane<lane>(r_.y2, lanes_.y2, slot);
        }
        if (round > 0 && round < rounds) // the section of this round comes in
        {
            r_.b0 = TakeLane<lane>(r_.b0, lanes_.b0, slot);
            r_.b1 = TakeLane<lane>(r_.b1, lanes_.b1, slot);
            r_.b2 = TakeLane<lane>(r_.b2, lanes_.b2, slot);
            r_.f1 = TakeLane<lane>(r_.f1, lanes_.f1, slot);
            r_.f2 = TakeLane<lane>(r_.f2, lanes_.f2, slot);
            r_.x1 = TakeLane<lane>(r_.x1, lanes_.x1, slot);
            r_.x2 = TakeLane<lane>(r_.x2, lanes_.x2, slot);
            r_.y1 = TakeLane<lane>(r_.y1, lanes_.y1, slot);
            r_.y2 = TakeLane<lane>(r_.y2, lanes_.y2, slot);
        }
        if constexpr (WithTail && l == 0)
        {
            r_.b0 = TakeValue<lane>(r_.b0, tail_->b0);
            r_.b1 = TakeValue<lane>(r_.b1, tail_->b1);
            r_.b2 = TakeValue<lane>(r_.b2, tail_->b2);
            r_.f1 = TakeValue<lane>(r_.f1, tail_->f1);
            r_.f2 = TakeValue<lane>(r_.f2, tail_->f2);
            r_.x1 = TakeValue<lane>(r_.x1, tail_->history.x1);
            r_.x2 = TakeValue<lane>(r_.x2, tail_->history.x2);
            r_.y1 = TakeValue<lane>(r_.y1, tail_->history.y1);
            r_.y2 = TakeValue<lane>(r_.y2, tail_->history.y2);
        }
    }

    // Steps from..to−1: at step t the first section reads sample
    // t − inputStart and, when Write, the lane of the last section writes
    // sample t − outputStart; with TailWrite the first lane, running the
    // tail, writes what it gives over the sample it read. Length, when not
    // 0, is to − from.
    template <bool Write, int32_t Length, bool TailWrite = false>
    [[gnu::always_inline]] void Steps(Ring& ring, float* samples, int32_t inputStart, int32_t outputStart, int32_t from,
                                      int32_t to) noexcept
    {
        Register r = r_;
        // Both within the block (the lane of the last section writes only
        // from outputStart on).
        float* input = samples + (from - inputStart);
        float* output = Write ? samples + (from - outputStart) : samples;
        if constexpr (Length > 0)
        {
#pragma GCC unroll 16
            for (int32_t i = 0; i < Length; ++i)
                Step<Write, TailWrite>(r, ring, from + i, input + i, Write ? output + i : output);
        }
        else
        {
#pragma GCC unroll 4
            for (int32_t i = 0; i < to - from; ++i)
                Step<Write, TailWrite>(r, ring, from + i, input + i, Write ? output + i : output);
        }
        r_ = r;
    }

    // Step t on the given input sample, writing the given output sample.
    template <bool Write, bool TailWrite>
    [[gnu::always_inline]] static void Step(Register& r, Ring& ring, int32_t t, float* input, float* output) noexcept
    {
        const __m128 offset = _mm_set1_ps(kAntiDenormal);
        // Lane LaneOf(l + 1) reads what lane LaneOf(l) gave Lag steps back.
        const __m128 back = _mm_load_ps(ring.lanes[(t - Lag) & (kRingLength - 1)]);
        const __m128 passed = _mm_shuffle_ps(back, back, _MM_SHUFFLE(LaneOf(2), LaneOf(0), LaneOf(1), 0));
        __m256d x = _mm256_cvtps_pd(_mm_move_ss(passed, _mm_load_ss(input)));
        // Kept as it is for the history: left to the compiler, the
        // conversion is made twice.
        asm("" : "+x"(x));
        __m256d partial = _mm256_add_pd(_mm256_mul_pd(r.b0, x), _mm256_mul_pd(r.b1, r.x1));
        partial = _mm256_add_pd(partial, _mm256_mul_pd(r.b2, r.x2));
        partial = _mm256_add_pd(partial, _mm256_mul_pd(r.f2, r.y2));
        const __m256d y = _mm256_add_pd(partial, _mm256_mul_pd(r.f1, r.y1));
        r.x2 = r.x1;
        r.x1 = x;
        r.y2 = r.y1;
        r.y1 = y;
        const __m128 single = _mm_add_ps(_mm256_cvtpd_ps(y), offset);
        _mm_store_ps(ring.lanes[t & (kRingLength - 1)], single);
        if (Write)
            *output = _mm_cvtss_f32(_mm_shuffle_ps(single, single, LaneOf(3)));
        if (TailWrite)
            *input = _mm_cvtss_f32(single);
    }

    const YSectionLanes& lanes_;
    Register r_;
    YSectionTail* tail_ = nullptr; // while the last round takes it in
};
} // namespace

int32_t YSectionCascadeAvx::Run(const YSectionLanes& lanes, int32_t sectionCount, float* samples,
                                int32_t count) noexcept
{
    const int32_t rounds = sectionCount / kLanes;
    if (rounds <= 0 || count < kShortestBlock)
        return 0;
    if (count == kModulationPiece)
        Rounds<kPieceLag>(lanes).Run<true, kModulationPiece>(samples, count, rounds);
    else if (count % kRingLength == 0)
        Rounds<kLag>(lanes).Run<true, 0>(samples, count, rounds);
    else
        Rounds<kLag>(lanes).Run<false, 0>(samples, count, rounds);
    return rounds * kLanes;
}

bool YSectionCascadeAvx::RunWithTail(const YSectionLanes& lanes, int32_t sectionCount, float* samples, int32_t count,
                                     YSectionTail& tail) noexcept
{
    const int32_t rounds = sectionCount / kLanes;
    if (rounds <= 0 || sectionCount % kLanes != 0 || count != kModulationPiece)
        return false;
    Rounds<kPieceLag>(lanes).RunWithTail<kModulationPiece>(samples, rounds, tail);
    return true;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool YSectionCascadeAvx::Available() noexcept
{
    return ProcessorHasAvx();
}
#else
bool YSectionCascadeAvx::Available() noexcept
{
    return false;
}

int32_t YSectionCascadeAvx::Run(const YSectionLanes&, int32_t, float*, int32_t) noexcept
{
    return 0;
}

bool YSectionCascadeAvx::RunWithTail(const YSectionLanes&, int32_t, float*, int32_t, YSectionTail&) noexcept
{
    return false;
}
#endif
