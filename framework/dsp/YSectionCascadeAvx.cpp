#include "framework/dsp/YSectionCascadeAvx.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include "framework/dsp/YAntiDenormal.h"

// A group of 4·G sections runs as a wavefront of G registers of four lanes:
// section p of the group sits in register p mod G, lane p / G. Register j
// takes its input from register j − 1 one step earlier; lane l of register
// 0 takes what lane l − 1 of the last register gave kDelay + 1 steps
// earlier, from a small ring of that register's outputs, so no chain of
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
// How many steps lane l of register 0 runs behind lane l − 1 of the last,
// whose output it reads back: enough for the value to arrive through memory
// without a stall, few enough that the steps at either end stay few.
constexpr int kDelay = 4;

// The last register's outputs of the last steps, four lanes a step.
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

// The slots of a register's four lanes.
struct LaneSlots
{
    int32_t slot[kLanes];
};

[[gnu::always_inline]] inline __m256d Load(const double* row, const LaneSlots& lanes) noexcept
{
    return _mm256_setr_pd(row[lanes.slot[0]], row[lanes.slot[1]], row[lanes.slot[2]], row[lanes.slot[3]]);
}

[[gnu::always_inline]] inline void Save(double* row, const LaneSlots& lanes, __m256d v) noexcept
{
    alignas(32) double values[kLanes];
    _mm256_store_pd(values, v);
    for (int l = 0; l < kLanes; ++l)
        row[lanes.slot[l]] = values[l];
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
template <int kLag>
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

// G registers of four lanes: section p of the group sits in register p mod G,
// lane p / G.
template <int G>
class Group
{
public:
    static constexpr int kSections = G * kLanes;
    static constexpr int kLag = G + kDelay;
    // Steps until every lane has a sample; as many follow the last sample of
    // the first lane.
    static constexpr int kFill = G - 1 + (kLanes - 1) * kLag;

    Group(const YSectionLanes& lanes, int32_t first) noexcept : lanes_(lanes)
    {
        for (int j = 0; j < G; ++j)
            for (int l = 0; l < kLanes; ++l)
                slots_[j].slot[l] = first + YSectionLanes::Slot(l * G + j);
    }

    void Run(float* samples, int32_t count) noexcept
    {
        Register r[G];
        for (int j = 0; j < G; ++j)
            r[j] = {Load(lanes_.b0, slots_[j]), Load(lanes_.b1, slots_[j]), Load(lanes_.b2, slots_[j]),
                    Load(lanes_.f1, slots_[j]), Load(lanes_.f2, slots_[j]), Load(lanes_.x1, slots_[j]),
                    Load(lanes_.x2, slots_[j]), Load(lanes_.y1, slots_[j]), Load(lanes_.y2, slots_[j])};
        __m256d out[G];
        for (__m256d& v : out)
            v = _mm256_setzero_pd();
        Ring ring{};
        const int32_t steps = count + kFill;
        int32_t t = 0;
        for (; t < kFill && t < steps; ++t)
            Step<true>(r, out, ring, samples, count, t);
        for (; t < count; ++t)
            Step<false>(r, out, ring, samples, count, t);
        for (; t < steps; ++t)
            Step<true>(r, out, ring, samples, count, t);
        for (int j = 0; j < G; ++j)
        {
            Save(lanes_.x1, slots_[j], r[j].x1);
            Save(lanes_.x2, slots_[j], r[j].x2);
            Save(lanes_.y1, slots_[j], r[j].y1);
            Save(lanes_.y2, slots_[j], r[j].y2);
        }
    }

private:
    // One step; at either end (Edge), a lane without a sample reads 0 and
    // keeps its history. Register 0 reads the block's sample in lane 0 and in
    // lane l what lane l − 1 of the last register gave kDelay + 1 steps
    // earlier; register j reads what register j − 1 gave one step earlier.
    template <bool Edge>
    [[gnu::always_inline]] static void Step(Register (&r)[G], __m256d (&out)[G], Ring& ring, float* samples,
                                            int32_t count, int32_t t) noexcept
    {
        const float sample = Edge ? SampleOrZero(samples, t, count) : samples[t];
        const __m128 back = _mm_load_ps(ring.lanes[(t - kDelay - 1) & (kRingLength - 1)]);
        const __m128 up = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(back), 4));
        __m256d x[G];
        x[0] = _mm256_cvtps_pd(_mm_move_ss(up, _mm_set_ss(sample)));
#pragma GCC unroll 4
        for (int j = 1; j < G; ++j)
            x[j] = out[j - 1];
        __m128 single = _mm_setzero_ps();
#pragma GCC unroll 4
        for (int j = 0; j < G; ++j)
        {
            const __m256d y = Output(r[j], x[j]);
            if (Edge)
                AdvanceLanes(r[j], x[j], y, ActiveLanes<kLag>(t, j, count));
            else
                Advance(r[j], x[j], y);
            single = Stored(y);
            if (j < G - 1)
                out[j] = _mm256_cvtps_pd(single);
        }
        _mm_store_ps(ring.lanes[t & (kRingLength - 1)], single);
        const int32_t last = t - (G - 1) - (kLanes - 1) * kLag;
        if (!Edge || Within(last, count))
            samples[last] = Lane<3>(single);
    }

    const YSectionLanes& lanes_;
    LaneSlots slots_[G];
};
} // namespace

int32_t YSectionCascadeAvx::Run(const YSectionLanes& lanes, int32_t sectionCount, float* samples,
                                int32_t count) noexcept
{
    int32_t first = 0;
    // Four sections left over after the groups of eight join one of them:
    // a group of twelve costs less than one of eight and one of four.
    if (sectionCount % 8 >= 4 && sectionCount >= 12)
    {
        Group<3>(lanes, first).Run(samples, count);
        first += 12;
    }
    for (; sectionCount - first >= 8; first += 8)
        Group<2>(lanes, first).Run(samples, count);
    if (sectionCount - first >= 4)
    {
        Group<1>(lanes, first).Run(samples, count);
        first += 4;
    }
    return first;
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

int32_t YSectionCascadeAvx::Run(const YSectionLanes&, int32_t, float*, int32_t) noexcept
{
    return 0;
}
#endif
