#include "effect/SolvimbraSectionCascade.h"

#include <emmintrin.h>

#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigBiquad.h"

namespace
{
using Section = YAudioFilters::Filter<double>;
using State = YAudioFilters::FilterState;
using History = sig::Biquad64f32f::History;

// Added to every section's float output, as Filter<double>::Run does.
constexpr float kOutputOffset = ::kAntiDenormal;
// How many steps the second lane of a group runs behind the first: enough
// for the first lane's output to reach it through memory without a stall.
constexpr int kLaneDelay = 8;

// A group of 2·G sections run side by side. Section p of the group sits in
// register p mod G, lane p / G, and register j takes its input from register
// j−1 one step earlier. The first lane works on sample t−p at step t, the
// second lane D steps later still, on sample t−p−D: its first section reads
// what the first lane's last one stored in the block, so no chain of
// register dependencies runs from one lane into the other and round again.
// The arrays keep the lanes in register order (index 2·(p mod G) + p / G),
// so that a register loads with one access.
template <int G, int D>
class SectionGroup
{
public:
    static constexpr int kSections = 2 * G;

    SectionGroup(const Section* sections, State* states) noexcept : states_(states)
    {
        for (int p = 0; p < kSections; ++p)
        {
            sections[p].LoadIPPState(states[p]);
            double taps[sig::Biquad64f32f::kTapCount];
            states[p].state64f32f->GetTaps(taps);
            const History history = states[p].state64f32f->GetHistory();
            const int i = Index(p);
            b0_[i] = taps[0];
            b1_[i] = taps[1];
            b2_[i] = taps[2];
            f1_[i] = -taps[4];
            f2_[i] = -taps[5];
            x1_[i] = history.x1;
            x2_[i] = history.x2;
            y1_[i] = history.y1;
            y2_[i] = history.y2;
        }
    }

    void Run(float* samples, int32_t count) noexcept
    {
        // Steps where some sections have no sample yet or none left run one
        // section at a time; the steps between, where all are busy, run the
        // registers.
        const int32_t steps = count + kSections - 1 + D;
        const int32_t fullBegin = kSections - 1 + D;
        const int32_t fullEnd = count > fullBegin ? count : fullBegin;
        int32_t t = 0;
        for (; t < fullBegin && t < steps; ++t)
            StepSections(samples, count, t);
        if (count > fullBegin)
        {
            StepRegisters(samples, fullBegin, fullEnd);
            t = fullEnd;
        }
        for (; t < steps; ++t)
            StepSections(samples, count, t);
        for (int p = 0; p < kSections; ++p)
        {
            const int i = Index(p);
            states_[p].state64f32f->SetHistory({x1_[i], x2_[i], y1_[i], y2_[i]});
        }
    }

private:
    static constexpr int Index(int p) noexcept { return 2 * (p % G) + p / G; }
    static constexpr int Delay(int p) noexcept { return p < G ? p : p + D; }

    // The input a section takes from the one before it: that one's newest
    // output as the float sample it stores, offset included.
    static double FloatOutput(double y) noexcept { return double(float(y) + kOutputOffset); }

    // One step, section by section from the last, so that each one reads
    // its predecessor's output of the step before.
    void StepSections(float* samples, int32_t count, int32_t t) noexcept
    {
        for (int p = kSections - 1; p >= 0; --p)
        {
            const int32_t n = t - Delay(p);
            if (n < 0 || n >= count)
                continue;
            const int i = Index(p);
            const double x = p % G == 0 ? double(samples[n]) : FloatOutput(y1_[Index(p - 1)]);
            const double partial = b0_[i] * x + b1_[i] * x1_[i] + b2_[i] * x2_[i] + f2_[i] * y2_[i];
            const double y = partial + f1_[i] * y1_[i];
            x2_[i] = x1_[i];
            x1_[i] = x;
            y2_[i] = y1_[i];
            y1_[i] = y;
            if (p % G == G - 1)
                samples[n] = float(y) + kOutputOffset;
        }
    }

    // Steps first..end−1, in which every section has a sample.
    void StepRegisters(float* samples, int32_t first, int32_t end) noexcept
    {
        __m128d b0[G], b1[G], b2[G], f1[G], f2[G], x1[G], x2[G], y1[G], y2[G], out[G];
        const __m128 offset = _mm_set1_ps(kOutputOffset);
#pragma GCC unroll 8
        for (int j = 0; j < G; ++j)
        {
            b0[j] = _mm_loadu_pd(b0_ + 2 * j);
            b1[j] = _mm_loadu_pd(b1_ + 2 * j);
            b2[j] = _mm_loadu_pd(b2_ + 2 * j);
            f1[j] = _mm_loadu_pd(f1_ + 2 * j);
            f2[j] = _mm_loadu_pd(f2_ + 2 * j);
            x1[j] = _mm_loadu_pd(x1_ + 2 * j);
            x2[j] = _mm_loadu_pd(x2_ + 2 * j);
            y1[j] = _mm_loadu_pd(y1_ + 2 * j);
            y2[j] = _mm_loadu_pd(y2_ + 2 * j);
            out[j] = _mm_cvtps_pd(_mm_add_ps(_mm_cvtpd_ps(y1[j]), offset));
        }
        for (int32_t t = first; t < end; ++t)
        {
            __m128d x[G];
            x[0] = _mm_unpacklo_pd(_mm_set_sd(double(samples[t])), _mm_set_sd(double(samples[t - G - D])));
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
                    _mm_store_ss(samples + t - (kSections - 1) - D, _mm_shuffle_ps(single, single, 1));
                }
            }
        }
#pragma GCC unroll 8
        for (int j = 0; j < G; ++j)
        {
            _mm_storeu_pd(x1_ + 2 * j, x1[j]);
            _mm_storeu_pd(x2_ + 2 * j, x2[j]);
            _mm_storeu_pd(y1_ + 2 * j, y1[j]);
            _mm_storeu_pd(y2_ + 2 * j, y2[j]);
        }
    }

    State* states_;
    double b0_[kSections], b1_[kSections], b2_[kSections], f1_[kSections], f2_[kSections];
    double x1_[kSections], x2_[kSections], y1_[kSections], y2_[kSections];
};

template <int G>
void RunGroup(const Section* sections, State* states, float* samples, int32_t count) noexcept
{
    SectionGroup<G, kLaneDelay> group(sections, states);
    group.Run(samples, count);
}
} // namespace

void RunSectionCascade(const Section* sections, State* states, int32_t sectionCount, float* samples, int32_t count)
{
    // Two registers of two sections each keep every value of a group in
    // registers; more would spill to the stack.
    int32_t first = 0;
    for (; first + 4 <= sectionCount; first += 4)
        RunGroup<2>(sections + first, states + first, samples, count);
    if (first + 2 <= sectionCount)
    {
        RunGroup<1>(sections + first, states + first, samples, count);
        first += 2;
    }
    if (first < sectionCount)
        sections[first].Run(states[first], samples, samples, count);
}
