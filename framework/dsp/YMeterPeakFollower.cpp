/*
 * Tracks a squared peak with instant attack, a hold counted in samples and an exponential release.
 */
#include "framework/dsp/YMeterPeakFollower.h"

#include <algorithm>
#include <cmath>

void YMeterPeakFollower::SetReleaseTime(double seconds, double rate) noexcept
{
    const double samples = seconds * rate;
    // A zero time would divide by zero; coefficient 0 drops the envelope at once instead.
    coefficient_ = std::fabs(samples) < 1e-20 ? 0.0 : std::exp(-1.0 / samples);
}

void YMeterPeakFollower::Follow(double value, int32_t count) noexcept
{
    const double square = value * value;
    double envelope = envelope_.load(std::memory_order_relaxed);
    if (envelope < square)
    {
        envelope = square;
        holdCounter_ = 0;
    }
    else
    {
        holdCounter_ += count;
        // Raising to count makes two blocks of 64 decay like one of 128; the tiny offset keeps the
        // envelope out of denormals.
        if (holdCounter_ >= holdLength_)
            envelope = std::max(square, envelope * std::pow(coefficient_, count)) + double(1e-15f);
    }
    envelope_.store(envelope, std::memory_order_relaxed);
}

void YMeterPeakFollower::Reset() noexcept
{
    envelope_.store(0.0, std::memory_order_relaxed);
    holdCounter_ = 0;
}
