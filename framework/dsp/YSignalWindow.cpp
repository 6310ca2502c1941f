/*
 * Fills a window of a chosen type and length and keeps the sums that describe it.
 * GenerateSignalWindow starts from ones and either lets the signal library multiply in the shape
 * or takes the samples from FormulaWindow. A Kaiser window also needs kaiserAttenuation set
 * beforehand, which KaiserBeta and BesselI0 turn into its shape and scale.
 */
#include "framework/dsp/YSignalWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/YException.h"
#include "framework/dsp/YDspMath.h"
#include "sdk/signal/SigVector.h"
#include "sdk/signal/SigWindow.h"

namespace
{
using std::numbers::pi;

// w(i) for the formula windows; last = L − 1 (at least 1).
double FormulaWindow(int32_t type, int32_t i, int32_t length, double kaiserBeta, double kaiserNorm) noexcept
{
    const double last = length > 1 ? double(length - 1) : 1.0;
    switch (type)
    {
    case HammingWindow:
        return 0.53836 - 0.46164 * std::cos(2.0 * pi * i / last);
    case SineWindow:
        return std::sin(pi * i / last);
    case SincWindow:
    {
        const double x = 2.0 * i / last - 1.0; // radians, not multiplied by π
        return std::fabs(x) < kEpsilon ? 1.0 : std::sin(x) / x;
    }
    case GaussianWindow:
    {
        const double centre = last / 2.0;
        const double spread = (i - centre) / (0.4 * centre);
        return std::exp(-0.5 * spread * spread);
    }
    case KaiserWindow:
    {
        // Centred on length / 2, not on last / 2 as the Gaussian is, so the first sample has no
        // equal at the end. The max keeps a rounding error below 0 out of the square root.
        const double offset = i - length / 2.0;
        const double inside = 1.0 - 4.0 * offset * offset / (double(length) * double(length));
        return BesselI0(kaiserBeta * std::sqrt(std::max(inside, 0.0))) / kaiserNorm;
    }
    default:
        return 1.0;
    }
}
} // namespace

double KaiserBeta(double attenuation) noexcept
{
    // An attenuation of 60 gives about 5.65. Below 20 the result is 0, which makes the Kaiser
    // window all ones.
    return attenuation < 20.0 ? 0.0 : 0.1102 * (attenuation - 8.7);
}

double BesselI0(double x) noexcept
{
    const double half = x / 2.0;
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 25; ++k)
    {
        // term holds (x/2)^k / k! and its square is what the series adds. For x = 2 the sum runs
        // 1, 2, 2.25, about 2.278, and so on.
        term *= half / k;
        const double square = term * term;
        sum += square;
        if (square < 1e-8 * sum)
            break;
    }
    return sum;
}

void GenerateSignalWindow(YSignalWindow& window, int32_t length, int32_t type, bool complement)
{
    if (type < RectangularWindow || type > KaiserWindow)
        YThrowTranslated("Unknown signal window type.");
    if (length < 0)
        length = 0;
    window.samples.SetSize(length);
    window.type = type;
    window.length = length;
    float* w = window.samples.Items();

    sig::Set(1.0f, w, length);
    // A single sample keeps the value 1 for the other types; Kaiser is still computed and gives 1
    // / norm.
    if (length > 1 || type == KaiserWindow)
    {
        switch (type)
        {
        case RectangularWindow:
            break;
        case HannWindow:
            sig::MultiplyHannWindow(w, length);
            break;
        case BlackmanWindow:
            sig::MultiplyBlackmanWindow(w, length);
            break;
        case BartlettWindow:
            sig::MultiplyBartlettWindow(w, length);
            break;
        default:
        {
            const double beta = KaiserBeta(window.kaiserAttenuation);
            const double norm = BesselI0(beta);
            for (int32_t i = 0; i < length; ++i)
                w[i] = float(FormulaWindow(type, i, length, beta, norm));
        }
        }
    }
    if (complement)
    {
        const int32_t half = length / 2;
        // Makes samples half a window apart add up to 1. Only the upper half is read, so the order
        // does not matter; with an odd length the last sample takes no part.
        for (int32_t i = 0; i < half; ++i)
            w[i] = 1.0f - w[i + half];
    }

    // Summed after the complement step, so both sums describe the final samples; an empty window
    // gives a sum of 0.
    float sum = 0.0f;
    for (int32_t i = 0; i < length; ++i)
        sum += w[i];
    window.sum = sum;
    window.sumOfSquares = sig::DotProduct(w, w, length);
}
