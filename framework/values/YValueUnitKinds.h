#pragma once

#include <cmath>

#include "framework/core/YValueText.h"
#include "framework/values/YValueNumber.h"

// Real values shown in a unit: the display text is the unit text of the
// variable, and typed text is read as a plain leading number in the shown
// unit (rest ignored) and converted to what the variable holds. Storage stays
// the raw variable. One thread at a time.
template <class Base, YString (*Format)(double), double (*FromTyped)(double)>
class YValueWithUnit : public Base
{
public:
    using Base::Base;

    YString FormatText() const override { return Format(double(this->variable_.Get())); }
    YContent GetContentAt(double x) const override { return YContent::FromText(Format(double(this->ValueAt(x)))); }
    bool ParseText(const YString& text) override
    {
        using T = typename Base::Stored;
        return this->Assign(T(FromTyped(YString::ToDouble(text))), Base::Yield::AfterValidation);
    }
};

namespace YTypedUnit
{
inline double Percent(double number)
{
    return number * 0.01;
}
inline double Milliseconds(double number)
{
    return number * 0.001;
}
inline double Decibels(double number)
{
    return std::pow(10.0, number * 0.05);
}
inline double Degrees(double number)
{
    return number / 360.0;
}
} // namespace YTypedUnit

// A fraction (1 = 100 %).
class YValuePercents final : public YValueWithUnit<YValueDouble, FormatPercent, YTypedUnit::Percent>
{
public:
    using YValueWithUnit::YValueWithUnit;
};

// A fraction on a float variable.
class YValuePercentsF final : public YValueWithUnit<YValueFloat, FormatPercent, YTypedUnit::Percent>
{
public:
    using YValueWithUnit::YValueWithUnit;
};

// Seconds, shown and typed in milliseconds.
class YValueTimeMS final : public YValueWithUnit<YValueDouble, FormatMilliseconds, YTypedUnit::Milliseconds>
{
public:
    using YValueWithUnit::YValueWithUnit;
};

// A linear gain factor, shown and typed in decibels.
class YValueVolume final : public YValueWithUnit<YValueDouble, FormatDecibels, YTypedUnit::Decibels>
{
public:
    using YValueWithUnit::YValueWithUnit;
};

// A pan position -1 (left) .. 1 (right), typed in percent (negative is left).
class YValuePan final : public YValueWithUnit<YValueDouble, FormatPan, YTypedUnit::Percent>
{
public:
    using YValueWithUnit::YValueWithUnit;
};

// A fraction of a full turn, shown in degrees with the percentage, typed in degrees.
class YValueDegreesFrom01 final : public YValueWithUnit<YValueDouble, FormatDegreesWithPercent, YTypedUnit::Degrees>
{
public:
    using YValueWithUnit::YValueWithUnit;
};
