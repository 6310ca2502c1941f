#include "sdk/signal/SigBiquad.h"

#include <cmath>

namespace sig
{
template <class Sample, class Tap>
bool Biquad<Sample, Tap>::SetTaps(const Tap* taps) noexcept
{
    for (int i = 0; i < kTapCount; ++i)
    {
        if (!std::isfinite(taps[i]))
            return false;
    }
    const Tap a0 = taps[3];
    if (a0 == Tap(0))
        return false;
    b0_ = taps[0] / a0;
    b1_ = taps[1] / a0;
    b2_ = taps[2] / a0;
    feedback1_ = -(taps[4] / a0);
    feedback2_ = -(taps[5] / a0);
    return true;
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::GetTaps(Tap* taps) const noexcept
{
    taps[0] = b0_;
    taps[1] = b1_;
    taps[2] = b2_;
    taps[3] = Tap(1);
    taps[4] = -feedback1_;
    taps[5] = -feedback2_;
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::Filter(const Sample* input, Sample* output, int32_t count) noexcept
{
    const Tap b0 = b0_, b1 = b1_, b2 = b2_, f1 = feedback1_, f2 = feedback2_;
    Tap x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
    for (int32_t i = 0; i < count; ++i)
    {
        const Tap x = Tap(input[i]);
        // Everything but the newest output first: the recursion then waits
        // on one multiply and one add per sample.
        const Tap partial = b0 * x + b1 * x1 + b2 * x2 + f2 * y2;
        const Tap y = partial + f1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        output[i] = Sample(y);
    }
    SetHistory({x1, x2, y1, y2});
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::SetHistory(const History& history) noexcept
{
    if (std::isfinite(history.x1) && std::isfinite(history.x2) && std::isfinite(history.y1) &&
        std::isfinite(history.y2))
    {
        x1_ = history.x1;
        x2_ = history.x2;
        y1_ = history.y1;
        y2_ = history.y2;
    }
    else
        ClearHistory();
}

template <class Sample, class Tap>
void Biquad<Sample, Tap>::ClearHistory() noexcept
{
    x1_ = x2_ = y1_ = y2_ = Tap(0);
}

template class Biquad<float, float>;
template class Biquad<double, double>;
template class Biquad<float, double>;
} // namespace sig
