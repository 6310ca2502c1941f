/*
 * Works out in double precision what the two generators should add to a stereo pair. Both start
 * from the mean of left and right: Spectral sends it through a chain of all-pass filters, Comb
 * through two delays in a row. A high-pass may follow; AddSide then saturates the result, scales
 * it by a ramp, adds it to left and takes it from right, so left plus right keeps its value.
 * Filters start from silence on each Run, so the whole signal has to be passed at once.
 */
#pragma once

// Double-precision models of the two stereo generators, written from their
// formulas and independent of the effect's code, to check its responses.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace reference
{
using Signal = std::vector<double>;

// Direct form I; a0 = 1.
struct Biquad
{
    double b0, b1, b2, a1, a2;

    Signal Run(const Signal& x) const
    {
        Signal y(x.size());
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x[i];
            y2 = y1;
            y1 = y[i];
        }
        return y;
    }
};

inline Biquad AllPass(double frequency, double rate, double q)
{
    const double w = 2 * std::numbers::pi * frequency / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    // The numerator is the denominator reversed, with (1 + alpha) / a0 = 1 as its last term, so
    // the gain is 1 at every frequency and only the phase turns.
    return {(1 - alpha) / a0, -2 * std::cos(w) / a0, 1.0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

inline Biquad FirstOrderHighPass(double frequency, double rate)
{
    const double z = std::exp(-2 * std::numbers::pi * frequency / rate);
    // The opposite coefficients cancel a constant input; at half the rate the gain is (1 + z) / (1
    // + z) = 1.
    return {(1 + z) / 2, -(1 + z) / 2, 0.0, -z, 0.0};
}

// Parabola shaper (shape 2, knee 0) with even-harmonic weight 0.5.
inline double Saturate(double v, double amount)
{
    const double a = std::fabs(v);
    // With amount 1, v = 0.5 gives shaped = 0.75 and a result of 0.78125, but v = -0.5 gives
    // -0.71875: the squared term is positive either way.
    const double shaped = std::copysign(a < 1 ? 2 * a - a * a : 1.0, v);
    return v * (1 - amount) + amount * (shaped + 0.5 * (shaped - v) * (shaped - v));
}

inline Signal Mean(const Signal& left, const Signal& right)
{
    Signal mean(left.size());
    for (size_t i = 0; i < left.size(); ++i)
        mean[i] = (left[i] + right[i]) / 2;
    return mean;
}

inline Signal Delayed(const Signal& x, int32_t delay)
{
    Signal y(x.size(), 0.0);
    // The delay must not be negative; one at least as long as the signal leaves only zeros.
    for (size_t i = size_t(delay); i < x.size(); ++i)
        y[i] = x[i - size_t(delay)];
    return y;
}

// A per-sample ramp; like the effect's, it accumulates in single precision.
struct Ramp
{
    float start, step;

    std::vector<double> Values(size_t count) const
    {
        std::vector<double> values(count);
        float value = start;
        for (double& v : values)
        {
            v = value;
            value += step;
        }
        return values;
    }
};

// side → L + spread·side, R − spread·side, after saturation.
inline void AddSide(Signal side, double saturation, Ramp spread, Signal& left, Signal& right)
{
    const std::vector<double> spreads = spread.Values(side.size());
    for (size_t i = 0; i < side.size(); ++i)
    {
        double w = saturation > 0 ? Saturate(side[i], saturation) : side[i];
        w *= spreads[i];
        left[i] += w;
        right[i] -= w;
    }
}

struct SpectralSettings
{
    int32_t bands;
    double rate, minFrequency, focus;
    double saturation;
    Ramp spread;
};

inline double BandFrequency(int32_t i, int32_t n, double rate, double minFrequency, double focus)
{
    const double top = std::log10(std::fmin(15000.0, rate / 3));
    const double m = std::log10(minFrequency);
    // Band 0 falls on minFrequency, and the top is never reached because i / n stays below 1.
    // Focus 0 spaces the bands evenly in log frequency; focus 1 makes the exponent 1/8, which
    // moves the middle band from 0.5 to about 0.92 of the range.
    return std::pow(10.0, std::pow(double(i) / n, std::pow(8.0, -focus)) * (top - m) + m);
}

inline void Spectral(const SpectralSettings& s, Signal& left, Signal& right)
{
    Signal side = Mean(left, right);
    for (int32_t i = 0; i < s.bands; ++i)
        side = AllPass(BandFrequency(i, s.bands, s.rate, s.minFrequency, s.focus), s.rate, 1.0).Run(side);
    if (s.minFrequency > 20.0)
        side = FirstOrderHighPass(s.minFrequency, s.rate).Run(side);
    AddSide(side, s.saturation, s.spread, left, right);
}

struct CombSettings
{
    int32_t primary, secondary;
    double rate, minFrequency;
    double saturation;
    Ramp spread, depth;
};

inline void Comb(const CombSettings& s, Signal& left, Signal& right)
{
    const Signal late = Delayed(Mean(left, right), s.primary);
    const Signal later = Delayed(late, s.secondary);
    const std::vector<double> depths = s.depth.Values(late.size());
    Signal side(late.size());
    for (size_t i = 0; i < side.size(); ++i)
        side[i] = late[i] - depths[i] * later[i];
    if (s.minFrequency > 20.0)
        side = FirstOrderHighPass(s.minFrequency, s.rate).Run(side);
    AddSide(side, s.saturation, s.spread, left, right);
}
} // namespace reference
