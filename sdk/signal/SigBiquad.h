#pragma once

#include <cstdint>

// One second-order IIR section (direct form I) on Sample data with Tap
// precision for taps and history. Its history survives calls and tap changes,
// so a running filter can be retuned without a click. A non-finite value that
// reaches the history is dropped at the end of the block: the next block
// starts from silence instead of staying NaN for good.
// One thread at a time (the audio thread); Filter allocates nothing.
namespace sig
{
template <class Sample, class Tap>
class Biquad
{
public:
    // Taps in the order b0, b1, b2, a0, a1, a2; a0 must not be 0.
    static constexpr int kTapCount = 6;

    // The last two inputs and outputs, newest first.
    struct History
    {
        Tap x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    Biquad() noexcept = default;

    // Replaces the taps (normalised by a0) and keeps the history; false, and
    // the old taps kept, when a0 is 0 or a tap is not finite.
    bool SetTaps(const Tap* taps) noexcept;
    // The taps in the order of SetTaps, normalised (a0 = 1).
    void GetTaps(Tap* taps) const noexcept;

    // y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2; input may equal output.
    void Filter(const Sample* input, Sample* output, int32_t count) noexcept;

    void ClearHistory() noexcept;

    // For code that runs the recursion itself (several sections side by
    // side) and hands the history back at the end of its block: a history
    // with a value that is not finite is dropped, as Filter drops it.
    History GetHistory() const noexcept { return {x1_, x2_, y1_, y2_}; }
    void SetHistory(const History& history) noexcept;

private:
    Tap b0_ = 0, b1_ = 0, b2_ = 0;
    Tap feedback1_ = 0, feedback2_ = 0; // −a1, −a2
    Tap x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Biquad32f = Biquad<float, float>;
using Biquad64f = Biquad<double, double>;
// Double-precision taps and history on float samples.
using Biquad64f32f = Biquad<float, double>;

extern template class Biquad<float, float>;
extern template class Biquad<double, double>;
extern template class Biquad<float, double>;
} // namespace sig
