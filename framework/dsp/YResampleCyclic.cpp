/*
 * Computes each position afresh from its index, so rounding errors do not build up, and blends
 * neighbouring samples across the seam of the cycle.
 */
#include "framework/dsp/YResampleCyclic.h"

#include <cmath>

void ResampleCyclic(const float* source, int32_t n, float* out, int32_t count, bool cubic, double step) noexcept
{
    if (n <= 0)
        return;
    const auto at = [&](int64_t index)
    {
        int64_t wrapped = index % n;
        // The remainder of a negative index is negative: −1 becomes n − 1, the cycle's last
        // sample.
        if (wrapped < 0)
            wrapped += n;
        return double(source[wrapped]);
    };
    for (int32_t j = 0; j < count; ++j)
    {
        double x = double(j) * step;
        if (!std::isfinite(x))
            x = 0.0;
        const double whole = std::trunc(x);
        const double f = x - whole;
        // Reducing the position before the conversion keeps very large ones within the integer's
        // range.
        const int64_t i = int64_t(std::fmod(whole, double(n)));
        const double s0 = at(i);
        const double s1 = at(i + 1);
        if (!cubic)
        {
            out[j] = float((1.0 - f) * s0 + f * s1);
            continue;
        }
        const double sm = at(i - 1);
        const double s2 = at(i + 2);
        out[j] = float(s0 + f * ((s1 - sm) / 2.0 +
                                 f * (2.0 * s1 + sm - (5.0 * s0 + s2) / 2.0 + f * (3.0 * (s0 - s1) - sm + s2) / 2.0)));
    }
}
