#include "framework/dsp/YSectionCascadeAvx.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include "framework/dsp/YAntiDenormal.h"

// A group of eight sections runs as a wavefront of two registers of four
// lanes: section p of the group sits in register p mod 2, lane p / 2.
// Register 1 takes its input from register 0 one step earlier; lane l of
// register 0 takes what lane l − 1 of register 1 gave kDelay + 1 steps
// earlier, from a small ring of register 1's outputs, so no chain of
// register dependencies runs from one lane into the next and round again.
// At step t, lane l of register j works on sample t − j − l·kLag; only the
// last section writes the block. The steps at either end, where some lanes
// have no sample, run every lane and keep the history of those without one.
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
// How many steps lane l of register 0 runs behind lane l − 1 of register 1,
// whose output it reads back: enough for the value to arrive through memory
// without a stall, few enough that the steps at either end stay few.
constexpr int kDelay = 4;
constexpr int kLag = 2 + kDelay;
// Steps until every lane has a sample; as many follow the last sample of the
// first lane.
constexpr int kFill = 1 + (kLanes - 1) * kLag;

// Register 1's outputs of the last steps, four lanes a step.
constexpr int kRingLength = 16;
static_assert(kDelay + 1 < kRingLength);
struct Ring
{
    alignas(16) float lanes[kRingLength][4];
};

struct Register
{
    __m256d b0, b1, b2, f1, f2, x1, x2, y1, y2;
};

// Lanes 0..3 of register j: the slots j·2, j·2 + 1, j·2 + 4 and j·2 + 5 of
// the group.
[[gnu::always_inline]] inline __m256d Load(const double* row, int32_t slot) noexcept
{
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(row + slot)), _mm_load_pd(row + slot + 4), 1);
}

[[gnu::always_inline]] inline void Save(double* row, int32_t slot, __m256d v) noexcept
{
    _mm_store_pd(row + slot, _mm256_castpd256_pd128(v));
    _mm_store_pd(row + slot + 4, _mm256_extractf128_pd(v, 1));
}

// y = b0·x + b1·x1 + b2·x2 + f2·y2 + f1·y1 in the order of a section alone.
[[gnu::always_inline]] inline __m256d Output(const Register& r, __m256d x) noexcept
{
    __m256d partial = _mm256_add_pd(_mm256_mul_pd(r.b0, x), _mm256_mul_pd(r.b1, r.x1));
    partial = _mm256_add_pd(partial, _mm256_mul_pd(r.b2, r.x2));
    partial = _mm256_add_pd(partial, _mm256_mul_pd(r.f2, r.y2));
    return _mm256_add_pd(partial, _mm256_mul_pd(r.f1, r.y1));
}

[[gnu::always_inline]] inline void Advance(Register& r, __m256d x, __m256d y) noexcept
{
    r.x2 = r.x1;
    r.x1 = x;
    r.y2 = r.y1;
    r.y1 = y;
}

// Only the lanes whose mask is set move on.
[[gnu::always_inline]] inline void AdvanceLanes(Register& r, __m256d x, __m256d y, __m256d active) noexcept
{
    r.x2 = _mm256_blendv_pd(r.x2, r.x1, active);
    r.x1 = _mm256_blendv_pd(r.x1, x, active);
    r.y2 = _mm256_blendv_pd(r.y2, r.y1, active);
    r.y1 = _mm256_blendv_pd(r.y1, y, active);
}

// The float each lane stores, offset included.
[[gnu::always_inline]] inline __m128 Stored(__m256d y) noexcept
{
    return _mm_add_ps(_mm256_cvtpd_ps(y), _mm_set1_ps(kAntiDenormal));
}

template <int lane>
[[gnu::always_inline]] inline float Lane(__m128 v) noexcept
{
    return _mm_cvtss_f32(_mm_shuffle_ps(v, v, lane));
}

[[gnu::always_inline]] inline bool Within(int32_t n, int32_t count) noexcept
{
    return n >= 0 && n < count;
}

// Lanes of register j that have a sample at step t, as a blend mask: the
// sample numbers compared as doubles, which hold them exactly.
[[gnu::always_inline]] inline __m256d ActiveLanes(int32_t t, int j, int32_t count) noexcept
{
    const __m256d n = _mm256_sub_pd(_mm256_set1_pd(double(t - j)), _mm256_setr_pd(0.0, kLag, 2.0 * kLag, 3.0 * kLag));
    return _mm256_and_pd(_mm256_cmp_pd(n, _mm256_setzero_pd(), _CMP_GE_OQ),
                         _mm256_cmp_pd(n, _mm256_set1_pd(double(count)), _CMP_LT_OQ));
}

[[gnu::always_inline]] inline float SampleOrZero(const float* samples, int32_t n, int32_t count) noexcept
{
    return Within(n, count) ? samples[n] : 0.0f;
}

