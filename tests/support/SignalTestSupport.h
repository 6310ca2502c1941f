#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

// A unit impulse followed by silence.
inline std::vector<float> Impulse(size_t length)
{
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    return impulse;
}

// A sine of the frequency at the rate, starting at phase 0.
inline std::vector<float> Sine(size_t length, double frequency, double rate, double amplitude = 1.0)
{
    std::vector<float> sine(length);
    for (size_t i = 0; i < length; ++i)
        sine[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate));
    return sine;
}

// A ratio of amplitudes in decibels.
inline double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The root mean square of samples [begin, end).
inline double RootMeanSquare(const std::vector<float>& samples, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * double(samples[i]);
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}
