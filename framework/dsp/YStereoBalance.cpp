/*
 * Mixes a stereo block with one gain and one balance for the whole block. Both entry points share
 * the same template, whose flag decides at compile time whether results overwrite the outputs or
 * add to them, so the sample loops carry no test for it.
 */
#include "framework/dsp/YStereoBalance.h"

namespace
{
template <bool Add>
void Store(float* out, float value) noexcept
{
    if constexpr (Add)
        *out += value;
    else
        *out = value;
}

// Balance ≥ 0 keeps (1 − b) of the left side and moves b of it to the right;
// balance < 0 does the mirror image.
template <bool Add>
void Balance(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float gain,
             float balance) noexcept
{
    if (balance >= 0.0f)
    {
        // With gain 1 and balance 0.25, the left output gets 0.75 of left, and the right output
        // gets all of right plus 0.25 of left.
        const float kept = (1.0f - balance) * gain;
        const float moved = balance * gain;
        for (int32_t i = 0; i < count; ++i)
        {
            // Both inputs are read before either output is written, which is what lets the arrays
            // be shared.
            const float left = leftIn[i];
            const float right = rightIn[i];
            Store<Add>(leftOut + i, kept * left);
            Store<Add>(rightOut + i, gain * right + moved * left);
        }
    }
    else
    {
        const float kept = (1.0f + balance) * gain;
        // The negation makes the moved share positive: balance −0.25 at gain 2 keeps 1.5 of right
        // and moves 0.5 to the left.
        const float moved = -balance * gain;
        for (int32_t i = 0; i < count; ++i)
        {
            const float left = leftIn[i];
            const float right = rightIn[i];
            Store<Add>(leftOut + i, gain * left + moved * right);
            Store<Add>(rightOut + i, kept * right);
        }
    }
}
} // namespace

void ApplyBalance(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float gain,
                  float balance) noexcept
{
    Balance<false>(leftOut, rightOut, leftIn, rightIn, count, gain, balance);
}

void ApplyBalanceAdd(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                     float gain, float balance) noexcept
{
    Balance<true>(leftOut, rightOut, leftIn, rightIn, count, gain, balance);
}