class Group
{
public:
    Group(const YSectionLanes& lanes, int32_t first) noexcept : lanes_(lanes), first_(first)
    {
        for (int j = 0; j < 2; ++j)
        {
            const int32_t slot = first + 2 * j;
            r_[j] = {Load(lanes.b0, slot), Load(lanes.b1, slot), Load(lanes.b2, slot),
                     Load(lanes.f1, slot), Load(lanes.f2, slot), Load(lanes.x1, slot),
                     Load(lanes.x2, slot), Load(lanes.y1, slot), Load(lanes.y2, slot)};
        }
    }

    void Run(float* samples, int32_t count) noexcept
    {
        Register a = r_[0], b = r_[1];
        __m256d out = _mm256_setzero_pd();
        Ring ring{};
        const int32_t steps = count + kFill;
        int32_t t = 0;
        for (; t < kFill && t < steps; ++t)
            EdgeStep(a, b, out, ring, samples, count, t);
        for (; t < count; ++t)
            FullStep(a, b, out, ring, samples, t);
        for (; t < steps; ++t)
            EdgeStep(a, b, out, ring, samples, count, t);
        for (int j = 0; j < 2; ++j)
        {
            const Register& r = j == 0 ? a : b;
            const int32_t slot = first_ + 2 * j;
            Save(lanes_.x1, slot, r.x1);
            Save(lanes_.x2, slot, r.x2);
            Save(lanes_.y1, slot, r.y1);
            Save(lanes_.y2, slot, r.y2);
        }
    }

private:
    // Register 0's inputs at step t: the block's sample in lane 0, and in
    // lane l what lane l − 1 of register 1 gave kDelay + 1 steps earlier.
    [[gnu::always_inline]] static __m256d Inputs(const Ring& ring, float sample, int32_t t) noexcept
    {
        const __m128 back = _mm_load_ps(ring.lanes[(t - kDelay - 1) & (kRingLength - 1)]);
        const __m128 up = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(back), 4));
        return _mm256_cvtps_pd(_mm_move_ss(up, _mm_set_ss(sample)));
    }

    // A step in which every lane has a sample.
    [[gnu::always_inline]] static void FullStep(Register& a, Register& b, __m256d& out, Ring& ring, float* samples,
                                                int32_t t) noexcept
    {
        const __m256d x0 = Inputs(ring, samples[t], t);
        const __m256d x1 = out;
        const __m256d y0 = Output(a, x0);
        Advance(a, x0, y0);
        out = _mm256_cvtps_pd(Stored(y0));
        const __m256d y1 = Output(b, x1);
        Advance(b, x1, y1);
        const __m128 single = Stored(y1);
        _mm_store_ps(ring.lanes[t & (kRingLength - 1)], single);
        samples[t - 1 - 3 * kLag] = Lane<3>(single);
    }

    // A step at either end: a lane without a sample keeps its history.
    [[gnu::always_inline]] static void EdgeStep(Register& a, Register& b, __m256d& out, Ring& ring, float* samples,
                                                int32_t count, int32_t t) noexcept
    {
        const __m256d x0 = Inputs(ring, SampleOrZero(samples, t, count), t);
        const __m256d x1 = out;
        const __m256d y0 = Output(a, x0);
        AdvanceLanes(a, x0, y0, ActiveLanes(t, 0, count));
        out = _mm256_cvtps_pd(Stored(y0));
        const __m256d y1 = Output(b, x1);
        AdvanceLanes(b, x1, y1, ActiveLanes(t, 1, count));
        const __m128 single = Stored(y1);
        _mm_store_ps(ring.lanes[t & (kRingLength - 1)], single);
        StoreIfWithin<3>(samples, t - 1 - 3 * kLag, count, single);
    }

    template <int lane>
    [[gnu::always_inline]] static void StoreIfWithin(float* samples, int32_t n, int32_t count, __m128 single) noexcept
    {
        if (Within(n, count))
            samples[n] = Lane<lane>(single);
    }

    const YSectionLanes& lanes_;
    int32_t first_;
    Register r_[2];
};
} // namespace

void YSectionCascadeAvx::RunGroups(const YSectionLanes& lanes, int32_t first, int32_t groups, float* samples,
                                   int32_t count) noexcept
{
    for (int32_t g = 0; g < groups; ++g)
        Group(lanes, first + kGroupSections * g).Run(samples, count);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool YSectionCascadeAvx::Available() noexcept
{
    // The processor model is read here, not left to the library's constructor.
    static const bool available = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return available;
}
#else
bool YSectionCascadeAvx::Available() noexcept
{
    return false;
}

void YSectionCascadeAvx::RunGroups(const YSectionLanes&, int32_t, int32_t, float*, int32_t) noexcept {}
#endif
