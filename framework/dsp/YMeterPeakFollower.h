#pragma once

#include <atomic>
#include <cstdint>

// Follows the square of a peak: a louder value is taken at once and held
// for the hold length, then the square releases exponentially, never below
// the newest value's square. The audio thread updates it; the GUI thread may
// read the envelope (an atomic).
class YMeterPeakFollower
{
public:
    // A release time constant in seconds at the rate.
    void SetReleaseTime(double seconds, double rate) noexcept;
    void SetHoldLength(int32_t samples) noexcept { holdLength_ = samples; }
    // The value v of count samples.
    void Follow(double value, int32_t count) noexcept;
    void Reset() noexcept;

    double GetEnvelope() const noexcept { return envelope_.load(std::memory_order_relaxed); }
    int32_t GetHoldLength() const noexcept { return holdLength_; }

private:
    std::atomic<double> envelope_{0.0};
    double coefficient_ = 0.99610136947011749; // exp(−1/256)
    int32_t holdCounter_ = 0;
    int32_t holdLength_ = 256;
};
