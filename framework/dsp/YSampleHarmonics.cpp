/*
 * Reads fall back to a shared zero table until Made publishes the object's own block, which later
 * writes and copies reuse.
 */
#include "framework/dsp/YSampleHarmonics.h"

namespace
{
constexpr float kZeros[YSampleHarmonics::kCount] = {};
} // namespace

YSampleHarmonics::YSampleHarmonics(const YSampleHarmonics& other)
{
    *this = other;
}

YSampleHarmonics& YSampleHarmonics::operator=(const YSampleHarmonics& other)
{
    if (&other == this)
        return *this;
    // A source without a block reads as zeros, so an existing block is cleared in place; pointers
    // already handed out stay valid, and no block is made just to hold zeros.
    if (const Values* values = other.values_.Get())
        Made() = *values;
    else if (Values* own = values_.Get())
        *own = Values{};
    return *this;
}

const float* YSampleHarmonics::Magnitudes() const noexcept
{
    const Values* values = values_.Get();
    return values ? values->magnitudes : kZeros;
}

const float* YSampleHarmonics::Phases() const noexcept
{
    const Values* values = values_.Get();
    return values ? values->phases : kZeros;
}

float* YSampleHarmonics::WritableMagnitudes()
{
    return Made().magnitudes;
}

float* YSampleHarmonics::WritablePhases()
{
    return Made().phases;
}

YSampleHarmonics::Values& YSampleHarmonics::Made()
{
    if (!values_.IsPublished())
        values_.Publish(std::make_unique<Values>());
    return *values_.Get();
}
