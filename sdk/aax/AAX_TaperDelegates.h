/*
 * Conversions between a parameter's real value and the 0..1 value seen outside it. The linear
 * taper clamps, interpolates and rounds in both directions through ConstrainRealValue, while the
 * binary one splits the range at its middle. Neither changes after construction, so a copy behaves
 * exactly like its source.
 */
#pragma once

#include "sdk/aax/AAX.h"

#include <cmath>
#include <memory>

// Tapers map a parameter's real value to and from its normalised 0..1 value.
class AAX_ITaperDelegateBase
{
public:
    // Not a template, so tapers for different value types can be held and deleted through one
    // pointer type.
    virtual ~AAX_ITaperDelegateBase() = default;
};

template <typename T>
class AAX_ITaperDelegate : public AAX_ITaperDelegateBase
{
public:
    // Returns a new object that the caller must delete.
    virtual AAX_ITaperDelegate* Clone() const = 0;
    virtual T GetMaximumValue() const = 0;
    virtual T GetMinimumValue() const = 0;
    virtual T ConstrainRealValue(T value) const = 0;
    virtual T NormalizedToReal(double normalizedValue) const = 0;
    virtual double RealToNormalized(T realValue) const = 0;
};

// Linear between a minimum and a maximum; real values are rounded to
// 1 / RealPrecision (no rounding when RealPrecision is 0).
template <typename T, int32_t RealPrecision = 1000>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    explicit AAX_CLinearTaperDelegate(T minValue = T(0), T maxValue = T(1)) : mMin(minValue), mMax(maxValue) {}

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T GetMaximumValue() const override { return mMax; }
    T GetMinimumValue() const override { return mMin; }

    T ConstrainRealValue(T value) const override
    {
        // The limits may be given in reverse, so they are sorted before clamping.
        const T low = mMin < mMax ? mMin : mMax;
        const T high = mMin < mMax ? mMax : mMin;
        // Rounding comes before the clamp, so a limit off the grid still holds: with precision
        // 1000 and maximum 0.3336, an input of 0.3336 rounds to 0.334 and is clamped back to
        // 0.3336.
        if (RealPrecision > 0)
            value = T(std::round(double(value) * RealPrecision) / RealPrecision);
        return value < low ? low : (value > high ? high : value);
    }

    T NormalizedToReal(double normalizedValue) const override
    {
        const double n = normalizedValue < 0.0 ? 0.0 : (normalizedValue > 1.0 ? 1.0 : normalizedValue);
        // For limits -12 and 12, 0.75 gives -12 + 0.75 * 24 = 6.
        return ConstrainRealValue(T(double(mMin) + n * (double(mMax) - double(mMin))));
    }

    double RealToNormalized(T realValue) const override
    {
        // Equal limits would make the division below 0 / 0.
        if (mMax == mMin)
            return 0.0;
        return (double(ConstrainRealValue(realValue)) - double(mMin)) / (double(mMax) - double(mMin));
    }

private:
    T mMin;
    T mMax;
};

// Two states: normalised values from 0.5 on are the true state.
template <typename T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CBinaryTaperDelegate* Clone() const override { return new AAX_CBinaryTaperDelegate(*this); }
    T GetMaximumValue() const override { return T(true); }
    T GetMinimumValue() const override { return T(false); }
    T ConstrainRealValue(T value) const override { return value; }
    T NormalizedToReal(double normalizedValue) const override { return T(normalizedValue >= 0.5); }
    double RealToNormalized(T realValue) const override { return realValue ? 1.0 : 0.0; }
};
