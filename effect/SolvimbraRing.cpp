#include "effect/SolvimbraRing.h"

#include <algorithm>
#include <cmath>

namespace
{
// The energy left at the end, relative to an impulse's: 60 dB down.
constexpr double kEnergyLeft = 1e-6;
// Longer than any host keeps a tail, short enough to add up without overflow.
constexpr double kLongest = double(1 << 30);

int32_t ToSamples(double samples) noexcept
{
    if (!(samples > 0.0))
        return 0;
    return int32_t(std::ceil(std::min(samples, kLongest)));
}
} // namespace

double SolvimbraRing::TimeConstant(const YAudioFilters::Filter<double>& section) noexcept
{
    // Poles of z² − feedback1·z − feedback2.
    const double a1 = -section.feedback1;
    const double a2 = -section.feedback2;
    const double discriminant = a1 * a1 - 4.0 * a2;
    const double radius =
        discriminant < 0.0 ? std::sqrt(a2) : (std::fabs(a1) + std::sqrt(discriminant)) * 0.5; // the larger real pole
    if (!(radius > 0.0))
        return 0.0;
    if (!(radius < 1.0))
        return kLongest;
    return std::min(-1.0 / std::log(radius), kLongest);
}

int32_t SolvimbraRing::AllPassChain(const YAudioFilters::Filter<double>* sections, int32_t count) noexcept
{
    double sum = 0.0;
    double squares = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const double tau = TimeConstant(sections[i]);
        sum += tau;
        squares += tau * tau;
    }
    if (count <= 0)
        return 0;
    // A few samples for the sections' own delay at high frequencies.
    constexpr double kShortest = 8.0;
    return ToSamples(2.0 * sum + 4.0 * std::sqrt(squares) + kShortest);
}

int32_t SolvimbraRing::FirstOrder(const YAudioFilters::Filter<double>& section) noexcept
{
    const double z = section.feedback1;
    if (!(z > 0.0))
        return 1;
    if (!(z < 1.0))
        return ToSamples(kLongest);
    // h1·z^(k−1) from k = 1: the energy from t on is h1²·z^(2(t−1)) / (1 − z²).
    const double h1 = section.b1 + z * section.b0;
    const double start = h1 * h1 / (1.0 - z * z);
    if (!(start > kEnergyLeft))
        return 1;
    return ToSamples(1.0 + std::log(start / kEnergyLeft) / (-2.0 * std::log(z)));
}
