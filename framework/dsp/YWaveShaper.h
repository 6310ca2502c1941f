#pragma once

#include <cstdint>

// A soft-clipping curve with a knee, normalised so that full scale stays full
// scale, followed by a dry/wet mix with an even-harmonic term. Set up on the
// owner's thread; Apply runs on the audio thread and allocates nothing.
class YWaveShaper
{
public:
    // The identity curve, fully wet, no even harmonics.
    YWaveShaper() noexcept { Setup(-1, 0.0); }

    // Shape types 0-6; any other type is the identity curve.
    void Setup(int32_t shapeType, double knee) noexcept;
    void SetMix(double wet, double dry, double even) noexcept
    {
        wet_ = wet;
        dry_ = dry;
        even_ = even;
    }

    // The shaped value of x ≥ 0: linear below the knee, the curve up to 1, then 1.
    double Evaluate(double x) const noexcept;
    // Shapes the samples in place: v·dry + (b + (b − v)²·even)·wet, where b
    // is the shaped |v| with the sign of v.
    void Apply(float* samples, int32_t count) const noexcept;

    double GetNormalisation() const noexcept { return normalisation_; }

    // f(x) of a shape, given the input scale s and the output scale o.
    using Curve = double (*)(double x, double inputScale, double outputScale) noexcept;

private:
    double Shape(double x) const noexcept { return curve_(x, inputScale_, outputScale_); }

    double knee_ = 0.0;
    double normalisation_ = 1.0;
    double inputScale_ = 1.0;
    double outputScale_ = 1.0;
    Curve curve_ = nullptr;
    double wet_ = 1.0;
    double dry_ = 0.0;
    double even_ = 0.0;
};
