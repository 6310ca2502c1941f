/*
 * Plain scalar loops over interleaved complex floats, where pair k occupies elements 2k and 2k +
 * 1.
 */
#include "sdk/signal/SigComplex.h"

#include <cmath>

namespace sig
{
void MultiplyComplex(const float* a, const float* b, float* destination, int32_t pairs) noexcept
{
    for (int32_t k = 0; k < pairs; ++k)
    {
        // All four parts are read before either write, which is what lets destination be a or b.
        const float ar = a[2 * k], ai = a[2 * k + 1];
        const float br = b[2 * k], bi = b[2 * k + 1];
        destination[2 * k] = ar * br - ai * bi;
        destination[2 * k + 1] = ar * bi + ai * br;
    }
}

void Phase(const float* pairs, float* destination, int32_t count) noexcept
{
    for (int32_t k = 0; k < count; ++k)
        destination[k] = std::atan2(pairs[2 * k + 1], pairs[2 * k]);
}

void Magnitude(const float* pairs, float* destination, int32_t count) noexcept
{
    for (int32_t k = 0; k < count; ++k)
    {
        // Squaring in double avoids float overflow: 3e30 squared is 9e60, far above float's limit
        // of about 3.4e38.
        const double re = pairs[2 * k], im = pairs[2 * k + 1];
        destination[k] = float(std::sqrt(re * re + im * im));
    }
}
} // namespace sig
